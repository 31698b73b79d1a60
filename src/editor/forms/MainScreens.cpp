/*
 * Decides which page of the window is on top and what its frames show. buildLoadedLabels and
 * buildPages create the widgets and connect their clicks, and must run before the other methods
 * touch them. A click on a top label goes through lblLoadedMouseUp, which sets the highlight and
 * the Send menu and then has setUpScreen hide the old screen's parts and show the new one's.
 * Clicks on tree nodes, groups and sections ask fnFrame for a frame and then show a subsection in
 * it. The methods share program_.screen, the current screen and the item it works on, and
 * program_.editor, the subsection held by each frame. wireScreenServices offers the same methods
 * to the rest of the program until unwireScreenServices takes them back.
 */
#include "editor/forms/frmMain.h"

#include "editor/forms/ArpPage.h"
#include "editor/forms/ClickLabel.h"
#include "editor/forms/MultiPage.h"
#include "editor/forms/ParamFrame.h"
#include "editor/forms/PatchPage.h"
#include "editor/forms/fraEnvelope.h"
#include "editor/forms/frmName.h"
#include "editor/forms/setColourScheme.h"
#include "librarian/forms/BankPage.h"
#include "model/BankRecords.h"
#include "model/ColourScheme.h"
#include "platform/widgets/Twips.h"
#include "program/Program.h"
#include "startup/SystemSettings.h"
#include "tools/TimbrePatchText.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeWidget>

// The screens of the main window: the loaded-item labels, the screen switch,
// the highlight and the Send menu, and the navigation that chooses what the
// parameter frames show.

namespace tw {

namespace {

// Each byte becomes one character. The length is passed on, so a zero byte inside a name does not
// cut it short.
QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// Entry 0 is a filler that is not read: the labels count from 1, so k indexes this table directly.
constexpr std::array<const char*, 6> loadedCaptions = {"",       "Patch",    "Bank A",
                                                       "Bank B", "Multiset", "Arpeggiator Pattern"};

// Of a row of labels only the one at index is bold.
template <std::size_t N> void boldOnly(const std::array<ClickLabel*, N>& labels, int index) {
    for (std::size_t i = 0; i < N; ++i) {
        QFont f = labels[i]->font();
        // An index outside the row leaves no label bold.
        f.setBold(static_cast<int>(i) == index);
        labels[i]->setFont(f);
    }
}

// Relies on the screen numbers being consecutive. The same numbers serve as indexes of the top
// labels, which is why lblLoadedMouseUp can test a label's index with it.
bool isScreen(int s) {
    return s >= screenPatch && s <= screenArp;
}

} // namespace

// Slot 0 of lblLoaded is not filled. kindLabel looks the labels up by kind, so their numbers must
// stay equal to the kinds.
void frmMain::buildLoadedLabels() {
    fraLoaded = new QWidget(this);
    fraLoaded->setObjectName(QStringLiteral("fraLoaded"));
    fraLoaded->setFixedHeight(px(405));
    for (int k = 1; k <= 5; ++k) {
        auto* label =
            new ClickLabel(QString::fromLatin1(loadedCaptions[std::size_t(k)]), fraLoaded);
        label->setObjectName(QStringLiteral("lblLoaded(%1)").arg(k));
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        // Labels are 2145 twips wide and start 2205 apart, which leaves a gap of 60. Label 1
        // starts at 45 and label 5 at 45 + 4 * 2205 = 8865, ending at 11010, just inside the page
        // width of 11070.
        label->setGeometry(twips(45 + (k - 1) * 2205, 60, 2145, 285));
        setColourScheme(label, schemeNotLoaded);
        // Only these three open the name dialog; for the two banks lblLoadedMouseUp returns before
        // it gets there.
        if (k == 1 || k == 4 || k == 5) {
            label->setToolTip(QStringLiteral("Click to select. Right click to edit name"));
        }
        // k is captured by value because the handler runs long after the loop has ended.
        connect(label, &ClickLabel::mouseReleased, this,
                [this, k](Qt::MouseButton button, Qt::KeyboardModifiers) {
                    lblLoadedMouseUp(k, button);
                });
        lblLoaded[static_cast<std::size_t>(k)] = label;
    }
}

// The pages must exist before showLabelHighlight runs, since kindLabel reads the bank labels out
// of multiPage and arpPage without testing those pointers.
void frmMain::buildPages() {
    fraPages = new QStackedWidget(this);
    fraPages->setObjectName(QStringLiteral("fraPages"));
    fraPages->setFixedSize(twips(0, 0, 11070, 7140 - pageTopTwips).size());
    patchPage = new PatchPage(program_, fraPages);
    bankPage = new BankScreenPage(fraPages);
    fraBank = new BankPage(program_);
    bankPage->setBankGrid(fraBank);
    multiPage = new MultiPage(program_, fraPages);
    arpPage = new ArpPage(fraPages);
    fraPages->addWidget(patchPage);
    fraPages->addWidget(bankPage);
    fraPages->addWidget(multiPage);
    fraPages->addWidget(arpPage);

    for (ClickLabel* l :
         {multiPage->lblMultiBankA, multiPage->lblMultiBankB, arpPage->lblArpBank}) {
        setColourScheme(l, schemeNotLoaded);
    }

    patchPage->onTreeNode = [this](const std::string& key) { showTreeNode(key); };
    patchPage->onGroupClick = [this](int g) { lblGroupClick(g); };
    patchPage->onGroupStep = [this](int step) { showGroupSubsection(-1, step); };
    patchPage->onHistoryMove = [this](int direction) {
        // Tested at the time of the call, so the hook may be set after the pages are built, or not
        // at all. Calling an empty std::function would throw.
        if (onHistoryMove) {
            onHistoryMove(direction);
        }
    };
    multiPage->onMultiSectClick = [this](int s) { lblMultiSectClick(s); };
    multiPage->onMultiSectStep = [this](int step) {
        // Stepping works on the single multiset's sections.
        program_.screen.multiScreenItem = 0;
        showLabelHighlight(kindMultiset);
        setUpSendMenu(kindMultiset);
        showMultiSectSubsection(-1, step);
    };
    // The bank labels choose what Send and Save work on; they neither switch
    // the screen nor refill the lists.
    multiPage->onMultiBankLabel = [this](int kind) {
        // multiScreenItem is 0 for the single multiset, 1 for bank A and 2 for bank B. setUpScreen
        // uses the same numbers to decide which combo box to refill.
        program_.screen.multiScreenItem = kind == kindMultiBankA ? 1 : 2;
        showLabelHighlight(kind);
        setUpSendMenu(kind);
    };
    arpPage->onArpBankLabel = [this] {
        program_.screen.arpScreenItem = 1;
        showLabelHighlight(kindArpBank);
        setUpSendMenu(kindArpBank);
    };

    auto& patchFrames = *patchPage->frames;
    patchFrames.historyUpdate = [this](int f) {
        if (onHistoryUpdate) {
            onHistoryUpdate(f);
        }
    };
    // Both pages' frames switch the same two menu items on. Switching them off again is left to
    // setUpScreen, when a screen is left or comes up with nothing in its active frame.
    auto enable = [this] { setCopyPasteSpecial(true); };
    patchFrames.enableCopyPasteSpecial = enable;
    multiPage->frames->enableCopyPasteSpecial = enable;
    patchFrames.rowsColoured = [this](int) { patchPage->fraBackForward->show(); };
    multiPage->frames->timbreLabel = [this](int timbre) {
        // Keeps the label index below inside the array of 11.
        if (timbre < 1 || timbre > 6) {
            return;
        }
        static const MultiImage noRecord{};
        // A bank that is not loaded names its patches from the new bank maps
        // while both are held.
        const auto& maps = program_.bankMapState;
        const std::string text = timbrePatchText(
            TimbreContext{program_.buffers, program_.load, program_.values.multiCurrent,
                          maps.newBankNamesKnown ? &maps.newBankNames : nullptr},
            timbre, timbreFromCurrent, noRecord);
        // The timbres take the last six section labels: timbre 1 is label 5 and timbre 6 is label
        // 10.
        ClickLabel* l = multiPage->lblMultiSect[static_cast<std::size_t>(timbre + 4)];
        l->setText(latin1(text));
        setColourScheme(l, timbrePlaysNoPatch(text) ? schemeGroup : schemeFavourite);
    };
}

// Returns null for a number that is no kind, so callers that take a kind from outside must test
// the result.
ClickLabel* frmMain::kindLabel(int kind) const {
    switch (kind) {
    case kindPatch:
    case kindBankA:
    case kindBankB:
    case kindMultiset:
    case kindArpPattern:
        return lblLoaded[static_cast<std::size_t>(kind)];
    case kindMultiBankA:
        return multiPage->lblMultiBankA;
    case kindMultiBankB:
        return multiPage->lblMultiBankB;
    case kindArpBank:
        return arpPage->lblArpBank;
    default:
        return nullptr;
    }
}

void frmMain::showLabelHighlight(int whichSel) {
    // The result of kindLabel is used untested here, so each number from kindPatch to kindArpBank
    // needs a case there. A whichSel outside that range simply clears the highlight everywhere.
    for (int k = kindPatch; k <= kindArpBank; ++k) {
        kindLabel(k)->setHighlighted(k == whichSel);
    }
}

void frmMain::setUpSendMenu(int whichScreen) {
    ClickLabel* label = kindLabel(whichScreen);
    // The label is tested first so that an unknown kind does not index loadedFlags. Such a kind
    // disables both actions and leaves the menu text as it was.
    const bool loaded = label && program_.load.loadedFlags[whichScreen];
    mnuSendActive->setEnabled(loaded);
    mnuTestTone->setEnabled(loaded);
    if (label) {
        // The name is the item's own: an "&" in it is a character, not a shortcut.
        mnuSendActive->setText(label->text().replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}

void frmMain::setCopyPasteSpecial(bool enabled) {
    mnuCopySpecial->setEnabled(enabled);
    mnuPasteSpecial->setEnabled(enabled);
}

// Works in two steps: hide the parts of the screen being left, then fill and show those of the new
// one. It may also be called for the screen already up, which skips the first step and acts as a
// refresh; setSectionView depends on that. A number that is no screen returns before the busy
// state is set, so that state is not left on.
void frmMain::setUpScreen(int whichScreen) {
    if (!isScreen(whichScreen)) {
        return;
    }
    program_.ui.setBusy(true);
    ScreenState& sc = program_.screen;
    EditorState& e = program_.editor;
    if (whichScreen != sc.currentScreen) {
        switch (sc.currentScreen) {
        case screenPatch:
            patchPage->trvSection->hide();
            patchPage->fraPatchGroup->hide();
            patchPage->frames->frame(1)->hide();
            patchPage->frames->frame(2)->hide();
            patchPage->fraEnvelope->hide();
            setCopyPasteSpecial(false);
            break;
        case screenBankA:
        case screenBankB:
            // From one bank view to the other the grid stays.
            if (whichScreen != screenBankA && whichScreen != screenBankB) {
                fraBank->hide();
            }
            break;
        case screenMulti:
            multiPage->fraMultiSelect->hide();
            multiPage->frames->frame(1)->hide();
            multiPage->frames->frame(2)->hide();
            setCopyPasteSpecial(false);
            break;
        case screenArp:
            arpPage->fraArpSteps->hide();
            arpPage->fraArpParams->hide();
            arpPage->fraArpSelect->hide();
            setCopyPasteSpecial(false);
            break;
        default:
            break;
        }
    }
    // Set only after the switch above has used the old value, and before anything is shown, so
    // that code called from below which asks for the current screen gets the new one.
    sc.currentScreen = whichScreen;

    switch (whichScreen) {
    case screenPatch: {
        fraPages->setCurrentWidget(patchPage);
        mnuSubsection->setEnabled(true);
        // The menu items need a subsection in the active frame. Any activeFrame other than 2
        // counts as frame 1: with subsections 0 and 5 in frames 1 and 2, they are enabled only
        // when frame 2 is active.
        setCopyPasteSpecial(e.frameSubsect[std::size_t(e.activeFrame == 2 ? 2 : 1)] >= 1);
        // A copy, so that showing frame 1 cannot change what the loop below reads for frame 2.
        const PerFrame shown = e.frameSubsect;
        const int view = program_.settings.systemSettings.viewModes[1];
        // Leaves the switch and not the method, so the busy state is still cleared at the end.
        if (view != 1 && view != 2) {
            break;
        }
        // View 1 is the section tree and view 2 the groups; setting both each time keeps them from
        // being visible together.
        patchPage->trvSection->setVisible(view == 1);
        patchPage->fraPatchGroup->setVisible(view == 2);
        for (int f = 1; f <= 2; ++f) {
            showPatchFrameAgain(f, shown[std::size_t(f)]);
        }
        break;
    }
    case screenMulti: {
        fraPages->setCurrentWidget(multiPage);
        mnuSubsection->setEnabled(true);
        // Only the bank the screen is working on is refilled, and only when it is loaded. The
        // other combo box keeps its present entries.
        if (program_.load.loadedFlags[kindMultiBankA] && sc.multiScreenItem == 1) {
            fillMultiBankCombo(kindMultiBankA);
        }
        if (program_.load.loadedFlags[kindMultiBankB] && sc.multiScreenItem == 2) {
            fillMultiBankCombo(kindMultiBankB);
        }
        setCopyPasteSpecial(e.multiFrameSubsect[std::size_t(e.activeFrame == 2 ? 2 : 1)] >= 1);
        // Worked out again on each showing, because the text depends on which banks are loaded at
        // that moment.
        for (int t = 1; t <= 6; ++t) {
            multiPage->frames->timbreLabel(t);
        }
        multiPage->fraMultiSelect->show();
        const PerFrame shown = e.multiFrameSubsect;
        for (int f = 1; f <= 2; ++f) {
            if (shown[std::size_t(f)] < 1) {
                multiPage->frames->frame(f)->hide();
            } else {
                int sect = 0;
                // The editor state keeps just a subsection number for each frame, so the section
                // is passed as 0.
                int subsect = shown[std::size_t(f)];
                multiPage->frames->fraMultiHeaders(f, sect, subsect);
            }
        }
        break;
    }
    case screenArp:
        fraPages->setCurrentWidget(arpPage);
        mnuSubsection->setEnabled(false);
        if (program_.load.loadedFlags[kindArpBank] && sc.arpScreenItem == 1) {
            fillArpBankList();
        }
        arpPage->lstArpeggio->show();
        arpPage->lblArpBank->show();
        setCopyPasteSpecial(false);
        arpPage->fraArpSelect->show();
        // Runs before the parameter and step frames are shown, so whatever it puts into them is
        // there when they appear.
        if (onArpScreenShown) {
            onArpScreenShown();
        }
        arpPage->fraArpParams->show();
        arpPage->fraArpSteps->show();
        break;
    default: // the bank views
        fraPages->setCurrentWidget(bankPage);
        mnuSubsection->setEnabled(false);
        if (onBankScreenShown) {
            onBankScreenShown(whichScreen);
        }
        // showCurrentBank takes no argument, so the bank has to be chosen here first. Only the two
        // bank screens reach this branch, and their numbers are used directly as data kinds.
        program_.buffers.currentBank = static_cast<DataKind>(whichScreen);
        fraBank->showCurrentBank();
        fraBank->show();
        break;
    }
    program_.ui.setBusy(false);
}

// Either button first selects the screen; the right button then goes on to the name dialog. A
// right click on a screen that is not up therefore switches to it before the name is edited.
void frmMain::lblLoadedMouseUp(int index, Qt::MouseButton button) {
    if (!isScreen(index)) {
        return;
    }
    ScreenState& sc = program_.screen;
    // The highlight and the Send menu name what the screen will work on.
    auto choose = [this, &sc](int screen) {
        // shownKind is asked about a copy that already has the new screen. Changing sc itself here
        // would make setUpScreen think the screen was already up, and the old screen's parts would
        // not be hidden.
        ScreenState next = sc;
        next.currentScreen = screen;
        const int kind = shownKind(next);
        showLabelHighlight(kind);
        setUpSendMenu(kind);
        setUpScreen(screen);
    };
    // Coming from another screen keeps the item last worked on there, such as a multi bank.
    // Clicking the label of the screen already up goes back to the single item: with bank B
    // chosen, multiScreenItem goes from 2 to 0 and the screen is shown again. With the single item
    // already chosen nothing is redone.
    if (index != sc.currentScreen) {
        choose(index);
    } else if (index == screenMulti && sc.multiScreenItem > 0) {
        sc.multiScreenItem = 0;
        choose(index);
    } else if (index == screenArp && sc.arpScreenItem > 0) {
        sc.arpScreenItem = 0;
        choose(index);
    }
    if (button != Qt::RightButton) {
        return;
    }
    const auto& loaded = program_.load.loadedFlags;
    auto refuse = [this](const char* text, const char* title) {
        program_.ui.messageBox(makeBox(title, text, MsgIcon::Information, MsgButtons::OK, 0));
    };
    switch (index) {
    case screenPatch:
        if (!loaded[kindPatch]) {
            refuse("No patch loaded", "Edit Patch Name");
            return;
        }
        break;
    case screenMulti:
        if (!loaded[kindMultiset]) {
            refuse("No multiset loaded", "Edit (Single) Multiset Name");
            return;
        }
        // The name edited is the single multiset's: it becomes what the
        // screen works on.
        if (sc.multiScreenItem != 0) {
            // Still needed after the selection above, which keeps a chosen bank when the click
            // came from another screen.
            chooseSingleMultiset();
        }
        break;
    case screenArp:
        if (sc.arpScreenItem != 0) {
            sc.arpScreenItem = 0;
            showLabelHighlight(kindArpPattern);
            setUpSendMenu(kindArpPattern);
        }
        break;
    default:
        return;
    }
    openNameDialog();
}

// exec returns only when the dialog is closed, so the menu is set up after any change of name.
// Closing it without a change just sets the same text again.
void frmMain::openNameDialog() {
    frmName dialog(program_, this);
    dialog.exec();
    // The Send menu names the item by its label, which may have a new name.
    setUpSendMenu(shownKind(program_.screen));
}

void frmMain::setSectionView(int view) {
    if (program_.screen.currentScreen != screenPatch || (view != 1 && view != 2)) {
        return;
    }
    // Stored first, because setUpScreen reads the view from the settings. On other screens, or for
    // a view other than 1 or 2, the request is dropped and nothing is stored.
    program_.settings.systemSettings.viewModes[1] = view;
    setUpScreen(screenPatch);
}

void frmMain::setFrameMode(int mode) {
    if (mode < 1 || mode > 3) {
        return;
    }
    program_.settings.systemSettings.frameMode = mode;
    // The active frame follows from the mode, so the two must change together; fnFrame and the
    // Copy and Paste Special items depend on them.
    program_.editor.activeFrame = activeFrameFor(mode);
    if (QAction* a = toolbarButton(frameModeKey(mode))) {
        a->setChecked(true);
    }
    patchPage->frames->setCaptionsBold(mode);
    multiPage->frames->setCaptionsBold(mode);
    // The graph may now stand where the new mode wants a frame seen.
    if (program_.screen.currentScreen == screenPatch && envelope_) {
        envelope_->frameModeChanged();
    }
}

// Chooses the frame for the next subsection and prepares both frames for it, so it does more than
// return a number. Callers must run it before they show the new subsection, because it may fill
// frame 2 first. For a mode that is neither the patch nor the multi screen it returns the choice
// without touching a frame.
int frmMain::fnFrame(int whichMode) {
    const FrameChoice choice =
        chooseFrame(program_.settings.systemSettings.frameMode, whichMode, program_.editor);
    ParamFrames* frames = whichMode == screenPatch   ? patchPage->frames
                          : whichMode == screenMulti ? multiPage->frames
                                                     : nullptr;
    // moveToFrame2 is a subsection number, and 0 means nothing moves. A value of 7 shows
    // subsection 7 in frame 2 before the caller fills the chosen frame.
    if (choice.moveToFrame2 > 0 && frames) {
        int sect = 0;
        int subsect = choice.moveToFrame2;
        frames->showSubsection(2, sect, subsect);
    }
    if (frames) {
        frames->frameRowsColour(choice.frame);
    }
    return choice.frame;
}

void frmMain::showTreeNode(const std::string& key) {
    const int frame = fnFrame(screenPatch);
    // A tree key yields both section and subsection, whereas the group labels supply a subsection
    // alone and pass 0 for the section.
    TreeNodeTarget target = treeNodeTarget(key);
    patchPage->frames->fraPatchHeaders(frame, target.sect, target.subsect);
}

void frmMain::lblGroupClick(int group) {
    if (group < 0 || group >= patchGroupCount) {
        return;
    }
    const auto g = static_cast<std::size_t>(group);
    const EditorState& e = program_.editor;
    // The stepper is of use only when the group spans several subsections: a group from 12 to 12
    // hides it, one from 12 to 15 shows it.
    patchPage->fraSubSections->setVisible(e.groupFirstSubsect[g] != e.groupLastSubsect[g]);
    patchPage->lblGroupSelected->setText(patchPage->lblGroup[g]->text());
    // Step 0 marks a click on the group itself; the stepper's buttons pass a direction instead.
    showGroupSubsection(group, 0);
}

void frmMain::showGroupSubsection(int group, int step) {
    const int subsect = showGroupStep(program_.editor, navigation, group, step);
    if (group < 0 || group >= patchGroupCount) {
        return;
    }
    boldOnly(patchPage->lblGroup, group);
    const int frame = fnFrame(screenPatch);
    int sect = 0;
    int shown = subsect;
    patchPage->frames->fraPatchHeaders(frame, sect, shown);
}

void frmMain::chooseSingleMultiset() {
    program_.screen.multiScreenItem = 0;
    showLabelHighlight(kindMultiset);
    setUpSendMenu(kindMultiset);
}

// Section numbers are also indexes into lblMultiSect, so sections 5 to 10 are the timbres whose
// texts the timbreLabel hook sets.
void frmMain::lblMultiSectClick(int section) {
    if (section < 0 || section >= multiSectCount) {
        return;
    }
    // A section is a part of the single multiset: it becomes what the screen
    // works on, so the highlight, Send and Save agree with what is edited.
    chooseSingleMultiset();
    const auto s = static_cast<std::size_t>(section);
    // As with the patch groups, a section with a single subsection has nothing to step through.
    multiPage->fraMultiSections->setVisible(navigation.multiSectFirstSubsect[s] !=
                                            navigation.multiSectLastSubsect[s]);
    multiPage->lblMultiSectSel->setText(latin1(multiSectSelCaption(section)));
    showMultiSectSubsection(section, 0);
}

void frmMain::showMultiSectSubsection(int section, int step) {
    const int subsect = showMultiSectStep(navigation, section, step);
    if (section < 0 || section >= multiSectCount) {
        return;
    }
    boldOnly(multiPage->lblMultiSect, section);
    const int frame = fnFrame(screenMulti);
    int sect = 0;
    int shown = subsect;
    multiPage->frames->fraMultiHeaders(frame, sect, shown);
}

void frmMain::showPatchFrameAgain(int whichFrame, int subsect) {
    // Frames are shown again in order: once the first one has shown an EG, the
    // graph stands in the other's place and that frame stays hidden behind it.
    if (frameShowsEG && frameShowsEG(whichFrame)) {
        patchPage->fraEnvelope->show();
    } else if (subsect < 1) {
        patchPage->frames->frame(whichFrame)->hide();
    } else {
        int sect = 0;
        patchPage->frames->fraPatchHeaders(whichFrame, sect, subsect);
    }
}

// Unlike setUpScreen this passes over empty frames and does not hide them, and it leaves the menus
// and the highlight alone.
void frmMain::fraPatchDisplayRefresh() {
    if (program_.screen.currentScreen != screenPatch) {
        return;
    }
    for (int f = 1; f <= 2; ++f) {
        if (const int subsect = program_.editor.frameSubsect[std::size_t(f)]; subsect > 0) {
            showPatchFrameAgain(f, subsect);
        }
    }
}

void frmMain::fillMultiBankCombo(int kind) {
    if (kind != kindMultiBankA && kind != kindMultiBankB) {
        return;
    }
    std::vector<std::string> names;
    for (int n = 0; n < multisPerBank; ++n) {
        // A multiset without a name still adds an entry, so that position n in the combo box
        // remains multiset n. Skipping it would shift each later entry by one, and a pick would
        // then report the wrong number.
        names.push_back(getBankMultiName(program_.buffers, program_.load, kind, n).value_or(""));
    }
    multiPage->fillMultiBankCombo(kind, names);
}

void frmMain::fillArpBankList() {
    std::vector<std::string> names;
    for (int n = 0; n < patternsPerBank; ++n) {
        // Unnamed patterns keep their place here too, so a row in the list is still the pattern's
        // number.
        names.push_back(getBankPatternName(program_.buffers, program_.load, n).value_or(""));
    }
    arpPage->fillArpBankList(names);
}

// Each hook captures this window, so unwireScreenServices has to run before the window is
// destroyed; a hook called later would use a dead object.
void frmMain::wireScreenServices() {
    auto& s = program_.services;
    s.onShowLabelHighlight = [this](int kind) { showLabelHighlight(kind); };
    s.onSetUpScreen = [this](int screen) { setUpScreen(screen); };
    s.onSetUpSendMenu = [this](int kind) { setUpSendMenu(kind); };
    s.onSetLoadedCaption = [this](int kind, const std::string& caption) {
        // The kind comes from the caller, so one without a label is ignored.
        if (ClickLabel* l = kindLabel(kind)) {
            l->setText(latin1(caption));
        }
    };
    s.onSetLoadedScheme = [this](int kind, int scheme) {
        if (ClickLabel* l = kindLabel(kind)) {
            setColourScheme(l, scheme);
        }
    };
    s.onFrameSubsect = [this](int f) {
        // Frames count from 1. Any other number is answered with 0, the same as for a frame that
        // shows nothing.
        return f == 1 || f == 2 ? program_.editor.frameSubsect[std::size_t(f)] : 0;
    };
    s.onMultiFrameSubsect = [this](int f) {
        return f == 1 || f == 2 ? program_.editor.multiFrameSubsect[std::size_t(f)] : 0;
    };
    // File > New shows the frames' subsections again after the new patch.
    s.onFraPatchHeaders = [this](int f, int sect, int subsect) {
        // A subsection without a section is a request to show a frame again, and it goes through
        // showPatchFrameAgain so that a frame showing an EG brings the graph back. Other requests
        // go straight to the frames.
        if (sect == 0 && subsect > 0) {
            showPatchFrameAgain(f, subsect);
        } else {
            patchPage->frames->fraPatchHeaders(f, sect, subsect);
        }
    };
    s.onFraMultiHeaders = [this](int f, int sect, int subsect) {
        multiPage->frames->fraMultiHeaders(f, sect, subsect);
    };

    auto& st = program_.startupServices;
    st.onResetEditorState = [this] {
        // The frames' state and the tree's are reset together, so the tree does not go on marking
        // a place that the frames have left.
        program_.editor.resetFrames();
        patchPage->resetSectionTree();
    };
    st.onSectionTreeSetUp = [this] {
        // The tree is built once; a repeated call leaves the existing nodes as they are.
        if (!patchPage->sectionTreeBuilt()) {
            patchPage->sectionTreeSetUp(sectionTreeNodes(program_.tables));
        }
    };
    st.onExpandSectionTree = [this] { patchPage->expandSectionTree(); };
    st.onSetUpGroups = [this] {
        ParamFrames::setUpGroups(program_.editor, program_);
        patchPage->showGroups();
    };
    st.onSetUpMultiSections = [this] {
        multiPage->setUpMultiSections();
        // Two functions share this name. The page's own handles its labels, while the free one,
        // reached through tw::, works on navigation, whose ranges lblMultiSectClick reads.
        tw::setUpMultiSections(navigation);
    };
    st.onScreenLayoutSetUp = [this](int frameMode, int view) {
        screenLayoutSetUp(frameMode, view);
    };
}

// Mirrors wireScreenServices: a hook added there needs a line here as well, or it would go on
// pointing at this window.
void frmMain::unwireScreenServices() {
    auto& s = program_.services;
    s.onShowLabelHighlight = nullptr;
    s.onSetUpScreen = nullptr;
    s.onSetUpSendMenu = nullptr;
    s.onSetLoadedCaption = nullptr;
    s.onSetLoadedScheme = nullptr;
    s.onFrameSubsect = nullptr;
    s.onMultiFrameSubsect = nullptr;
    s.onFraPatchHeaders = nullptr;
    s.onFraMultiHeaders = nullptr;
    auto& st = program_.startupServices;
    st.onResetEditorState = nullptr;
    st.onSectionTreeSetUp = nullptr;
    st.onExpandSectionTree = nullptr;
    st.onSetUpGroups = nullptr;
    st.onSetUpMultiSections = nullptr;
    st.onScreenLayoutSetUp = nullptr;
}

} // namespace tw
