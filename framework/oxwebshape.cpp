// The link picture. Clicks on the picture and the edges are not taken by them and reach the
// container, so each click opens the address once.
#include "framework/oxwebshape.h"

#include "framework/weblink.h"

#include <QMouseEvent>

namespace karvo {

oxwebshape::oxwebshape(QWidget *parent) : cshape(parent)
{
    // The edge lines are the container's own pixels and take its pointer.
    setCursor(Qt::PointingHandCursor);
    container()->setCursor(Qt::PointingHandCursor);
}

void oxwebshape::mousePressEvent(QMouseEvent *event)
{
    cshape::mousePressEvent(event);
    pressed_ = event->button() == Qt::LeftButton;
}

void oxwebshape::mouseReleaseEvent(QMouseEvent *event)
{
    cshape::mouseReleaseEvent(event);
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        WebLink::open(m_myURL);
}

} // namespace karvo
