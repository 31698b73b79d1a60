#pragma once
// The one object that owns the state of every subsystem and hands each window
// what it needs. main() makes one; every test makes its own.

#include "platform/Folders.h"
#include "platform/Ui.h"
#include "platform/UserStore.h"
#include "startup/SettingsState.h"

#include <memory>

namespace tw {

class Program {
public:
    Program(Ui& ui, Folders folders, std::unique_ptr<UserStore> store);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Ui& ui;
    Folders folders;
    std::unique_ptr<UserStore> store;
    SettingsState settings;
};

} // namespace tw
