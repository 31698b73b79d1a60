#pragma once
// A main window after a complete start-up over a Program of its own, found
// and driven by its controls' names.

#include "editor/forms/ClickLabel.h"
#include "editor/forms/frmMain.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "ScriptedUi.h"
#include "ShippedTemplates.h"
#include "TempDir.h"
#include "UserInput.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tw::test {

struct ScreensFixture : ::testing::Test {
    TempDir dir;
    ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini"),
                    ModelBuild::atStartup};
    std::unique_ptr<frmMain> window;

    ScreensFixture() {
        std::filesystem::create_directories(folders.program);
        std::filesystem::create_directories(folders.data);
        shipStartupTemplates(folders.data);
    }
    // Start-up as the program runs it; a test may change the settings first.
    void start() {
        window = std::make_unique<frmMain>(program);
        ASSERT_TRUE(window->doFormLoadMain());
        ui.clear();
    }
    void SetUp() override { start(); }

    template <class T = QWidget> T* find(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QAction* action(const QString& name) const { return find<QAction>(name); }
    ClickLabel* loaded(int k) const {
        return find<ClickLabel>(QStringLiteral("lblLoaded(%1)").arg(k));
    }
    void click(const QString& name, Qt::MouseButton button = Qt::LeftButton) const {
        test::click(find(name), button);
    }
    bool shown(const QString& name) const { return find(name)->isVisible(); }
    // A control of one page (both parameter-editing pages have frames of the same names).
    template <class T = QWidget> T* in(QWidget* page, const QString& name) const {
        T* w = page->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // The label of a DataKind that has the highlight; 0 when none has.
    int highlighted() const {
        int found = 0;
        for (int k = kindPatch; k <= kindArpBank; ++k) {
            if (window->kindLabel(k)->isHighlighted()) {
                EXPECT_EQ(found, 0) << "two labels highlighted";
                found = k;
            }
        }
        return found;
    }
};

} // namespace tw::test
