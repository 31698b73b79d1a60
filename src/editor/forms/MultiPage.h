#pragma once
// The multi screen's page: the multi banks and the multi sections on the
// left, the multiset's two parameter frames beside them.

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tw {

class ClickLabel;
class ParamFrames;
class Program;

class MultiPage : public QWidget {
    Q_OBJECT
public:
    MultiPage(Program& program, QWidget* parent);

    QGroupBox* fraMultiSelect = nullptr;
    QGroupBox* fraMultiBank = nullptr;
    ClickLabel* lblMultiBankA = nullptr;
    QComboBox* cmbMultiBankA = nullptr;
    ClickLabel* lblMultiBankB = nullptr;
    QComboBox* cmbMultiBankB = nullptr;
    QGroupBox* fraMultiSet = nullptr;
    std::array<ClickLabel*, 11> lblMultiSect{};
    QWidget* fraMultiSections = nullptr;
    QPushButton* cmdMultiSectDown = nullptr;
    QLabel* lblMultiSectSel = nullptr;
    QPushButton* cmdMultiSectUp = nullptr;
    ParamFrames* frames = nullptr;

    // The section labels' colours (and design captions), once at start-up.
    void setUpMultiSections();
    // Refills a multi bank's combo box (kind 6 or 7) with these names.
    void fillMultiBankCombo(int kind, const std::vector<std::string>& names);

    // A multi bank label was clicked (kind 6 or 7).
    std::function<void(int kind)> onMultiBankLabel;
    // A section label was clicked; the stepper stepped (-1 or 1).
    std::function<void(int section)> onMultiSectClick;
    std::function<void(int step)> onMultiSectStep;
    // A multiset was picked from a multi bank's combo (kind 6 or 7, entry 0..15).
    std::function<void(int kind, int entry)> onMultiBankPick;

private:
    Program& program_;
};

} // namespace tw
