/*
 * Lets the user pick .syx files, a bank and a start patch, and imports the files in small steps
 * while the window stays usable. The controls pass each choice to run_, which holds the bank, the
 * start patches and the progress of the import; the lists are filled again from it. importFiles
 * starts the run, a timer then calls run_.step, and the run answers through addProgress and
 * runFinished. doSetup must come before the dialog is shown. The dialog closes only through
 * finishDialog, which refuses while a run is active, so closing during a run is put off until the
 * run has ended.
 */
#include "librarian/forms/frmImport.h"

#include "model/LoadState.h"
#include "platform/widgets/FormControls.h"
#include "program/Program.h"
#include "startup/StoredPaths.h"
#include "tools/Help.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStorageInfo>

namespace tw {

namespace {

// pathText and pathOf must stay a matched pair: the lists keep folders as text, and a chosen entry
// is turned back into a path.
QString pathText(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path pathOf(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

// Sets both the height of the progress list and the line addProgress scrolls to.
constexpr int progressLinesInView = 10;

} // namespace

// The window flags ask for a title bar without a close button. Esc and a close request from the
// desktop still arrive, in reject and closeEvent.
frmImport::frmImport(const ExchangeContext& context, LoadCycle& cycle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), c_(context),
      run_(context, cycle) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import to Bank"));
    setFixedSize(640, 452);

    auto* fraFiles = makeFrame(this, "fraFiles", {8, 8, 300, 436}, "Select files to import");
    Drive1 = new QComboBox(fraFiles);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(10, 22, 280, 24);
    Dir1 = new QListWidget(fraFiles);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(10, 52, 280, 150);
    File1 = new QListWidget(fraFiles);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(10, 208, 280, 186);
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    File1->setUniformItemSizes(true);
    lblNumPatchesSelected = new QLabel(QStringLiteral("0 files selected"), fraFiles);
    lblNumPatchesSelected->setObjectName(QStringLiteral("lblNumPatchesSelected"));
    lblNumPatchesSelected->setGeometry(10, 402, 280, 24);
    lblNumPatchesSelected->setFrameShape(QFrame::Box);
    lblNumPatchesSelected->setAlignment(Qt::AlignCenter);

    auto* fraBank = makeFrame(this, "fraBank", {316, 8, 316, 56}, "Select bank");
    OptA = new QRadioButton(QStringLiteral("A"), fraBank);
    OptA->setObjectName(QStringLiteral("OptA"));
    OptA->setGeometry(16, 24, 60, 24);
    OptA->setChecked(true);
    OptB = new QRadioButton(QStringLiteral("B"), fraBank);
    OptB->setObjectName(QStringLiteral("OptB"));
    OptB->setGeometry(96, 24, 60, 24);

    auto* fraStart =
        makeFrame(this, "fraStartPatch", {316, 70, 316, 56}, "Select start patch to overwrite");
    cmbStartPatch = new QComboBox(fraStart);
    cmbStartPatch->setObjectName(QStringLiteral("cmbStartPatch"));
    cmbStartPatch->setGeometry(10, 22, 296, 24);
    cmbStartPatch->setMaxVisibleItems(16);

    auto* fraProgress = makeFrame(this, "fraProgress", {316, 132, 316, 264}, "Progress");
    lstProgress = new QListWidget(fraProgress);
    lstProgress->setObjectName(QStringLiteral("lstProgress"));
    lstProgress->setSelectionMode(QAbstractItemView::NoSelection);
    // Exactly the last ten lines fit, so that scrolling to them shows them,
    // the last one too. The horizontal scroll bar, for lines too long for the
    // list, stays in its place: coming and going it would take the height of
    // a line. Each line is measured, so that the bar scrolls whenever a line
    // is cut.
    lstProgress->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A row's height can only be measured while there is one, so a line is added for it and
    // removed again.
    lstProgress->addItem(QStringLiteral("X"));
    const int rowHeight = lstProgress->sizeHintForRow(0);
    lstProgress->clear();
    // With rows of 17 pixels, a frame of 1 and a scroll bar of 14, the list is 10 * 17 + 2 + 14 =
    // 186 high. The button below and the frame are placed from this height, which replaces the
    // frame's first height of 264.
    const int listHeight = progressLinesInView * rowHeight + 2 * lstProgress->frameWidth() +
                           lstProgress->horizontalScrollBar()->sizeHint().height();
    lstProgress->setGeometry(10, 22, 296, listHeight);
    cmdClear =
        makeButton(fraProgress, "cmdClear", "Clear Progress List", {10, 30 + listHeight, 150, 28});
    fraProgress->resize(fraProgress->width(), 66 + listHeight);

    cmdImport = makeButton(this, "cmdImport", "Import", {316, 408, 74, 28});
    cmdImport->setToolTip(QStringLiteral("Load patch files and overwrite patches in loaded bank"));
    cmdStop = makeButton(this, "cmdStop", "Stop", {396, 408, 74, 28});
    cmdDone = makeButton(this, "cmdDone", "Done", {476, 408, 74, 28});
    cmdHelp = makeButton(this, "cmdHelp", "Help", {556, 408, 74, 28});

    stepTimer_.setTimerType(Qt::PreciseTimer);
    // With interval 0 the timer fires on each pass of the event loop, so one step runs at a time
    // and clicks on Stop and repaints get their turn in between.
    stepTimer_.setInterval(0);
    connect(&stepTimer_, &QTimer::timeout, this, [this] {
        if (!run_.step()) {
            stepTimer_.stop();
        }
    });
    run_.onProgress = [this](const std::string& line) { addProgress(line); };
    run_.onFinished = [this] { runFinished(); };

    // activated comes only from the user, also for the entry already shown: choosing the current
    // drive again goes back to its root, and setDirPath can set the index without calling itself.
    connect(Drive1, &QComboBox::activated, this,
            [this](int index) { setDirPath(pathOf(Drive1->itemData(index).toString())); });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The folder is copied out of the item first, because setDirPath clears the list and
        // deletes the item.
        setDirPath(pathOf(item->data(Qt::UserRole).toString()));
    });
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        lblNumPatchesSelected->setText(
            QStringLiteral("%1 files selected").arg(File1->selectedItems().size()));
    });
    connect(OptA, &QRadioButton::toggled, this, [this](bool on) {
        // A switch of bank toggles both buttons; the one going off is ignored. The test of
        // importBank keeps the bank from being chosen again when it is already set. The start
        // patches belong to the bank, so their list is filled anew.
        if (on && run_.importBank == kindBankB) {
            run_.chooseBank(kindBankA);
            fillStartPatchList();
        }
    });
    connect(OptB, &QRadioButton::toggled, this, [this](bool on) {
        if (on && run_.importBank == kindBankA) {
            run_.chooseBank(kindBankB);
            fillStartPatchList();
        }
    });
    connect(cmbStartPatch, &QComboBox::activated, this,
            [this](int index) { run_.chooseStartPatch(index); });
    connect(cmdClear, &QPushButton::clicked, lstProgress, &QListWidget::clear);
    connect(cmdImport, &QPushButton::clicked, this, &frmImport::importFiles);
    // Only asks the run to stop; the controls come back in runFinished.
    connect(cmdStop, &QPushButton::clicked, this, [this] { run_.stop(); });
    connect(cmdDone, &QPushButton::clicked, this, &frmImport::finishDialog);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { doHelpShowThis(c_.ui, helpImport); });
}

// The order matters: setDirPath picks the drive from the entries fillDrives made, and the bank
// buttons and the start patch list read what run_.doSetup prepared.
void frmImport::doSetup() {
    fillDrives();
    std::error_code ec;
    const std::filesystem::path sysex = c_.paths.sysexFolder;
    // With the error code a folder that cannot be examined counts as no folder instead of
    // throwing, and the home folder is opened.
    setDirPath(!sysex.empty() && std::filesystem::is_directory(sysex, ec)
                   ? sysex
                   : pathOf(QDir::homePath()));
    run_.doSetup();
    OptA->setVisible(run_.bankOptionVisible(kindBankA));
    OptB->setVisible(run_.bankOptionVisible(kindBankB));
    {
        // Here the buttons follow run_, so the handlers that set run_ from the buttons are kept
        // out.
        const QSignalBlocker blockA(OptA);
        const QSignalBlocker blockB(OptB);
        (run_.importBank == kindBankB ? OptB : OptA)->setChecked(true);
    }
    fillStartPatchList();
    setRunning(false);
}

void frmImport::fillDrives() {
    const QSignalBlocker block(Drive1);
    Drive1->clear();
    QStringList roots{QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Volumes that are not ready are left out, and so is one whose root is listed already,
        // such as the file system root.
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) {
            roots << volume.rootPath();
        }
    }
    for (const QString& root : roots) {
        Drive1->addItem(QDir::toNativeSeparators(root), root);
    }
}

// Makes path the current folder and rebuilds everything that depends on it: the drive shown, the
// folder tree and the file list.
void frmImport::setDirPath(const std::filesystem::path& path) {
    dirPath_ = path;
    {
        // The drive shown is the one that holds the folder.
        const QSignalBlocker blockDrive(Drive1);
        const QString folder = pathText(path);
        int best = -1;
        for (int i = 0; i < Drive1->count(); ++i) {
            const QString root = Drive1->itemData(i).toString();
            // The slash is added so that /home/user does not hold /home/username; a root that ends
            // in one, like /, is taken as it is. The folder that is itself the root needs the
            // separate comparison.
            const bool holds =
                folder == root ||
                folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
            // Several roots can hold the folder, and the longest wins: for /home/user/syx that is
            // /home/user rather than /. If none does, best stays -1 and no drive is shown.
            if (holds && (best < 0 || root.size() > Drive1->itemData(best).toString().size())) {
                best = i;
            }
        }
        Drive1->setCurrentIndex(best);
    }
    const QSignalBlocker block(Dir1);
    Dir1->clear();
    // The chain of folders down to this one, then its subfolders.
    std::vector<std::filesystem::path> chain;
    for (std::filesystem::path p = path; !p.empty(); p = p.parent_path()) {
        chain.insert(chain.begin(), p);
        // The root is its own parent, so without this test the loop would never end; a relative
        // path ends by becoming empty.
        if (p == p.parent_path()) {
            break;
        }
    }
    int depth = 0;
    auto add = [this](const std::filesystem::path& folder, int indent, const QString& caption) {
        auto* item = new QListWidgetItem(QString(indent * 2, QLatin1Char(' ')) + caption, Dir1);
        // The caption is indented and only a name, so the full path travels with the item.
        item->setData(Qt::UserRole, pathText(folder));
    };
    for (const auto& folder : chain) {
        // The root has no file name and is shown by its whole path. /home/user gives /, home and
        // user at depths 0, 1 and 2, and its subfolders all stand at depth 3, six blanks in.
        const QString name = pathText(folder.filename());
        add(folder, depth++, name.isEmpty() ? pathText(folder) : name);
    }
    // Done before the subfolders are added, while the last row is still the open folder itself.
    Dir1->setCurrentRow(Dir1->count() - 1);
    const QDir dir(pathText(path));
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        add(path / pathOf(sub), depth, sub);
    }
    fillFiles();
}

// Lists bare names from dirPath_, which must be set first; importFiles hands the two to the run
// separately.
void frmImport::fillFiles() {
    File1->clear();
    QDir dir(pathText(dirPath_));
    // Name filters ignore letter case unless told otherwise: .SYX is taken too.
    dir.setNameFilters({QStringLiteral("*.syx")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    File1->addItems(dir.entryList());
    lblNumPatchesSelected->setText(QStringLiteral("0 files selected"));
}

void frmImport::fillStartPatchList() {
    const QSignalBlocker block(cmbStartPatch);
    cmbStartPatch->clear();
    for (const std::string& entry : run_.startPatchList()) {
        cmbStartPatch->addItem(latin1(entry));
    }
    // Each bank has its own start patch, so the index is looked up for the bank now chosen.
    cmbStartPatch->setCurrentIndex(
        run_.importStartPatch[static_cast<std::size_t>(patchBankIndex(run_.importBank))]);
}

void frmImport::importFiles() {
    if (run_.active()) {
        return;
    }
    std::vector<std::string> names;
    // Goes by rows because selectedItems promises no order; the files reach the run in the order
    // the list shows them.
    for (int row = 0; row < File1->count(); ++row) {
        if (File1->item(row)->isSelected()) {
            names.push_back(QFile::encodeName(File1->item(row)->text()).toStdString());
        }
    }
    // If the run does not begin, the controls stay usable and the timer is not started.
    if (!run_.begin(dirPath_, names)) {
        return;
    }
    setRunning(true);
    stepTimer_.start();
}

void frmImport::addProgress(const std::string& line) {
    lstProgress->addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    const int count = lstProgress->count();
    if (count > progressLinesInView) {
        lstProgress->scrollToItem(lstProgress->item(count - progressLinesInView),
                                  QAbstractItemView::PositionAtTop);
    }
}

void frmImport::runFinished() {
    stepTimer_.stop();
    // The import may have changed names in the bank and the start patch, so the list is read
    // again.
    fillStartPatchList();
    setRunning(false);
    // A close asked for during the run is carried out now. This relies on the run no longer being
    // active when it reports its end, since finishDialog would otherwise return without closing.
    if (closeWhenStopped_) {
        finishDialog();
    }
}

// Locks whatever could change the files, the bank or the start patch during a run, and Done. Stop
// is the opposite, while Help and clearing the progress list work at any time.
void frmImport::setRunning(bool running) {
    for (QWidget* w : std::initializer_list<QWidget*>{Drive1, Dir1, File1, OptA, OptB,
                                                      cmbStartPatch, cmdImport, cmdDone}) {
        w->setEnabled(!running);
    }
    cmdStop->setEnabled(running);
}

void frmImport::finishDialog() {
    if (run_.active()) {
        return;
    }
    closeWhenStopped_ = false;
    // The run is told before the dialog ends. The result is Accepted however the dialog was
    // closed, so it says nothing about whether files were imported.
    run_.done();
    accept();
}

void frmImport::closeEvent(QCloseEvent* event) {
    // The event itself never closes the window; reject decides, and accept hides the dialog once
    // it may go.
    event->ignore();
    reject();
}

void frmImport::reject() {
    // Closing acts as Done; during a run it first stops after the current file.
    if (run_.active()) {
        // Set before the stop, so that runFinished finds it however soon the run ends.
        closeWhenStopped_ = true;
        run_.stop();
        return;
    }
    finishDialog();
}

void mnuImportToBankClick(Program& program, QWidget* parent) {
    program.loadCycle.clearStatusMessages();
    // The command is enabled only once a bank was loaded; with neither bank
    // there is nothing to import into, and nothing happens.
    if (!program.load.loadedFlags[kindBankA] && !program.load.loadedFlags[kindBankB]) {
        return;
    }
    frmImport dialog(program.exchange, program.loadCycle, parent);
    // Set before doSetup and exec, so the run has the bank views from its first use on.
    dialog.run().views = &program.bankViews;
    dialog.doSetup();
    dialog.exec();
}

} // namespace tw
