#pragma once
// Driving modal dialogs in window tests: the action runs once the dialog's own
// event loop is running. A dialog the action leaves open is closed with a
// failure, so a test never waits on it (the test's time limit is the last
// guard).

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tw::test {

// Runs action(modal) with the active modal widget as soon as there is one.
inline void whenModal(std::function<void(QWidget*)> action, int attempts = 200) {
    QTimer::singleShot(0, [action = std::move(action), attempts]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (attempts > 0) {
                whenModal(std::move(action), attempts - 1);
            } else {
                ADD_FAILURE() << "no modal dialog was shown";
            }
            return;
        }
        action(modal);
        if (modal->isVisible() && QApplication::activeModalWidget() == modal) {
            ADD_FAILURE() << "the dialog stayed open after the test's action";
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->done(-1);
            }
        }
    });
}

} // namespace tw::test
