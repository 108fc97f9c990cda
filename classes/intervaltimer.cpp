// A QTimer with the component's rule for the interval: 0 stops it instead of firing at once.
#include "classes/intervaltimer.h"

namespace karvo {

IntervalTimer::IntervalTimer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &IntervalTimer::Timer);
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
