/*
 * Runs a modal dialog that plays through the selected patches of a bank, with the show's state
 * held in an AutoSend object and only widgets and timers held here. openAutoSend builds the
 * dialog, doSetup loads the settings into the controls, and exec runs until done or reject. Show
 * buttons, shortcut keys and timer ticks call a step on show_ and then refresh, which copies
 * texts, colours and timer states back. The timers are started and stopped only there, so a step
 * without refresh would leave them behind.
 */
#include "exchange/forms/frmAutoSend.h"

#include "model/ColourScheme.h"
#include "platform/widgets/FormControls.h"
#include "program/Program.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tw {

namespace {

// VbColour keeps red in its lowest byte, the reverse of the usual RGB notation: 0x80C0FF is red
// 255, green 192, blue 128, a light orange.
QColor colourOf(VbColour c) {
    return QColor(vbRed(c), vbGreen(c), vbBlue(c));
}

// The background and text colours of the schemes the dialog's labels take;
// schemeNeutral takes the system's button colours.
struct SchemeColours {
    int scheme;
    VbColour back;
    VbColour text;
};
constexpr SchemeColours schemeColours[] = {
    {schemeHeading, 0x800000, 0x80C0FF},   {schemeCell, 0x80C0FF, 0x800000},
    {schemeNotLoaded, 0x808080, 0x000000}, {schemeLoaded, 0x000080, 0x00FFFF},
    {schemeSelected, 0x00FFFF, 0x000080},
};

// Starts from the application palette rather than the label's own, so nothing of an earlier scheme
// stays behind when the label changes state.
void setColourScheme(QLabel* label, int scheme) {
    QPalette pal = QApplication::palette();
    if (scheme == schemeNeutral) {
        pal.setColor(QPalette::Window, pal.color(QPalette::Button));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::ButtonText));
    } else {
        const auto* found = std::find_if(std::begin(schemeColours), std::end(schemeColours),
                                         [scheme](const auto& c) { return c.scheme == scheme; });
        if (found == std::end(schemeColours)) {
            return; // any other code leaves the label as it is
        }
        pal.setColor(QPalette::Window, colourOf(found->back));
        pal.setColor(QPalette::WindowText, colourOf(found->text));
    }
    // A label does not fill its background by itself; without this only the text colour would
    // change.
    label->setAutoFillBackground(true);
    label->setPalette(pal);
}

QLabel* panelLabel(QWidget* parent, const char* name, const char* tip = nullptr) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(170);
    if (tip) {
        label->setToolTip(QLatin1String(tip));
    }
    return label;
}

QComboBox* makeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

// Replaces the entries and chooses current without telling the handlers connected in
// buildControls. Otherwise clear, the first addItem and setCurrentIndex would report indexes of
// their own, and passing values such as 0 would be written into the show.
void fill(QComboBox* list, const std::vector<std::string>& entries, int current) {
    const QSignalBlocker block(list);
    list->clear();
    for (const auto& e : entries) {
        list->addItem(latin1(e));
    }
    list->setCurrentIndex(current);
}

// Brings a QTimer in line with the state the logic asks for, touching it only where the two
// differ. Setting the interval of a running QTimer, or starting it again, restarts its wait: if a
// patch is marked 3000 ms into a 5000 ms wait, the tick must still come after the remaining 2000
// ms, not after a new 5000 ms.
void follow(QTimer* timer, const AutoSend::Timer& state) {
    // An intervalMs of 0 or less keeps the present interval. A new one goes in before the start
    // below, so the first wait already uses it.
    if (state.intervalMs > 0 && timer->interval() != state.intervalMs) {
        timer->setInterval(state.intervalMs);
    }
    if (state.on && !timer->isActive()) {
        timer->start();
    } else if (!state.on && timer->isActive()) {
        timer->stop();
    }
}

} // namespace

// output_ is declared before show_, so it exists when show_ is built with it and is destroyed
// after it. References into the program are kept, so the program must outlive the dialog.
frmAutoSend::frmAutoSend(Program& program, BankSelectionAccess& selection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      program_(program),
      output_(program.midiOut.get(),
              [&program](const std::string& text) { program.sender.sentStatusText = text; }),
      show_(std::make_unique<AutoSend>(program.buffers, program.load,
                                       program.settings.systemSettings, selection, output_)) {
    setObjectName(QStringLiteral("frmAutoSend"));
    setWindowTitle(QStringLiteral("Auto Send (Sound Show)"));
    setModal(true);
    buildControls();
    // Key presses go to the control with the focus, so the filter is put on the children as well
    // as the dialog. findChildren returns only what exists now, so this must follow buildControls.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

frmAutoSend::~frmAutoSend() = default;

// Creates the controls, two stopped timers and the connections; the values come from doSetup. The
// widgets are deleted with the dialog through Qt's parent tree.
void frmAutoSend::buildControls() {
    auto* layout = new QGridLayout(this);

    auto* selections = new QGroupBox(QStringLiteral("Selections"), this);
    auto* sel = new QGridLayout(selections);
    lblStartPatchName =
        panelLabel(selections, "lblStartPatchName", "Patch sent when start key is pressed");
    lblEndPatchName = panelLabel(selections, "lblEndPatchName", "Last patch selected");
    lblCurrentPatchName = panelLabel(selections, "lblCurrentPatchName",
                                     "Patch just sent. Name will be highlighted if marked");
    sel->addWidget(new QLabel(QStringLiteral("Start patch:"), selections), 0, 0);
    sel->addWidget(lblStartPatchName, 0, 1);
    sel->addWidget(new QLabel(QStringLiteral("End patch:"), selections), 1, 0);
    sel->addWidget(lblEndPatchName, 1, 1);
    sel->addWidget(new QLabel(QStringLiteral("Current patch:"), selections), 2, 0);
    sel->addWidget(lblCurrentPatchName, 2, 1);
    layout->addWidget(selections, 0, 0, 1, 2);

    auto* progress = new QGroupBox(QStringLiteral("Progress"), this);
    auto* prog = new QGridLayout(progress);
    lblPatchesSentNo = panelLabel(progress, "lblPatchesSentNo");
    lblPatchesMarkedNo = panelLabel(progress, "lblPatchesMarkedNo");
    lblPatchesSelectedNo = panelLabel(progress, "lblPatchesSelectedNo");
    for (QLabel* l : {lblPatchesSentNo, lblPatchesMarkedNo, lblPatchesSelectedNo}) {
        l->setMinimumWidth(50);
    }
    prog->addWidget(new QLabel(QStringLiteral("Patches sent:"), progress), 0, 0);
    prog->addWidget(lblPatchesSentNo, 0, 1);
    prog->addWidget(new QLabel(QStringLiteral("Patches marked:"), progress), 1, 0);
    prog->addWidget(lblPatchesMarkedNo, 1, 1);
    prog->addWidget(new QLabel(QStringLiteral("Patches selected:"), progress), 2, 0);
    prog->addWidget(lblPatchesSelectedNo, 2, 1);
    layout->addWidget(progress, 0, 2);

    auto* interval = new QGroupBox(QStringLiteral("Interval (secs)"), this);
    cmbInterval = makeList(interval, "cmbInterval");
    (new QVBoxLayout(interval))->addWidget(cmbInterval);
    layout->addWidget(interval, 1, 0);

    auto* arp = new QGroupBox(QStringLiteral("Arpeggiator"), this);
    auto* arpLayout = new QVBoxLayout(arp);
    auto* arpGroup = new QButtonGroup(arp);
    const char* arpCaptions[] = {"Off", "On", "As patch"};
    for (int i = 0; i < 3; ++i) {
        optArp[i] = new QRadioButton(QLatin1String(arpCaptions[i]), arp);
        optArp[i]->setObjectName(indexed("optArp", i));
        // The group id equals the array position. The same number is passed to setArpMode, and
        // doSetup uses autoSendArpMode as such a position: 0 off, 1 on, 2 as patch.
        arpGroup->addButton(optArp[i], i);
        arpLayout->addWidget(optArp[i]);
    }
    layout->addWidget(arp, 1, 1);

    auto* pattern = new QGroupBox(QStringLiteral("Pattern select"), this);
    cmbPatternSelect = makeList(pattern, "cmbPatternSelect");
    (new QVBoxLayout(pattern))->addWidget(cmbPatternSelect);
    layout->addWidget(pattern, 1, 2);

    auto* chord = new QGroupBox(QStringLiteral("Chord sequence"), this);
    cmbChordSeq = makeList(chord, "cmbChordSeq");
    (new QVBoxLayout(chord))->addWidget(cmbChordSeq);
    layout->addWidget(chord, 2, 0);

    auto* keys = new QGroupBox(QStringLiteral("Keyboard shortcuts"), this);
    lblTips = new QLabel(keys);
    lblTips->setObjectName(QStringLiteral("lblTips"));
    (new QVBoxLayout(keys))->addWidget(lblTips);
    layout->addWidget(keys, 2, 1, 1, 2);

    lblSoundShow = new QLabel(this);
    lblSoundShow->setObjectName(QStringLiteral("lblSoundShow"));
    lblSoundShow->setAlignment(Qt::AlignCenter);
    lblSoundShow->hide();
    layout->addWidget(lblSoundShow, 3, 0, 1, 2);
    lblPaused = new QLabel(QStringLiteral("Paused"), this);
    lblPaused->setObjectName(QStringLiteral("lblPaused"));
    lblPaused->setAlignment(Qt::AlignCenter);
    lblPaused->hide();
    layout->addWidget(lblPaused, 3, 2);

    auto* buttons = new QHBoxLayout;
    cmdStart = makeButton(this, "cmdStart", "Start", "Send start patch and other patches selected");
    cmdPause = makeButton(this, "cmdPause", "Pause", "Stop or start at current patch");
    cmdDone = makeButton(this, "cmdDone", "Done", "Stop auto send and return to bank screen");
    cmdMark = makeButton(this, "cmdMark", "Mark", "Mark to include in new selection");
    cmdReselect =
        makeButton(this, "cmdReselect", "Reselect", "Make new selection with marked patches only");
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    for (QPushButton* b : {cmdStart, cmdPause, cmdDone, cmdMark, cmdReselect, cmdHelp}) {
        buttons->addWidget(b);
    }
    cmdStart->setDefault(true);
    layout->addLayout(buttons, 4, 0, 1, 3);

    AutoTimer = new QTimer(this);
    AutoTimer->setObjectName(QStringLiteral("AutoTimer"));
    // A coarse timer may fire up to 5% late: the timed steps keep their intervals.
    AutoTimer->setTimerType(Qt::PreciseTimer);
    miniTimer = new QTimer(this);
    miniTimer->setObjectName(QStringLiteral("miniTimer"));
    miniTimer->setTimerType(Qt::PreciseTimer);

    connect(cmdStart, &QPushButton::clicked, this, &frmAutoSend::startShow);
    connect(cmdPause, &QPushButton::clicked, this, &frmAutoSend::togglePause);
    connect(cmdDone, &QPushButton::clicked, this, &frmAutoSend::done);
    connect(cmdMark, &QPushButton::clicked, this, &frmAutoSend::markPatch);
    connect(cmdReselect, &QPushButton::clicked, this, &frmAutoSend::reselect);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { program_.ui.showHelp(helpAutoSend); });
    connect(AutoTimer, &QTimer::timeout, this, &frmAutoSend::autoTimerTick);
    connect(miniTimer, &QTimer::timeout, this, &frmAutoSend::miniTimerTick);
    // List positions start at 0 and intervals at autoIntervalMin, so the offset is added here and
    // taken off again in doSetup. An index of -1 means nothing is chosen. refresh hands a changed
    // interval to the timers.
    connect(cmbInterval, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            show_->setInterval(index + autoIntervalMin);
            refresh();
        }
    });
    connect(cmbChordSeq, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            show_->setChordSeq(index);
        }
    });
    connect(cmbPatternSelect, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            show_->setPattern(index);
        }
    });
    // Switching from one button to another fires twice, once for the button going off and once for
    // the one coming on; only the latter carries the new mode.
    connect(arpGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            show_->setArpMode(id);
            refresh();
        }
    });
}

// The dialog is a local object: exec runs an event loop of its own, in which the timers tick, and
// the timers are deleted with the dialog on return.
bool frmAutoSend::openAutoSend(Program& program, BankSelectionAccess& selection, QWidget* parent) {
    frmAutoSend dialog(program, selection, parent);
    if (selection.bankSelList(program.buffers.currentBank).empty()) {
        return false;
    }
    program.loadCycle.clearStatusMessages();
    dialog.doSetup();
    dialog.exec();
    return true;
}

// The show is set up first, since refresh at the end reads its labels and timer states. When that
// fails, the controls stay unfilled.
bool frmAutoSend::doSetup() {
    if (!show_->doSetup()) {
        return false;
    }
    const SystemSettings& s = program_.settings.systemSettings;
    fill(cmbInterval, autoIntervalEntries(), s.autoSendInterval - autoIntervalMin);
    fill(cmbChordSeq, autoChordSeqEntries(), s.autoSendChordSeq);
    fill(cmbPatternSelect, autoPatternEntries(program_.buffers, program_.load), s.autoSendPattern);
    {
        const QSignalBlocker block(optArp[s.autoSendArpMode]);
        optArp[s.autoSendArpMode]->setChecked(true);
    }
    lblSoundShow->setText(QStringLiteral("SOUND SHOW MODE [uses Korg Z1 INT clock]"));
    setColourScheme(lblSoundShow, schemeCell);
    lblTips->setText(QStringLiteral("ALT=Start | CTRL=Mark | PAUSE=Pause"));
    setColourScheme(lblPaused, schemeHeading);
    refresh();
    return true;
}

void frmAutoSend::refresh() {
    const std::pair<QLabel*, int> labels[] = {
        {lblStartPatchName, AutoSend::labelStart},
        {lblCurrentPatchName, AutoSend::labelCurrent},
        {lblEndPatchName, AutoSend::labelEnd},
        {lblPatchesSentNo, AutoSend::labelSent},
        {lblPatchesSelectedNo, AutoSend::labelSelected},
        {lblPatchesMarkedNo, AutoSend::labelMarked},
    };
    for (const auto& [label, which] : labels) {
        const AutoSend::Label l = show_->label(which);
        label->setText(latin1(l.text));
        setColourScheme(label, l.scheme);
    }
    lblSoundShow->setVisible(show_->soundShowShown());
    lblPaused->setVisible(show_->paused());
    cmdReselect->setEnabled(show_->reselectEnabled());
    follow(AutoTimer, show_->autoTimer());
    follow(miniTimer, show_->miniTimer());
}

// Takes a pointer to a member of AutoSend, so it fits only steps without arguments or result;
// startShow, reselect and done have more to do and call refresh themselves.
void frmAutoSend::run(void (AutoSend::*step)()) {
    ((*show_).*step)();
    refresh();
}

void frmAutoSend::startShow() {
    show_->startShow();
    // The default moves from Start to Pause, the button Enter presses when no other button has the
    // focus.
    cmdPause->setDefault(true);
    refresh();
}

void frmAutoSend::togglePause() {
    run(&AutoSend::togglePause);
}

void frmAutoSend::markPatch() {
    run(&AutoSend::markPatch);
}

void frmAutoSend::reselect() {
    show_->reselect(program_.ui);
    refresh();
}

// The order matters: the show ends first, refresh then passes its final timer states to the
// QTimers, and accept comes last because it ends exec.
void frmAutoSend::done() {
    show_->done();
    refresh();
    accept();
}

// QDialog calls reject for Esc and for closing the window, and both must end the show too. done
// finishes with accept, so the two do not call each other in a circle.
void frmAutoSend::reject() {
    done();
}

// A tick may change its own timer: run ends in refresh, which can stop it or give it another
// interval before the next tick.
void frmAutoSend::autoTimerTick() {
    run(&AutoSend::nextAutoPatch);
}

void frmAutoSend::miniTimerTick() {
    run(&AutoSend::playChord);
}

// Runs before the focused control sees the key. A match returns true, which swallows the key, so a
// list or button does not react to it as well.
bool frmAutoSend::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Bits such as the keypad flag are dropped, as the comparisons below want an exact match.
        // Ctrl with Shift equals neither value and goes on to the Pause test, while Ctrl with
        // Pause marks and does not pause.
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (held == Qt::ControlModifier) {
            markPatch();
            return true;
        }
        if (held == Qt::AltModifier) {
            startShow();
            return true;
        }
        if (key->key() == Qt::Key_Pause) {
            togglePause();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tw
