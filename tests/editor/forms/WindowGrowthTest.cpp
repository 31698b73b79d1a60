// A main window made larger keeps every control where it was, measured from
// its top left: the room it gains lies empty to the right and below.

#include "ScreensFixture.h"

#include "editor/forms/PatchPage.h"
#include "platform/widgets/Twips.h"

#include <QApplication>
#include <map>

namespace tw {
namespace {

using WindowGrowth = test::ScreensFixture;

TEST_F(WindowGrowth, ControlsKeepTheirPlacesFromTheTopLeft) {
    program.settings.systemSettings.graphicEgDisplay = false;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Each screen and the controls it shows; a frame shows a subsection.
    // (Both editing pages have frames of the same names: the patch page's.)
    QWidget* patch = window->patchPage;
    QWidget* all = window.get();
    const struct {
        int screen;
        std::vector<std::pair<QWidget*, QString>> controls;
    } screens[] = {
        {screenPatch,
         {{all, "lblLoaded(1)"},
          {all, "lblLoaded(3)"},
          {all, "lblLoaded(5)"},
          {patch, "fraParams(1)"},
          {patch, "fraParams(2)"},
          {patch, "trvSection"}}},
        {screenBankA, {{all, "fraBank"}}},
        {screenMulti, {{all, "fraMultiSelect"}, {all, "lblMultiBankA"}, {all, "lblMultiSect(0)"}}},
        {screenArp, {{all, "fraArpSelect"}, {all, "fraArpParams"}, {all, "fraArpSteps"}}},
    };
    window->tlbMainButtonClick("fla");
    window->fraPatchHeaders(1, 0, 1);
    window->tlbMainButtonClick("fra");
    window->fraPatchHeaders(2, 0, 11);
    auto places = [&] {
        std::map<QString, QRect> seen;
        for (const auto& s : screens) {
            click(QStringLiteral("lblLoaded(%1)").arg(s.screen));
            EXPECT_EQ(program.screen.currentScreen, s.screen);
            for (const auto& [page, name] : s.controls) {
                QWidget* w = in(page, name);
                EXPECT_TRUE(w->isVisible()) << name.toStdString();
                seen[name] = QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            }
        }
        return seen;
    };
    const auto before = places();
    // As laid out: the first frame 2760 twips from the left, the third label
    // 45 + 2 x 2205.
    EXPECT_EQ(before.at("fraParams(1)").x(), px(2760));
    EXPECT_EQ(before.at("lblLoaded(3)").x(), px(45 + 2 * 2205));

    const QSize grown = window->size() * 2;
    window->resize(grown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == grown; }));
    QApplication::sendPostedEvents();
    const auto after = places();
    for (const auto& [name, place] : before) {
        EXPECT_EQ(after.at(name), place) << name.toStdString();
    }
}

} // namespace
} // namespace tw
