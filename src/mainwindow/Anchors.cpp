/*
 * Records each placed control with its design rectangle and edge mask, and each parent with its
 * design size. On apply it recomputes every geometry from those records against the parent's
 * current size, so results never build on earlier resizes.
 */
#include "mainwindow/Anchors.h"

void Anchors::setDesignSize(QWidget* parent, const QSize& size) {
    // Registering a parent twice keeps a single entry, and the later size replaces the earlier
    // one.
    for (auto& p : mDesignSizes) {
        if (p.first == parent) {
            p.second = size;
            return;
        }
    }
    mDesignSizes.append({parent, size});
}

QSize Anchors::designSizeOf(const QWidget* parent) const {
    for (const auto& p : mDesignSizes)
        if (p.first == parent) return p.second;
    // A parent that was never registered counts as its own current size, so its children do not
    // move.
    return parent ? parent->size() : QSize();
}

void Anchors::place(QWidget* w, const QRect& designRect, int edges) {
    w->setGeometry(designRect);
    mEntries.append({w, designRect, edges});
    // A stretching control is itself the parent of anchored controls at its design size.
    setDesignSize(w, designRect.size());
}

// With design (10, 20, 100, 30) anchored Left|Right, a parent growing from 400x300 to 450x300
// gives dw 50 and a width of 150; anchored Right only, x becomes 60 and the width stays 100.
QRect Anchors::anchored(const QRect& d, int edges, const QSize& designParent, const QSize& parent) {
    const int dw = parent.width() - designParent.width();
    const int dh = parent.height() - designParent.height();
    int x = d.x(), w = d.width(), y = d.y(), h = d.height();
    if ((edges & Left) && (edges & Right))
        w += dw;
    else if (edges & Right)
        x += dw;
    if ((edges & Top) && (edges & Bottom))
        h += dh;
    else if (edges & Bottom)
        y += dh;
    // A parent shrunk below its design size can push a size negative, so both sizes are held at 0.
    return {x, y, std::max(0, w), std::max(0, h)};
}

void Anchors::apply() {
    for (const Entry& e : std::as_const(mEntries)) {
        // Entries whose widget has been destroyed (the QPointer reads null) and entries with no
        // edges are skipped.
        if (!e.widget || e.edges == None) continue;
        QWidget* parent = e.widget->parentWidget();
        if (!parent) continue;
        e.widget->setGeometry(anchored(e.design, e.edges, designSizeOf(parent), parent->size()));
    }
}
