#pragma once
// The help window: our own HTML topics, shown by their context numbers.
//
// The help file ("Harrowby.hlp") is a binary Qt resource file holding the
// topics, a contents page (contents.html), an index page (index.html) and the
// table of context numbers (contexts.txt, lines of "<number> <page>[#anchor]").
// It is read afresh on every call, so a changed help folder takes effect at
// once. One window serves every call; it stays open beside the dialog that
// asked for it and takes input even while that dialog is modal. A missing or
// damaged help file is reported in the window itself.

#include <QString>
#include <QWidget>
#include <filesystem>
#include <map>

class QTextBrowser;
class QPushButton;
class QUrl;

namespace tw {

// Where the topics of the registered help file appear among Qt's resources.
inline constexpr const char* helpResourceRoot = "/tonewright-help";

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // The topic with this context number; 0 or an unknown number shows the
    // contents (an unknown one with a line that names it).
    void showContext(const std::filesystem::path& helpFile, int context);
    void showContents(const std::filesystem::path& helpFile);
    void showIndex(const std::filesystem::path& helpFile);

    QTextBrowser* browser() const { return browser_; }

private:
    // Registers the help file and reads its table of contexts; false (with the
    // report shown) when it is missing or damaged.
    bool openHelpFile(const std::filesystem::path& helpFile);
    void releaseHelpFile();
    void showPage(const QString& page);
    void bringUp();

    QTextBrowser* browser_;
    QPushButton* cmdContents_;
    QPushButton* cmdIndex_;
    QPushButton* cmdBack_;
    QString registered_; // the file registered with QResource, empty when none
    std::map<int, QString> contexts_;
};

// Reads the table of context numbers: "<number> <page>" per line; lines that do
// not read so are passed over.
std::map<int, QString> readHelpContexts(const QByteArray& table);

// True when the first bytes of a file of that size read like the header of a
// resource file whose offsets point inside the file.
bool looksLikeHelpFile(const QByteArray& header, qint64 fileSize);

} // namespace tw
