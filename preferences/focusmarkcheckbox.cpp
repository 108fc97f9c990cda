// The focus marks of the Finally page's check boxes.
#include "preferences/focusmarkcheckbox.h"

#include <QFrame>

namespace karvo::preferences {

// The base class handles each focus change first, as its own drawing would otherwise come after
// the new colour; then setEdges recolours both lines, for the box part alone and not for spurious
// changes.
void FocusMarkCheckBox::partFocusIn(QWidget *part, Qt::FocusReason reason)
{
    ccheckbox::partFocusIn(part, reason);
    if (part == box() && !isSpuriousFocusChange(reason))
        setEdges(focusedEdge());
}

void FocusMarkCheckBox::partFocusOut(QWidget *part, Qt::FocusReason reason)
{
    ccheckbox::partFocusOut(part, reason);
    if (part == box() && !isSpuriousFocusChange(reason))
        setEdges(leftEdge());
}

void FocusMarkCheckBox::setEdges(const QColor &color)
{
    setEdgeColour(oxedge::Top, color);
    setEdgeColour(oxedge::Bottom, color);
}

QColor FocusMarkCheckBox::edgeColor() const
{
    // Both edges are set together, so the top one speaks for both.
    const QColor c = edgeColour(oxedge::Top);
    return c.isValid() ? c : palette().color(QPalette::Mid);
}

} // namespace karvo::preferences
