/*
 * Supplies start-up with self-contained helpers: turning a caught exception into an error box,
 * choosing the first .syx folder, applying the stored layout, keeping a damaged settings file, and
 * composing version texts. A failure passes through describeFailure to startupErrorBox, which adds
 * the checkpoint reached. No state is held here; the layout function changes only the settings
 * record passed to it.
 */
#include "startup/Startup.h"

#include "platform/Files.h"
#include "startup/SystemSettings.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>

#ifndef TONEWRIGHT_VERSION_REVISION
// Each version number falls back to 0 unless the build defines it.
#define TONEWRIGHT_VERSION_REVISION 0
#endif
#ifndef TONEWRIGHT_VERSION_MAJOR
#define TONEWRIGHT_VERSION_MAJOR 0
#endif
#ifndef TONEWRIGHT_VERSION_MINOR
#define TONEWRIGHT_VERSION_MINOR 0
#endif

namespace tw {

namespace {
constexpr int errorOutOfMemory = 7;
constexpr int errorSubscript = 9;
constexpr int errorGeneral = 5;
constexpr int errorInternal = 51;
} // namespace

RunTimeError describeFailure(const std::exception_ptr& failure) {
    // Rethrowing lets the handlers sort the failure by type. The specific ones must stand before
    // std::exception, their common base, or it would catch them first. A null pointer throws
    // nothing and reaches the last return, as does an exception of a foreign type.
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::bad_alloc&) {
        return {errorOutOfMemory, "Out of memory"};
    } catch (const std::out_of_range&) {
        return {errorSubscript, "Subscript out of range"};
    } catch (const std::system_error& e) {
        return {e.code().value(), e.what()};
    } catch (const std::exception& e) {
        return {errorGeneral, e.what()};
    } catch (...) {
    }
    return {errorInternal, "Internal error"};
}

MessageBoxSpec startupErrorBox(const RunTimeError& error, int startupStep) {
    return makeBox("Startup Error",
                   "[Error " + std::to_string(error.number) + " " + error.description + "]\r\n" +
                       "[Proc no " + std::to_string(startupStep) + "]",
                   MsgIcon::Exclamation);
}

std::string startupSysexFolder(const std::string& stored, const Folders& folders) {
    std::error_code ec;
    // The error_code overload makes a folder that cannot be examined count as absent instead of
    // throwing.
    if (!stored.empty() && std::filesystem::is_directory(stored, ec)) {
        return stored;
    }
    std::string folder = folders.userStartFolder().string();
    // Stopping at one character keeps a root folder "/" from becoming an empty text.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

void applyStartupLayout(SystemSettings& settings) {
    if (!settings.useStartupLayout) {
        return;
    }
    settings.frameMode = settings.startupFrameMode;
    // View modes are numbered from 1, so element 0 is left as it is.
    for (std::size_t i = 1; i <= 5; ++i) {
        settings.viewModes[i] = settings.startupViewModes[i];
    }
}

void keepDamagedSettingsFile(const Folders& folders) {
    const auto path = folders.programFile(settingsFileName);
    if (fileExists(path)) {
        copyFileAtomic(path, folders.programFile(damagedSettingsFileName));
    }
}

int programVersionMajor() {
    return TONEWRIGHT_VERSION_MAJOR;
}

int programVersionMinor() {
    return TONEWRIGHT_VERSION_MINOR;
}

std::string versionText(int major, int minor) {
    return "Version " + std::to_string(major) + "." + std::to_string(minor);
}

int programVersionRevision() {
    return TONEWRIGHT_VERSION_REVISION;
}

std::string programComments() {
    return "An editor and librarian for the Korg Z1 synthesizer.";
}

std::string fullVersionText(int major, int minor, int revision) {
    char revisionText[16];
    // Pads to three digits without cutting longer numbers: 7 becomes "007" and 1234 stays "1234".
    std::snprintf(revisionText, sizeof revisionText, "%03d", revision);
    return "Version " + std::to_string(major) + "." + std::to_string(minor) + "." + revisionText;
}

std::string legalNotice() {
    return "Copyright (C) 2026 the Tonewright developers. This program comes with no "
           "warranty of any kind.";
}

} // namespace tw
