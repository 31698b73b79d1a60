#include "platform/widgets/StatusLineWidget.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

// The texts the status line showed cut: a MIDI failure on the left, the byte
// counts on the right, in a window of the main window's width.
const std::string longStatus = "MIDI output: No MIDI system is available (neither the ALSA "
                               "sequencer nor a JACK server could be reached)";
const std::string counts = "Last message 6 bytes (ignored). 1 messages 6 bytes";

struct StatusLineWidgetTest : ::testing::Test {
    StatusLineWidgetTest() {
        window.resize(800, 600);
        window.statusBar()->addWidget(line, 1);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    static int textWidth(const QLabel* label) {
        return label->fontMetrics().horizontalAdvance(label->text());
    }
    QMainWindow window;
    StatusLineWidget* line = new StatusLineWidget;
};

TEST_F(StatusLineWidgetTest, NeitherPartHidesTheOthersText) {
    for (int width : {800, 640, 1200}) {
        SCOPED_TRACE(width);
        window.resize(width, 600);
        line->showStatus(longStatus, rgbToVb(192, 0, 0));
        line->showMessage(counts);
        settle();
        const QLabel* left = line->lblStatus;
        const QLabel* right = line->lblMessage;
        // The right part shows all of its text, beside the left one.
        EXPECT_GE(right->contentsRect().width(), textWidth(right));
        EXPECT_LE(left->geometry().right(), right->geometry().left());
        EXPECT_TRUE(right->isVisible());
        // The left part shows all of its text: on one line when there is room,
        // wrapped onto as many lines as it needs otherwise.
        const int room = left->contentsRect().width();
        if (textWidth(left) > room) {
            EXPECT_TRUE(left->wordWrap());
            EXPECT_GE(left->height(), left->heightForWidth(left->width()));
            EXPECT_GT(left->height(), 2 * left->fontMetrics().height() - 1);
        }
        EXPECT_EQ(left->toolTip(), QString::fromStdString(longStatus));
    }
}

TEST_F(StatusLineWidgetTest, ShowsBothTextsInTheirColoursAndClearsThem) {
    line->showStatus("Patch data requested - please wait", rgbToVb(192, 64, 0));
    line->showMessage(counts);
    EXPECT_EQ(line->lblStatus->text(), QStringLiteral("Patch data requested - please wait"));
    EXPECT_EQ(line->lblStatus->palette().color(QPalette::WindowText), QColor(192, 64, 0));
    EXPECT_EQ(line->lblStatus->toolTip(), line->lblStatus->text());
    EXPECT_EQ(line->lblMessage->text(), QString::fromStdString(counts));
    line->clear();
    EXPECT_TRUE(line->lblStatus->text().isEmpty());
    EXPECT_TRUE(line->lblStatus->toolTip().isEmpty());
    EXPECT_TRUE(line->lblMessage->text().isEmpty());
}

} // namespace
} // namespace tw
