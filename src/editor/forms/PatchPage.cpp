/*
 * Builds the widgets of the patch page, lays them out in twips and turns clicks on the tree, the
 * group labels and the arrows into calls to function members set by the page's user. Those members
 * are tested at each click, so they may be set after construction, and an unset one makes the
 * click do nothing. The constructor creates every control once; sectionTreeSetUp and showGroups
 * fill in texts and colours later. Child widgets belong to their Qt parents, so nothing here frees
 * them except replacePlaceholder, which swaps one out.
 */
#include "editor/forms/PatchPage.h"

#include "editor/EditorState.h"
#include "editor/Navigation.h"
#include "editor/forms/ClickLabel.h"
#include "editor/forms/ParamFrame.h"
#include "editor/forms/setColourScheme.h"
#include "model/ColourScheme.h"
#include "platform/widgets/Twips.h"
#include "program/Program.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace tw {

namespace {

// Maps each byte to one character, so bytes above 127 can't fail to decode as they could in UTF-8.
// Tree keys don't pass through here: they use fromStdString and toStdString, which match each
// other.
QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// A place given from the window's top, on a page.
QRect onPage(int left, int top, int width, int height) {
    // Only for direct children of the page: a top of 960 becomes 60. Controls inside a panel are
    // placed from that panel's corner with plain twips.
    return twips(left, top - pageTopTwips, width, height);
}

QPushButton* arrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow, QRect place) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(arrow == Qt::LeftArrow ? QStringLiteral("<") : QStringLiteral(">"));
    // In a dialog, an auto-default button can be pressed by the Enter key.
    b->setAutoDefault(false);
    b->setGeometry(place);
    return b;
}

ClickLabel* slotLabel(QWidget* parent, const QString& name, QRect place) {
    auto* l = new ClickLabel(parent);
    l->setObjectName(name);
    // Without this a label doesn't paint its own background colour.
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(place);
    return l;
}

} // namespace

// The order matters: setParent hides the widget and moves it to the parent's corner, so place and
// visibility are set afterwards, and everything is read before the placeholder is deleted.
// Pointers to the placeholder dangle from then on, so callers must keep the returned one.
QWidget* replacePlaceholder(QWidget* placeholder, QWidget* replacement) {
    replacement->setParent(placeholder->parentWidget());
    replacement->setObjectName(placeholder->objectName());
    replacement->setGeometry(placeholder->geometry());
    replacement->setVisible(!placeholder->isHidden());
    delete placeholder;
    return replacement;
}

PatchPage::PatchPage(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
    setObjectName(QStringLiteral("PatchPage"));

    trvSection = new QTreeWidget(this);
    trvSection->setObjectName(QStringLiteral("trvSection"));
    trvSection->setHeaderHidden(true);
    trvSection->setGeometry(onPage(30, 1065, 2655, 6015));
    trvSection->hide();
    connect(trvSection, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (item && onTreeNode) {
            onTreeNode(item->data(0, Qt::UserRole).toString().toStdString());
        }
    });

    fraPatchGroup = new QGroupBox(this);
    fraPatchGroup->setObjectName(QStringLiteral("fraPatchGroup"));
    fraPatchGroup->setGeometry(onPage(45, 960, 2655, 6015));
    fraPatchGroup->hide();
    for (int g = 0; g < 10; ++g) {
        auto* label = slotLabel(fraPatchGroup, QStringLiteral("lblGroup(%1)").arg(g),
                                twips(120, 240 + g * 330, 2415, 285));
        label->setFrameShape(QFrame::Box);
        lblGroup[static_cast<std::size_t>(g)] = label;
        connect(label, &ClickLabel::clicked, this, [this, g] {
            if (onGroupClick) {
                onGroupClick(g);
            }
        });
    }

    fraSubSections = new QWidget(fraPatchGroup);
    fraSubSections->setObjectName(QStringLiteral("fraSubSections"));
    fraSubSections->setGeometry(twips(0, 3600, 2655, 375));
    cmdSubSectionDown =
        arrowButton(fraSubSections, "cmdSubSectionDown", Qt::LeftArrow, twips(120, 0, 375, 375));
    lblGroupSelected = new FitLabel(fraSubSections);
    lblGroupSelected->setObjectName(QStringLiteral("lblGroupSelected"));
    // Keeps a name that looks like markup from being drawn as rich text.
    lblGroupSelected->setTextFormat(Qt::PlainText);
    lblGroupSelected->setAlignment(Qt::AlignCenter);
    lblGroupSelected->setAutoFillBackground(true);
    lblGroupSelected->setGeometry(twips(540, 45, 1575, 285));
    cmdSubSectionUp =
        arrowButton(fraSubSections, "cmdSubSectionUp", Qt::RightArrow, twips(2160, 0, 375, 375));
    fraSubSections->hide();
    // Each connection holds its own copy of this lambda, so it outlives the constructor.
    auto step = [this](int direction) {
        // The arrows work only while the group panel can be seen.
        if (!fraPatchGroup->isHidden() && onGroupStep) {
            onGroupStep(direction);
        }
    };
    connect(cmdSubSectionDown, &QPushButton::clicked, this, [step] { step(-1); });
    connect(cmdSubSectionUp, &QPushButton::clicked, this, [step] { step(1); });

    lblFavourites = new QLabel(QStringLiteral("Favourites"), fraPatchGroup);
    lblFavourites->setObjectName(QStringLiteral("lblFavourites"));
    lblFavourites->setGeometry(twips(120, 4050, 2415, 255));
    for (int i = 0; i < 8; ++i) {
        auto* slot = slotLabel(fraPatchGroup, QStringLiteral("lblFavSubSect(%1)").arg(i),
                               twips(120 + (i / 4) * 1230, 4320 + (i % 4) * 300, 1185, 255));
        slot->setToolTip(QStringLiteral("Press shift key & click to remove"));
        slot->setAcceptDrops(true);
        lblFavSubSect[static_cast<std::size_t>(i)] = slot;
    }

    fraBackForward = new QWidget(fraPatchGroup);
    fraBackForward->setObjectName(QStringLiteral("fraBackForward"));
    fraBackForward->setGeometry(twips(0, 5550, 2655, 375));
    cmdBack = arrowButton(fraBackForward, "cmdBack", Qt::LeftArrow, twips(120, 0, 375, 375));
    auto* back = new QLabel(QStringLiteral("Back"), fraBackForward);
    back->setGeometry(twips(540, 60, 900, 255));
    auto* forward = new QLabel(QStringLiteral("Forward"), fraBackForward);
    forward->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This box overlaps the Back label's between 1215 and 1440; opposite alignment keeps the two
    // short words apart.
    forward->setGeometry(twips(1215, 60, 900, 255));
    cmdForward =
        arrowButton(fraBackForward, "cmdForward", Qt::RightArrow, twips(2160, 0, 375, 375));
    fraBackForward->hide();
    connect(cmdBack, &QPushButton::clicked, this, [this] {
        if (onHistoryMove) {
            onHistoryMove(-1);
        }
    });
    connect(cmdForward, &QPushButton::clicked, this, [this] {
        if (onHistoryMove) {
            onHistoryMove(1);
        }
    });

    frames = new ParamFrames(program_, FrameScreen::patch, this);
    for (int f = 1; f <= 2; ++f) {
        // Frames are numbered from 1. The first ends at 6900, where the second begins.
        frames->frame(f)->setGeometry(onPage(f == 1 ? 2760 : 6900, 960, 4140, 6015));
    }

    fraEnvelope = new QWidget(this);
    fraEnvelope->setObjectName(QStringLiteral("fraEnvelope"));
    // Covers 6840 to 10815, lying over most of the second frame, hence hidden at first.
    fraEnvelope->setGeometry(onPage(6840, 960, 3975, 6015));
    fraEnvelope->hide();
}

// A second call would delete the graph set before, since fraEnvelope then points to it.
void PatchPage::setEnvelope(QWidget* graph) {
    fraEnvelope = replacePlaceholder(fraEnvelope, graph);
}

// Parents must come before their children: a node whose parent key hasn't been seen yet is
// skipped, and so are the nodes below it. With a repeated key, later children go under the latest
// item. Even an empty list marks the tree as built, until resetSectionTree allows another filling.
void PatchPage::sectionTreeSetUp(const std::vector<SectionTreeNode>& nodes) {
    if (treeBuilt_) {
        return;
    }
    // Removes the old items when the tree is filled again after a reset.
    trvSection->clear();
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const SectionTreeNode& node : nodes) {
        const QString key = QString::fromStdString(node.key);
        QTreeWidgetItem* item = nullptr;
        if (node.parentKey.empty()) {
            item = new QTreeWidgetItem(trvSection);
        } else if (QTreeWidgetItem* parentItem =
                       byKey.value(QString::fromStdString(node.parentKey))) {
            item = new QTreeWidgetItem(parentItem);
        } else {
            continue;
        }
        item->setText(0, latin1(node.text));
        // The click handler reads the key back from this role, so the two must agree.
        item->setData(0, Qt::UserRole, key);
        // Takes effect only on an item already in a tree, which the constructors above see to.
        item->setExpanded(true);
        byKey.insert(key, item);
    }
    treeBuilt_ = true;
}

void PatchPage::expandSectionTree() {
    trvSection->expandAll();
}

// The selected-group label and favourite slots get only colours here; their texts are left alone.
void PatchPage::showGroups() {
    const EditorState& e = program_.editor;
    for (int g = 0; g < 10; ++g) {
        ClickLabel* label = lblGroup[static_cast<std::size_t>(g)];
        setColourScheme(label, schemeGroup);
        // The tenth label has a fixed caption, and the test keeps index 9 from reaching
        // groupNames.
        label->setText(g < 9 ? latin1(e.groupNames[static_cast<std::size_t>(g)])
                             : QStringLiteral("Type"));
    }
    setColourScheme(lblGroupSelected, schemeGroup);
    for (ClickLabel* slot : lblFavSubSect) {
        setColourScheme(slot, schemeFavourite);
    }
}

} // namespace tw
