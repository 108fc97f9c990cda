// The vertical scroll bar.
#include "framework/oxvscrolbar.h"

namespace karvo {

oxvscrolbar::oxvscrolbar(QWidget *parent) : oxscrollbar(parent)
{
    buildParts(Qt::Vertical, "goUpBtn", "goDownBtn");
}

void oxvscrolbar::creationStep()
{
    m_imSliding = false;
    m_valueChanged = true;
}

} // namespace karvo
