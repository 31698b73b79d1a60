#include "ScreensFixture.h"

#include "editor/forms/frmName.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QToolBar>
#include <cstdlib>

namespace tw {
namespace {

// Pictures of each screen for a person to look at, written only when
// TONEWRIGHT_SCREENSHOTS names a folder; nothing is compared.
struct Screenshots : test::ScreensFixture {
    QString folder = QString::fromLocal8Bit(std::getenv("TONEWRIGHT_SCREENSHOTS"));
    void save(QWidget* w, const char* name) {
        QApplication::processEvents(); // the layouts settle as on a desktop
        w->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
    }
};

TEST_F(Screenshots, EachScreen) {
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TONEWRIGHT_SCREENSHOTS not set";
    }
    QDir().mkpath(folder);
    window->resize(window->sizeHint());
    save(window.get(), "1-patch-empty");
    window->tlbMainButtonClick("flr");
    window->showTreeNode("S1");
    window->showTreeNode("SS13");
    save(window.get(), "2-patch-tree-frames");
    window->tlbMainButtonClick("spsg");
    click("lblGroup(1)");
    save(window.get(), "3-patch-groups");
    click("lblLoaded(2)");
    save(window.get(), "4-bank-a");
    click("lblLoaded(4)");
    click("lblMultiSect(1)");
    click("lblMultiSect(5)");
    save(window.get(), "5-multi");
    click("lblLoaded(5)");
    save(window.get(), "6-arpeggiator");
    click("lblLoaded(1)");
    window->showBankMergeTools();
    save(window->tlbMain, "8-toolbar-with-merge-tools");
    window->hideBankMergeTools();
    frmName dialog(program, window.get());
    dialog.show();
    save(&dialog, "7-name-dialog");
}

} // namespace
} // namespace tw
