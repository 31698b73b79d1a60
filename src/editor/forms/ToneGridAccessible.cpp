/*
 * Gives Qt's accessibility layer a tree for the tone grid: one interface for the widget and a
 * child interface for each box, created on first request. Qt reaches the tree through the
 * installed factory. Children hold no copy of a box's state; they read it from the grid whenever
 * asked. In the other direction, the grid reports changes through toneBoxStateChanged and
 * toneBoxFocused, which look up the box's interface and send an event on it.
 */
#include "editor/forms/ToneGridAccessible.h"

#include "editor/ArpSteps.h"
#include "editor/forms/ToneGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <array>

namespace tw {

namespace {

// One box: made when a tool first asks for it, kept in Qt's accessibility
// cache until the grid's interface goes.
class ToneBoxAccessible : public QAccessibleInterface {
public:
    ToneBoxAccessible(ToneGrid* grid, int i) : grid_(grid), index_(i) {}

    // The QPointer becomes null when the grid is destroyed, so an interface still held by a tool
    // turns invalid instead of reading a dead widget.
    bool isValid() const override { return !grid_.isNull(); }
    // A box has no QObject of its own. Qt therefore knows it by its registered id, and events
    // about it must be built from the interface, not from an object.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? toneBoxName(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Tools expect screen coordinates, so the box's corner is mapped from the grid; the size needs
    // no mapping.
    QRect rect() const override {
        if (!grid_) {
            return {};
        }
        const QRect box = ToneGrid::boxRect(index_);
        return {grid_->mapToGlobal(box.topLeft()), box.size()};
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!grid_) {
            s.invalid = true;
            return s;
        }
        s.checkable = true;
        s.checked = grid_->value(index_);
        // A box counts as disabled when it is disabled itself or the whole grid is, and then it is
        // not focusable either.
        s.disabled = !grid_->isBoxEnabled(index_) || !grid_->isEnabled();
        s.focusable = !s.disabled;
        s.focused = grid_->hasFocus() && grid_->focusBox() == index_;
        s.invisible = !grid_->isVisible();
        return s;
    }

private:
    QPointer<ToneGrid> grid_;
    int index_;
};

// Replaces the plain widget interface with one that owns up to 360 registered children, tracked by
// id. An id of 0 marks a box nobody has asked for yet.
class ToneGridAccessible : public QAccessibleWidget {
public:
    explicit ToneGridAccessible(ToneGrid* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}
    // The boxes have no QObject whose destruction would remove them from Qt's cache, so they are
    // deleted here by id. Without this they would stay registered after the grid's interface is
    // gone.
    ~ToneGridAccessible() override {
        for (QAccessible::Id id : ids_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override { return ToneGrid::boxCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= ToneGrid::boxCount) {
            return nullptr;
        }
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (id == 0) {
            // Registering hands the new interface to Qt's cache, which owns it from then on.
            // Keeping the id makes later calls return the same object, which indexOfChild relies
            // on when it compares pointers.
            id = QAccessible::registerAccessibleInterface(
                new ToneBoxAccessible(static_cast<ToneGrid*>(widget()), index));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Boxes not yet created are skipped, not made, so a search never fills the cache.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < ToneGrid::boxCount; ++i) {
            const QAccessible::Id id = ids_[static_cast<std::size_t>(i)];
            if (id != 0 && QAccessible::accessibleInterface(id) == child) {
                return i;
            }
        }
        return -1;
    }
    // A point in a gap between boxes, or outside the grid, gives no child.
    QAccessibleInterface* childAt(int x, int y) const override {
        const int i = ToneGrid::boxAt(widget()->mapFromGlobal(QPoint(x, y)));
        return i >= 0 ? child(i) : nullptr;
    }

private:
    // Mutable because child() is const in Qt's interface yet has to record the ids it creates.
    mutable std::array<QAccessible::Id, ToneGrid::boxCount> ids_{};
};

// Qt offers each installed factory the object's class name and then those of its base classes.
// Only the grid's own name is answered; null for anything else lets Qt go on to other factories.
QAccessibleInterface* toneGridFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(ToneGrid::staticMetaObject.className())) {
        if (auto* grid = qobject_cast<ToneGrid*>(object)) {
            return new ToneGridAccessible(grid);
        }
    }
    return nullptr;
}

// Returns null while accessibility is inactive, so ordinary editing does not build interfaces.
// Otherwise asking for the child creates it if needed.
QAccessibleInterface* boxInterface(ToneGrid* grid, int i) {
    if (!QAccessible::isActive() || i < 0 || i >= ToneGrid::boxCount) {
        return nullptr;
    }
    QAccessibleInterface* gridInterface = QAccessible::queryAccessibleInterface(grid);
    return gridInterface ? gridInterface->child(i) : nullptr;
}

} // namespace

// By the numbering in ToneGrid.h, box 22 is "Step 3, tone 7": 22 / 10 + 1 = 3 and 9 - 22 % 10 = 7.
QString toneBoxName(int i) {
    return QStringLiteral("Step %1, tone %2").arg(getToneBoxStep(i)).arg(toneBoxTone(i));
}

// Every ToneGrid constructor calls this; the static local runs the installation on the first call
// only.
void installToneGridAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(toneGridFactory);
        return true;
    }();
    (void)installed;
}

void toneBoxStateChanged(ToneGrid* grid, int i) {
    if (QAccessibleInterface* box = boxInterface(grid, i)) {
        // These flags name what may have changed, not the new values, and both are set because
        // setValue and setBoxEnabled share this call. A tool then reads state(), so the grid must
        // store its change before calling.
        QAccessible::State changed;
        changed.checked = true;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(box, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void toneBoxFocused(ToneGrid* grid, int i) {
    if (QAccessibleInterface* box = boxInterface(grid, i)) {
        QAccessibleEvent event(box, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace tw
