#pragma once
// The request dialog: which item or bank to ask the instrument for. OK sends
// the request and the program listens for the answer.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tw {

class Program;

class frmRequest : public QDialog {
    Q_OBJECT
public:
    explicit frmRequest(Program& program, QWidget* parent = nullptr);
    ~frmRequest() override;

    // The captions, option 0 chosen, no sent-status text yet, the MIDI note.
    void doSetup();
    // Receive > Request: an empty status line, then the dialog, modally.
    static void showRequest(Program& program, QWidget* parent);

    int requestOption = 0;
    std::array<QRadioButton*, 8> optData{};
    QLabel* lblMIDINote = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void sendRequest();
    Program& program_;
};

} // namespace tw
