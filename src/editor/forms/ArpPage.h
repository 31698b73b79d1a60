#pragma once
// The arpeggiator screen's page: the arpeggiator bank list on the left, and
// the places of the pattern's parameters and of its step grid, which the step
// editor fills (setArpParams, setArpSteps).

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QGroupBox;
class QListWidget;

namespace tw {

class ClickLabel;

class ArpPage : public QWidget {
    Q_OBJECT
public:
    explicit ArpPage(QWidget* parent);

    QGroupBox* fraArpSelect = nullptr;
    ClickLabel* lblArpBank = nullptr;
    // A click or Enter on a pattern loads it: the step editor's
    // (ArpStepEditor::attachPatternList).
    QListWidget* lstArpeggio = nullptr;
    QWidget* fraArpParams = nullptr;
    QWidget* fraArpSteps = nullptr;

    // The step editor's widgets take the placeholders' places and names.
    void setArpParams(QWidget* params);
    void setArpSteps(QWidget* steps);

    // Refills lstArpeggio, one entry per pattern in slot order.
    void fillArpBankList(const std::vector<std::string>& names);

    // The bank label was clicked.
    std::function<void()> onArpBankLabel;
};

// The bank views' page: the place of fraBank, the bank grid with its menus.
class BankScreenPage : public QWidget {
    Q_OBJECT
public:
    explicit BankScreenPage(QWidget* parent);
    QWidget* fraBank = nullptr;
    void setBankGrid(QWidget* grid);
};

} // namespace tw
