/*
 * Stands in for the main window in memory, so that editor logic can be run and checked without
 * widgets. The logic calls FakeEditorView through the EditorView interface; each header or row
 * fill is logged in calls and then changes the ShownSubsection of the frame concerned, which later
 * queries return. EditorFixture ties the view, a scripted UI and the command context to one
 * private set of values, so a value changed by a test shows in the next row range the view works
 * out.
 */
#pragma once
// The editor's logic over a fake main window: two frames per editor that show
// a subsection as the window does (rows from the tables, the type-dependent
// ones under the type selected now, never the name rows), the frame mode's
// frame choice, and a log of every call the logic makes of the window.

#include "../model/BuiltModel.h"
#include "editor/EditorView.h"
#include "editor/History.h"
#include "editor/SubsectionOps.h"
#include "model/ScreenState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Folders.h"
#include "startup/SystemSettings.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw::test {

class FakeEditorView : public EditorView {
public:
    // Both references are kept, so the tables and values must outlive the view.
    FakeEditorView(const ModelTables& t, ValueSets& v) : t_(t), v_(v) {}

    int screen = screenPatch;
    int active = 1;
    int frameMode = 2;
    // Frames are numbered 1 and 2; element 0 is unused, here and in multi.
    std::array<ShownSubsection, 3> patch{};
    std::array<ShownSubsection, 3> multi{};
    // Visits go here when set, as the window's header fill records them.
    SubsectionHistory* history = nullptr;
    // Runs after each patch header fill, as the window reports a shown subsection.
    std::function<void(int)> onShown;
    // A call made from within another is logged after it: fnFrame comes before the fraPatchHeaders
    // it causes.
    std::vector<std::string> calls;

    int currentScreen() const override { return screen; }
    int activeFrame() const override { return active; }
    ShownSubsection patchFrame(int f) const override { return patch.at(frameIndex(f)); }
    ShownSubsection multiFrame(int f) const override { return multi.at(frameIndex(f)); }
    // The label reads the subsection's name, for a typed one its type section's.
    std::string subsectCaption(int f) const override {
        // Below 1 the frame shows no subsection, and the caption is empty.
        const int s = patch.at(frameIndex(f)).subsect;
        if (s < 1) {
            return {};
        }
        const int sect = getPatchSubsectSect(t_, v_.patchCurrent, s);
        // These are the subsections whose rows depend on a selected type; sect is looked up from
        // the current values, so the caption changes with the type.
        return s == 13 || s == 16 || s == 38 || s == 40 || s == 42
                   ? t_.patchSections[static_cast<std::size_t>(sect)].Name
                   : t_.patchSubsections[static_cast<std::size_t>(s)].Name;
    }

    int fnFrame(int whichMode) override {
        calls.push_back("fnFrame " + std::to_string(whichMode));
        // Mode 3 always works in frame 2, the other modes in frame 1. Mode 1 first copies what
        // frame 1 shows into frame 2: with patch subsection 5 in frame 1, fnFrame(1) also logs
        // "fraPatchHeaders 2 0 5" and returns 1. An empty frame 1 is not copied.
        if (frameMode == 3) {
            return 2;
        }
        if (frameMode == 1) {
            if (whichMode == 1 && patch[1].subsect > 0) {
                fraPatchHeaders(2, 0, patch[1].subsect);
            } else if (whichMode == 4 && multi[1].subsect > 0) {
                fraMultiHeaders(2, 0, multi[1].subsect);
            }
        }
        return 1;
    }
    void setUpScreen(int s) override {
        calls.push_back("setUpScreen " + std::to_string(s));
        screen = s;
    }
    void setUpSendMenu(int k) override { calls.push_back("setUpSendMenu " + std::to_string(k)); }
    void chooseSingleMultiset() override { calls.push_back("chooseSingleMultiset"); }

    void fraPatchHeaders(int f, int sect, int sub) override {
        calls.push_back("fraPatchHeaders " + std::to_string(f) + " " + std::to_string(sect) + " " +
                        std::to_string(sub));
        // A sub of 0 asks for the subsection the index holds for the section; sect matters only
        // then. The log keeps the 0 as it was passed, while the frame and the history get the
        // number found.
        if (sub == 0) {
            sub = t_.patchSubsectIndex[static_cast<std::size_t>(t_.patchSections[sect].ID)];
        }
        show(patch[frameIndex(f)], sub, getPatchSubsectFirst(t_, v_.patchCurrent, sub),
             getPatchSubsectLast(t_, v_.patchCurrent, sub));
        if (history != nullptr) {
            history->historyUpdate(f, active, sub);
        }
        // Comes last, so the callback finds the frame filled and the visit recorded. It runs for
        // the copy made by fnFrame too.
        if (onShown) {
            onShown(f);
        }
    }
    void fraMultiHeaders(int f, int sect, int sub) override {
        calls.push_back("fraMultiHeaders " + std::to_string(f) + " " + std::to_string(sect) + " " +
                        std::to_string(sub));
        // Unlike the patch side, this takes sub as it is, only logs sect, and neither records a
        // visit nor calls onShown.
        show(multi[frameIndex(f)], sub, getMultiSubsectFirst(t_, v_.multiCurrent, sub),
             getMultiSubsectLast(t_, v_.multiCurrent, sub));
    }
    void fillPatchParamRows(int f, int first, int last) override {
        calls.push_back("fillPatchParamRows " + std::to_string(f) + " " + std::to_string(first) +
                        " " + std::to_string(last));
        // Moves the visible rows only; the subsection and its full range in firstParam and
        // lastParam stay as they were.
        window(patch[frameIndex(f)], first, last);
    }
    void fillMultiParamRows(int f, int first, int last) override {
        calls.push_back("fillMultiParamRows " + std::to_string(f) + " " + std::to_string(first) +
                        " " + std::to_string(last));
        window(multi[frameIndex(f)], first, last);
    }
    void updateEnvelopeView(int f, int sub) override {
        calls.push_back("updateEnvelopeView " + std::to_string(f) + " " + std::to_string(sub));
    }

    // Shows a subsection in a frame directly, without logging (a test's set-up).
    void showPatch(int f, int sub) {
        // Skips the history and onShown as well as the log, so a test starts with none of them
        // touched.
        show(patch[frameIndex(f)], sub, getPatchSubsectFirst(t_, v_.patchCurrent, sub),
             getPatchSubsectLast(t_, v_.patchCurrent, sub));
    }
    void showMulti(int f, int sub) {
        show(multi[frameIndex(f)], sub, getMultiSubsectFirst(t_, v_.multiCurrent, sub),
             getMultiSubsectLast(t_, v_.multiCurrent, sub));
    }

private:
    static std::size_t frameIndex(int f) {
        // A wrong number fails the test without stopping it, and frame 1 is used so that the array
        // access stays in range.
        EXPECT_TRUE(f == 1 || f == 2) << "frame " << f;
        return f == 2 ? 2 : 1;
    }
    static void show(ShownSubsection& frame, int sub, int first, int last) {
        if (first < 16) {
            first = 17; // the name rows are never shown
        }
        // The range is kept whole while the window takes its first rows: rows 1 to 40 give a range
        // of 17 to 40 with 17 to 31 shown.
        frame.subsect = sub;
        frame.firstParam = first;
        frame.lastParam = last;
        window(frame, first, last);
    }
    static void window(ShownSubsection& frame, int first, int last) {
        // At most 15 rows show at once; a range of 17 to 20 shows just its four.
        frame.firstShown = first;
        frame.lastShown = std::min(last, first + 14);
    }

    const ModelTables& t_;
    ValueSets& v_;
};

struct EditorFixture : ::testing::Test {
    const ModelTables& tables = builtModel().tables;
    // A copy of the shared model's values, made anew for each test because googletest builds a
    // fixture per test; edits do not reach the next one.
    std::unique_ptr<ValueSets> valuesStore = std::make_unique<ValueSets>(builtModel().values);
    ValueSets& values = *valuesStore;
    ScriptedUi ui;
    // Members are initialised in the order they are declared, so tables and values must stay above
    // the view, and all four above the context.
    FakeEditorView view{tables, values};
    EditorCommandContext context{tables, values, ui, view};

    const ParamDef& patchParam(int row) const {
        return tables.patchParams[static_cast<std::size_t>(row)];
    }
    const ParamDef& multiParam(int row) const {
        return tables.multiParams[static_cast<std::size_t>(row)];
    }
    // Gives a reference, so a test can assign to a row and the view, which refers to the same
    // values, sees it at once.
    std::int16_t& current(int row) { return values.patchCurrent[static_cast<std::size_t>(row)]; }
    std::int16_t& multiCurrent(int row) {
        return values.multiCurrent[static_cast<std::size_t>(row)];
    }
};

} // namespace tw::test
