#pragma once
// The patch editor's page: the section tree or the group panel on the left,
// the two parameter frames, and the place of the envelope graph, which stands
// in for one frame when an envelope is shown.

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tw {

class ClickLabel;
class ParamFrames;
class Program;
struct SectionTreeNode;

// Where the pages' controls stand: the window's layout gives places from the
// window's top, and the pages begin this far down.
constexpr int pageTopTwips = 900;

class PatchPage : public QWidget {
    Q_OBJECT
public:
    PatchPage(Program& program, QWidget* parent);

    QTreeWidget* trvSection = nullptr;
    QGroupBox* fraPatchGroup = nullptr;
    std::array<ClickLabel*, 10> lblGroup{};
    QWidget* fraSubSections = nullptr;
    QPushButton* cmdSubSectionDown = nullptr;
    QLabel* lblGroupSelected = nullptr;
    QPushButton* cmdSubSectionUp = nullptr;
    QLabel* lblFavourites = nullptr;
    // The favourite slots; what they hold and do is the favourites' own
    // (their mouse signals, and drops once acceptsDrop is given).
    std::array<ClickLabel*, 8> lblFavSubSect{};
    QWidget* fraBackForward = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    ParamFrames* frames = nullptr;
    // An empty place until the envelope graph takes it (setEnvelope).
    QWidget* fraEnvelope = nullptr;

    // The envelope graph takes the place of fraEnvelope (same name, place and
    // visibility); the page owns it from then on.
    void setEnvelope(QWidget* graph);

    // The tree's nodes, added once; later calls do nothing.
    void sectionTreeSetUp(const std::vector<SectionTreeNode>& nodes);
    bool sectionTreeBuilt() const { return treeBuilt_; }
    void resetSectionTree() { treeBuilt_ = false; }
    void expandSectionTree();
    // The group labels' captions and colours, from the groups set up at start-up.
    void showGroups();

    // A tree node was clicked: its key.
    std::function<void(const std::string& key)> onTreeNode;
    // A group label was clicked, or the group stepper stepped (-1 or 1).
    std::function<void(int group)> onGroupClick;
    std::function<void(int step)> onGroupStep;
    // Back (-1) and Forward (1).
    std::function<void(int direction)> onHistoryMove;

private:
    Program& program_;
    bool treeBuilt_ = false;
};

// Puts replacement in the place of placeholder: the same object name, place
// and visibility; the placeholder is deleted. Returns the replacement.
QWidget* replacePlaceholder(QWidget* placeholder, QWidget* replacement);

} // namespace tw
