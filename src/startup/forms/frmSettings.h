#pragma once
// The settings dialog: seven tabs over the settings record. Every control
// writes its setting the moment it changes, so the record is always what the
// dialog shows; Done (also Esc and closing the window) applies the help folder,
// refreshes what depends on the settings and closes it. There is no Cancel.

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace tw {

class Program;
class ValueBox;
struct VariationSettings;

class frmSettings : public QDialog {
    Q_OBJECT
public:
    // Made afresh for every opening and filled from the record, on the tab
    // program.settings.settingsTab names.
    explicit frmSettings(Program& program, QWidget* parent = nullptr);
    ~frmSettings() override;

    // The Settings menu's item n (1..7): the dialog, modally, on tab n.
    static void openOnTab(Program& program, int tab, QWidget* parent);

    // Done: applies the settings that need follow-up work, then closes.
    void applySettings();
    // Esc and the window's close button act as Done.
    void reject() override;
    // The variation page's buttons; each box's own handling writes its flag.
    void selectAllVariations();
    void selectMainVariations();
    void selectNoVariations();
    void resetAllPercent();

    QTabBar* tabSettings = nullptr;
    std::array<QWidget*, 7> fraSettings{}; // pages 1..6
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdHelp = nullptr;

    // Startup
    QComboBox* cmbUserFileNum = nullptr;
    QComboBox* cmbRecentFiles = nullptr;
    QLineEdit* txtHelpFolder = nullptr;
    // MIDI
    QListWidget* cmbInpDev = nullptr;
    QComboBox* cmbInpCha = nullptr;
    QListWidget* cmbOutDev = nullptr;
    QComboBox* cmbOutCha = nullptr;
    // Test tone
    QComboBox* cmbToneLen = nullptr;
    QComboBox* cmbToneVel = nullptr;
    QComboBox* cmbTonePitch = nullptr;
    // File names
    std::array<QLineEdit*, 6> txtPrefix{}; // 1..5
    QComboBox* cmbFormat = nullptr;
    std::array<QLabel*, 7> lblLegend{}; // 1..6
    QCheckBox* chkSuggestNames = nullptr;
    // Random and Spread
    std::array<QCheckBox*, 5> chkEG{};  // 1..4
    std::array<QCheckBox*, 5> chkLFO{}; // 1..4
    std::array<QCheckBox*, 5> chkOSC{}; // 1..4: OSC1, OSC2, Sub OSC, Noise
    std::array<QCheckBox*, 3> chkFX{};  // 1..2
    std::array<QCheckBox*, 3> chkFilt{};
    QCheckBox* chkModInt = nullptr;
    QCheckBox* chkAEG = nullptr;
    QCheckBox* chkCSS = nullptr;
    QComboBox* cmbModInt = nullptr;
    QLineEdit* txtVarEG = nullptr;
    QLineEdit* txtVarLFO = nullptr;
    QLineEdit* txtVarOSC = nullptr;
    QLineEdit* txtVarSONO = nullptr;
    QLineEdit* txtVarFX = nullptr;
    QLineEdit* txtVarFilt = nullptr;
    QLineEdit* txtVarModInt = nullptr;
    QLineEdit* txtVarAEG = nullptr;
    QLineEdit* txtVarCSS = nullptr;
    QLineEdit* txtResetAll = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdSelectMain = nullptr;
    QPushButton* cmdSelectNone = nullptr;
    QPushButton* cmdResetAll = nullptr;
    // Misc
    QCheckBox* chkGraphEnv = nullptr;
    std::array<QRadioButton*, 2> optModShow{};

protected:
    // A click in a percentage box selects its whole text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeStartupPage();
    QWidget* makeMidiPage();
    QWidget* makeTestTonePage();
    QWidget* makeFileNamesPage();
    QWidget* makeVariationPage();
    QWidget* makeMiscPage();
    // A box of the variation page and the field of the set it writes.
    QCheckBox* addVariationBox(QWidget* parent, const QString& name, const char* caption,
                               std::function<bool&(VariationSettings&)> flag);
    QLineEdit* addPercentBox(QWidget* parent, const char* name,
                             std::function<int&(VariationSettings&)> field);

    void fillSettings();
    void fillDevices();
    void showTab(int tab);
    void showVariationSettings();
    std::array<QCheckBox*, 19> variationBoxes() const;

    Program& program_;
    QStackedWidget* pages_ = nullptr;
    std::array<ValueBox*, 9> percentBoxes_{};
    bool applied_ = false;
};

} // namespace tw
