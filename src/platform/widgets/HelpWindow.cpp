/*
 * Shows HTML help topics in a window of its own, with the pages taken from a binary Qt resource
 * file mounted under a fixed root. Each showXxx call drops the earlier registration, checks and
 * registers the given file, loads its table of context numbers and then points the browser at a
 * page by a qrc URL. When the file is missing, fails the check or cannot be registered, the
 * browser holds a report instead, and the window comes up all the same. The registered name and
 * the context table belong together: openHelpFile fills them and releaseHelpFile empties them.
 */
#include "platform/widgets/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResource>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace tw {

namespace {
// "contents.html" becomes "qrc:/tonewright-help/contents.html". A page with an anchor, such as
// "a.html#b", passes through unchanged, and QUrl later reads the anchor as the fragment.
QString pageUrl(const QString& page) {
    return QStringLiteral("qrc:") + QLatin1String(helpResourceRoot) + QLatin1Char('/') + page;
}

// The bytes 00 00 01 02 give 258. Each byte goes through quint8 first because a plain char may be
// signed, and 0x80 would then spill ones into the higher bytes. The caller must make sure that at
// + 3 is still inside the array.
quint32 bigEndian32(const QByteArray& bytes, int at) {
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}
} // namespace

// simplified() turns tabs, carriage returns and runs of blanks into single blanks, so a line with
// Windows line ends still splits into two fields. An empty line gives one field and a page name
// with a blank in it gives three, so both are skipped. When a number occurs twice, the later line
// wins.
std::map<int, QString> readHelpContexts(const QByteArray& table) {
    std::map<int, QString> contexts;
    for (const QByteArray& raw : table.split('\n')) {
        QList<QByteArray> fields = raw.simplified().split(' ');
        if (fields.size() != 2) {
            continue;
        }
        bool ok = false;
        int number = fields[0].toInt(&ok);
        // Zero never enters the table, so showContext finds nothing for context 0 and falls
        // through to the contents page.
        if (!ok || number < 1 || number > 32767 || fields[1].isEmpty()) {
            continue;
        }
        contexts[number] = QString::fromLatin1(fields[1]);
    }
    return contexts;
}

bool looksLikeHelpFile(const QByteArray& bytes, qint64 fileSize) {
    // "qres", the format version, then the offsets of the tree, the data and
    // the names; from version 3 on a flags word follows.
    if (bytes.size() < 20 || fileSize < bytes.size() || !bytes.startsWith("qres")) {
        return false;
    }
    quint32 version = bigEndian32(bytes, 4);
    if (version < 1 || version > 3) {
        return false;
    }
    // The offsets are compared as 64-bit values, so 0xFFFFFFFF stays a large positive number and
    // is refused. An offset equal to the file size is refused too, as it lies just past the last
    // byte.
    for (int at : {8, 12, 16}) {
        if (qint64(bigEndian32(bytes, at)) >= fileSize) {
            return false;
        }
    }
    // The flags word of version 3 takes bytes 20 to 23, hence 24 bytes; for versions 1 and 2 the
    // 20 bytes tested above are enough.
    return version < 3 || (bytes.size() >= 24 && fileSize >= 24);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Tonewright Help"));
    resize(560, 480);

    cmdContents_ = new QPushButton(QStringLiteral("&Contents"), this);
    cmdContents_->setObjectName(QStringLiteral("cmdHelpContents"));
    cmdIndex_ = new QPushButton(QStringLiteral("&Index"), this);
    cmdIndex_->setObjectName(QStringLiteral("cmdHelpIndex"));
    cmdBack_ = new QPushButton(QStringLiteral("&Back"), this);
    cmdBack_->setObjectName(QStringLiteral("cmdHelpBack"));
    // Back stays off until the browser signals that there is a page to go back to.
    cmdBack_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelpTopic"));
    browser_->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdContents_);
    buttons->addWidget(cmdIndex_);
    buttons->addWidget(cmdBack_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    // The pages come from the help file that is registered now; the buttons
    // work on it too (each showXxx call registers the file afresh).
    connect(cmdContents_, &QPushButton::clicked, this, [this] {
        if (!registered_.isEmpty()) {
            showPage(QStringLiteral("contents.html"));
        }
    });
    connect(cmdIndex_, &QPushButton::clicked, this, [this] {
        if (!registered_.isEmpty()) {
            showPage(QStringLiteral("index.html"));
        }
    });
    connect(cmdBack_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, cmdBack_, &QPushButton::setEnabled);
}

// The release must happen here, while the buttons it disables still exist; the QWidget destructor
// deletes them afterwards.
HelpWindow::~HelpWindow() {
    releaseHelpFile();
}

// May be called with nothing registered. Unregistering needs the same file name and root as the
// registration, which is why the name is kept. Contents and Index stay disabled until a file opens
// successfully.
void HelpWindow::releaseHelpFile() {
    if (!registered_.isEmpty()) {
        QResource::unregisterResource(registered_, QLatin1String(helpResourceRoot));
        registered_.clear();
    }
    contexts_.clear();
    cmdContents_->setEnabled(false);
    cmdIndex_->setEnabled(false);
}

bool HelpWindow::openHelpFile(const std::filesystem::path& helpFile) {
    // Released before anything else, even for the same file: otherwise two registrations would
    // share one root, and a file replaced on disk would not be read again.
    releaseHelpFile();
    QString name = QString::fromStdString(helpFile.string());
    QFile file(name);
    QString problem;
    // The first check that fails sets the report and the later ones do not run, so Qt is given
    // only a file whose header passed. The 24 bytes read cover the longest header the check looks
    // at; a shorter file simply yields fewer bytes and is judged on those.
    if (!file.exists()) {
        problem = QStringLiteral("The help file %1 cannot be found.");
    } else if (!file.open(QIODevice::ReadOnly) || !looksLikeHelpFile(file.read(24), file.size())) {
        problem = QStringLiteral("The help file %1 cannot be read: it is damaged or not a help "
                                 "file of this program.");
    } else if (!QResource::registerResource(name, QLatin1String(helpResourceRoot))) {
        problem = QStringLiteral("The help file %1 cannot be read.");
    }
    if (!problem.isEmpty()) {
        // Clearing the history also switches Back off, so it cannot lead to pages of a file that
        // is no longer registered. The browser's source still names the page shown before the
        // report, which is one reason why showPage may have to reload.
        browser_->clearHistory();
        // The name is escaped so that a "<" or "&" in a path shows as text. It goes into the
        // problem text first and the finished sentence then into the outer %1; inserted text is
        // not searched again, so a "%1" in a path stays as it is.
        browser_->setHtml(QStringLiteral("<h2>Help is not available</h2><p>%1</p>"
                                         "<p>The help folder is set on the Startup tab of "
                                         "the settings.</p>")
                              .arg(problem.arg(QStringLiteral("<b>%1</b>").arg(escaped(name)))));
        return false;
    }
    // Set only after a successful registration, since releaseHelpFile and the button handlers take
    // a non-empty name to mean that pages can be loaded.
    registered_ = name;
    cmdContents_->setEnabled(true);
    cmdIndex_->setEnabled(true);
    QFile table(QStringLiteral(":") + QLatin1String(helpResourceRoot) +
                QStringLiteral("/contexts.txt"));
    // A help file without this table still counts as open: the map stays empty and each context
    // number leads to the contents. At most 1048576 bytes are read, and anything beyond that is
    // ignored.
    if (table.open(QIODevice::ReadOnly)) {
        contexts_ = readHelpContexts(table.read(1 << 20));
    }
    return true;
}

void HelpWindow::showPage(const QString& page) {
    QUrl url(pageUrl(page));
    // Must be worked out before setSource changes the source. Fragments are left out, so
    // "a.html#x" and "a.html#y" count as the same page.
    bool samePage =
        browser_->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment);
    browser_->setSource(url);
    if (samePage) {
        // The browser keeps a page it shows already; the file may be another
        // one by now, or the page may carry a note of an earlier call.
        browser_->reload();
    }
}

void HelpWindow::showContext(const std::filesystem::path& helpFile, int context) {
    if (openHelpFile(helpFile)) {
        auto found = contexts_.find(context);
        if (found != contexts_.end()) {
            showPage(found->second);
        } else {
            showPage(QStringLiteral("contents.html"));
            if (context != 0) {
                // The note goes into the loaded document only, not into the file, so a reload
                // removes it. The block inserted after it keeps the page's first line from joining
                // the note.
                QTextCursor cursor(browser_->document());
                cursor.movePosition(QTextCursor::Start);
                cursor.insertHtml(
                    QStringLiteral("<p><i>There is no help topic number %1; here are the "
                                   "contents.</i></p>")
                        .arg(context));
                cursor.insertBlock();
            }
        }
    }
    // Also reached when the file could not be opened, so that the user sees the report.
    bringUp();
}

void HelpWindow::showContents(const std::filesystem::path& helpFile) {
    if (openHelpFile(helpFile)) {
        showPage(QStringLiteral("contents.html"));
    }
    bringUp();
}

void HelpWindow::showIndex(const std::filesystem::path& helpFile) {
    if (openHelpFile(helpFile)) {
        showPage(QStringLiteral("index.html"));
    }
    bringUp();
}

void HelpWindow::bringUp() {
    // show() comes first because a window that was never shown may have no native handle yet, and
    // the transient parent below could then not be set.
    show();
    raise();
    // A modal dialog blocks every window that is not its own; making the help
    // window a transient of the dialog that is open lets it take input beside
    // the dialog. Without a modal dialog it stands on its own again.
    if (QWindow* own = windowHandle()) {
        QWidget* modal = QApplication::activeModalWidget();
        QWindow* modalWindow = modal && modal != this ? modal->windowHandle() : nullptr;
        own->setTransientParent(modalWindow);
    }
    activateWindow();
}

} // namespace tw
