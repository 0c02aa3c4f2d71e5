#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Window-edge anchors of fixed-position controls. A control anchored left and right stretches
// with its parent; anchored right only, it moves with the right edge; anchored left only or
// not at all, it stays where it was placed. The same holds vertically for top and bottom.
// Everything is computed from the design geometry, so repeated resizing never drifts.
class Anchors {
public:
    enum Edge { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };

    // Places `w` at its design geometry and remembers it together with the parent's design size.
    // Register parents before their children.
    void place(QWidget* w, const QRect& designRect, int edges = None);
    void setDesignSize(QWidget* parent, const QSize& size);

    // Moves and sizes every registered control for its parent's current size.
    void apply();

    // The geometry `edges` give a control placed at `design` in a parent that changed from
    // `designParent` to `parent`.
    static QRect anchored(const QRect& design, int edges, const QSize& designParent,
                          const QSize& parent);

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect design;
        int edges;
    };
    QList<Entry> mEntries;
    QList<QPair<QPointer<QWidget>, QSize>> mDesignSizes;

    QSize designSizeOf(const QWidget* parent) const;
};
