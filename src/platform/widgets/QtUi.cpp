#include "platform/widgets/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tw {

namespace {
QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// "Text files (*.txt)|*.txt|All files (*.*)|*.*" -> "Text files (*.txt);;All files (*.*)"
QString qtFilter(const std::string& filter) {
    QStringList parts = latin1(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i].section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") +
                   patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

int QtUi::messageBox(const MessageBoxSpec& box) {
    QMessageBox mb(window_);
    mb.setWindowTitle(latin1(box.title));
    mb.setText(latin1(box.text));
    switch (box.icon) {
    case MsgIcon::Critical:
        mb.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        mb.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        mb.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        mb.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::None:
        break;
    }
    struct B {
        QMessageBox::StandardButton qt;
        int code;
    };
    std::vector<B> buttons;
    switch (box.buttons) {
    case MsgButtons::OK:
        buttons = {{QMessageBox::Ok, resultOK}};
        break;
    case MsgButtons::OKCancel:
        buttons = {{QMessageBox::Ok, resultOK}, {QMessageBox::Cancel, resultCancel}};
        break;
    case MsgButtons::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, resultAbort},
                   {QMessageBox::Retry, resultRetry},
                   {QMessageBox::Ignore, resultIgnore}};
        break;
    case MsgButtons::YesNoCancel:
        buttons = {{QMessageBox::Yes, resultYes},
                   {QMessageBox::No, resultNo},
                   {QMessageBox::Cancel, resultCancel}};
        break;
    case MsgButtons::YesNo:
        buttons = {{QMessageBox::Yes, resultYes}, {QMessageBox::No, resultNo}};
        break;
    case MsgButtons::RetryCancel:
        buttons = {{QMessageBox::Retry, resultRetry}, {QMessageBox::Cancel, resultCancel}};
        break;
    }
    for (const B& b : buttons) {
        mb.addButton(b.qt);
    }
    mb.exec();
    auto* clicked = mb.clickedButton();
    for (const B& b : buttons) {
        if (clicked == mb.button(b.qt)) {
            return b.code;
        }
    }
    return buttons.size() == 1 ? buttons[0].code : resultCancel;
}

void QtUi::setStatus(const std::string& text, VbColour colour) {
    if (statusLine_) {
        statusLine_->showStatus(text, colour);
    }
}

void QtUi::setMessage(const std::string& text) {
    if (statusLine_) {
        statusLine_->showMessage(text);
    }
}

void QtUi::setBusy(bool busy) {
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }
}

void QtUi::refresh() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::optional<std::filesystem::path> QtUi::openFileDialog(const FileDialogSpec& spec) {
    QString start = QString::fromStdString((spec.initialDir / spec.fileName).string());
    QString file =
        QFileDialog::getOpenFileName(window_, latin1(spec.title), start, qtFilter(spec.filter));
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path> QtUi::saveFileDialog(const FileDialogSpec& spec) {
    QString start = QString::fromStdString((spec.initialDir / spec.fileName).string());
    QString file =
        QFileDialog::getSaveFileName(window_, latin1(spec.title), start, qtFilter(spec.filter));
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(file.toStdString());
}

void QtUi::showHelp(int) {}

} // namespace tw
