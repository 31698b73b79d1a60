/*
 * Drives the settings dialog through its widgets, looked up by object name, and compares what they
 * show with the settings records held by Program. The fixture gives every test a fresh Program on
 * a temporary folder, with a scripted UI and made-up MIDI device lists. A test puts values into
 * the records first and opens the dialog afterwards, because the controls are already filled when
 * the constructor returns. List, box and text changes are expected in the records at once. The
 * help folder, the emptied recent-file list, the default patch file name and the reading of the
 * user file are checked only after Done, Escape or closing.
 */
#include "startup/forms/frmSettings.h"

#include "editor/forms/frmMain.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"
#include "startup/StoredPaths.h"

#include "../../platform/widgets/ModalDriver.h"
#include "ScriptedUi.h"
#include "TempDir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tw {
namespace {

// Member order matters: folders is built from dir, program from ui, folders and dir, and s refers
// into program. C++ initialises them in this order and destroys them in reverse, so the temporary
// folder outlasts the program that uses it.
struct SettingsDialogTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini")};
    SystemSettings& s = program.settings.systemSettings;
    // Every device number handed to the setters is kept in call order, so a test can check how
    // often a device was chosen as well as which one.
    std::vector<int> inputsChosen;
    std::vector<int> outputsChosen;

    SettingsDialogTest() {
        std::filesystem::create_directories(folders.program);
        // Channels are stored from 1 while list rows count from 0, so 1 selects the first row.
        s.midiInChannel = 1;
        s.midiOutChannel = 1;
        auto& paths = program.settings.paths;
        paths.helpFolder = programFolderText(folders);
        // The file name is appended without a separator, so the folder text must bring its own
        // trailing one, as "/opt/help/" does.
        paths.helpFile = paths.helpFolder + helpFileName;
        auto& midi = program.settings.midiDevices;
        midi.inputDeviceNames = [] { return std::vector<std::string>{"In A", "In B"}; };
        // The output list has one entry ahead of the real devices. Row 0 therefore stands for
        // device -1, "Out A" in row 1 is device 0 and "Out B" in row 2 is device 1; input rows
        // equal their device numbers.
        midi.outputDeviceNames = [] {
            return std::vector<std::string>{"Default output", "Out A", "Out B"};
        };
        midi.setInputDeviceNumber = [this](int n) { inputsChosen.push_back(n); };
        midi.setOutputDeviceNumber = [this](int n) { outputsChosen.push_back(n); };
    }

    // The tab is stored before construction because the dialog takes its first page from it. The
    // dialog is not run modally here, so the test keeps control and can work the widgets directly.
    std::unique_ptr<frmSettings> open(int tab) {
        program.settings.settingsTab = tab;
        return std::make_unique<frmSettings>(program);
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A wrong name or
    // widget type is reported with the name, and null is then returned to the caller.
    template <class T> static T* find(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Replaces the text the way a user would, one key at a time, so the box passes through each
    // partial text: "150" arrives as "1", "15" and "150". Without selectAll, del() would remove no
    // more than the character at the cursor.
    static void type(QLineEdit* box, const char* text) {
        box->selectAll();
        box->del();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
};

TEST_F(SettingsDialogTest, WindowTabsAndButtons) {
    auto w = open(tabStartup);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmSettings"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tonewright Settings"));
    // The window offers no close button, yet a close request can still arrive;
    // ClosingTheWindowActsAsDone covers that path.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinMaxButtonsHint);
    auto* tabs = find<QTabBar>(w.get(), "tabSettings");
    const char* captions[] = {"Startup", "MIDI",   "Test tone", "File names",
                              "Random",  "Spread", "Misc"};
    ASSERT_EQ(tabs->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tabs->tabText(i), QString::fromLatin1(captions[i]));
    }
    // There are six pages for seven tabs, since Random and Spread share page 5.
    for (int page = 1; page <= 6; ++page) {
        EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("fraSettings(%1)").arg(page))) << page;
    }
    auto* done = find<QPushButton>(w.get(), "cmdDone");
    EXPECT_EQ(done->text(), QStringLiteral("Done"));
    EXPECT_TRUE(done->isDefault());
    EXPECT_EQ(find<QPushButton>(w.get(), "cmdHelp")->text(), QStringLiteral("Help"));
}

TEST_F(SettingsDialogTest, EachTabShowsItsPageAndItsHelpTopic) {
    auto w = open(tabStartup);
    auto* tabs = find<QTabBar>(w.get(), "tabSettings");
    auto* help = find<QPushButton>(w.get(), "cmdHelp");
    // Indexed by tab number minus one, so entries 4 and 5, the Random and Spread tabs, both name
    // page 5.
    const int pages[] = {1, 2, 3, 4, 5, 5, 6};
    for (int tab = 1; tab <= 7; ++tab) {
        // In the first round index 0 is already current, so Qt signals no change and the checks
        // see the state that opening left behind. Later rounds test the switch itself.
        tabs->setCurrentIndex(tab - 1);
        EXPECT_EQ(program.settings.settingsTab, tab);
        auto* stack = w->findChild<QStackedWidget*>();
        EXPECT_EQ(stack->currentWidget()->objectName(),
                  QStringLiteral("fraSettings(%1)").arg(pages[tab - 1]));
        help->click();
    }
    // The UI logs each topic in click order. Topics rise by five per tab, from 305 for tab 1 to
    // 335 for tab 7, so the shared page 5 still gives 325 or 330 depending on the tab.
    EXPECT_EQ(ui.helpShown(), (std::vector<int>{305, 310, 315, 320, 325, 330, 335}));
}

TEST_F(SettingsDialogTest, ListsWriteTheirSettingsAtOnce) {
    auto w = open(tabStartup);
    struct Case {
        const char* name;
        int count, index;
        // Called after the selection changes, so it reads the live record and not a value captured
        // when the table was built.
        std::function<int()> setting;
        int expected;
    };
    // The stored value equals the row except for the two channel lists, which add one: row 4
    // stores 5 and row 15 stores 16.
    const Case cases[] = {
        {"cmbUserFileNum", 6, 3, [&] { return s.userFileNumber; }, 3},
        {"cmbRecentFiles", 11, 10, [&] { return s.recentFilesMax; }, 10},
        {"cmbInpCha", 16, 4, [&] { return s.midiInChannel; }, 5},
        {"cmbOutCha", 16, 15, [&] { return s.midiOutChannel; }, 16},
        {"cmbToneLen", 50, 24, [&] { return s.toneLengthIndex; }, 24},
        {"cmbToneVel", 127, 0, [&] { return s.toneVelocityIndex; }, 0},
        {"cmbToneVel", 127, 99, [&] { return s.toneVelocityIndex; }, 99},
        {"cmbTonePitch", 128, 60, [&] { return s.toneNote; }, 60},
        {"cmbFormat", 10, 7, [&] { return s.fileNameFormat; }, 7},
    };
    for (const Case& c : cases) {
        auto* list = find<QComboBox>(w.get(), c.name);
        ASSERT_EQ(list->count(), c.count) << c.name;
        list->setCurrentIndex(c.index);
        EXPECT_EQ(c.setting(), c.expected) << c.name;
    }
    // The velocity list stores the row but displays one more, so row 0 reads "1". Tone lengths
    // display tenths: row 4 reads "0.5" and row 49 reads "5.0".
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbToneVel")->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbToneLen")->itemText(49), QStringLiteral("5.0"));
}

// All values are set before opening, including two that no list row matches. Such values must
// leave the list unselected and must survive the filling unchanged.
TEST_F(SettingsDialogTest, FillShowsTheRecord) {
    s.userFileNumber = 2;
    s.recentFilesMax = 7;
    s.midiInChannel = 9;
    s.midiOutChannel = 17; // outside the list: nothing selected
    s.toneLengthIndex = 4;
    s.toneVelocityIndex = 126;
    s.toneNote = 64;
    s.fileNameFormat = 12; // a hand-edited file: nothing selected, still opens
    s.fileNamePrefixes[2] = "Bk-";
    s.suggestFileNames = true;
    s.graphicEgDisplay = true;
    s.showSelectedModulators = false;
    auto w = open(tabMisc);
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbUserFileNum")->currentIndex(), 2);
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbRecentFiles")->currentIndex(), 7);
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbInpCha")->currentText(), QStringLiteral("9"));
    // Channel 17 would need row 16, but the sixteen rows end at 15, so the index is -1, Qt's value
    // for no selection.
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbOutCha")->currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbToneLen")->currentText(), QStringLiteral("0.5"));
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbToneVel")->currentText(), QStringLiteral("127"));
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbTonePitch")->currentIndex(), 64);
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbFormat")->currentIndex(), -1);
    EXPECT_EQ(find<QLineEdit>(w.get(), "txtPrefix(2)")->text(), QStringLiteral("Bk-"));
    EXPECT_TRUE(find<QCheckBox>(w.get(), "chkSuggestNames")->isChecked());
    EXPECT_TRUE(find<QCheckBox>(w.get(), "chkGraphEnv")->isChecked());
    // Button 1 stands for the false value of showSelectedModulators and button 0 for true.
    EXPECT_TRUE(find<QRadioButton>(w.get(), "optModShow(1)")->isChecked());
    EXPECT_EQ(find<QTabBar>(w.get(), "tabSettings")->currentIndex(), 6);
    // Filling changed nothing of the record.
    EXPECT_EQ(s.midiOutChannel, 17);
    EXPECT_EQ(s.fileNameFormat, 12);
}

TEST_F(SettingsDialogTest, TextsAndBoxesWriteTheirSettingsAtOnce) {
    auto w = open(tabFileNames);
    const char* legends[] = {"p = Patch Category", "u = User Group",    "o = OSC1 setting",
                             "f =   FX1 setting",  "l = Link Arpeggio", "a = Bank A/B and number"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblLegend(%1)").arg(i))->text(),
                  QString::fromLatin1(legends[i - 1]));
    }
    for (int i = 1; i <= 5; ++i) {
        auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtPrefix(%1)").arg(i));
        ASSERT_TRUE(box) << i;
        type(box, " x ");
        // Qt::Key_0 has the character code of '0', so adding i gives the matching digit. Box 2
        // ends up as " x 2", which also shows that leading and inner spaces are stored untrimmed.
        QTest::keyClick(box, Qt::Key_0 + i);
        EXPECT_EQ(s.fileNamePrefixes[static_cast<std::size_t>(i)], " x " + std::to_string(i));
    }
    find<QCheckBox>(w.get(), "chkSuggestNames")->click();
    EXPECT_TRUE(s.suggestFileNames);
    find<QCheckBox>(w.get(), "chkGraphEnv")->click();
    EXPECT_TRUE(s.graphicEgDisplay);
    // Both buttons are clicked in turn, so the flag has to go to true and then back to false
    // whatever it held at first.
    find<QRadioButton>(w.get(), "optModShow(0)")->click();
    EXPECT_TRUE(s.showSelectedModulators);
    find<QRadioButton>(w.get(), "optModShow(1)")->click();
    EXPECT_FALSE(s.showSelectedModulators);
}

// Stored device numbers that no longer fit fall back on opening: the input to 0, the first device,
// and the output to -1, the default entry. The corrected numbers are written to the record and
// passed to the setters.
TEST_F(SettingsDialogTest, DeviceListsFitAndChooseTheDevices) {
    s.midiInDevice = 5;  // beyond the two inputs
    s.midiOutDevice = 7; // beyond the outputs
    auto w = open(tabMidi);
    auto* in = find<QListWidget>(w.get(), "cmbInpDev");
    auto* out = find<QListWidget>(w.get(), "cmbOutDev");
    ASSERT_EQ(in->count(), 2);
    ASSERT_EQ(out->count(), 3);
    EXPECT_EQ(in->item(1)->text(), QStringLiteral("In B"));
    EXPECT_EQ(out->item(0)->text(), QStringLiteral("Default output"));
    EXPECT_EQ(in->currentRow(), 0);
    EXPECT_EQ(out->currentRow(), 0);
    EXPECT_EQ(s.midiInDevice, 0);
    EXPECT_EQ(s.midiOutDevice, -1);
    // A single entry shows that filling the list and selecting its row chose the device once, not
    // once per step.
    EXPECT_EQ(inputsChosen, std::vector<int>{0});
    EXPECT_EQ(outputsChosen, std::vector<int>{-1});

    in->setCurrentRow(1);
    out->setCurrentRow(2);
    EXPECT_EQ(s.midiInDevice, 1);
    // Row 2 of the outputs is device 1, because the default entry takes row 0.
    EXPECT_EQ(s.midiOutDevice, 1);
    EXPECT_EQ(inputsChosen, (std::vector<int>{0, 1}));
    EXPECT_EQ(outputsChosen, (std::vector<int>{-1, 1}));
}

// Numbers that fit are kept and still passed to the setters once on opening. Both lists show row
// 1, though the stored numbers are 1 for the input and 0 for the output.
TEST_F(SettingsDialogTest, StoredDevicesAreSelected) {
    s.midiInDevice = 1;
    s.midiOutDevice = 0;
    auto w = open(tabMidi);
    EXPECT_EQ(find<QListWidget>(w.get(), "cmbInpDev")->currentRow(), 1);
    EXPECT_EQ(find<QListWidget>(w.get(), "cmbOutDev")->currentRow(), 1);
    EXPECT_EQ(inputsChosen, std::vector<int>{1});
    EXPECT_EQ(outputsChosen, std::vector<int>{0});
}

TEST_F(SettingsDialogTest, NoMidiDevicesStillOpens) {
    // Drops the fixture's device lists and setters, so the dialog has to open without them. The
    // stored numbers still fall back to 0 and -1.
    program.settings.midiDevices = {};
    s.midiInDevice = 3;
    s.midiOutDevice = 2;
    auto w = open(tabMidi);
    EXPECT_EQ(find<QListWidget>(w.get(), "cmbInpDev")->count(), 0);
    EXPECT_EQ(s.midiInDevice, 0);
    EXPECT_EQ(s.midiOutDevice, -1);
}

TEST_F(SettingsDialogTest, SpreadTabWritesTheSpreadSetOnly) {
    s.spreadSettings.egOn[3] = true;
    s.spreadSettings.lfoPercent = 40;
    s.spreadSettings.modIntSource = 12;
    s.randomSettings.lfoPercent = 7;
    // A copy of the whole set, so the later comparison catches a stray write to any of its
    // compared fields, not just the one clicked.
    const VariationSettings random = s.randomSettings;
    auto w = open(tabSpread);
    EXPECT_EQ(w->findChild<QStackedWidget*>()->currentWidget()->objectName(),
              QStringLiteral("fraSettings(5)"));
    EXPECT_TRUE(find<QCheckBox>(w.get(), "chkEG(3)")->isChecked());
    // The two sets hold different percentages, 40 and 7, so the text tells which of them filled
    // the shared page.
    EXPECT_EQ(find<QLineEdit>(w.get(), "txtVarLFO")->text(), QStringLiteral("40"));
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbModInt")->currentIndex(), 12);
    EXPECT_EQ(find<QComboBox>(w.get(), "cmbModInt")->count(), 49);

    find<QCheckBox>(w.get(), "chkEG(2)")->click();
    EXPECT_TRUE(s.spreadSettings.egOn[2]);
    EXPECT_EQ(s.randomSettings, random);

    // The Random tab refills the page from the random set and writes there.
    find<QTabBar>(w.get(), "tabSettings")->setCurrentIndex(4);
    // This box was just ticked for the spread set, so it must be cleared when the page is refilled
    // from the random set.
    EXPECT_FALSE(find<QCheckBox>(w.get(), "chkEG(2)")->isChecked());
    EXPECT_EQ(find<QLineEdit>(w.get(), "txtVarLFO")->text(), QStringLiteral("7"));
    find<QCheckBox>(w.get(), "chkFilt(2)")->click();
    EXPECT_TRUE(s.randomSettings.filterOn[2]);
    EXPECT_FALSE(s.spreadSettings.filterOn[2]);
    // Clearing the box during the refill must not count as a user's change, or it would have
    // erased the spread flag set above.
    EXPECT_TRUE(s.spreadSettings.egOn[2]);
}

TEST_F(SettingsDialogTest, EveryVariationControlWritesItsField) {
    auto w = open(tabRandom);
    // A reference to the live set, so the lambdas in both tables see each write as soon as the
    // control makes it.
    VariationSettings& v = s.randomSettings;
    struct Box {
        const char* name;
        std::function<bool()> flag;
    };
    const Box boxes[] = {
        {"chkEG(1)", [&] { return v.egOn[1]; }},
        {"chkEG(4)", [&] { return v.egOn[4]; }},
        {"chkLFO(2)", [&] { return v.lfoOn[2]; }},
        {"chkLFO(3)", [&] { return v.lfoOn[3]; }},
        {"chkOSC(1)", [&] { return v.oscOn[1]; }},
        {"chkOSC(2)", [&] { return v.oscOn[2]; }},
        {"chkOSC(3)", [&] { return v.oscOn[3]; }},
        {"chkOSC(4)", [&] { return v.oscOn[4]; }},
        {"chkFX(1)", [&] { return v.fxOn[1]; }},
        {"chkFX(2)", [&] { return v.fxOn[2]; }},
        {"chkFilt(1)", [&] { return v.filterOn[1]; }},
        {"chkModInt", [&] { return v.modIntOn; }},
        {"chkAEG", [&] { return v.ampEgOn; }},
        {"chkCSS", [&] { return v.currentSubsectionOn; }},
    };
    for (const Box& b : boxes) {
        auto* box = find<QCheckBox>(w.get(), b.name);
        // Two clicks test both directions. The first must give true, so each flag has to start out
        // false.
        box->click();
        EXPECT_TRUE(b.flag()) << b.name;
        box->click();
        EXPECT_FALSE(b.flag()) << b.name;
    }
    EXPECT_EQ(find<QCheckBox>(w.get(), "chkOSC(3)")->text(), QStringLiteral("S"));
    EXPECT_EQ(find<QCheckBox>(w.get(), "chkOSC(4)")->text(), QStringLiteral("N"));

    struct Percent {
        const char* name;
        std::function<int()> field;
    };
    const Percent percents[] = {
        {"txtVarEG", [&] { return v.egPercent; }},
        {"txtVarLFO", [&] { return v.lfoPercent; }},
        {"txtVarOSC", [&] { return v.oscPercent; }},
        {"txtVarSONO", [&] { return v.subOscNoisePercent; }},
        {"txtVarFX", [&] { return v.fxPercent; }},
        {"txtVarFilt", [&] { return v.filterPercent; }},
        {"txtVarModInt", [&] { return v.modIntPercent; }},
        {"txtVarAEG", [&] { return v.ampEgPercent; }},
        {"txtVarCSS", [&] { return v.currentSubsectionPercent; }},
    };
    // Each box gets its own number, 11 to 19, so a box tied to another box's field would show up.
    // All lie below 100, where clamping leaves them alone.
    int n = 11;
    for (const Percent& p : percents) {
        type(find<QLineEdit>(w.get(), p.name), std::to_string(n).c_str());
        EXPECT_EQ(p.field(), n) << p.name;
        ++n;
    }
    // The last of the 49 rows, stored as the plain row number.
    find<QComboBox>(w.get(), "cmbModInt")->setCurrentIndex(48);
    EXPECT_EQ(v.modIntSource, 48);
    EXPECT_EQ(s.spreadSettings, VariationSettings{});
}

TEST_F(SettingsDialogTest, PercentBoxesClampAsTheyAreTyped) {
    auto w = open(tabRandom);
    auto* eg = find<QLineEdit>(w.get(), "txtVarEG");
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // "150" is cut to 100 in both box and record. With "-5" the lone "-" has to stay in the box
    // until the 5 arrives, and then both become 0. Text that is no number stays visible but stores
    // 0.
    const Case cases[] = {{"150", "100", 100}, {"-5", "0", 0}, {"abc", "abc", 0}, {"42", "42", 42}};
    for (const Case& c : cases) {
        // Written straight to the record, so an expected 0 can only come from the typing and not
        // from the previous case.
        s.randomSettings.egPercent = 77;
        type(eg, c.typed);
        EXPECT_EQ(eg->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(s.randomSettings.egPercent, c.stored) << c.typed;
    }
}

TEST_F(SettingsDialogTest, AClickSelectsAPercentageWhole) {
    s.randomSettings.fxPercent = 35;
    auto w = open(tabRandom);
    w->show();
    auto* fx = find<QLineEdit>(w.get(), "txtVarFX");
    // The box gets the focus first and its selection is cleared, so the whole-text selection found
    // afterwards must come from the click. The click lands near the right edge, where a plain
    // click would only place the cursor.
    fx->setFocus();
    fx->deselect();
    QTest::mouseClick(fx, Qt::LeftButton, {}, QPoint(fx->width() - 4, fx->height() / 2));
    EXPECT_EQ(fx->selectedText(), QStringLiteral("35"));
    w->applySettings();
}

// Unlike the nine percentage boxes, the reset box leaves "150" on display while its record holds
// the clamped 100. The button then has to use the clamped value.
TEST_F(SettingsDialogTest, ResetPercentKeepsItsTextAndFillsTheNineBoxes) {
    auto w = open(tabRandom);
    auto* reset = find<QLineEdit>(w.get(), "txtResetAll");
    type(reset, "150");
    EXPECT_EQ(reset->text(), QStringLiteral("150"));
    EXPECT_EQ(s.randomSettings.resetPercent, 100);
    find<QPushButton>(w.get(), "cmdResetAll")->click();
    for (const char* name : {"txtVarEG", "txtVarLFO", "txtVarOSC", "txtVarSONO", "txtVarFX",
                             "txtVarFilt", "txtVarModInt", "txtVarAEG", "txtVarCSS"}) {
        EXPECT_EQ(find<QLineEdit>(w.get(), name)->text(), QStringLiteral("100")) << name;
    }
    const VariationSettings& v = s.randomSettings;
    // The boxes were checked above; this checks the fields, since a box filled by code must reach
    // the record too.
    for (int p : {v.egPercent, v.lfoPercent, v.oscPercent, v.subOscNoisePercent, v.fxPercent,
                  v.filterPercent, v.modIntPercent, v.ampEgPercent, v.currentSubsectionPercent}) {
        EXPECT_EQ(p, 100);
    }
}

TEST_F(SettingsDialogTest, SelectButtonsTickTheBoxesAndWriteTheFlags) {
    auto w = open(tabSpread);
    const VariationSettings& v = s.spreadSettings;
    find<QPushButton>(w.get(), "cmdSelectMain")->click();
    // The arrays are used from index 1, matching the numbers in the control names.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(v.egOn[i] && v.lfoOn[i] && v.oscOn[i]) << i;
    }
    EXPECT_TRUE(v.fxOn[1] && v.fxOn[2] && v.filterOn[1] && v.filterOn[2]);
    // These three flags are left out by the main selection and are added only by cmdSelectAll.
    EXPECT_FALSE(v.modIntOn || v.ampEgOn || v.currentSubsectionOn);
    EXPECT_FALSE(find<QCheckBox>(w.get(), "chkModInt")->isChecked());
    EXPECT_TRUE(find<QCheckBox>(w.get(), "chkOSC(4)")->isChecked());

    find<QPushButton>(w.get(), "cmdSelectAll")->click();
    EXPECT_TRUE(v.modIntOn && v.ampEgOn && v.currentSubsectionOn && v.egOn[1]);
    find<QPushButton>(w.get(), "cmdSelectNone")->click();
    // Equality with a default set means the buttons changed nothing but flags: a touched
    // percentage or source would fail here.
    EXPECT_EQ(v, VariationSettings{});
    EXPECT_EQ(s.randomSettings, VariationSettings{});
}

TEST_F(SettingsDialogTest, HelpFolderIsAppliedOnlyByDone) {
    auto& paths = program.settings.paths;
    const std::string programFolder = programFolderText(folders);
    auto w = open(tabStartup);
    auto* box = find<QLineEdit>(w.get(), "txtHelpFolder");
    // The fixture's help folder is the program folder, which the dialog shows as an empty box.
    EXPECT_EQ(box->text(), QString());
    type(box, "/opt/help/");
    EXPECT_EQ(paths.helpFolder, programFolder);
    find<QPushButton>(w.get(), "cmdDone")->click();
    EXPECT_EQ(paths.helpFolder, "/opt/help/");
    // Done rebuilds the help file path from the new folder, so the two cannot drift apart.
    EXPECT_EQ(paths.helpFile, "/opt/help/Harrowby.hlp");

    // Emptying the box gives the program folder back.
    auto again = open(tabStartup);
    // Points box at the second dialog; the first still exists until the test ends, and its box
    // would show the wrong state.
    box = find<QLineEdit>(again.get(), "txtHelpFolder");
    EXPECT_EQ(box->text(), QStringLiteral("/opt/help/"));
    box->clear();
    find<QPushButton>(again.get(), "cmdDone")->click();
    EXPECT_EQ(paths.helpFolder, programFolder);
    EXPECT_EQ(paths.helpFile, programFolder + "Harrowby.hlp");
}

TEST_F(SettingsDialogTest, TheHelpFolderIsAPathInTheFileSystemsCharacters) {
    auto& paths = program.settings.paths;
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // the "e" would become part of \x9F.
    paths.helpFolder = "/opt/Gr\xC3\xB6\xC3\x9F"
                       "e/"; // UTF-8, as the file system has it
    auto w = open(tabStartup);
    auto* box = find<QLineEdit>(w.get(), "txtHelpFolder");
    // Each two-byte UTF-8 sequence must become one character: C3 B6 is U+00F6 and C3 9F is U+00DF.
    EXPECT_EQ(box->text(), QStringLiteral("/opt/Gr\u00F6\u00DFe/"));
    // A character that Latin-1 does not have survives the round trip.
    box->setText(QStringLiteral("/opt/\u03A9mega/"));
    find<QPushButton>(w.get(), "cmdDone")->click();
    EXPECT_EQ(paths.helpFolder, "/opt/\xCE\xA9mega/");
}

TEST_F(SettingsDialogTest, EscapeActsAsDoneInTheModalDialog) {
    auto& paths = program.settings.paths;
    paths.recentFiles[1] = "/syx/a.syx";
    program.settings.settingsTab = tabStartup;
    bool ran = false;
    // Must be registered before openOnTab, which does not return until the dialog closes; the
    // callback works the dialog meanwhile.
    test::whenModal([&](QWidget* dialog) {
        auto* list = find<QComboBox>(dialog, "cmbRecentFiles");
        list->setCurrentIndex(0);
        EXPECT_EQ(s.recentFilesMax, 0); // at once, before Done
        type(find<QLineEdit>(dialog, "txtHelpFolder"), "/opt/h/");
        EXPECT_NE(paths.helpFolder, "/opt/h/");
        // A plain QDialog rejects on Escape. Here the typed folder must be applied, as the checks
        // after the dialog show.
        QTest::keyClick(dialog, Qt::Key_Escape);
        ran = true;
    });
    // Set before the dialog opens, so choosing row 0 in the callback is a real change from 5.
    s.recentFilesMax = 5;
    frmSettings::openOnTab(program, tabStartup, nullptr);
    // Shows that the callback got to its end, since its own checks would be silent if it never
    // ran.
    EXPECT_TRUE(ran);
    EXPECT_EQ(paths.helpFolder, "/opt/h/");
    // "Show recent files" 0 and Done empty the recent-file list.
    EXPECT_EQ(paths.recentFiles[1], "");
}

TEST_F(SettingsDialogTest, ClosingTheWindowActsAsDone) {
    program.settings.paths.recentFiles[1] = "/syx/a.syx";
    // The limit is 0 before opening, so the close alone has to empty the recent-file list.
    s.recentFilesMax = 0;
    test::whenModal([&](QWidget* dialog) { dialog->close(); });
    frmSettings::openOnTab(program, tabMisc, nullptr);
    EXPECT_EQ(program.settings.paths.recentFiles[1], "");
    EXPECT_EQ(program.settings.settingsTab, tabMisc);
}

TEST_F(SettingsDialogTest, DoneRefreshesTheLoadedPatchsFileName) {
    program.settings.paths.sysexFolder = "/syx";
    program.loadCycle.patchName = "Brass 1";
    s.fileNameFormat = 3;
    // Each round restores "old" and opens a new dialog, so only the loaded flag decides whether
    // Done replaces the name.
    for (bool loaded : {false, true}) {
        program.load.loadedFlags[kindPatch] = loaded;
        program.loadCycle.defaultPatchFileName = "old";
        auto w = open(tabFileNames);
        type(find<QLineEdit>(w.get(), "txtPrefix(1)"), "P-");
        find<QComboBox>(w.get(), "cmbFormat")->setCurrentIndex(0);
        find<QPushButton>(w.get(), "cmdDone")->click();
        // With a patch loaded, the name is joined from the folder "/syx", the prefix "P-", the
        // patch name "Brass 1" and ".syx". Without one, "old" must remain.
        EXPECT_EQ(program.loadCycle.defaultPatchFileName, loaded ? "/syx/P-Brass 1.syx" : "old");
    }
}

TEST_F(SettingsDialogTest, DoneOnTheStartupTabReadsTheChosenUserFile) {
    program.folders.data = TONEWRIGHT_SOURCE_DATA_DIR;
    // The MIDI round has to come first: the file that the Startup round leaves in the program
    // folder would make the other round's existence check fail.
    for (int tab : {tabMidi, tabStartup}) {
        // A marker value, reset each round, that shows whether the user file was read into the
        // values.
        program.values.patchUser[1] = -999;
        auto w = open(tabStartup);
        find<QComboBox>(w.get(), "cmbUserFileNum")->setCurrentIndex(3);
        // The tab that is current when Done is clicked decides whether the file is read; the
        // chosen number is stored in both rounds.
        find<QTabBar>(w.get(), "tabSettings")->setCurrentIndex(tab - 1);
        find<QPushButton>(w.get(), "cmdDone")->click();
        EXPECT_EQ(s.userFileNumber, 3);
        EXPECT_EQ(std::filesystem::exists(folders.program / "Z1usr3.dat"), tab == tabStartup);
        if (tab == tabStartup) {
            EXPECT_NE(program.values.patchUser[1], -999);
        } else {
            EXPECT_EQ(program.values.patchUser[1], -999);
        }
    }
    // Neither round may raise a message box, so a failed read cannot pass unnoticed behind the
    // scripted UI.
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(SettingsDialogTest, SettingsMenuOpensTheDialogOnItsTab) {
    frmMain main(program);
    const char* captions[] = {"Startup", "MIDI",   "Test Tone", "File Names",
                              "Random",  "Spread", "Misc"};
    for (int n = 1; n <= 7; ++n) {
        auto* item = main.findChild<QAction*>(QStringLiteral("mnuSettingsArray(%1)").arg(n));
        ASSERT_TRUE(item) << n;
        EXPECT_EQ(item->text(), QString::fromLatin1(captions[n - 1]));
    }
    // Set in the spread set only, so a ticked box proves that the shared page was filled from that
    // set and not from the random one.
    s.spreadSettings.fxOn[2] = true;
    // No tab has the number 0, so the test fails if the callback never runs.
    int shownTab = 0;
    bool ticked = false;
    test::whenModal([&](QWidget* dialog) {
        shownTab = find<QTabBar>(dialog, "tabSettings")->currentIndex() + 1;
        ticked = find<QCheckBox>(dialog, "chkFX(2)")->isChecked();
        find<QPushButton>(dialog, "cmdDone")->click();
    });
    // Array index, menu item number and tab number agree, so item 6 opens the Spread tab. The call
    // returns only after the callback has clicked Done.
    main.mnuSettingsArray[6]->trigger();
    EXPECT_EQ(shownTab, tabSpread);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(program.settings.settingsTab, tabSpread);
}

} // namespace
} // namespace tw
