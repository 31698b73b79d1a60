#pragma once
// A Program of its own for a test: its folders and per-user store in a fresh
// temporary folder, its boxes answered by a scripted Ui.

#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "ScriptedUi.h"
#include "TempDir.h"

namespace tw::test {

struct TestProgram {
    TempDir dir;
    ScriptedUi ui;
    Program program{ui, Folders{dir / "program", dir / "data", dir / "music", dir / "documents"},
                    std::make_unique<QtUserStore>(dir / "store.ini")};
};

} // namespace tw::test
