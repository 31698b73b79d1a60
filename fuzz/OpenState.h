/*
 * Builds the objects needed to load a file, wired together without a window. OpenState owns the
 * model, settings and buffers and passes them to one ExchangeContext, which the load cycle, the
 * savers and the file opener share. Calls to the layers above end in NullServices, and questions
 * to the user end in NullUi. A target keeps one OpenState for the whole run, so what one input
 * leaves in it is there for the next.
 */
#pragma once
// The exchange subsystem with everything above it answering nothing: enough
// to run a file through the whole load life cycle.
#include "NullUi.h"
#include "exchange/FileOpener.h"
#include "exchange/Savers.h"
#include "model/CheckLog.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Folders.h"
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

#include <array>
#include <cstddef>

namespace tw::fuzz {

// One object plays all seven service roles: five are passed to the context and two to the opener.
struct NullServices : tw::EditorServices,
                      tw::LibrarianServices,
                      tw::ReceiverServices,
                      tw::CheckResultsWriter,
                      tw::RecentFilesServices,
                      tw::NewItemServices,
                      tw::LargeDumpServices {
    void showLabelHighlight(int) override {}
    void setUpScreen(int) override {}
    void setUpSendMenu(int) override {}
    void setLoadedCaption(int, const std::string&) override {}
    void setLoadedScheme(int, int) override {}
    void updateUndoBankMenu(int) override {}
    void clearBankSelection(int) override {}
    void enableImportToBank() override {}
    void resetGlobalMIDIAll() override {}
    void saveCheckResults(int, const std::string&) override {}
    void recentFilesUpdate(int, const std::string&) override {}
    void doPostNewPatch() override {}
    void doPostNewMulti() override {}
    void doPostNewArp() override {}
    // A fixed 0 for both frame queries, so the result does not depend on any screen.
    int frameSubsect(int) override { return 0; }
    int multiFrameSubsect(int) override { return 0; }
    void fraPatchHeaders(int, int, int) override {}
    void fraMultiHeaders(int, int, int) override {}
    void showLargeDump() override {}
    void unpackHeldDump() override {}
    void extractHeldPart(int) override {}
};

// The order of declaration is the order of construction: the context takes the objects above it,
// the cycle takes the context, and the savers and opener take both.
struct OpenState {
    // This body runs after every member is built, so the context and the opener are constructed
    // before the tables are filled.
    OpenState() { tw::doInitTables(tables, values); }
    NullUi ui;
    NullServices services;
    tw::ModelTables tables;
    tw::ValueSets values;
    tw::DataBuffers buffers;
    tw::LoadState load;
    tw::CheckLog log;
    tw::ScreenState screen;
    tw::SystemSettings settings;
    tw::StoredPaths paths;
    tw::Folders folders;
    tw::HeldDump held;
    tw::ExchangeContext context{tables, values, buffers,  load,     log,      screen,   settings,
                                paths,  ui,     services, services, services, services, services};
    tw::LoadCycle cycle{context};
    // The savers need the cycle, so they come after it; the targets then hand them back through
    // cycle.setSavers before loading.
    tw::Savers savers{context, cycle};
    tw::FileOpener opener{context, cycle, folders, services, services, held};
};

// The first length of each range, in the order they are tested.
constexpr std::array<std::size_t, 12> rangeStarts{182939, 168531, 84270, 666, 7617, 3814,
                                                  245,    365,    5860,  300, 483,  966};

} // namespace tw::fuzz
