// The link label. Clicks on the caption and the edges are not taken by them and reach the
// container, so each click opens the address once.
#include "framework/oxweblabel.h"

#include "framework/weblink.h"

#include <QMouseEvent>

namespace karvo {

oxweblabel::oxweblabel(QWidget *parent) : clabel(parent)
{
    // The edge lines and a painted caption are the container's own pixels and take its pointer.
    setCursor(Qt::PointingHandCursor);
}

void oxweblabel::mousePressEvent(QMouseEvent *event)
{
    clabel::mousePressEvent(event);
    pressed_ = event->button() == Qt::LeftButton;
}

void oxweblabel::mouseReleaseEvent(QMouseEvent *event)
{
    clabel::mouseReleaseEvent(event);
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        WebLink::open(m_myURL);
}

} // namespace karvo
