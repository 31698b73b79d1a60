/*
 * Checks the table views, first one used directly and then those opened from the main window's
 * menu. The direct view is never shown: its scroll bar, buttons and menu actions are worked by
 * code, and the first cell and the scroll range tell which rows it holds. The menu test reads each
 * title from inside the modal dialog and then closes it.
 */
#include "editor/forms/frmMain.h"
#include "tools/forms/frmTableView.h"

#include "../../platform/widgets/ModalDriver.h"
#include "TestProgram.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(TableViewForm, SearchScrollAndSelectFromTheParameterView) {
    test::TestProgram t;
    std::vector<int> help;
    frmParam view(t.program.tables, [&](int c) { help.push_back(c); });
    view.doSetup(1);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Patch parameters"));
    auto* id0 = view.findChild<QLabel*>(QStringLiteral("lblCell0(0)"));
    ASSERT_TRUE(id0);
    EXPECT_EQ(id0->text(), QStringLiteral("1"));
    auto* bar = view.findChild<QScrollBar*>(QStringLiteral("vsbParamNo"));
    ASSERT_TRUE(bar);
    // The bar counts from 1, so its value is the number of the parameter in the first row while
    // the table is unfiltered.
    bar->setValue(28);
    EXPECT_EQ(id0->text(), QStringLiteral("28"));

    view.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("scale key"));
    view.findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click();
    EXPECT_EQ(id0->text(), QStringLiteral("28"));
    // The first cell already read 28 before the search, so the shrunken range is what shows that
    // the filter took effect.
    EXPECT_EQ(bar->maximum(), 1);
    view.findChild<QPushButton*>(QStringLiteral("cmdAll"))->click();
    EXPECT_TRUE(view.findChild<QLineEdit*>(QStringLiteral("txtName"))->text().isEmpty());
    // All must clear the search text as well as bring back the full range.
    EXPECT_EQ(bar->maximum(), 454);

    view.findChild<QAction*>(QStringLiteral("mnuSelectMode(10)"))->trigger();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Multi parameters"));
    view.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
    EXPECT_EQ(help, std::vector<int>{365});
}

TEST(TableViewForm, TheSystemMenuOpensEachView) {
    test::TestProgram t;
    frmMain w(t.program);
    const std::pair<const char*, const char*> items[] = {
        {"mnuParameters", "Patch parameters"},
        {"mnuSectionsPatch", "Patch: Sections"},
        {"mnuSectionsMulti", "Multi: Sections"},
        {"mnuSubSectionsPatch", "Patch: SubSections"},
        {"mnuSubSectionsMulti", "Multi: SubSections"},
    };
    for (const auto& [name, caption] : items) {
        // Starts empty in each round, so an action that opens no view fails the comparison instead
        // of passing on the previous title.
        QString title;
        test::whenModal([&](QWidget* modal) {
            title = modal->windowTitle();
            modal->findChild<QPushButton*>(QStringLiteral("cmdDone"))->click();
        });
        w.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(title, QString::fromLatin1(caption)) << name;
    }
}

} // namespace
} // namespace tw
