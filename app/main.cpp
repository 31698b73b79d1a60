#include "editor/forms/frmMain.h"
#include "platform/qt/MidiEventPump.h"
#include "platform/qt/QtUserStore.h"
#include "platform/qt/StandardFolders.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ProgramIcon.h"
#include "platform/widgets/QtUi.h"
#include "program/Program.h"
#include "startup/forms/frmSplash.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Qt aborts with a long message when there is no screen to open; say it plainly.
bool haveDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}
} // namespace

int main(int argc, char** argv) {
    if (!haveDisplay()) {
        std::fprintf(stderr, "Tonewright needs a graphical display: no X11 or Wayland display "
                             "was found (DISPLAY and WAYLAND_DISPLAY are not set).\n");
        return 1;
    }
    tw::Application app(argc, argv);
    tw::Application::setWindowIcon(tw::programIcon()); // every window's

    tw::QtUi ui;
    app.setUi(&ui);
    tw::Program program(ui, tw::standardFolders(), std::make_unique<tw::QtUserStore>(),
                        tw::ModelBuild::atStartup);
    program.attachMidi(tw::makeDefaultMidiSystem());
    // MIDI events reach the program on this thread, between its other events.
    tw::MidiEventPump midiEvents(*program.midiIn, *program.midiOut);
    tw::frmMain window(program);
    ui.setWindow(&window);
    ui.setStatusLine(&window);
    ui.setFolders(program.folders);
    // The splash runs the whole start-up; after a failure the program ends at
    // once, with nothing saved.
    tw::frmSplash splash(program, &ui);
    if (!splash.load(window)) {
        return 1;
    }
    return app.exec();
}
