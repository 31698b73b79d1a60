#pragma once
// The splash window: the program's entry. It shows the logo, the version and
// the legal notice while the main window starts, and stays in front of the
// ready main window for two seconds.

#include <QDialog>

class QLabel;
class QTimer;

namespace tw {

class Program;
class QtUi;
class frmMain;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    // ui, when given, takes the help file from the stored help folder.
    explicit frmSplash(Program& program, QtUi* ui = nullptr, QWidget* parent = nullptr);

    // The launch: shows the splash with its texts, reads the stored paths and
    // starts the main window. False when start-up failed and the program must
    // end now.
    bool load(frmMain& main);
    // The recent files and folders from the per-user store; the help file.
    void readStoredPaths();
    // The main window's start-up, then the hold.
    bool startMainWindow(frmMain& main);
    // In front of the ready main window for 2000 ms.
    void holdSplash();
    // The first tick of Timer1: the splash goes.
    void Timer1_Timer();

    QLabel* imgLogo = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblVersion = nullptr;
    QTimer* Timer1 = nullptr;

    static constexpr int holdMilliseconds = 2000;

private:
    Program& program_;
    QtUi* ui_ = nullptr;
};

// The logo: drawn here, at the size the splash shows it.
QPixmap drawLogo(QSize size);

} // namespace tw
