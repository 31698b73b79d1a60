/*
 * The shared dialog builds one grid from the columns that its TableView gives: a head, a filter
 * box and a stack of cell labels for each column. The constructor lays out the widgets but fills
 * no rows, so a caller runs doSetup afterwards to set the title, the scroll range and the first
 * lines. From then on "A", "S", the menu of frmParam and the scroll bar ask the view for a new
 * list or position, and showRows copies its lines into the labels. The flag filling_ keeps the
 * dialog's own changes to the scroll bar from drawing the rows a second time.
 */
#include "tools/forms/frmTableView.h"

#include "editor/forms/setColourScheme.h"
#include "model/ColourScheme.h"
#include "platform/widgets/FormControls.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tw {

namespace {
// Width in pixels by head text. Head, box and cells of a column all take it from here, which keeps
// them in line: 190 for "Name", 22 for "F" and "H", 46 for the rest.
int columnWidth(const std::string& head) {
    if (head == "Name") {
        return 190;
    }
    return head == "F" || head == "H" ? 22 : 46;
}
} // namespace

frmTableView::frmTableView(const ModelTables& tables, TableKind kind, const char* formName,
                           const char* scrollName, std::function<void(int)> help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      view_(tables, kind), help_(std::move(help)) {
    setObjectName(QString::fromLatin1(formName));
    setModal(true);
    // The columns are the same in every mode of a view.
    view_.doSetup(kind == TableKind::parameters ? 0 : 1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    // Read after the view's setup above, which fills the columns. The widgets are made from them
    // once; a later change of mode replaces texts only.
    const auto& columns = view_.columns();
    cells.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        auto* head = new QLabel(latin1(columns[c].head), this);
        head->setObjectName(indexed("lblHead", col));
        head->setToolTip(latin1(columns[c].tip));
        head->setAlignment(Qt::AlignCenter);
        head->setFixedWidth(columnWidth(columns[c].head));
        setColourScheme(head, schemeHeading);
        grid->addWidget(head, 0, col);
        auto* box = new QLineEdit(this);
        box->setObjectName(latin1(columns[c].boxName));
        box->setFixedWidth(columnWidth(columns[c].head));
        // Entering a box selects its text, except the No box of the section views.
        if (columns[c].boxName != "txtNo") {
            // Leads to eventFilter below, which does the selecting.
            box->installEventFilter(this);
        }
        // Boxes are pushed in column order, and the search hands their texts to the view by
        // position, so boxes[c] must stay the box of column c.
        boxes.push_back(box);
        grid->addWidget(box, 1, col);
        for (int i = 0; i < TableView::visibleLines; ++i) {
            auto* cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("lblCell%1(%2)").arg(col).arg(i));
            cell->setFixedWidth(columnWidth(columns[c].head));
            // Stops Qt from reading a cell text that looks like markup as rich text.
            cell->setTextFormat(Qt::PlainText);
            setColourScheme(cell, schemeCell);
            cells[c].push_back(cell);
            grid->addWidget(cell, 2 + i, col);
        }
    }
    // The first grid column after the table, for the two small buttons and the scroll bar.
    const int side = static_cast<int>(columns.size());
    cmdAll = makeButton(this, "cmdAll", "A", "Display all");
    cmdAll->setFixedWidth(26);
    grid->addWidget(cmdAll, 0, side);
    cmdSearch = makeButton(this, "cmdSearch", "S", "Select mode");
    cmdSearch->setFixedWidth(26);
    grid->addWidget(cmdSearch, 1, side);
    scroll = new QScrollBar(Qt::Vertical, this);
    scroll->setObjectName(QString::fromLatin1(scrollName));
    scroll->setSingleStep(1);
    // The rows follow a released thumb, not one being dragged.
    scroll->setTracking(false);
    grid->addWidget(scroll, 2, side, TableView::visibleLines, 1);

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDone);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Holds the dialog at the size its contents ask for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // Asked at each click, not stored, so that the topic fits the view's state then. Context 0
        // or an empty help function makes the button do nothing.
        const int context = view_.helpContext();
        if (context != 0 && help_) {
            help_(context);
        }
    });
    // Setting up the current mode again lists its rows afresh and empties the boxes.
    connect(cmdAll, &QPushButton::clicked, this, [this] { doSetup(view_.tableViewMode()); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        std::vector<std::string> texts;
        for (QLineEdit* b : boxes) {
            texts.push_back(b->text().toLatin1().toStdString());
        }
        const bool any = std::any_of(texts.begin(), texts.end(),
                                     [](const std::string& t) { return !t.empty(); });
        // With no box filled, "S" does the same as "A".
        if (!any) {
            doSetup(view_.tableViewMode());
            return;
        }
        view_.search(texts);
        applyScrollRange();
        // Needed although the bar has just been moved: applyScrollRange suppresses the bar's
        // signal.
        showRows(view_.scrollMin());
    });
    connect(scroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (!filling_) {
            showRows(value);
        }
    });
}

// Both setRange and setValue can emit valueChanged, which would draw rows halfway through the
// change, so filling_ is up meanwhile. The caller must call showRows itself afterwards; a bar
// already at its minimum would send no signal anyway.
void frmTableView::applyScrollRange() {
    filling_ = true;
    scroll->setRange(view_.scrollMin(), view_.scrollMax());
    scroll->setPageStep(view_.largeChange());
    scroll->setValue(view_.scrollMin());
    filling_ = false;
}

// When the view turns the mode down, title, boxes and rows stay as they were. Otherwise the view
// is set up first, since the caption, range and lines all come from it.
void frmTableView::doSetup(int whichMode) {
    if (!view_.doSetup(whichMode)) {
        return;
    }
    setWindowTitle(latin1(view_.caption()));
    for (QLineEdit* b : boxes) {
        b->clear();
    }
    applyScrollRange();
    showRows(view_.scrollMin());
}

// Writes the view's lines from `start` into the labels, line i into cells[c][i]. The view must not
// give more than visibleLines lines, because each column has only that many labels.
void frmTableView::showRows(int start) {
    const auto lines = view_.lines(start);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t c = 0; c < cells.size() && c < lines[i].cells.size(); ++c) {
            cells[c][i]->setText(latin1(lines[i].cells[c]));
        }
    }
}

bool frmTableView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // Put off until the event loop runs again, as the mouse press that gave the focus
            // would otherwise place the cursor and drop the selection. With the box as context,
            // the call is cancelled if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTableView::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere presses Done; the view has no other way out.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        // QDialog would reject on Escape; accepting here gives the same result as Done.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The base constructor has already set the view to mode 0 and made the layout, so only the Select
// menu is added here. Each entry runs doSetup with its own mode number.
frmParam::frmParam(const ModelTables& tables, std::function<void(int)> help, QWidget* parent)
    : frmTableView(tables, TableKind::parameters, "frmParam", "vsbParamNo", std::move(help),
                   parent) {
    menuBar_ = new QMenuBar(this);
    QMenu* select = menuBar_->addMenu(QStringLiteral("Select"));
    select->setObjectName(QStringLiteral("mnuSelect"));
    const std::pair<const char*, int> modes[] = {{"Patch-OSC-FX", 0}, {"Patch", 1}, {"OSC1", 2},
                                                 {"OSC2", 3},         {"FX1", 4},   {"FX2", 5},
                                                 {"Master FX", 6}};
    for (const auto& [caption, mode] : modes) {
        QAction* a = select->addAction(QString::fromLatin1(caption));
        a->setObjectName(indexed("mnuSelectMode", mode));
        // The mode is copied into the lambda, because the local table is gone by the time the
        // action is triggered.
        connect(a, &QAction::triggered, this, [this, mode = mode] { doSetup(mode); });
    }
    select->addSeparator();
    QAction* multi = select->addAction(QStringLiteral("Multi"));
    multi->setObjectName(QStringLiteral("mnuSelectMode(10)"));
    // Multi is mode 10; the numbers do not run on from Master FX's 6.
    connect(multi, &QAction::triggered, this, [this] { doSetup(10); });
    layout()->setMenuBar(menuBar_);
}

} // namespace tw
