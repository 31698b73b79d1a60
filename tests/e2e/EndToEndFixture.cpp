#include "EndToEndFixture.h"

#include "SysExFiles.h"

#include <QDir>
#include <QFile>

#include <fstream>
#include <iostream>
#include <set>

namespace tw::e2e {

namespace {

constexpr const char* mainTitle = "Tonewright 2004";

constexpr int px(int twips) {
    return twips / 15;
}

QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

QProcessEnvironment programEnvironment(const std::filesystem::path& root, const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing of the desktop the tests were started from: no other display,
    // no session bus (whose portals would replace the program's dialogs), no
    // scaling; the home and XDG folders empty.
    for (const char* name :
         {"WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "QT_QPA_PLATFORMTHEME",
          "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
          "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "XAUTHORITY"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_ENABLE_HIGHDPI_SCALING", "0");
    env.insert("JACK_NO_START_SERVER", "1");
    const std::filesystem::path home = root / "home";
    env.insert("HOME", qpath(home));
    env.insert("XDG_CONFIG_HOME", qpath(home / ".config"));
    env.insert("XDG_DATA_HOME", qpath(home / ".local/share"));
    env.insert("XDG_CACHE_HOME", qpath(home / ".cache"));
    env.insert("XDG_STATE_HOME", qpath(home / ".local/state"));
    env.insert("XDG_RUNTIME_DIR", qpath(root / "runtime"));
    return env;
}

std::string logTail(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::string tail;
    for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) {
        tail += "  " + lines[i] + "\n";
    }
    return tail;
}

} // namespace

void EndToEnd::SetUp() {
    ASSERT_TRUE(x.started()) << x.problem().toStdString();
    std::filesystem::create_directories(dir / "home");
    std::filesystem::create_directories(dir / "runtime");
    std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
    app = std::make_unique<Child>(QStringLiteral(TONEWRIGHT_BINARY), QStringList{},
                                  programEnvironment(dir.path(), x.display()),
                                  dir / "tonewright.log");
    ASSERT_TRUE(app->running()) << "the program did not start";
    // Start-up shows the splash, then the main window beside it, and ends
    // when the splash closes (both bear the program's title): the window left
    // alone is the main window.
    std::set<QString> seen;
    ASSERT_TRUE(waitUntil([&] {
        const auto w = x.windows();
        for (const Window& each : w) {
            seen.insert(each.id);
        }
        if (seen.size() >= 2 && w.size() == 1 && w.front().name == QLatin1String(mainTitle)) {
            mainWindow = w.front().id;
            return true;
        }
        return false;
    })) << "no main window alone after the splash\n"
        << x.describe().toStdString();
    main = x.geometry(mainWindow);

    // The loaded-item labels stand at twips (45 + (k - 1) * 2205, 60) of their
    // strip; the multiset's (k = 4) is maroon at start. Its top row of pixels
    // gives the strip's top.
    const int column = main.x + px(45 + 3 * 2205) + 4;
    ASSERT_TRUE(waitUntil([&] {
        const QImage shot = x.screenshot();
        for (int y = main.y; y < main.y + main.height && y < shot.height(); ++y) {
            if (shot.pixel(column, y) == maroon) {
                stripTop = y - px(60);
                return true;
            }
        }
        return false;
    })) << "the loaded-item labels are not shown";
    x.focus(mainWindow);
}

void EndToEnd::TearDown() {
    if (HasFailure()) {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const QString shot = QDir::current().absoluteFilePath(
            QStringLiteral("e2e-%1.png").arg(QString::fromStdString(name)));
        x.screenshot().save(shot);
        std::cerr << x.describe().toStdString() << "\nthe screen: " << shot.toStdString()
                  << "\nthe program's output:\n"
                  << logTail(dir / "tonewright.log");
    }
    app.reset();
}

std::vector<Window> EndToEnd::others() const {
    std::vector<Window> found;
    for (const Window& w : x.windows()) {
        if (w.id != mainWindow) {
            found.push_back(w);
        }
    }
    return found;
}

std::vector<Window> EndToEnd::boxes() const {
    std::vector<Window> found;
    for (const Window& w : others()) {
        if (w.name == QLatin1String(mainTitle)) {
            found.push_back(w);
        }
    }
    return found;
}

bool EndToEnd::waitForOtherWindows(std::size_t count, std::chrono::milliseconds limit) const {
    return waitUntil([&] { return others().size() == count; }, limit);
}

std::optional<Window> EndToEnd::waitForWindow(const QString& name) const {
    std::optional<Window> found;
    waitUntil([&] {
        for (const Window& w : others()) {
            if (w.name == name) {
                found = w;
                return true;
            }
        }
        return false;
    });
    return found;
}

bool EndToEnd::waitForColour(Point at, QRgb colour) const {
    return waitUntil([&] {
        const QImage shot = x.screenshot();
        return shot.valid(at.x, at.y) && shot.pixel(at.x, at.y) == colour;
    });
}

void EndToEnd::openFile(const std::filesystem::path& path) {
    x.focus(mainWindow);
    x.key("ctrl+o");
    const std::optional<Window> dialog = waitForWindow("Open Z1 SysEx file");
    ASSERT_TRUE(dialog) << "no open dialog\n" << x.describe().toStdString();
    x.focus(dialog->id);
    x.key("ctrl+a");
    x.type(qpath(path));
    x.key("Return");
    ASSERT_TRUE(waitForOtherWindows(0)) << x.describe().toStdString();
}

std::vector<std::uint8_t> EndToEnd::saveAs(const QString& title, const std::filesystem::path& path,
                                           std::size_t size) {
    x.focus(mainWindow);
    x.key("alt+f");
    EXPECT_TRUE(waitForOtherWindows(1)) << "no File menu\n" << x.describe().toStdString();
    x.key("a"); // "Save &as..."
    const std::optional<Window> dialog = waitForWindow(title);
    EXPECT_TRUE(dialog) << "no dialog \"" << title.toStdString() << "\"\n"
                        << x.describe().toStdString();
    if (!dialog) {
        return {};
    }
    x.focus(dialog->id);
    x.key("ctrl+a");
    x.type(qpath(path));
    x.key("Return");
    // The program writes beside the target and renames: once the file is
    // there it is whole.
    std::error_code ec;
    EXPECT_TRUE(waitUntil([&] {
        return std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) == size;
    })) << "no file of "
        << size << " bytes at " << path << "\n"
        << x.describe().toStdString();
    EXPECT_TRUE(waitForOtherWindows(0)) << x.describe().toStdString();
    return std::filesystem::exists(path, ec) ? readFile(path) : std::vector<std::uint8_t>{};
}

void EndToEnd::showGroupPanel() {
    x.focus(mainWindow);
    x.key("alt+p");
    ASSERT_TRUE(waitForOtherWindows(1)) << "no Patch menu\n" << x.describe().toStdString();
    // The menu opens on its first item, "Tree Mode"; the next is "Group Mode".
    x.key("Down Return");
    ASSERT_TRUE(waitForOtherWindows(0)) << x.describe().toStdString();
    ASSERT_TRUE(waitForColour(groupLabelPoint(0), teal)) << "the group panel is not shown\n"
                                                         << x.describe().toStdString();
}

// The pages under the strip start at form twips 900, the strip being 405 high.
Point EndToEnd::pagePoint(int leftTwips, int topTwips) const {
    return {main.x + px(leftTwips), stripTop + px(405) + px(topTwips - 900)};
}

// fraBank at 45,960; label i at (i mod 8) * 1360 + 50, (i \ 8) * 365 + 135,
// 1360 x 365. A point just inside the left edge, clear of the caption.
Point EndToEnd::bankCellPoint(int patch) const {
    const Point grid = pagePoint(45, 960);
    return {grid.x + px((patch % 8) * 1360 + 50) + 4,
            grid.y + px((patch / 8) * 365 + 135) + px(365) / 2};
}

// fraPatchGroup at 45,960; lblGroup(g) at 120, 240 + g * 330, 2415 x 285.
Point EndToEnd::groupLabelPoint(int group) const {
    const Point panel = pagePoint(45, 960);
    return {panel.x + px(120) + 4, panel.y + px(240 + group * 330) + px(285) / 2};
}

// The group stepper at 0,3600 of the panel; its up button at 2160,0, 375 x 375.
Geometry EndToEnd::subsectionStepperUp() const {
    const Point panel = pagePoint(45, 960);
    return {panel.x + px(2160), panel.y + px(3600), px(375), px(375)};
}

// Frame 1 at 2760,960; row r's value box at 2160, 600 + 360 * r, 400 x 285.
Geometry EndToEnd::valueBoxGeometry(int row) const {
    const Point frame = pagePoint(2760, 960);
    return {frame.x + px(2160), frame.y + px(600 + 360 * row), px(400), px(285)};
}

// Inside the box's right end, where its number does not reach.
Point EndToEnd::valueBoxPoint(int row) const {
    const Geometry g = valueBoxGeometry(row);
    return {g.x + g.width - 5, g.y + g.height / 2};
}

// The row's up-down at 2550, 210 wide; its upper half is the up arrow.
Geometry EndToEnd::upDownGeometry(int row) const {
    const Geometry box = valueBoxGeometry(row);
    const Point frame = pagePoint(2760, 960);
    return {frame.x + px(2550), box.y, px(210), box.height};
}

// fraArpSteps at 45,3840; the frame "Current" left of the grid (which starts
// 600 twips down) holds COPY, INS, DEL and CLR, 40 x 17 pixels each.
Point EndToEnd::stepCommandPoint(StepCommand command) const {
    const Point steps = pagePoint(45, 3840);
    const int current = steps.y + (600 + 7) / 15 - 8;
    const int tops[] = {18, 68, 92, 116};
    return {steps.x + 2 + 11 + 3, current + tops[static_cast<int>(command)] + 17 / 2};
}

std::optional<Point> EndToEnd::findUndo() const {
    const QImage shot = x.screenshot();
    const Point steps = pagePoint(45, 3840);
    // Under the grid (10 rows of 220 twips from 600) to the frame's foot.
    for (int y = steps.y + px(600 + 10 * 220); y < steps.y + px(3255) && y < shot.height(); ++y) {
        int run = 0;
        for (int xx = steps.x + 70; xx < steps.x + px(11000) && xx < shot.width(); ++xx) {
            run = shot.pixel(xx, y) == navy ? run + 1 : 0;
            // Wider than any stroke of a letter: a label's ground.
            if (run == 20) {
                const int left = xx - run + 1;
                int bottom = y;
                while (bottom + 1 < shot.height() && shot.pixel(left + 1, bottom + 1) == navy) {
                    ++bottom;
                }
                return Point{left + 10, (y + bottom) / 2};
            }
        }
    }
    return std::nullopt;
}

} // namespace tw::e2e
