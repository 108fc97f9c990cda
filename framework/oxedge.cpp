// An edge line of a control.
#include "framework/oxedge.h"

#include "framework/oxbase.h"

#include <QVariant>

namespace karvo {

// Forwards visibility and colour to the owning control under this edge's side, and keeps no copy
// of either. The owner is also the QObject parent, which deletes the edge.
const char *oxedge::nameOf(Side side)
{
    switch (side) {
    case Top: return "topBorder";
    case Bottom: return "bottomBorder";
    case Left: return "leftBorder";
    case Right: return "rightBorder";
    }
    return "";
}

oxedge::oxedge(oxbase *owner, Side side) : QObject(owner), owner_(owner), side_(side)
{
    setObjectName(QString::fromLatin1(nameOf(side)));
}

bool oxedge::isShown() const { return owner_->edgeShown(side_); }

void oxedge::setShown(bool shown) { owner_->setEdgeShown(side_, shown); }

QColor oxedge::colour() const { return owner_->edgeColour(side_); }

void oxedge::setColour(const QColor &colour) { owner_->setEdgeColour(side_, colour); }

void oxedge::setColourValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QColor) {
        setColour(value.value<QColor>());
        return;
    }
    // Red is the low byte: 255 gives pure red and 65280 (256 * 255) pure green. Text that is no
    // number converts to 0, black.
    const int n = value.toInt();
    setColour(QColor(n & 0xff, (n >> 8) & 0xff, (n >> 16) & 0xff));
}

} // namespace karvo
