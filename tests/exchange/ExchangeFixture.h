/*
 * Gives the exchange tests a complete model, temporary folder, scripted user interface and
 * recording services without a real window or device. The fixture fills the tables, joins the load
 * cycle with the savers and hands all of them the same context, so a test can set a value, run an
 * operation and read the result from the fixture's own members. One fake object stands behind all
 * the service interfaces, which puts their calls into a single ordered list. Captions and the
 * subsection queries leave no entry in that list.
 */
#pragma once
// The state and fake services the load life cycle and the savers work with.

#include "exchange/ItemCodec.h"
#include "exchange/LoadCycle.h"
#include "exchange/OpenServices.h"
#include "exchange/Savers.h"
#include "model/CheckLog.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Files.h"
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tw::test {

// Records every call the load life cycle makes upward, in order.
struct FakeServices : EditorServices,
                      LibrarianServices,
                      ReceiverServices,
                      CheckResultsWriter,
                      RecentFilesServices,
                      NewItemServices,
                      LargeDumpServices {
    std::vector<std::string> calls;
    // The subsections the editor's parameter frames 1 and 2 show.
    std::map<int, int> frameSubsects;
    std::map<int, int> multiFrameSubsects;
    std::map<int, std::string> captions;
    std::map<int, int> schemes;
    std::vector<std::string> recent;

    void showLabelHighlight(int k) override { calls.push_back("highlight " + std::to_string(k)); }
    void setUpScreen(int s) override { calls.push_back("screen " + std::to_string(s)); }
    void setUpSendMenu(int k) override { calls.push_back("sendmenu " + std::to_string(k)); }
    void setLoadedCaption(int k, const std::string& c) override { captions[k] = c; }
    void setLoadedScheme(int k, int s) override {
        schemes[k] = s;
        calls.push_back("scheme " + std::to_string(k) + "=" + std::to_string(s));
    }
    void updateUndoBankMenu(int op) override { calls.push_back("undo " + std::to_string(op)); }
    void clearBankSelection(int b) override { calls.push_back("selection " + std::to_string(b)); }
    void enableImportToBank() override { calls.push_back("import"); }
    void resetGlobalMIDIAll() override { calls.push_back("resetmidi"); }
    void saveCheckResults(int k, const std::string& name) override {
        calls.push_back("check " + std::to_string(k) + " " + name);
    }
    // Mode 1 puts the file in front without looking for duplicates, mode 2 drops all entries equal
    // to it, and other modes are just logged. The log line holds the mode alone, so tests read the
    // file from the recent list.
    void recentFilesUpdate(int mode, const std::string& file) override {
        if (mode == 1) {
            recent.insert(recent.begin(), file);
        } else if (mode == 2) {
            recent.erase(std::remove(recent.begin(), recent.end(), file), recent.end());
        }
        calls.push_back("recent " + std::to_string(mode));
    }
    void doPostNewPatch() override { calls.push_back("postnew 1"); }
    void doPostNewMulti() override { calls.push_back("postnew 4"); }
    void doPostNewArp() override { calls.push_back("postnew 5"); }
    // A frame the test has not set answers 0, because the map's index operator adds a zero entry.
    int frameSubsect(int f) override { return frameSubsects[f]; }
    int multiFrameSubsect(int f) override { return multiFrameSubsects[f]; }
    void fraPatchHeaders(int f, int sect, int sub) override {
        calls.push_back("frame " + std::to_string(f) + " " + std::to_string(sect) + " " +
                        std::to_string(sub));
    }
    void fraMultiHeaders(int f, int sect, int sub) override {
        calls.push_back("multiframe " + std::to_string(f) + " " + std::to_string(sect) + " " +
                        std::to_string(sub));
    }
    void showLargeDump() override { calls.push_back("largedump"); }
    void unpackHeldDump() override {
        calls.push_back("unpack");
        // Lets a test change state at the moment of unpacking. An unset function must be skipped,
        // since calling it would throw.
        if (whenUnpacked) {
            whenUnpacked();
        }
    }
    void extractHeldPart(int part) override { calls.push_back("extract " + std::to_string(part)); }
    std::function<void()> whenUnpacked;
};

struct ExchangeFixture : ::testing::Test {
    ExchangeFixture() {
        doInitTables(tables, values);
        settings.fileNamePrefixes = {"", "P-", "B-", "M-", "A-", "D-"};
        paths.sysexFolder = dir.path().string();
        // The savers need the cycle when they are built, and the cycle needs the savers, so this
        // second link is made once both exist.
        cycle.setSavers(&savers);
    }

    // Makes the editor's patch a named, loaded, held item, as after a file load.
    void setPatchName(const std::string& name) {
        // The name sits in values 1 to 16, padded with blanks, and longer names are cut. Going
        // through unsigned char keeps 0xE9 at 233 instead of a negative number. Flags and paths
        // stay as they were.
        for (int i = 0; i < 16; ++i) {
            values.patchCurrent[static_cast<std::size_t>(i + 1)] = static_cast<std::int16_t>(
                i < static_cast<int>(name.size()) ? static_cast<unsigned char>(name[i]) : ' ');
        }
    }

    TempDir dir;
    ScriptedUi ui;
    FakeServices services;
    ModelTables tables;
    ValueSets values;
    DataBuffers buffers;
    LoadState load;
    CheckLog log;
    ScreenState screen;
    SystemSettings settings;
    StoredPaths paths;
    // Members are built in the order of declaration, so the context has to stay below what it is
    // given and above the cycle and the savers.
    ExchangeContext context{tables, values, buffers,  load,     log,      screen,   settings,
                            paths,  ui,     services, services, services, services, services};
    LoadCycle cycle{context};
    Savers savers{context, cycle};
};

} // namespace tw::test
