#pragma once
// The toolbar's bank-merge tools: the Quick Merge button "bpg" with the
// locked box txtBankPatchSelGroup and its up-down updBankPatchSelGroup (the
// section group 0..8 that Quick Merge copies next), and the Slow Merge
// button "bps" with txtBankPatchSelSS and updBankPatchSelSS (the subsection
// 1..50). The up-downs wrap; the boxes show names, not numbers, and a double
// click on a box starts its count over. Visible only while exactly one bank
// patch is selected. Standing alone the tools are a row of their own; the main
// window takes the six controls onto its toolbar (releaseControls).

#include "librarian/LibrarianState.h"

#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;
class QToolButton;

namespace tw {

class UpDown;

class BankMergeTools : public QWidget {
    Q_OBJECT
public:
    // subsectName gives the box's text for a subsection 1..50.
    BankMergeTools(MergeState& merge, std::function<std::string(int)> subsectName,
                   QWidget* parent = nullptr);

    // Enabled, loaded with the merge state, and shown.
    void showBankMergeTools();
    // Hidden and disabled.
    void hideBankMergeTools();
    // The controls go to a host that lays them out and shows and hides them;
    // from then on this row stays hidden and showing or hiding the tools
    // only enables them and loads their values.
    void releaseControls();

    QToolButton* bpg = nullptr;
    QLineEdit* txtBankPatchSelGroup = nullptr;
    UpDown* updBankPatchSelGroup = nullptr;
    QToolButton* bps = nullptr;
    QLineEdit* txtBankPatchSelSS = nullptr;
    UpDown* updBankPatchSelSS = nullptr;

signals:
    void quickMerge();
    void slowMerge();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setToolsEnabled(bool enabled);
    MergeState& merge_;
    bool released_ = false;
    std::function<std::string(int)> subsectName_;
};

} // namespace tw
