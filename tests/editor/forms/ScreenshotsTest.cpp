/*
 * Walks the main window through its screens with the same toolbar, tree and click calls a user's
 * actions lead to, and saves a PNG after each stage. The steps build on one another, so a picture
 * shows whatever the earlier calls left open, and moving a step changes the pictures after it.
 * Both tests skip without a folder; otherwise they create it and give the window its size hint
 * before the first grab.
 */
#include "ScreensFixture.h"

#include "editor/forms/ParamFrame.h"
#include "editor/forms/frmName.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QToolBar>
#include <cstdlib>

namespace tw {
namespace {

// Pictures of each screen for a person to look at, written only when
// TONEWRIGHT_SCREENSHOTS names a folder; nothing is compared.
struct Screenshots : test::ScreensFixture {
    // With the variable unset, getenv returns null and fromLocal8Bit makes a null string of it, so
    // isEmpty() covers both unset and empty.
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
    // Opened with show(), not exec(), so the test goes on to the grab instead of waiting for the
    // dialog to close.
    frmName dialog(program, window.get());
    dialog.show();
    save(&dialog, "7-name-dialog");
}

// The envelope graph beside EG1, the group panel with favourites, and the
// arpeggiator screen's step editor.
TEST_F(Screenshots, EditorViews) {
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TONEWRIGHT_SCREENSHOTS not set";
    }
    QDir().mkpath(folder);
    window->resize(window->sizeHint());
    window->tlbMainButtonClick("spsg");
    window->tlbMainButtonClick("fra");
    window->fraPatchHeaders(2, 0, 16);
    window->tlbMainButtonClick("fla");
    window->fraPatchHeaders(1, 0, 13);
    for (int f = 1; f <= 2; ++f) {
        // The pointer owns the mime data, which the events only borrow, so it has to outlive both.
        // Frames 1 and 2 go to slots 4 and 5.
        std::unique_ptr<QMimeData> drag(subsectDragData(f));
        QWidget* slot = find(QStringLiteral("lblFavSubSect(%1)").arg(f + 3));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, drag.get(), Qt::LeftButton, {});
        QApplication::sendEvent(slot, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, drag.get(), Qt::LeftButton, {});
        QApplication::sendEvent(slot, &drop);
    }
    window->fraPatchHeaders(1, 0, 2);
    save(window.get(), "9-patch-eg1-graph-favourites");
    auto* pic = find(QStringLiteral("picFrame"));
    // The attack point of the EG1 shown: time 0, level 99.
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(17, 85));
    // At 15 twips a pixel this is (600, 1800): time (600 - 250) / 7 = 50, level (2760 - 1800) / 15
    // = 64. The button stays down until the picture is saved.
    QTest::mouseMove(pic, QPoint(40, 120));
    save(window.get(), "10-patch-eg1-mid-drag");
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(40, 120));
    click("lblLoaded(5)");
    save(window.get(), "11-arpeggiator-steps");
}

} // namespace
} // namespace tw
