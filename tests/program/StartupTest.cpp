/*
 * Runs program start-up with its user interface and services replaced by recorders, and checks the
 * order of the steps, the warnings shown and the state left behind. Tests either call
 * doFormLoadMain for a whole start or call a single step such as initMainState or
 * screenLayoutSetUp. Both work on the fixture's program object, so a test first plants the values
 * of an earlier run or a stored setting and then looks at what the call made of them. Calling
 * shipTemplates beforehand is what lets a start find templates for its data files; without it the
 * same start shows warnings but still finishes.
 */
#include "startup/Startup.h"
#include "model/Packing.h"
#include "startup/SystemSettings.h"

#include "LifecycleFixture.h"

#include <new>
#include <stdexcept>

namespace tw {
namespace {

using test::LifecycleFixture;

struct StartupTest : LifecycleFixture {};

TEST_F(StartupTest, RunsTheCheckpointsInOrderAndFinishesAt5000) {
    shipTemplates();
    ASSERT_TRUE(doFormLoadMain(program));
    // An entry is a step, an '@' and the checkpoint in force when the step ran. That number is
    // also what a failure reports: the section tree runs at 229, and a throw from it gives "[Proc
    // no 229]" in the failure test below.
    const std::vector<std::string> expected = {
        "show@0",
        "highlight 1@0",
        "editor state@0",
        "hide merge tools@0",
        "librarian state@0",
        "undo menu 0@0",
        "midi state@0",
        "bank maps@228",
        "section tree@229",
        "expand tree@230",
        "groups@231",
        "multi sections@232",
        "layout 1 1@600",
        // The pattern and the multiset are made without showing their screens,
        // so the program opens on the patch.
        "highlight 5@700",
        "highlight 4@700",
        "highlight 1@700",
        "screen 1@700",
        "send menu 1@700",
        "history@800",
        "recent files@900",
        "init midi@1000",
    };
    // The whole list is compared, so an added, dropped or moved step fails here as much as a
    // changed checkpoint does.
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(program.startupStep, checkpointFinished);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(StartupTest, MissingFilesAreRestoredFromTheirTemplatesSilently) {
    shipTemplates();
    ASSERT_TRUE(doFormLoadMain(program));
    for (const char* name : {"Z1set.dat", "Z1usr0.dat", "Z1usrM.dat", "Z1pe.dat"}) {
        EXPECT_TRUE(fileExists(folders.programFile(name))) << name;
    }
    // Being open shows that the restored copy was also put to use in the same start, not just
    // written to the folder.
    EXPECT_TRUE(program.settings.perfEditNames.isOpen());
    EXPECT_TRUE(program.settings.systemSettings.useStartupLayout);
}

TEST_F(StartupTest, WithoutTemplatesEachFileWarnsAndStartUpGoesOn) {
    ASSERT_TRUE(doFormLoadMain(program));
    // The two user file warnings give the full path, while those for Z1pe.dat and Z1set.dat give
    // the bare name, so only these two texts depend on the temporary folder.
    const std::string patchFile = folders.programFile("Z1usr0.dat").string();
    const std::string multiFile = folders.programFile("Z1usrM.dat").string();
    const std::vector<std::string> expected = {
        "Problem reading user settings: Please check that Z1pe.dat is in Tonewright directory",
        "Problem reading system settings: Please check that file Z1set.dat is in Tonewright "
        "directory",
        "Problem reading user settings: Please check that file " + patchFile +
            " is in Tonewright directory",
        "Problem reading user settings: Please check that file " + multiFile +
            " is in Tonewright directory",
    };
    EXPECT_EQ(boxTexts(), expected);
    for (const auto& box : ui.boxes()) {
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::OK);
    }
    // Keeps what follows the first '@' of each box entry, so an entry ending in "@233" gives
    // "233".
    std::vector<std::string> boxSteps;
    for (const auto& t : trace) {
        if (t.rfind("box ", 0) == 0) {
            boxSteps.push_back(t.substr(t.find('@') + 1));
        }
    }
    // Read side by side with the texts above: Z1pe.dat is missed at 233, Z1set.dat at 300, the
    // patch file at 400 and the multi file at 500. The first falls inside the table build, before
    // the settings are read.
    EXPECT_EQ(boxSteps, (std::vector<std::string>{"233", "300", "400", "500"}));
    EXPECT_EQ(program.startupStep, checkpointFinished);
    EXPECT_FALSE(program.settings.perfEditNames.isOpen());
    // The settings could not be read: the layout is what the first step gave it.
    const auto& settings = program.settings.systemSettings;
    EXPECT_EQ(settings.frameMode, 1);
    for (int mode : settings.viewModes) {
        EXPECT_EQ(mode, 1);
    }
}

TEST_F(StartupTest, OpensWithNewItemsOnThePatchEditorAndBankA) {
    shipTemplates();
    // These values differ from what a start should leave, so the checks below can't pass just
    // because nothing was touched.
    program.screen.currentScreen = screenMulti;
    program.buffers.currentBank = kindBankB;
    program.load.loadedFlags[kindBankB] = true;
    program.load.patchFilePath = "/old/patch.syx";
    ASSERT_TRUE(doFormLoadMain(program));
    EXPECT_EQ(program.screen.currentScreen, screenPatch);
    EXPECT_EQ(program.buffers.currentBank, kindBankA);
    EXPECT_TRUE(program.load.patchFilePath.empty());
    // A new item counts as loaded and saved but not as changed. The other kinds in the range have
    // none of the three flags.
    for (int k = kindPatch; k <= kindArpBank; ++k) {
        const bool isNew = k == kindPatch || k == kindMultiset || k == kindArpPattern;
        EXPECT_EQ(program.load.loadedFlags[k], isNew) << k;
        EXPECT_EQ(program.load.savedFlags[k], isNew) << k;
        EXPECT_FALSE(program.load.changedFlags[k]) << k;
    }
    // Each new item's image holds its default values.
    PatchImage patch{};
    // The expected image comes from the default values through the same conversion, into an image
    // that starts zeroed. The comparison therefore covers the whole image, including parts the
    // conversion may leave alone.
    PATCHtoDATA(program.tables, program.values.patchDefaults, patch);
    EXPECT_EQ(program.buffers.patchData, patch);
    MultiImage multi{};
    MULTItoDATA(program.tables, program.values.multiDefaults, multi);
    EXPECT_EQ(program.buffers.multiData, multi);
    ArpImage arp{};
    ARPtoDATA(program.tables, program.values.arpDefaults, arp);
    EXPECT_EQ(program.buffers.arpData, arp);
}

TEST_F(StartupTest, FirstStepResetsTheStateOfTheLastRun) {
    program.log.record("old line");
    program.load.changedFlags[kindArpBank] = true;
    program.load.savedFlags[kindMultiBankA] = true;
    program.load.arpBankFilePath = "/old/arp.syx";
    program.loadCycle.arpPatternName = "Old";
    program.loadCycle.defaultPatchFileName = "/old/P-Old.syx";
    program.settings.systemSettings.frameMode = 3;
    program.settings.systemSettings.viewModes = {2, 2, 2, 2, 2, 2};
    // Called by itself so that the values checked are those of this step, before the settings
    // file, the stored layout or the new items of a full start can replace them.
    initMainState(program);
    EXPECT_EQ(program.log.checkMessageCount, 0);
    EXPECT_FALSE(program.load.changedFlags[kindArpBank]);
    EXPECT_FALSE(program.load.savedFlags[kindMultiBankA]);
    EXPECT_TRUE(program.load.arpBankFilePath.empty());
    EXPECT_EQ(program.loadCycle.arpPatternName, "Unnamed Pattern");
    EXPECT_EQ(program.loadCycle.defaultPatchFileName, "");
    EXPECT_EQ(program.settings.systemSettings.frameMode, 1);
    EXPECT_EQ(program.settings.systemSettings.viewModes, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
}

TEST_F(StartupTest, SysexFolderIsKeptOnlyWhenItExists) {
    struct Case {
        const char* name;
        bool storedExists;
        bool musicExists;
        bool homeExists;
        std::string expected;
    };
    const std::string stored = (dir / "syx").string();
    program.folders.home = dir / "home";
    // The cases walk down the order of choice: the stored folder, the music folder, home, and last
    // the program folder. Each one removes the choice that won before it.
    const std::vector<Case> cases = {
        {"stored folder exists", true, true, true, stored},
        {"stored folder gone, music folder there", false, true, true, folders.music.string()},
        // The program folder is hidden: the file dialogs start at home instead.
        {"no music folder", false, false, true, (dir / "home").string()},
        {"no folder of the user's at all", false, false, false, folders.program.string()},
    };
    for (const Case& c : cases) {
        // The cases share one temporary folder, so it is cleared each time; otherwise the second
        // case would still find the stored folder made by the first.
        std::filesystem::remove_all(dir / "syx");
        std::filesystem::remove_all(folders.music);
        std::filesystem::remove_all(dir / "home");
        if (c.storedExists) {
            std::filesystem::create_directories(dir / "syx");
        }
        if (c.musicExists) {
            std::filesystem::create_directories(folders.music);
        }
        if (c.homeExists) {
            std::filesystem::create_directories(dir / "home");
        }
        // Set again for each case because initMainState overwrites the setting with the folder it
        // chose.
        program.settings.paths.sysexFolder = stored;
        initMainState(program);
        EXPECT_EQ(program.settings.paths.sysexFolder, c.expected) << c.name;
    }
}

TEST_F(StartupTest, FirstRunWithAnEmptyStoreTakesTheProgramFolderForHelp) {
    // The paths are read first because initMainState works on what they hold. With nothing stored,
    // the sysex folder also ends at the last choice of the test above.
    readStoredPaths(program);
    initMainState(program);
    EXPECT_EQ(program.settings.paths.sysexFolder, folders.program.string());
    EXPECT_EQ(program.settings.paths.helpFile, folders.program.string() + "/Harrowby.hlp");
}

TEST_F(StartupTest, StoredLayoutIsTakenOnlyWhenTheSettingsAskForIt) {
    auto& settings = program.settings.systemSettings;
    settings.frameMode = 1;
    settings.viewModes = {1, 1, 1, 1, 1, 1};
    settings.startupFrameMode = 3;
    // Element 0 is 0 here but 1 in the current modes, so copying it by mistake would show in the
    // result.
    settings.startupViewModes = {0, 2, 1, 2, 1, 2};

    settings.useStartupLayout = false;
    screenLayoutSetUp(program);
    EXPECT_EQ(settings.frameMode, 1);
    EXPECT_EQ(settings.viewModes, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));

    settings.useStartupLayout = true;
    screenLayoutSetUp(program);
    EXPECT_EQ(settings.frameMode, 3);
    // Element 0 is not part of the layout.
    EXPECT_EQ(settings.viewModes, (std::array<int, 6>{1, 2, 1, 2, 1, 2}));
    // The layout is applied on both calls, even when the stored one is not taken. The checkpoint
    // is 0 because no start has run.
    EXPECT_EQ(trace, (std::vector<std::string>{"layout 1 1@0", "layout 3 2@0"}));
}

TEST_F(StartupTest, AnUnexpectedFailureNamesTheCheckpointReached) {
    struct Case {
        const char* name;
        // Puts the failing function into the service slot that the case is about; fail is what
        // that service then throws.
        std::function<void(StartupServices&, std::function<void()>)> place;
        std::function<void()> fail;
        std::string text;
    };
    // The text depends on the type thrown: a runtime_error gives error 5 with its own message,
    // out_of_range and bad_alloc give 9 and 7 with fixed texts, and a thrown int, which is no
    // std::exception, gives 51.
    const std::vector<Case> cases = {
        {"step 0", [](StartupServices& s, std::function<void()> f) { s.onShowMainWindow = f; },
         [] { throw std::runtime_error("no window"); }, "[Error 5 no window]\r\n[Proc no 0]"},
        {"inside the table build",
         [](StartupServices& s, std::function<void()> f) { s.onSectionTreeSetUp = f; },
         [] { throw std::runtime_error("tree"); }, "[Error 5 tree]\r\n[Proc no 229]"},
        {"a subscript", [](StartupServices& s, std::function<void()> f) { s.onSetUpGroups = f; },
         [] { throw std::out_of_range("groups"); },
         "[Error 9 Subscript out of range]\r\n[Proc no 231]"},
        {"memory", [](StartupServices& s, std::function<void()> f) { s.onHistorySetup = f; },
         [] { throw std::bad_alloc(); }, "[Error 7 Out of memory]\r\n[Proc no 800]"},
        {"unknown",
         [](StartupServices& s, std::function<void()> f) {
             // This service takes two numbers, so the failing function, which takes none, needs a
             // wrapper.
             s.onScreenLayoutSetUp = [f](int, int) { f(); };
         },
         [] { throw 42; }, "[Error 51 Internal error]\r\n[Proc no 600]"},
    };
    for (const Case& c : cases) {
        // A new interface and program for each case, so that no boxes, replaced services or
        // checkpoint carry over from the case before.
        test::StepUi caseUi;
        Program p(caseUi, folders, std::make_unique<QtUserStore>(dir / "store.ini"),
                  ModelBuild::atStartup);
        bool laterStepRan = false;
        // MIDI set-up comes at 1000, after the failing steps of all the cases, so a call to it
        // would mean that start-up went on past the failure.
        p.startupServices.onInitMIDI = [&laterStepRan] {
            laterStepRan = true;
            return true;
        };
        c.place(p.startupServices, c.fail);
        EXPECT_FALSE(doFormLoadMain(p)) << c.name;
        EXPECT_FALSE(laterStepRan) << c.name;
        const auto boxes = caseUi.boxes();
        ASSERT_FALSE(boxes.empty()) << c.name;
        // Only the last box is checked. No templates are shipped here, so the cases failing at 600
        // and 800 have already shown the missing file warnings of 233 to 500.
        EXPECT_EQ(boxes.back().title, "Startup Error") << c.name;
        EXPECT_EQ(boxes.back().text, c.text) << c.name;
        EXPECT_EQ(boxes.back().icon, MsgIcon::Exclamation) << c.name;
        EXPECT_EQ(boxes.back().buttons, MsgButtons::OK) << c.name;
    }
}

TEST_F(StartupTest, AFailedMIDISetUpEndsStartUpWithoutAStartupError) {
    shipTemplates();
    // A false return is handled apart from an exception: the start fails without a box, and the
    // step stays at the MIDI checkpoint instead of moving on to checkpointFinished.
    program.startupServices.onInitMIDI = [] { return false; };
    EXPECT_FALSE(doFormLoadMain(program));
    EXPECT_EQ(program.startupStep, checkpointMIDI);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(StartupTexts, VersionTextIsPlainDecimal) {
    EXPECT_EQ(versionText(1, 0), "Version 1.0");
    // The minor number is written as a whole number after the point, with no padding or rounding.
    EXPECT_EQ(versionText(2, 13), "Version 2.13");
    EXPECT_FALSE(legalNotice().empty());
}

} // namespace
} // namespace tw
