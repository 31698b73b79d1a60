#pragma once
// The folders of a real run, from the desktop's standard locations.

#include "platform/Folders.h"

namespace tw {

// The per-user data folder (created when missing), the shipped data folder,
// and the user's music and documents folders.
Folders standardFolders();

} // namespace tw
