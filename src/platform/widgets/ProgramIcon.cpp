#include "platform/widgets/ProgramIcon.h"

// The icons are compiled into the forms library, a static library: its
// resources are registered on first use, not by a static initialiser the
// linker may leave out. (At global scope: the registration names a function
// of the global namespace.)
static void registerProgramIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace tw {

QIcon programIcon() {
    static const bool registered = (registerProgramIcons(), true);
    (void)registered;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/tonewright-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace tw
