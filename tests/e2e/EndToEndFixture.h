#pragma once
// The program started afresh for each path: a virtual X server of its own, a
// fresh home and fresh XDG folders, and the main window's places worked out
// from the layout in twips (15 to a pixel) from the window's top left.

#include "TempDir.h"
#include "XSession.h"

#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace tw::e2e {

struct Point {
    int x = 0, y = 0;
};

enum class StepCommand { Copy, Insert, Delete, Clear };

// The colours the program paints its labels and boxes in.
constexpr QRgb maroon = 0xFF800000; // loaded item
constexpr QRgb olive = 0xFFC0C000;  // a patch of a loaded bank
constexpr QRgb teal = 0xFF00C0C0;   // group labels
constexpr QRgb navy = 0xFF000080;   // headings and the step commands
constexpr QRgb white = 0xFFFFFFFF;  // value boxes

class EndToEnd : public ::testing::Test {
protected:
    test::TempDir dir;
    XSession x;
    std::unique_ptr<Child> app;
    QString mainWindow;
    Geometry main;
    // The top of the strip of loaded-item labels, under the menu bar and the
    // toolbar (whose heights are the window system's).
    int stripTop = 0;

    void SetUp() override;
    void TearDown() override;

    // The program's visible windows besides the main window.
    std::vector<Window> others() const;
    // The message boxes: titled with the main window's caption.
    std::vector<Window> boxes() const;
    bool waitForOtherWindows(std::size_t count,
                             std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    std::optional<Window> waitForWindow(const QString& name) const;
    bool waitForColour(Point at, QRgb colour) const;
    // The windows there are, for a failure message.
    std::string windowsNow() const { return x.describe().toStdString(); }

    // File > Open with the path typed into the dialog.
    void openFile(const std::filesystem::path& path);
    // File > Save As with the path typed into the dialog of that title; the
    // file once it is there with that size, else what is there.
    std::vector<std::uint8_t> saveAs(const QString& title, const std::filesystem::path& path,
                                     std::size_t size);
    // Patch > Group Mode.
    void showGroupPanel();

    // Places in the window, from the layout in twips.
    Point pagePoint(int leftTwips, int topTwips) const;
    Point bankCellPoint(int patch) const;
    Point groupLabelPoint(int group) const;
    Geometry subsectionStepperUp() const;
    Geometry valueBoxGeometry(int row) const;
    Point valueBoxPoint(int row) const;
    Geometry upDownGeometry(int row) const;
    Point stepCommandPoint(StepCommand command) const;
    // UNDO stands after the current step's rows, as wide as the font makes
    // them: found as the one navy label of the strip under the grid.
    std::optional<Point> findUndo() const;
};

} // namespace tw::e2e
