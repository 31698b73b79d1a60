#pragma once
// The modulation sources dialog: every source chooser of the patch in one
// scrolling table of fifteen rows, to change, reset, print, or go to in the
// patch editor. It always works on the patch in the editor.

#include "platform/Ui.h"
#include "tools/ModSources.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tw {

class UpDown;
class ValueBox;

// What the dialog asks of the main window.
struct ModSourcesHooks {
    // The caption of the patch's loaded-item label.
    std::function<std::string()> patchCaption;
    // Shows a patch subsection in the patch editor (switching to it first),
    // in the frame that the frame mode gives.
    std::function<void(int subsect)> showSubsection;
    // Refreshes both frames of the patch editor from the current values.
    std::function<void()> refreshPatchDisplay;
};

class frmMod : public QDialog {
    Q_OBJECT
public:
    frmMod(const ModelTables& tables, ValueSets& values, bool showSelectedModulators, Ui& ui,
           ModSourcesHooks hooks, QWidget* parent = nullptr);
    ~frmMod() override;

    QLabel* lblModShowHead = nullptr;
    QLabel* lblSectHead = nullptr;
    QLabel* lblSubsectHead = nullptr;
    QLabel* lblParamHead = nullptr;
    QLabel* lblModHead = nullptr;
    std::array<QLabel*, modVisibleRows> lblSect{};
    std::array<QLabel*, modVisibleRows> lblSubsect{};
    std::array<QLabel*, modVisibleRows> lblParamName{};
    std::array<QLineEdit*, modVisibleRows> txtParamVal{};
    std::array<UpDown*, modVisibleRows> updParamVal{};
    std::array<QLabel*, modVisibleRows> lblParamDecode{};
    QScrollBar* vsbArrayNo = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdHelp = nullptr;

    const ModSourceTable& table() const { return table_; }
    int modTopRow() const { return modTopRow_; }

    void collectModSources();
    void showModRows();
    void resetModSources();
    void printModSources();
    void goToModSubsection(int visibleRow);

    // Esc and the window's close button act as Done.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void done_();
    // Widens the section, subsection, name and source columns to their
    // widest text in the collected rows.
    void fitColumns();
    const ModSourceRow* rowAt(int visibleRow) const;
    void storeValue(int visibleRow, int value);

    const ModelTables& tables_;
    ValueSets& values_;
    bool showSelected_;
    Ui& ui_;
    ModSourcesHooks hooks_;
    ModSourceTable table_;
    int modTopRow_ = 1;
    std::array<ValueBox*, modVisibleRows> boxes_{};
    bool filling_ = false;
    std::array<int, 4> minimumCellWidth_{};
};

// Patch > Modulation Sources and the toolbar's "mod": "No patch loaded" when
// there is none, else the dialog, modal.
void openModSources(const ModelTables& tables, ValueSets& values, bool patchLoaded,
                    bool showSelectedModulators, Ui& ui, ModSourcesHooks hooks, QWidget* parent);

} // namespace tw
