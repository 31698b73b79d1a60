// The settings file's and the user value files' parsers, on any bytes: the
// first fifty lines as "Z1set.dat", every field as a user value.
#include "platform/Files.h"
#include "platform/Ui.h"
#include "startup/SystemSettings.h"
#include "startup/UserFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Answers each box with OK and each file dialog with no path, so a box raised while parsing never
// waits for a user.
class SilentUi : public tw::Ui {
public:
    int messageBox(const tw::MessageBoxSpec&) override { return tw::resultOK; }
    void setStatus(const std::string&, tw::VbColour) override {}
    void setMessage(const std::string&) override {}
    void setBusy(bool) override {}
    void refresh() override {}
    std::optional<std::filesystem::path> openFileDialog(const tw::FileDialogSpec&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> saveFileDialog(const tw::FileDialogSpec&) override {
        return std::nullopt;
    }
    void showHelp(int) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    tw::TextReader lines(text);
    tw::SettingsLines settingsLines;
    // Lines are stored by number from 1. A short input leaves the remaining entries as
    // constructed, and lines past the last setting are not read here.
    for (int n = 1; n <= tw::settingsLineCount && !lines.atEnd(); ++n) {
        settingsLines[static_cast<std::size_t>(n)] = lines.readLine();
    }
    SilentUi ui;
    tw::SystemSettings settings;
    tw::parseSystemSettings(settingsLines, settings, ui);
    tw::buildSystemSettings(settings);
    // A second reader starts again at the beginning, so the same bytes are also taken as fields.
    tw::TextReader fields(text);
    int guard = 0;
    // The guard ends the loop after 100000 fields, even if a read were to make no progress.
    while (!fields.atEnd() && guard++ < 100000) {
        tw::parseUserValue(fields.readField());
    }
    return 0;
}
