// A QTimer with the component's rule for the interval: 0 stops it instead of firing at once.
#include "classes/intervaltimer.h"

#include "classes/errorevent.h"

namespace karvo {

IntervalTimer::IntervalTimer(QObject *parent) : QObject(parent)
{
    // A tick handler that fails is the error event of the timer's owner; the timer goes on.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        QObject *owner = this->parent() ? this->parent() : this;
        ErrorEvent::guard(owner, QStringLiteral("Timer"), [this] { emit Timer(); });
    });
}

void IntervalTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (milliseconds > 0)
        m_timer.start(milliseconds);
    else
        m_timer.stop();
}

} // namespace karvo
