#include "ScreensFixture.h"

#include "editor/forms/MultiPage.h"
#include "editor/forms/PatchPage.h"
#include "editor/forms/frmName.h"
#include "platform/midi/LoopbackBackend.h"
#include "startup/SystemSettings.h"

#include "../../platform/widgets/ModalDriver.h"
#include "MidiTestHelpers.h"
#include "UserInput.h"
#include "sim/SimulatedZ1.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace tw {
namespace {

using Frames = test::ScreensFixture;

// Subsection positions of the patch table.
constexpr int subPatchCommon = 1;
// These numbers also appear in the tree's keys: "SS" and a position names that subsection, so
// "SS13" opens subOsc1Setting.
constexpr int subEg1 = 2;
constexpr int subOsc1Type = 11;
constexpr int subOsc1Setting = 13;

// Compares the key held in column 0 under Qt::UserRole. The iterator also reaches children of
// collapsed sections. A missing key records a failure without ending the test, so the caller has
// to check for null before using the result.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key) {
            return *it;
        }
    }
    ADD_FAILURE() << "no node " << key.toStdString();
    return nullptr;
}

struct FramesOnScreens : Frames {
    QTreeWidget* tree() { return in<QTreeWidget>(window->patchPage, "trvSection"); }
    QGroupBox* patchFrame(int f) {
        return in<QGroupBox>(window->patchPage, QStringLiteral("fraParams(%1)").arg(f));
    }
    QGroupBox* multiFrame(int f) {
        return in<QGroupBox>(window->multiPage, QStringLiteral("fraParams(%1)").arg(f));
    }
    QLabel* subsectLabel(QWidget* page, int f) {
        return in<QLabel>(page, QStringLiteral("lblSubsect(%1)").arg(f));
    }
    void clickNode(const QString& key) {
        QTreeWidgetItem* item = node(tree(), key);
        ASSERT_TRUE(item);
        tree()->scrollToItem(item);
        test::click(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
    }
    // Every shown row of a frame holds the current value of its parameter.
    void expectRowsShowCurrent(int f) {
        const int first = (f - 1) * 15;
        for (int row = first; row < first + 15; ++row) {
            auto* box =
                in<QLineEdit>(window->patchPage, QStringLiteral("txtParamVal(%1)").arg(row));
            if (!box->isVisible()) {
                continue;
            }
            const int p = program.editor.rowParam[std::size_t(row)];
            EXPECT_EQ(box->text().toInt(), program.values.patchCurrent[std::size_t(p)]) << row;
        }
    }
};

TEST_F(FramesOnScreens, TheTreeOpensASectionsDefaultOrASubsection) {
    // The view mode is written straight into the settings, so setUpScreen has to run afterwards
    // for the page to take it up. The tree must be visible before clickNode can hit an item in it.
    program.settings.systemSettings.viewModes[1] = 1;
    window->setUpScreen(screenPatch);
    ASSERT_TRUE(tree()->isVisible());
    EXPECT_EQ(tree()->topLevelItemCount(), 32);
    // "OSC1" stands for its default subsection "OSC1 Type".
    window->tlbMainButtonClick("fla");
    clickNode("S11");
    EXPECT_EQ(program.editor.frameSubsect[1], subOsc1Type);
    EXPECT_TRUE(patchFrame(1)->isVisible());
    // In this mode a new choice replaces the left frame's content, so frame 1 goes from position
    // 11 to 13.
    clickNode("SS13");
    EXPECT_EQ(program.editor.frameSubsect[1], subOsc1Setting);
    // A shown subsection enables Copy and Paste Special.
    EXPECT_TRUE(action("mnuCopySpecial")->isEnabled());
    EXPECT_TRUE(action("mnuPasteSpecial")->isEnabled());
}

TEST_F(FramesOnScreens, InModeOneTwoChoicesShowTheFirstOnTheRight) {
    // In this mode a choice goes to the left frame and the one before it moves to the right: after
    // "S1" and "SS13", frame 1 holds 13 and frame 2 holds 1. The bold title marks the frame that
    // took the latest choice.
    window->tlbMainButtonClick("flr");
    clickNode("S1");   // Patch Common
    clickNode("SS13"); // OSC1 Setting
    EXPECT_EQ(program.editor.frameSubsect[1], subOsc1Setting);
    EXPECT_EQ(program.editor.frameSubsect[2], subPatchCommon);
    EXPECT_TRUE(patchFrame(2)->isVisible());
    EXPECT_TRUE(patchFrame(1)->font().bold());
    EXPECT_FALSE(patchFrame(2)->font().bold());
    // Mode 3 replaces the right frame and leaves the left alone.
    window->tlbMainButtonClick("fra");
    // Chooses a node without a mouse click, so it also works when the tree is not on view.
    window->showTreeNode("SS2");
    EXPECT_EQ(program.editor.frameSubsect[1], subOsc1Setting);
    EXPECT_EQ(program.editor.frameSubsect[2], subEg1);
    EXPECT_TRUE(patchFrame(2)->font().bold());
}

TEST_F(FramesOnScreens, LeavingAndComingBackShowsTheSameFrames) {
    window->tlbMainButtonClick("flr");
    window->showTreeNode("S1");
    window->showTreeNode("SS2");
    // Leaving the patch screen hides its frames but must keep frameSubsect, as the return below
    // fills the frames from it.
    click("lblLoaded(2)");
    EXPECT_FALSE(patchFrame(1)->isVisible());
    EXPECT_FALSE(action("mnuCopySpecial")->isEnabled());
    click("lblLoaded(1)");
    EXPECT_TRUE(patchFrame(1)->isVisible());
    // EG1 in the left frame: the graph stands again in the right frame's
    // place, which keeps its subsection.
    ASSERT_TRUE(program.settings.systemSettings.graphicEgDisplay);
    EXPECT_FALSE(patchFrame(2)->isVisible());
    EXPECT_TRUE(shown("fraEnvelope"));
    EXPECT_EQ(program.editor.frameSubsect[1], subEg1);
    EXPECT_EQ(program.editor.frameSubsect[2], subPatchCommon);
    EXPECT_TRUE(action("mnuCopySpecial")->isEnabled());
}

TEST_F(FramesOnScreens, FileNewRefillsBothFramesFromTheDefaults) {
    window->tlbMainButtonClick("flr");
    window->showTreeNode("S1");
    window->showTreeNode("SS2");
    // Change a shown value in each frame; the patch is held, so unchanged
    // values ask nothing, changed ones ask "Save ... first?".
    const int row1 = program.editor.rowParam[0];
    const int row2 = program.editor.rowParam[15];
    auto* box1 = in<QLineEdit>(window->patchPage, "txtParamVal(0)");
    auto* box2 = in<QLineEdit>(window->patchPage, "txtParamVal(15)");
    const int default1 = program.values.patchDefaults[std::size_t(row1)];
    const int default2 = program.values.patchDefaults[std::size_t(row2)];
    // Writing the values directly bypasses the boxes, which keep their old text until the refresh
    // below. One above the default makes the patch count as changed and lets the return to the
    // default be seen.
    program.values.patchCurrent[std::size_t(row1)] = static_cast<std::int16_t>(default1 + 1);
    program.values.patchCurrent[std::size_t(row2)] = static_cast<std::int16_t>(default2 + 1);
    window->fraPatchDisplayRefresh();
    EXPECT_EQ(box1->text().toInt(), default1 + 1);
    // Queued before File > New is triggered, since the question comes up during that call. No lets
    // the defaults replace the changed values.
    ui.answer(resultNo);
    action("mnuNew")->trigger();
    // Both boxes are compared by name, which works whether or not the graph is covering the right
    // frame.
    EXPECT_EQ(box1->text().toInt(), default1);
    EXPECT_EQ(box2->text().toInt(), default2);
    expectRowsShowCurrent(1);
    expectRowsShowCurrent(2);
}

// The graph of an EG in the left frame stands in the right frame's place;
// showing both frames again must not bring the right frame back over it.
TEST_F(FramesOnScreens, ShowingTheFramesAgainLeavesTheGraphInTheOtherFramesPlace) {
    ASSERT_TRUE(program.settings.systemSettings.graphicEgDisplay);
    window->tlbMainButtonClick("flr");
    window->showTreeNode("S1");
    window->showTreeNode("SS2");
    // These assertions fix the starting point: EG1 on the left, Patch Common kept on the right,
    // and the right frame hidden by the graph. Without it the checks after each refresh would
    // prove nothing.
    ASSERT_EQ(program.editor.frameSubsect[1], subEg1);
    ASSERT_EQ(program.editor.frameSubsect[2], subPatchCommon);
    ASSERT_FALSE(patchFrame(2)->isVisible());

    action("mnuNew")->trigger(); // the held patch is unchanged: nothing is asked
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(patchFrame(1)->isVisible());
    EXPECT_FALSE(patchFrame(2)->isVisible());
    EXPECT_TRUE(shown("fraEnvelope"));
    // True while the graph stands in frame 2's place, even though frameSubsect[2] still names the
    // subsection behind it.
    EXPECT_TRUE(window->frameShowsEG(2));

    window->fraPatchDisplayRefresh(); // as the modulation sources dialog's Done does
    EXPECT_FALSE(patchFrame(2)->isVisible());
    EXPECT_TRUE(shown("fraEnvelope"));
    EXPECT_TRUE(window->frameShowsEG(2));
    EXPECT_EQ(program.editor.frameSubsect[2], subPatchCommon);

    // The right frame comes back once the left one shows something else.
    window->fraPatchHeaders(1, 0, subOsc1Type);
    EXPECT_TRUE(patchFrame(2)->isVisible());
    EXPECT_FALSE(shown("fraEnvelope"));
}

// The frame behind the graph may show the same EG: an edit in the graph's
// frame reaches its rows too, and the graph keeps its place.
TEST_F(FramesOnScreens, AnEditReachesTheSameEgBehindTheGraph) {
    ASSERT_TRUE(program.settings.systemSettings.graphicEgDisplay);
    window->tlbMainButtonClick("flr");
    // fraPatchHeaders puts a subsection into the frame it is given, whatever the mode. The right
    // frame is filled first; EG1 in the left one then brings up the graph over it.
    window->fraPatchHeaders(2, 0, subEg1);
    window->fraPatchHeaders(1, 0, subEg1);
    ASSERT_FALSE(patchFrame(2)->isVisible());
    ASSERT_TRUE(window->frameShowsEG(2));
    // Row 1 of the left frame and row 16 of the right one, fifteen further on, stand for the same
    // parameter. Selecting the text first makes the typed 50 replace the old value instead of
    // joining it.
    auto* attack = in<QLineEdit>(window->patchPage, "txtParamVal(1)");
    attack->selectAll();
    QTest::keyClicks(attack, "50");
    EXPECT_EQ(in<QLineEdit>(window->patchPage, "txtParamVal(16)")->text(), "50");
    EXPECT_TRUE(window->frameShowsEG(2));
    EXPECT_TRUE(shown("fraEnvelope"));
    EXPECT_FALSE(patchFrame(2)->isVisible());
}

// A drag in the graph stores its values and shows the graph's frame anew;
// the frame behind the graph shows them too once it comes back.
TEST_F(FramesOnScreens, TheFrameBehindTheGraphComesBackWithTheCurrentValues) {
    window->tlbMainButtonClick("flr");
    window->fraPatchHeaders(2, 0, subEg1);
    window->fraPatchHeaders(1, 0, subEg1);
    ASSERT_TRUE(window->frameShowsEG(2));
    // Row 1 gives the attack time's index while EG1 is in the left frame; it has to be read before
    // OSC1 Type takes that frame over.
    const int attackTime = program.editor.rowParam[1];
    program.values.patchCurrent[std::size_t(attackTime)] = 77; // as a drag stores it
    // Showing EG1 again stands for the redraw after a drag. The next call puts a subsection
    // without a graph on the left, which uncovers the right frame, and its row 16 must then read
    // 77 and not the value from when it was first filled.
    window->fraPatchHeaders(1, 0, subEg1);
    window->fraPatchHeaders(1, 0, subOsc1Type);
    ASSERT_TRUE(patchFrame(2)->isVisible());
    EXPECT_EQ(in<QLineEdit>(window->patchPage, "txtParamVal(16)")->text(), "77");
    expectRowsShowCurrent(2);
}

TEST_F(FramesOnScreens, FileNewOnTheMultiScreenRefillsItsFrames) {
    click("lblLoaded(4)");
    window->tlbMainButtonClick("fla");
    click("lblMultiSect(0)");
    ASSERT_EQ(program.editor.multiFrameSubsect[1], 1);
    EXPECT_TRUE(multiFrame(1)->isVisible());
    // The multi page has a row table of its own, multiRowParam, with indexes into the multiset's
    // values and not the patch's.
    const int p = program.editor.multiRowParam[0];
    program.values.multiCurrent[std::size_t(p)] =
        static_cast<std::int16_t>(program.values.multiDefaults[std::size_t(p)] + 1);
    program.load.savedFlags[kindMultiset] = false; // only in the program: asked about
    ui.answer(resultNo);
    action("mnuNew")->trigger();
    EXPECT_EQ(program.screen.currentScreen, screenMulti);
    EXPECT_EQ(in<QLineEdit>(window->multiPage, "txtParamVal(0)")->text().toInt(),
              program.values.multiDefaults[std::size_t(p)]);
}

TEST_F(FramesOnScreens, APatchReceivedOverTheLoopbackFillsTheOpenFrames) {
    auto loop = std::make_shared<midi::LoopbackBackend>();
    auto& peer = loop->addPort("Z1");
    test::SimulatedZ1 sim{1};
    test::attach(sim, peer);
    // The MIDI system has to be attached and the devices and channels set before doInitMIDI, which
    // opens MIDI with them. Device 0 is the loopback's only port, for input and output alike.
    program.attachMidi(
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
    auto& s = program.settings.systemSettings;
    s.midiInDevice = 0;
    s.midiOutDevice = 0;
    s.midiInChannel = 1;
    s.midiOutChannel = 1;
    program.receiver.doInitMIDI();

    window->tlbMainButtonClick("flr");
    window->showTreeNode("S1");
    window->showTreeNode("SS2");
    program.load.savedFlags[kindPatch] = true; // unchanged: no question
    action("mnuListen")->trigger();
    // The dump travels in steps: the simulated instrument sends it, the loopback runs until
    // nothing is left to deliver, and processEvents lets the program handle what came in.
    // Listening has to start before the first step.
    sim.send(test::SimulatedZ1::Dump::Patch);
    loop->runUntilIdle();
    program.midiIn->processEvents();
    ASSERT_TRUE(program.load.loadedFlags[kindPatch]);
    EXPECT_EQ(program.values.patchCurrent, program.values.patchLoaded);
    // Shows that the dump really brought other values; if the patch had stayed at its defaults,
    // the comparison with patchLoaded alone could pass without any transfer.
    EXPECT_NE(program.values.patchCurrent, program.values.patchDefaults);
    EXPECT_EQ(program.editor.frameSubsect[1], subEg1);
    EXPECT_EQ(program.editor.frameSubsect[2], subPatchCommon);
    expectRowsShowCurrent(1);
    expectRowsShowCurrent(2);
    EXPECT_EQ(highlighted(), kindPatch);
}

// The name dialog, opened by a right click on a loaded-item label.
struct NameCase {
    // One number serves as the index of the lblLoaded label, as the screen the click leads to and
    // as the index into the captions.
    int label;
    const char* typed;
    bool ok;
    const char* stored; // values 1..16 afterwards; nullptr: unchanged
};

class NameDialog : public test::ScreensFixture, public ::testing::WithParamInterface<NameCase> {};

// Builds the name from values 1 to 16, one character code each, so the result is sixteen
// characters long with its padding. Index 0 is not part of the name. A screen other than patch or
// multi reads the arpeggio values.
std::string nameOf(const Program& p, int screen) {
    std::string s;
    for (std::size_t i = 1; i <= 16; ++i) {
        const int v = screen == screenPatch   ? p.values.patchCurrent[i]
                      : screen == screenMulti ? p.values.multiCurrent[i]
                                              : p.values.arpCurrent[i];
        s.push_back(static_cast<char>(v));
    }
    return s;
}

TEST_P(NameDialog, RenamesTheItemOfTheClickedLabel) {
    const NameCase c = GetParam();
    const std::string before = nameOf(program, c.label);
    const QString captions[] = {"",
                                "Edit Patch Name",
                                "",
                                "",
                                "Edit (Single) Multiset Name",
                                "Edit (Single) Arpeggio Pattern Name"};
    QString title;
    test::whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        auto* box = modal->findChild<QLineEdit*>("txtPatchName");
        ASSERT_TRUE(box);
        box->clear();
        // Typed one key at a time, as a keyboard with those characters would.
        for (QChar ch : QString::fromUtf8(c.typed)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
        test::click(modal->findChild<QPushButton*>(c.ok ? "cmdOK" : "cmdCancel"));
    });
    click(QStringLiteral("lblLoaded(%1)").arg(c.label), Qt::RightButton);
    EXPECT_EQ(title, captions[c.label]);
    EXPECT_EQ(program.screen.currentScreen, c.label);
    const std::string expected = c.stored ? c.stored : before;
    EXPECT_EQ(nameOf(program, c.label), expected);
    EXPECT_EQ(loaded(c.label)->text().toStdString(), expected);
    // Send names it too, an "&" doubled so that it shows as itself.
    EXPECT_EQ(action("mnuSendActive")->text(),
              QString::fromLatin1(expected.c_str()).replace("&", "&&"));
    EXPECT_TRUE(ui.boxes().empty());
}

// Expected names are padded with spaces to sixteen characters. An empty entry becomes "Unnamed";
// "Seventeen letters" has 17 characters and loses its last "s"; a null expectation goes with
// Cancel, which must leave the name as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameDialog,
    ::testing::Values(NameCase{1, "", true, "Unnamed         "},
                      NameCase{1, "Pad", true, "Pad             "},
                      NameCase{4, "Pad", false, nullptr},
                      NameCase{4, "Split & Layer", true, "Split & Layer   "},
                      // The box takes no character outside the name rows' range.
                      NameCase{5, "Caf\xc3\xa9 \xe2\x82\xac", true, "Caf             "},
                      NameCase{1, "Seventeen letters", true, "Seventeen letter"}));

TEST_F(Frames, TheNameDialogsBoxHoldsSixteenCharactersAndOKIsTheDefault) {
    frmName dialog(program, window.get());
    EXPECT_EQ(dialog.txtPatchName->maxLength(), 16);
    EXPECT_TRUE(dialog.cmdOK->isDefault());
    EXPECT_EQ(dialog.txtPatchName->text().toStdString(), program.loadCycle.patchName);
    // Set from elsewhere past the box's limits, the rule still holds.
    dialog.txtPatchName->setMaxLength(40);
    dialog.txtPatchName->setValidator(nullptr);
    dialog.txtPatchName->setText(QStringLiteral("A name that is far too long"));
    test::click(dialog.cmdOK);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Name can be up to 16 characters");
    EXPECT_EQ(ui.boxes()[0].title, "Edit Patch Name");
    EXPECT_EQ(nameOf(program, screenPatch), "A name that is f");
    EXPECT_EQ(program.loadCycle.patchName, "A name that is f");
}

TEST_F(Frames, ThePatternNameTurnsItsLabelLoaded) {
    click("lblLoaded(5)");
    program.services.setLoadedScheme(kindArpPattern, 7);
    frmName dialog(program, window.get());
    dialog.txtPatchName->setText(QStringLiteral("Run"));
    test::click(dialog.cmdOK);
    EXPECT_EQ(loaded(5)->palette().color(QPalette::Window), QColor(128, 0, 0));
    EXPECT_EQ(program.loadCycle.arpPatternName, "Run");
}

} // namespace
} // namespace tw

namespace tw {
namespace {

TEST_F(FramesOnScreens, APatchNumberTypedInRelabelsItsTimbre) {
    click("lblLoaded(4)");
    window->tlbMainButtonClick("fla");
    click("lblMultiSect(5)"); // the first timbre's Pitch-Mix-Zone
    auto* label = in<ClickLabel>(window->multiPage, "lblMultiSect(5)");
    // Timbre 1's patch reference: rows 17 (bank), 18 (number), 19 (voices).
    constexpr int patchNumberRow = 18;
    QLineEdit* box = nullptr;
    // Looks up which of the left frame's fifteen rows shows the patch number, so the test does not
    // depend on where the row stands. The assertion after the loop stops the test if none does.
    for (int row = 0; row < 15; ++row) {
        if (program.editor.multiRowParam[std::size_t(row)] == patchNumberRow) {
            box = in<QLineEdit>(window->multiPage, QStringLiteral("txtParamVal(%1)").arg(row));
        }
    }
    ASSERT_TRUE(box);
    // Bank and voices are set before the text because the change of text relabels the timbre at
    // once from all three values. Bank 0 gives the letter A and number 5 is written with three
    // digits, hence "A005".
    program.values.multiCurrent[17] = 0; // bank A
    program.values.multiCurrent[19] = 3; // voices reserved: it plays a patch
    box->setText(QStringLiteral("5"));
    EXPECT_EQ(program.values.multiCurrent[patchNumberRow], 5);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("A005"))) << label->text().toStdString();
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(192, 192, 0));
}

} // namespace
} // namespace tw

namespace tw {
namespace {

TEST_F(FramesOnScreens, DisplayRefreshReshowsOnlyThePatchScreensShownFrames) {
    window->tlbMainButtonClick("fla");
    window->showTreeNode("S1");
    auto* box = in<QLineEdit>(window->patchPage, "txtParamVal(0)");
    // The parameter's index is kept from here because the test goes on to change its value behind
    // the box, once from the multi screen and once with the patch screen showing.
    const int p = program.editor.rowParam[0];
    const int before = program.values.patchCurrent[std::size_t(p)];
    program.values.patchCurrent[std::size_t(p)] = static_cast<std::int16_t>(before + 1);
    click("lblLoaded(4)");
    window->fraPatchDisplayRefresh(); // not on the patch screen: nothing
    EXPECT_EQ(program.screen.currentScreen, screenMulti);
    click("lblLoaded(1)"); // the switch itself refills from the values
    EXPECT_EQ(box->text().toInt(), before + 1);
    // This time no change of screen follows, so the box can only get the old value back through
    // the refresh.
    program.values.patchCurrent[std::size_t(p)] = static_cast<std::int16_t>(before);
    window->fraPatchDisplayRefresh();
    EXPECT_EQ(box->text().toInt(), before);
    // Position 0 means that the frame holds no subsection. A refresh must leave such a frame empty
    // and hidden.
    EXPECT_EQ(program.editor.frameSubsect[2], 0);
    EXPECT_FALSE(patchFrame(2)->isVisible());
}

TEST_F(Frames, ThePatternsNameCanBeEditedWhetherOrNotOneWasLoaded) {
    program.load.loadedFlags[kindArpPattern] = false;
    bool opened = false;
    test::whenModal([&](QWidget* modal) {
        opened = modal->objectName() == QStringLiteral("frmName");
        test::click(modal->findChild<QPushButton*>("cmdCancel"));
    });
    click("lblLoaded(5)", Qt::RightButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ui.boxes().empty());
}

} // namespace
} // namespace tw
