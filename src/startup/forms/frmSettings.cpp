/*
 * Builds the settings dialog, seven tabs over six pages, and ties its controls to the program's
 * settings. Apart from the help folder, which is read at the end, a control writes into the
 * settings as soon as it changes, so there is nothing to cancel. The constructor makes the pages,
 * fills them from the record and only then listens to the tab strip. Random and Spread share one
 * page, and the current settingsTab decides which of the two sets its controls read and write.
 * Done and reject both lead to applySettings, which does its work once.
 */
#include "startup/forms/frmSettings.h"

#include "platform/widgets/FormControls.h"
#include "platform/widgets/ValueBox.h"
#include "program/Program.h"
#include "startup/SettingsDialog.h"
#include "startup/UserFiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tw {

namespace {

// Turns typed text into the one-byte form the record keeps, the reverse of latin1() used for
// display. Characters outside Latin-1 do not survive this.
std::string bytes(const QString& s) {
    return s.toLatin1().toStdString();
}

void addItems(QComboBox* list, const std::vector<std::string>& items) {
    for (const auto& item : items) {
        list->addItem(latin1(item));
    }
}

// A drop-down list that writes its position into a setting as it changes.
QComboBox* makeList(QWidget* parent, const char* name, const std::vector<std::string>& items,
                    std::function<void(int)> onChange) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    // The items go in before the handler is connected: the first item added to an empty combo box
    // becomes current, and the handler would store position 0 over the user's setting.
    addItems(list, items);
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [onChange](int index) {
        // The index is -1 when nothing is selected, and that must not reach the setting.
        if (index >= 0) {
            onChange(index);
        }
    });
    return list;
}

// Shows a list position without running the list's change handling; a
// position outside the list shows nothing.
void showIndex(QComboBox* list, int index) {
    QSignalBlocker block(list);
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// Shows a state without running the toggled handler, which would store it as if the user had
// clicked. Code that wants the value stored calls setChecked directly.
void showTicked(QCheckBox* box, bool ticked) {
    QSignalBlocker block(box);
    box->setChecked(ticked);
}

QLabel* captionLabel(QWidget* parent, const char* caption, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(buddy);
    return label;
}

// The width of a box that holds a percentage.
constexpr int percentBoxWidth = 36;
constexpr int helpFolderWidth = 280;

} // namespace

frmSettings::frmSettings(Program& program, QWidget* parent) : QDialog(parent), program_(program) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Tonewright Settings"));
    // A title bar alone: no minimise, maximise or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // The captions stand in the order of the tab numbers. The strip counts from 0 and the tab
    // numbers from 1, so MIDI, tab 2, has index 1.
    tabSettings = new QTabBar(this);
    tabSettings->setObjectName(QStringLiteral("tabSettings"));
    for (const char* caption :
         {"Startup", "MIDI", "Test tone", "File names", "Random", "Spread", "Misc"}) {
        tabSettings->addTab(QString::fromLatin1(caption));
    }
    tabSettings->setDrawBase(false);
    tabSettings->setExpanding(false);

    // The pages share the tab strip's client area.
    auto* client = new QFrame(this);
    client->setFrameShape(QFrame::StyledPanel);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(8, 8, 8, 8);
    pages_ = new QStackedWidget(client);
    clientLayout->addWidget(pages_);
    fraSettings[1] = makeStartupPage();
    fraSettings[2] = makeMidiPage();
    fraSettings[3] = makeTestTonePage();
    fraSettings[4] = makeFileNamesPage();
    // This page serves both the Random and the Spread tab, which is why there is one page fewer
    // than there are tabs.
    fraSettings[5] = makeVariationPage();
    fraSettings[6] = makeMiscPage();
    for (int page = 1; page <= settingsPageCount; ++page) {
        fraSettings[static_cast<std::size_t>(page)]->setObjectName(indexed("fraSettings", page));
        pages_->addWidget(fraSettings[static_cast<std::size_t>(page)]);
    }

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    // As the default button, Done also answers the Return key.
    cmdDone->setDefault(true);
    cmdDone->setAutoDefault(true);
    connect(cmdDone, &QPushButton::clicked, this, &frmSettings::applySettings);
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    // The tab is read at the click, so the help topic follows the tab then showing.
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { program_.ui.showHelp(settingsHelpContext(program_.settings.settingsTab)); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDone);
    buttons->addWidget(cmdHelp);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(tabSettings);
    layout->addWidget(client, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // The fill comes before the connection and shows the first tab itself, so the handler below
    // runs only for later tab changes.
    fillSettings();
    connect(tabSettings, &QTabBar::currentChanged, this, [this](int index) { showTab(index + 1); });
    // The size is fixed last, when every page has its contents and the size hint covers them.
    setFixedSize(sizeHint());
}

frmSettings::~frmSettings() = default;

// The tab is stored before the dialog is made, because the constructor reads it to choose the
// first page. The call returns when the dialog closes.
void frmSettings::openOnTab(Program& program, int tab, QWidget* parent) {
    program.settings.settingsTab = tab;
    frmSettings dialog(program, parent);
    dialog.exec();
}

QWidget* frmSettings::makeStartupPage() {
    auto* page = new QWidget;
    // The handlers keep a reference to this record, so it must outlive the dialog.
    auto& s = program_.settings.systemSettings;
    // The list starts at 0, so a position is also the file number and needs no conversion.
    cmbUserFileNum = makeList(page, "cmbUserFileNum", numberItems(0, userPatchFileLast),
                              [&s](int i) { s.userFileNumber = i; });
    cmbRecentFiles = makeList(page, "cmbRecentFiles", numberItems(0, recentMenuEntries),
                              [&s](int i) { s.recentFilesMax = i; });
    // The help folder is taken from the box by Done alone.
    txtHelpFolder = new QLineEdit(page);
    txtHelpFolder->setObjectName(QStringLiteral("txtHelpFolder"));
    txtHelpFolder->setMinimumWidth(helpFolderWidth);

    auto* grid = new QGridLayout(page);
    grid->addWidget(captionLabel(page, "User file num", cmbUserFileNum), 0, 0);
    grid->addWidget(cmbUserFileNum, 0, 1, Qt::AlignLeft);
    grid->addWidget(captionLabel(page, "Show recent files", cmbRecentFiles), 1, 0);
    grid->addWidget(cmbRecentFiles, 1, 1, Qt::AlignLeft);
    grid->addWidget(captionLabel(page, "Help folder", txtHelpFolder), 2, 0);
    grid->addWidget(txtHelpFolder, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* frmSettings::makeMidiPage() {
    auto* page = new QWidget;
    auto& s = program_.settings.systemSettings;
    auto& midi = program_.settings.midiDevices;
    // The device lists stand open, as simple lists.
    cmbInpDev = new QListWidget(page);
    cmbInpDev->setObjectName(QStringLiteral("cmbInpDev"));
    // A choice takes effect at once: the number is stored and, if a setter is present, passed to
    // the MIDI side. Row -1, no selection, is ignored.
    connect(cmbInpDev, &QListWidget::currentRowChanged, this, [&s, &midi](int row) {
        if (row >= 0) {
            s.midiInDevice = row;
            if (midi.setInputDeviceNumber) {
                midi.setInputDeviceNumber(row);
            }
        }
    });
    cmbOutDev = new QListWidget(page);
    cmbOutDev->setObjectName(QStringLiteral("cmbOutDev"));
    // Row 0 stands for the system's default output, stored as -1, so every device sits one row
    // below its number: row 3 stores device 2.
    connect(cmbOutDev, &QListWidget::currentRowChanged, this, [&s, &midi](int row) {
        if (row >= 0) {
            s.midiOutDevice = row - 1;
            if (midi.setOutputDeviceNumber) {
                midi.setOutputDeviceNumber(row - 1);
            }
        }
    });
    // Channels count from 1 and positions from 0, so position 0 stores channel 1.
    cmbInpCha = makeList(page, "cmbInpCha", numberItems(1, midiChannelCount),
                         [&s](int i) { s.midiInChannel = i + 1; });
    cmbOutCha = makeList(page, "cmbOutCha", numberItems(1, midiChannelCount),
                         [&s](int i) { s.midiOutChannel = i + 1; });

    auto* grid = new QGridLayout(page);
    grid->addWidget(captionLabel(page, "Input device", cmbInpDev), 0, 0);
    grid->addWidget(captionLabel(page, "Output device", cmbOutDev), 0, 1);
    grid->addWidget(cmbInpDev, 1, 0);
    grid->addWidget(cmbOutDev, 1, 1);
    auto* inChannel = new QHBoxLayout;
    inChannel->addWidget(captionLabel(page, "Input channel", cmbInpCha));
    inChannel->addWidget(cmbInpCha);
    inChannel->addStretch(1);
    auto* outChannel = new QHBoxLayout;
    outChannel->addWidget(captionLabel(page, "Output channel", cmbOutCha));
    outChannel->addWidget(cmbOutCha);
    outChannel->addStretch(1);
    grid->addLayout(inChannel, 2, 0);
    grid->addLayout(outChannel, 2, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* frmSettings::makeTestTonePage() {
    auto* page = new QWidget;
    auto& s = program_.settings.systemSettings;
    cmbToneLen =
        makeList(page, "cmbToneLen", toneLengthItems(), [&s](int i) { s.toneLengthIndex = i; });
    // The setting keeps the position and not the velocity: the item "64" is stored as 63.
    cmbToneVel =
        makeList(page, "cmbToneVel", numberItems(1, 127), [&s](int i) { s.toneVelocityIndex = i; });
    cmbTonePitch =
        makeList(page, "cmbTonePitch", tonePitchItems(), [&s](int i) { s.toneNote = i; });
    auto* grid = new QGridLayout(page);
    grid->addWidget(captionLabel(page, "Tone length (secs)", cmbToneLen), 0, 0);
    grid->addWidget(cmbToneLen, 0, 1, Qt::AlignLeft);
    grid->addWidget(captionLabel(page, "Tone velocity (0 -127)", cmbToneVel), 1, 0);
    grid->addWidget(cmbToneVel, 1, 1, Qt::AlignLeft);
    grid->addWidget(captionLabel(page, "Tone pitch", cmbTonePitch), 2, 0);
    grid->addWidget(cmbTonePitch, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* frmSettings::makeFileNamesPage() {
    auto* page = new QWidget;
    auto& s = program_.settings.systemSettings;
    auto* prefixes = new QGridLayout;
    prefixes->addWidget(captionLabel(page, "File name prefixes:"), 0, 0, 1, 2);
    const char* captions[] = {"Patch", "Bank A/B", "Multi", "Arpeggiator", "Other"};
    // Grid row 0 holds the heading, so box i sits in row i and edits prefix i; only the captions
    // count from 0.
    for (int i = 1; i <= fileNamePrefixCount; ++i) {
        auto* box = new QLineEdit(page);
        box->setObjectName(indexed("txtPrefix", i));
        // Each change of the text is stored at once. The index is captured by value because the
        // loop variable is gone when the handler runs.
        connect(box, &QLineEdit::textChanged, this, [&s, i](const QString& text) {
            s.fileNamePrefixes[static_cast<std::size_t>(i)] = bytes(text);
        });
        txtPrefix[static_cast<std::size_t>(i)] = box;
        prefixes->addWidget(captionLabel(page, captions[i - 1], box), i, 0);
        prefixes->addWidget(box, i, 1);
    }
    prefixes->setRowStretch(fileNamePrefixCount + 1, 1);

    cmbFormat =
        makeList(page, "cmbFormat", fileNameFormatItems(), [&s](int i) { s.fileNameFormat = i; });
    chkSuggestNames = new QCheckBox(QStringLiteral("Suggest file names"), page);
    chkSuggestNames->setObjectName(QStringLiteral("chkSuggestNames"));
    connect(chkSuggestNames, &QCheckBox::toggled, this,
            [&s](bool ticked) { s.suggestFileNames = ticked; });

    auto* format = new QVBoxLayout;
    format->addWidget(captionLabel(page, "Patch name format", cmbFormat));
    format->addWidget(cmbFormat);
    const char* legends[] = {"p = Patch Category", "u = User Group",    "o = OSC1 setting",
                             "f =   FX1 setting",  "l = Link Arpeggio", "a = Bank A/B and number"};
    for (int i = 1; i <= 6; ++i) {
        auto* legend = captionLabel(page, legends[i - 1]);
        legend->setObjectName(indexed("lblLegend", i));
        lblLegend[static_cast<std::size_t>(i)] = legend;
        format->addWidget(legend);
    }
    format->addSpacing(8);
    format->addWidget(chkSuggestNames);
    format->addStretch(1);

    auto* row = new QHBoxLayout(page);
    row->addLayout(prefixes, 1);
    row->addSpacing(16);
    row->addLayout(format);
    return page;
}

// Makes a check box for the shared page. It takes a function that finds the flag, not a pointer to
// one, because the same box edits the Random or the Spread set depending on the tab at the time of
// the click. If the tab has no set, the change is dropped.
QCheckBox* frmSettings::addVariationBox(QWidget* parent, const QString& name, const char* caption,
                                        std::function<bool&(VariationSettings&)> flag) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this, [this, flag = std::move(flag)](bool ticked) {
        auto& p = program_.settings;
        if (VariationSettings* set = variationsOfTab(p.systemSettings, p.settingsTab)) {
            flag(*set) = ticked;
        }
    });
    return box;
}

// Makes a percentage box whose ValueBox limits the entry to 0..100 and hands over the number to
// store. The target set is looked up at that moment, as for the check boxes.
QLineEdit* frmSettings::addPercentBox(QWidget* parent, const char* name,
                                      std::function<int&(VariationSettings&)> field) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(percentBoxWidth);
    box->setAlignment(Qt::AlignRight);
    // A click selects the whole text too, also in a box that has the focus.
    box->installEventFilter(this);
    auto* rule = new ValueBox(box, nullptr, box);
    rule->setRange(0, percentMax);
    rule->setStoreHandler([this, field = std::move(field)](int value) {
        auto& p = program_.settings;
        if (VariationSettings* set = variationsOfTab(p.systemSettings, p.settingsTab)) {
            field(*set) = value;
        }
    });
    // The rule takes the first free slot, so the slots follow the order in which the boxes are
    // made. showVariationSettings pairs them with its list of percentages by that order alone.
    for (auto& slot : percentBoxes_) {
        if (!slot) {
            slot = rule;
            break;
        }
    }
    return box;
}

// Builds nine groups in a grid of three by three from one description each, then a row of buttons.
// The accessors in each description tie a group's boxes to the members of VariationSettings.
QWidget* frmSettings::makeVariationPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    using VS = VariationSettings;
    // A group: its check boxes in a row (`boxes[first..]`, named name(i), or
    // plain name for a single box), its percentage at the right.
    struct Group {
        const char* title;
        int row, column;
        const char* boxName;
        QCheckBox** boxes; // the form's array, element 0 being index 0
        // Above 0 it is the index of the first box and the names are numbered. 0 marks a single
        // box: `boxes` then points at the lone member, and the plain name is used.
        int first;
        std::vector<const char*> captions;
        std::function<bool&(VS&, int)> flag;
        const char* percentName;
        QLineEdit** percent;
        std::function<int&(VS&)> field;
    };
    auto addGroup = [&](Group g) {
        auto* box = new QGroupBox(QString::fromLatin1(g.title), page);
        auto* layout = new QGridLayout(box);
        layout->setContentsMargins(6, 4, 6, 6);
        layout->setHorizontalSpacing(4);
        grid->addWidget(box, g.row, g.column);
        const int n = static_cast<int>(g.captions.size());
        for (int k = 0; k < n; ++k) {
            const int i = g.first + k;
            const QString name = g.first > 0 ? indexed(g.boxName, i) : QLatin1String(g.boxName);
            // The flag function and the index are copied into the new function, because `g` ends
            // with this call while the box lives on.
            g.boxes[i] = addVariationBox(box, name, g.captions[static_cast<std::size_t>(k)],
                                         [flag = g.flag, i](VS& v) -> bool& { return flag(v, i); });
            layout->addWidget(g.boxes[i], 0, k);
        }
        *g.percent = addPercentBox(box, g.percentName, g.field);
        // The boxes fill columns 0 to n - 1 and the empty column n stretches, which pushes the
        // percentage to the right. With four boxes the entry is in column 5 and the sign in column
        // 6.
        layout->setColumnStretch(n, 1);
        layout->addWidget(*g.percent, 0, n + 1);
        layout->addWidget(new QLabel(QStringLiteral("%"), box), 0, n + 2);
        layout->setRowStretch(1, 1);
        // The layout is returned so that a caller can add a further row to the group, as the
        // modulation intensity does.
        return layout;
    };
    // The order of these calls decides the slots of the percentage boxes, so a group that is moved
    // or added needs the same change in showVariationSettings.
    addGroup({"EG",
              0,
              0,
              "chkEG",
              chkEG.data(),
              1,
              {"1", "2", "3", "4"},
              [](VS& v, int i) -> bool& { return v.egOn[i]; },
              "txtVarEG",
              &txtVarEG,
              [](VS& v) -> int& { return v.egPercent; }});
    addGroup({"LFO",
              0,
              1,
              "chkLFO",
              chkLFO.data(),
              1,
              {"1", "2", "3", "4"},
              [](VS& v, int i) -> bool& { return v.lfoOn[i]; },
              "txtVarLFO",
              &txtVarLFO,
              [](VS& v) -> int& { return v.lfoPercent; }});
    addGroup({"OSC",
              0,
              2,
              "chkOSC",
              chkOSC.data(),
              1,
              {"1", "2"},
              [](VS& v, int i) -> bool& { return v.oscOn[i]; },
              "txtVarOSC",
              &txtVarOSC,
              [](VS& v) -> int& { return v.oscPercent; }});
    // This group continues the OSC array at index 3, so its boxes are chkOSC 3 and 4 and edit
    // oscOn[3] and oscOn[4]. Only its percentage is separate from the OSC group above.
    addGroup({"Sub OSC Noise",
              1,
              0,
              "chkOSC",
              chkOSC.data(),
              3,
              {"S", "N"},
              [](VS& v, int i) -> bool& { return v.oscOn[i]; },
              "txtVarSONO",
              &txtVarSONO,
              [](VS& v) -> int& { return v.subOscNoisePercent; }});
    addGroup({"FX",
              1,
              1,
              "chkFX",
              chkFX.data(),
              1,
              {"1", "2"},
              [](VS& v, int i) -> bool& { return v.fxOn[i]; },
              "txtVarFX",
              &txtVarFX,
              [](VS& v) -> int& { return v.fxPercent; }});
    addGroup({"Filt",
              1,
              2,
              "chkFilt",
              chkFilt.data(),
              1,
              {"1", "2"},
              [](VS& v, int i) -> bool& { return v.filterOn[i]; },
              "txtVarFilt",
              &txtVarFilt,
              [](VS& v) -> int& { return v.filterPercent; }});
    QGridLayout* modInt = addGroup({"Mod Intensity",
                                    2,
                                    0,
                                    "chkModInt",
                                    &chkModInt,
                                    0,
                                    {""},
                                    [](VS& v, int) -> bool& { return v.modIntOn; },
                                    "txtVarModInt",
                                    &txtVarModInt,
                                    [](VS& v) -> int& { return v.modIntPercent; }});
    addGroup({"AmpEG",
              2,
              1,
              "chkAEG",
              &chkAEG,
              0,
              {""},
              [](VS& v, int) -> bool& { return v.ampEgOn; },
              "txtVarAEG",
              &txtVarAEG,
              [](VS& v) -> int& { return v.ampEgPercent; }});
    addGroup({"CSS",
              2,
              2,
              "chkCSS",
              &chkCSS,
              0,
              {""},
              [](VS& v, int) -> bool& { return v.currentSubsectionOn; },
              "txtVarCSS",
              &txtVarCSS,
              [](VS& v) -> int& { return v.currentSubsectionPercent; }});
    // The list is not part of the group description and needs its own handler, which finds the set
    // by the current tab in the same way.
    cmbModInt = makeList(modInt->parentWidget(), "cmbModInt", modSourceItems(), [this](int i) {
        auto& p = program_.settings;
        if (VariationSettings* set = variationsOfTab(p.systemSettings, p.settingsTab)) {
            set->modIntSource = i;
        }
    });
    // The list goes below the check box and spans all four columns of a group with one box: the
    // box, the stretch, the entry and the sign.
    modInt->addWidget(cmbModInt, 1, 0, 1, 4);

    // The bottom row: the selection buttons, then "Reset %" with its box, which
    // keeps its text as typed.
    cmdSelectAll = makeButton(page, "cmdSelectAll", "Select all");
    cmdSelectMain = makeButton(page, "cmdSelectMain", "Select main");
    cmdSelectNone = makeButton(page, "cmdSelectNone", "Select none");
    cmdResetAll = makeButton(page, "cmdResetAll", "Reset %");
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmSettings::selectAllVariations);
    connect(cmdSelectMain, &QPushButton::clicked, this, &frmSettings::selectMainVariations);
    connect(cmdSelectNone, &QPushButton::clicked, this, &frmSettings::selectNoVariations);
    connect(cmdResetAll, &QPushButton::clicked, this, &frmSettings::resetAllPercent);
    txtResetAll = new QLineEdit(page);
    txtResetAll->setObjectName(QStringLiteral("txtResetAll"));
    txtResetAll->setFixedWidth(percentBoxWidth);
    txtResetAll->setAlignment(Qt::AlignRight);
    // This box has no ValueBox: readPercent turns the text into the stored number at each change,
    // while the text stays as typed.
    connect(txtResetAll, &QLineEdit::textChanged, this, [this](const QString& text) {
        auto& p = program_.settings;
        if (VariationSettings* set = variationsOfTab(p.systemSettings, p.settingsTab)) {
            set->resetPercent = readPercent(bytes(text));
        }
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdSelectAll);
    bottom->addWidget(cmdSelectMain);
    bottom->addWidget(cmdSelectNone);
    bottom->addStretch(1);
    bottom->addWidget(cmdResetAll);
    bottom->addWidget(txtResetAll);
    bottom->addWidget(new QLabel(QStringLiteral("%"), page));
    grid->addLayout(bottom, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* frmSettings::makeMiscPage() {
    auto* page = new QWidget;
    auto& s = program_.settings.systemSettings;
    chkGraphEnv = new QCheckBox(QStringLiteral("Graphic EG display"), page);
    chkGraphEnv->setObjectName(QStringLiteral("chkGraphEnv"));
    connect(chkGraphEnv, &QCheckBox::toggled, this,
            [&s](bool ticked) { s.graphicEgDisplay = ticked; });
    auto* modShow = new QButtonGroup(page);
    const char* captions[] = {"Show selected modulators", "Show all modulators"};
    for (int i = 0; i <= 1; ++i) {
        optModShow[i] = new QRadioButton(QString::fromLatin1(captions[i]), page);
        optModShow[i]->setObjectName(indexed("optModShow", i));
        modShow->addButton(optModShow[i], i);
    }
    // Only the first button needs a handler. The two exclude each other, so choosing the second
    // switches the first off, and that stores false.
    connect(optModShow[0], &QRadioButton::toggled, this,
            [&s](bool ticked) { s.showSelectedModulators = ticked; });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkGraphEnv);
    layout->addSpacing(12);
    layout->addWidget(optModShow[0]);
    layout->addWidget(optModShow[1]);
    layout->addStretch(1);
    return page;
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event) {
    // Acting on the release means that the press has already placed the cursor and cannot undo the
    // selection.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (ValueBox* rule : percentBoxes_) {
            if (rule && watched == rule->box()) {
                rule->box()->selectAll();
            }
        }
    }
    // The event is passed on, so the box still handles the release itself.
    return QDialog::eventFilter(watched, event);
}

// Shows the stored values in all controls. Most are set with their signals blocked, so that
// showing a value does not count as a change; the help folder box has no handler and needs no
// block.
void frmSettings::fillSettings() {
    auto& s = program_.settings.systemSettings;
    showIndex(cmbUserFileNum, s.userFileNumber);
    showIndex(cmbRecentFiles, s.recentFilesMax);
    // A folder is the file system's string, not an item's bytes.
    txtHelpFolder->setText(QFile::decodeName(
        QByteArray::fromStdString(helpFolderBoxText(program_.settings.paths, program_.folders))));
    fillDevices();
    showIndex(cmbInpCha, channelListIndex(s.midiInChannel));
    showIndex(cmbOutCha, channelListIndex(s.midiOutChannel));
    showIndex(cmbToneLen, s.toneLengthIndex);
    showIndex(cmbToneVel, s.toneVelocityIndex);
    showIndex(cmbTonePitch, s.toneNote);
    for (int i = 1; i <= fileNamePrefixCount; ++i) {
        // Without the block the handler would write the shown text straight back into the prefix.
        QSignalBlocker block(txtPrefix[static_cast<std::size_t>(i)]);
        txtPrefix[static_cast<std::size_t>(i)]->setText(
            latin1(s.fileNamePrefixes[static_cast<std::size_t>(i)]));
    }
    showIndex(cmbFormat, s.fileNameFormat);
    showTicked(chkSuggestNames, s.suggestFileNames);
    showTicked(chkGraphEnv, s.graphicEgDisplay);
    {
        // The second button has no handler, so blocking the first is enough whichever of the two
        // is ticked.
        QSignalBlocker block(optModShow[0]);
        optModShow[s.showSelectedModulators ? 0 : 1]->setChecked(true);
    }
    const int asked = program_.settings.settingsTab;
    // A tab number outside the strip opens the Startup tab, and showTab stores the corrected
    // number.
    const int tab = asked >= tabStartup && asked <= settingsTabCount ? asked : tabStartup;
    {
        QSignalBlocker block(tabSettings);
        tabSettings->setCurrentIndex(tab - 1);
    }
    // This call is needed because the strip's signal is blocked above, so nothing else would
    // choose the page.
    showTab(tab);
}

// Lists the devices now present, selects the one that fits the stored number and passes the fitted
// number on. Without a function that supplies names the list is empty.
void frmSettings::fillDevices() {
    auto& s = program_.settings.systemSettings;
    auto& midi = program_.settings.midiDevices;
    auto fill = [](QListWidget* list, const std::vector<std::string>& names) {
        // Clearing and filling a list can move its current row, and the handler would then store
        // that row as the user's choice before the stored number has been looked at.
        QSignalBlocker block(list);
        list->clear();
        for (const auto& name : names) {
            list->addItem(latin1(name));
        }
    };
    auto select = [](QListWidget* list, int row) {
        QSignalBlocker block(list);
        list->setCurrentRow(row);
    };
    const auto inputs =
        midi.inputDeviceNames ? midi.inputDeviceNames() : std::vector<std::string>{};
    fill(cmbInpDev, inputs);
    const DeviceChoice in = fitInputDevice(s, static_cast<int>(inputs.size()));
    select(cmbInpDev, in.listIndex);
    // The row was selected with signals blocked, so the list's handler did not run and the device
    // number has to be passed on here.
    if (midi.setInputDeviceNumber) {
        midi.setInputDeviceNumber(in.deviceNumber);
    }
    const auto outputs =
        midi.outputDeviceNames ? midi.outputDeviceNames() : std::vector<std::string>{};
    fill(cmbOutDev, outputs);
    const DeviceChoice out = fitOutputDevice(s, static_cast<int>(outputs.size()));
    select(cmbOutDev, out.listIndex);
    if (midi.setOutputDeviceNumber) {
        midi.setOutputDeviceNumber(out.deviceNumber);
    }
}

void frmSettings::showTab(int tab) {
    // The tab is stored first because the shared page finds its set through it. If the page were
    // filled before this, going from Random to Spread would show the Random values again.
    program_.settings.settingsTab = tab;
    const int page = settingsPageOfTab(tab);
    if (page > 0) {
        pages_->setCurrentWidget(fraSettings[static_cast<std::size_t>(page)]);
    }
    // Both tabs use the same controls, so they are filled again at each switch, even though the
    // page itself stays the same.
    if (tab == tabRandom || tab == tabSpread) {
        showVariationSettings();
    }
}

// Collects the check boxes for the selection buttons: 12 for EG, LFO and OSC, 4 for FX and filter,
// and 3 single ones, 19 in all. A new box must be added here to be reached by those buttons.
std::array<QCheckBox*, 19> frmSettings::variationBoxes() const {
    return {chkEG[1],   chkEG[2],   chkEG[3],  chkEG[4],  chkLFO[1], chkLFO[2], chkLFO[3],
            chkLFO[4],  chkOSC[1],  chkOSC[2], chkOSC[3], chkOSC[4], chkFX[1],  chkFX[2],
            chkFilt[1], chkFilt[2], chkModInt, chkAEG,    chkCSS};
}

void frmSettings::showVariationSettings() {
    auto& p = program_.settings;
    const VariationSettings* set = variationsOfTab(p.systemSettings, p.settingsTab);
    if (!set) {
        return;
    }
    const VariationSettings v = *set; // the fill writes back into the same set
    for (int i = 1; i <= 4; ++i) {
        showTicked(chkEG[i], v.egOn[i]);
        showTicked(chkLFO[i], v.lfoOn[i]);
        showTicked(chkOSC[i], v.oscOn[i]);
    }
    for (int i = 1; i <= 2; ++i) {
        showTicked(chkFX[i], v.fxOn[i]);
        showTicked(chkFilt[i], v.filterOn[i]);
    }
    showTicked(chkModInt, v.modIntOn);
    showTicked(chkAEG, v.ampEgOn);
    showTicked(chkCSS, v.currentSubsectionOn);
    // The percentage boxes run their rule on the new text, as typing does.
    const int percents[] = {v.egPercent,          v.lfoPercent,   v.oscPercent,
                            v.subOscNoisePercent, v.fxPercent,    v.filterPercent,
                            v.modIntPercent,      v.ampEgPercent, v.currentSubsectionPercent};
    // Slot i belongs to entry i of the list above, and each slot must have been filled by
    // addPercentBox, as it is used without a null check.
    for (std::size_t i = 0; i < percentBoxes_.size(); ++i) {
        percentBoxes_[i]->box()->setText(QString::number(percents[i]));
    }
    // This text is set without a block, so its handler runs and stores the percentage in the same
    // set.
    txtResetAll->setText(QString::number(v.resetPercent));
    showIndex(cmbModInt, v.modIntSource);
}

void frmSettings::selectAllVariations() {
    for (QCheckBox* box : variationBoxes()) {
        // The signals are left on here, unlike in showTicked: each box that changes runs its
        // handler, which stores the flag in the current set.
        box->setChecked(true);
    }
}

// The groups of the sound's main blocks; not the modulation intensity, the
// amplitude EG or the current subsection.
void frmSettings::selectMainVariations() {
    for (QCheckBox* box : variationBoxes()) {
        // The three excluded boxes are unticked and not just left alone, so the result does not
        // depend on what was selected before.
        box->setChecked(box != chkModInt && box != chkAEG && box != chkCSS);
    }
}

void frmSettings::selectNoVariations() {
    for (QCheckBox* box : variationBoxes()) {
        box->setChecked(false);
    }
}

void frmSettings::resetAllPercent() {
    for (ValueBox* rule : percentBoxes_) {
        // The text itself is copied, so each box runs its own rule on it and stores its percentage
        // as if the user had typed it there.
        rule->box()->setText(txtResetAll->text());
    }
}

void frmSettings::applySettings() {
    // The guard lets the steps below run once for each dialog, even if a second request to close
    // arrives.
    if (applied_) {
        return;
    }
    applied_ = true;
    Program& p = program_;
    // The steps are passed as functions, so the routine that decides which of them to run needs no
    // access to the program object.
    SettingsDoneSteps steps;
    steps.suggestPatchFileName = [&p] { p.loadCycle.suggestDefaultPatchFileName(); };
    steps.readUserPatchFile = [&p](int fileNumber) {
        readUserPatchFile(p.folders, p.ui, p.tables, fileNumber, p.values);
    };
    steps.recentFilesUpdate = [&p](int whichMode, const std::string& file) {
        p.services.recentFilesUpdate(whichMode, file);
    };
    // The prefix tw:: is needed, because inside this class the plain name means the member
    // function. The folder is encoded with encodeName, the reverse of decodeName in fillSettings.
    tw::applySettings(QFile::encodeName(txtHelpFolder->text()).toStdString(),
                      p.settings.settingsTab, p.load.loadedFlags[kindPatch],
                      p.settings.systemSettings, p.settings.paths, p.folders, steps);
    // Closing comes last, so the steps are done before exec returns to openOnTab.
    accept();
}

// Escape reaches a dialog as a reject. The controls have already stored their changes, so it ends
// in the same way as Done, and accept closes the dialog.
void frmSettings::reject() {
    applySettings();
}

} // namespace tw
