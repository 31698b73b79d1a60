#include "platform/widgets/Application.h"

#include "platform/Files.h"
#include "platform/Ui.h"
#include "platform/qt/QtUserStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <new>

namespace tw {

namespace {

// A menu or button caption as the user reads it: no accelerator marks, no
// trailing dots, no shortcut; in Latin-1, as the Ui takes every text.
std::string plainCaption(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    while (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text.trimmed().toLatin1().toStdString();
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // No display name: Qt would append it to every window's title, and each
    // window carries exactly its own title.
    setApplicationName(QStringLiteral("tonewright"));
    ignoreFileSizeLimitSignal();
}

std::string Application::commandTitle(QObject* receiver, const QAction* chosen) {
    if (chosen != nullptr) {
        return plainCaption(chosen->text());
    }
    if (auto* action = qobject_cast<QAction*>(receiver)) {
        return plainCaption(action->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(receiver);
        button && !button->text().isEmpty()) {
        return plainCaption(button->text());
    }
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        const QString title = widget->window()->windowTitle();
        if (!title.isEmpty()) {
            return title.toLatin1().toStdString();
        }
    }
    return applicationTitle;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // A menu closes before it runs the chosen command, so the command is
    // noted while the menu still shows it.
    QPointer<QAction> chosen;
    if (auto* menu = qobject_cast<QMenu*>(receiver)) {
        chosen = menu->activeAction();
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        reportFailure(commandTitle(receiver, chosen),
                      "There is not enough memory for this command.");
    } catch (const std::exception& e) {
        reportFailure(commandTitle(receiver, chosen), e.what());
    } catch (...) {
        reportFailure(commandTitle(receiver, chosen), "An unknown error occurred.");
    }
    return false;
}

void Application::reportFailure(const std::string& title, const std::string& what) {
    std::fprintf(stderr, "Tonewright: %s failed: %s\n", title.c_str(), what.c_str());
    // A failure while the box itself is being shown is only written down.
    if (ui_ == nullptr || reporting_) {
        return;
    }
    reporting_ = true;
    ui_->setBusy(false);
    ui_->messageBox(
        makeBox(title, "Problem carrying out the command:\r\n\r\n" + what, MsgIcon::Critical));
    reporting_ = false;
}

} // namespace tw
