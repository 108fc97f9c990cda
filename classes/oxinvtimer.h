// An invisible holder of one timer (`Timer1`); the owner sets the interval and handles the tick.
#pragma once

#include "classes/intervaltimer.h"
#include "classes/oxinviscontrolsbase.h"

namespace karvo {

class oxinvtimer : public oxinviscontrolsbase {
    Q_OBJECT
    Q_PROPERTY(QObject *Timer1 READ timer1Object)

public:
    explicit oxinvtimer(QObject *parent = nullptr) : oxinviscontrolsbase(parent), m_timer(new IntervalTimer(this))
    {
        m_timer->setObjectName(QStringLiteral("Timer1"));
    }

    IntervalTimer *Timer1() const { return m_timer; }
    QObject *timer1Object() const { return m_timer; }

private:
    IntervalTimer *m_timer;
};

} // namespace karvo
