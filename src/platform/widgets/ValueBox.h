#pragma once
// The value box: a line edit with its up-down, and the one rule that reads it.
//
// The program shows a value by setting the up-down's value, which writes the
// box's text. Every change of the text, typed or set by the program, runs the
// box's change rule: the text's leading number (halves to even, no number reads
// as 0, any size saturating) is held to the range by writing the bound back
// into the box, which runs the rule again on the new text; a number within the
// range is handed to the store handler. The up-down follows the stored value, so
// its arrows step on from what was typed.

#include <QFont>
#include <QObject>
#include <functional>

class QLineEdit;

namespace tw {

class UpDown;

class ValueBox : public QObject {
    Q_OBJECT
public:
    // The box and up-down belong to the caller's form, which names and places
    // them (e.g. txtParamVal(3) with updParamVal(3)). A box may have no up-down
    // (nullptr): the rule is the same, and setValue writes the text itself.
    ValueBox(QLineEdit* box, UpDown* upDown, QObject* parent = nullptr);

    QLineEdit* box() const { return box_; }
    UpDown* upDown() const { return upDown_; }

    // The range of the box and its up-down.
    void setRange(int min, int max);
    int minimum() const;
    int maximum() const;

    // Shows a value the way the program does: through the up-down.
    void setValue(int value);

    // The box's number as the rule reads it.
    int number() const;

    // Runs with every value the rule accepts (within the range). The handler may
    // set the box's text again; the rule then runs on that text.
    void setStoreHandler(std::function<void(int)> store) { store_ = std::move(store); }

    // Selects the whole text when the box gets the focus, so typing replaces it.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The width the box's text has inside its frame and margins. A number
    // wider than that ("-100" in a narrow box) is shown in a smaller font, as
    // the labels beside it are, so that none of its characters scroll away.
    int textWidth() const;

signals:
    // The value the rule stored last.
    void valueStored(int value);

private:
    void changeRule();
    void fitText();

    QLineEdit* box_;
    UpDown* upDown_;
    int min_ = 0; // the range when there is no up-down
    int max_ = 100;
    std::function<void(int)> store_;
    QFont fullFont_; // the box's own font, before any fitting
    bool fitting_ = false;
};

} // namespace tw
