#pragma once
// "Import to Bank": single-patch files of a folder read one by one into the
// next patches of a bank, with a progress list and Stop. The run takes one
// file per timer step; meanwhile the controls that would change the run or
// close the dialog are disabled, and closing the window stops the run after
// the current file.

#include "librarian/ImportExtract.h"

#include <QDialog>
#include <QTimer>
#include <filesystem>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tw {

class Program;

class frmImport : public QDialog {
    Q_OBJECT
public:
    frmImport(const ExchangeContext& context, LoadCycle& cycle, QWidget* parent = nullptr);

    // Prepares the dialog for a new use: the folder of the .syx files, the
    // bank options of the loaded banks, the start patches at 0.
    void doSetup();

    // The folder the folder list and the file list show.
    void setDirPath(const std::filesystem::path& path);
    std::filesystem::path dirPath() const { return dirPath_; }

    ImportRun& run() { return run_; }

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QLabel* lblNumPatchesSelected = nullptr;
    QRadioButton* OptA = nullptr;
    QRadioButton* OptB = nullptr;
    QComboBox* cmbStartPatch = nullptr;
    QListWidget* lstProgress = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void fillDrives();
    void fillFiles();
    void fillStartPatchList();
    void importFiles();
    void addProgress(const std::string& line);
    void runFinished();
    void setRunning(bool running);
    void finishDialog();

    ExchangeContext c_;
    ImportRun run_;
    QTimer stepTimer_;
    std::filesystem::path dirPath_;
    bool closeWhenStopped_ = false;
};

// File > Import to Bank: the dialog, modal, when a patch bank is loaded.
void mnuImportToBankClick(Program& program, QWidget* parent);

} // namespace tw
