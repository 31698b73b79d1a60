/*
 * Lets a test run start-up or shutdown and then compare one ordered list of what happened. The
 * constructor fills the service hooks with lambdas that append a text and the current startupStep
 * to trace, and StepUi adds message boxes to the same list through two pointers. The hooks hold
 * the fixture's address, so a test may replace a hook but must call note itself to stay in the
 * list.
 */
#pragma once
// A Program that starts as the real one does, in a temporary folder, with every
// upward call of start-up and shutdown recorded together with the checkpoint
// it came at.

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "program/Lifecycle.h"
#include "program/Program.h"

#include "ScriptedUi.h"
#include "ShippedTemplates.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tw::test {

// Records the checkpoint of every box.
class StepUi : public ScriptedUi {
public:
    // Records before the scripted answer is given, so the box stands in the trace ahead of
    // whatever its answer sets off.
    int messageBox(const MessageBoxSpec& box) override {
        if (trace && step) {
            trace->push_back("box " + box.title + "@" + std::to_string(*step));
        }
        return ScriptedUi::messageBox(box);
    }
    // Both pointers are null until the fixture's constructor sets them, because the step belongs
    // to a Program that is built after this object.
    std::vector<std::string>* trace = nullptr;
    const int* step = nullptr;
};

// The order of the members matters: program takes ui and folders, and these paths come from dir,
// so each must be built before it.
struct LifecycleFixture : ::testing::Test {
    TempDir dir;
    StepUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini"),
                    ModelBuild::atStartup};
    std::vector<std::string> trace;

    LifecycleFixture() {
        std::filesystem::create_directories(folders.program);
        std::filesystem::create_directories(folders.data);
        ui.trace = &trace;
        ui.step = &program.startupStep;
        auto& s = program.startupServices;
        s.onShowMainWindow = record("show");
        s.onResetEditorState = record("editor state");
        s.onHideBankMergeTools = record("hide merge tools");
        s.onResetLibrarianState = record("librarian state");
        s.onResetMIDIState = record("midi state");
        s.onLoadNewBankMaps = record("bank maps");
        s.onSectionTreeSetUp = record("section tree");
        s.onExpandSectionTree = record("expand tree");
        s.onSetUpGroups = record("groups");
        s.onSetUpMultiSections = record("multi sections");
        s.onScreenLayoutSetUp = [this](int frameMode, int viewMode) {
            note("layout " + std::to_string(frameMode) + " " + std::to_string(viewMode));
        };
        s.onHistorySetup = record("history");
        s.onShowRecentFiles = [this](const RecentFilesMenu&) { note("recent files"); };
        // Reports success without touching a device, so start-up carries on as if MIDI were ready.
        s.onInitMIDI = [this] {
            note("init midi");
            return true;
        };
        s.onUnloadAllForms = record("unload forms");
        auto& v = program.services;
        v.onShowLabelHighlight = [this](int k) { note("highlight " + std::to_string(k)); };
        v.onSetUpScreen = [this](int k) { note("screen " + std::to_string(k)); };
        v.onSetUpSendMenu = [this](int k) { note("send menu " + std::to_string(k)); };
        v.onUpdateUndoBankMenu = [this](int op) { note("undo menu " + std::to_string(op)); };
        v.onResetGlobalMIDIAll = record("reset midi");
    }

    // Reads the step at the moment of the call: at step 5000, "unload forms" becomes "unload
    // forms@5000".
    void note(const std::string& what) {
        trace.push_back(what + "@" + std::to_string(program.startupStep));
    }
    // Copies the text into the lambda, since a captured reference would dangle once this call has
    // returned.
    std::function<void()> record(const std::string& what) {
        return [this, what] { note(what); };
    }

    // The shipped templates, from which missing files are restored.
    void shipTemplates() { shipStartupTemplates(folders.data); }
    std::vector<std::string> boxTexts() const { return ui.boxTexts(); }
};

} // namespace tw::test
