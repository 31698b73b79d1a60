#include "program/Program.h"

namespace tw {

Program::Program(Ui& theUi, Folders theFolders, std::unique_ptr<UserStore> theStore)
    : ui(theUi), folders(std::move(theFolders)), store(std::move(theStore)) {}

Program::~Program() = default;

} // namespace tw
