// The horizontal scroll bar.
#include "framework/oxhscrollbar.h"

namespace karvo {

// Builds the base class's parts horizontally and clears the drag and change flags after its
// creation step.
oxhscrollbar::oxhscrollbar(QWidget *parent) : oxscrollbar(parent)
{
    buildParts(Qt::Horizontal, "goLeftBtn", "goRightBtn");
}

void oxhscrollbar::creationStep()
{
    oxscrollbar::creationStep();
    m_imSliding = false;
    m_valueChanged = false;
}

} // namespace karvo
