// The focus marks of the Finally page's check boxes.
#include "preferences/focusmarkcheckbox.h"

#include <QFrame>

namespace karvo::preferences {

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
    for (QFrame *line : {topBorder(), bottomBorder()}) {
        QPalette p = line->palette();
        p.setColor(line->backgroundRole(), color);
        line->setPalette(p);
        line->update();
    }
}

QColor FocusMarkCheckBox::edgeColor() const { return topBorder()->palette().color(topBorder()->backgroundRole()); }

} // namespace karvo::preferences
