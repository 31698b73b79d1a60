#pragma once
// Boxes shown as the program shows them: its own modal box, over the dialog
// that is open or else over the given window, answered by Return through the
// box's window once the box's event loop runs. While it is open the windows
// behind it are blocked and take no input, as with a real box, so a test can
// see what a press held across a box does.

#include "ScriptedUi.h"
#include "platform/widgets/SystemMessageBox.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace tw::test {

// Shows the box modally and answers it with Return; returns the box's answer.
inline int answerModalBox(const MessageBoxSpec& spec, QWidget* over) {
    QWidget* modal = QApplication::activeModalWidget();
    SystemMessageBox box(spec, {}, modal ? modal : over);
    QTimer::singleShot(0, &box, [&box] {
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        if (box.isVisible()) {
            ADD_FAILURE() << "Return left the box open";
            box.done(0);
        }
    });
    return box.exec();
}

// Every box the scripted Ui is asked for is shown so, before the script's
// answer is taken.
inline void showBoxesModally(ScriptedUi& ui, QWidget* over) {
    ui.whileBoxOpen = [over](const MessageBoxSpec& spec) { answerModalBox(spec, over); };
}

} // namespace tw::test
