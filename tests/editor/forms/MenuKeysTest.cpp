// The menu bar's access keys: each top-level title has a key of its own, so
// Alt and a letter opens one menu and never another.

#include "ScreensFixture.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace tw {
namespace {

using MenuKeys = test::ScreensFixture;

// The letter after the single '&' of a caption, upper case; 0 when none.
QChar accessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (caption[i + 1] == u'&') {
                ++i;
                continue;
            }
            return caption[i + 1].toUpper();
        }
    }
    return QChar();
}

TEST_F(MenuKeys, EveryTopLevelTitleHasAKeyOfItsOwnAndEditsIsE) {
    QSet<QChar> keys;
    for (QAction* title : window->menuBar()->actions()) {
        if (title->isSeparator()) {
            continue;
        }
        const QChar key = accessKey(title->text());
        EXPECT_FALSE(key.isNull()) << title->text().toStdString();
        EXPECT_FALSE(keys.contains(key))
            << title->text().toStdString() << " repeats Alt+" << QString(key).toStdString();
        keys.insert(key);
    }
    EXPECT_EQ(accessKey(find<QMenu>("mnuEdit")->title()), u'E');
    EXPECT_NE(accessKey(find<QMenu>("mnuSend")->title()), u'E');
}

TEST_F(MenuKeys, AltEOpensTheEditMenuAndNotSend) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* edit = find<QMenu>("mnuEdit");
    auto* send = find<QMenu>("mnuSend");
    QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }));
    EXPECT_FALSE(send->isVisible());
    edit->close();
    // Nothing was sent or asked on the way.
    EXPECT_TRUE(ui.events.empty());
}

} // namespace
} // namespace tw
