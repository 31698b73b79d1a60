#include "platform/widgets/QtUi.h"

#include "platform/Files.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/widgets/QtPrintSink.h"
#include "platform/widgets/SystemMessageBox.h"
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace tw {

namespace {

// "Text files (*.txt)|*.txt|All files (*.*)|*.*" -> "Text files (*.txt);;All files (*.*)"
QString qtFilter(const std::string& filter) {
    QStringList parts = latin1(filter).split(QLatin1Char('|'));
    QStringList out;
    // Takes the parts in pairs of description and patterns; a last part without a partner is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Qt separates patterns by blanks, so "*.a;*.b" becomes "*.a *.b".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description is cut at its first bracket because the patterns are added in brackets
        // again; otherwise they would appear twice.
        out << parts[i].section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") +
                   patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

QtUi::QtUi() = default;

QtUi::~QtUi() = default;

int QtUi::messageBox(const MessageBoxSpec& box) {
    // Over the dialog that is open, if any, so the box stands in front of it.
    QWidget* over = QApplication::activeModalWidget();
    // The box lives only for this call, so the captured this cannot be used after the object is
    // gone.
    SystemMessageBox mb(
        box, [this](int context) { showHelp(context); }, over ? over : window_);
    return mb.exec();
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

// A switch, not a counter: two calls with true are undone by one with false. The early return
// keeps a second true from stacking another cursor, and the loop takes down every override cursor,
// including those set elsewhere.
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
    // Paints the windows now and nothing else: running the event loop here
    // would handle a MIDI event or a timer tick inside the step that asked for
    // the repaint, such as a second dump arriving while the first is taken.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        if (window->layout()) {
            window->layout()->activate(); // texts changed since: sizes first
        }
        window->repaint();
    }
}

std::optional<std::filesystem::path> QtUi::openFileDialog(const FileDialogSpec& spec) {
    // By the rules of path joining, an absolute file name replaces the initial folder, and an
    // empty one leaves just the folder as the starting point.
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
    const QFileDialog::Options options =
        spec.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    QString file = QFileDialog::getSaveFileName(window_, latin1(spec.title), start,
                                                qtFilter(spec.filter), nullptr, options);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(file.toStdString());
}

std::unique_ptr<PrintSink> QtUi::printerDialog() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(printer.get(), window_);
    // The dialog shows its page range in any case. With the range taken by the
    // program, Qt hands it over for every printer and tells the print queue
    // nothing, so the chosen pages are picked once, also for a PDF file
    // (where nothing else would pick them). No selection, no current page.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr;
    }
    return std::make_unique<QtPrintSink>(std::move(printer));
}

void QtUi::setHelpFileSource(std::function<std::filesystem::path()> source) {
    helpFileSource_ = std::move(source);
}

void QtUi::setHelpFile(const std::filesystem::path& file) {
    // The lambda keeps its own copy of the path and replaces any source set before.
    setHelpFileSource([file] { return file; });
}

// The source wins over the program folder. With neither set the path is empty, and the help window
// then reports a file that cannot be found.
std::filesystem::path QtUi::currentHelpFile() {
    std::filesystem::path file;
    if (helpFileSource_) {
        file = helpFileSource_();
    } else if (folders_) {
        file = folders_->programFile(helpFileName);
    }
    // Only the program folder's own copy is replaced when missing; a file missing from another
    // folder is left so, for the help window to report. Both paths are normalised, so "a/./b" and
    // "a/b" compare equal.
    if (folders_ && !file.empty() && !fileExists(file) &&
        file.lexically_normal() == folders_->programFile(helpFileName).lexically_normal()) {
        ensureProgramCopy(*folders_, helpFileName);
    }
    return file;
}

HelpWindow* QtUi::helpWindow() {
    if (!helpWindow_) {
        // Made without a parent, so it is a window of its own and only the unique_ptr deletes it.
        helpWindow_ = std::make_unique<HelpWindow>();
    }
    return helpWindow_.get();
}

void QtUi::showHelp(int context) {
    std::filesystem::path file = currentHelpFile();
    helpWindow()->showContext(file, context);
}

void QtUi::showHelpContents() {
    std::filesystem::path file = currentHelpFile();
    helpWindow()->showContents(file);
}

void QtUi::showHelpIndex() {
    std::filesystem::path file = currentHelpFile();
    helpWindow()->showIndex(file);
}

void QtUi::showHelpTopics(int which) {
    // 1 stands for the contents and 2 for the index; other values do nothing.
    if (which == 1) {
        showHelpContents();
    } else if (which == 2) {
        showHelpIndex();
    }
}

bool QtUi::openWebPage(const std::string& address, std::string& error) {
    const QString text = QString::fromStdString(address);
    // A leading slash marks a local path, which as a plain QUrl would lack the file scheme needed
    // to open it.
    const QUrl url = text.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(text) : QUrl(text);
    if (!url.isValid()) {
        error = "The address of the help page is not valid";
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        error = "No web browser could open the help page";
        return false;
    }
    return true;
}

} // namespace tw
