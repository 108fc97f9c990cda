// The timer member of the invisible timer: ticks every Interval milliseconds while the
// interval is above zero; an interval of 0 (or below) stops it.
#pragma once

#include <QObject>
#include <QTimer>

namespace karvo {

class IntervalTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)

public:
    explicit IntervalTimer(QObject *parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool isActive() const { return m_timer.isActive(); }

signals:
    void Timer();

private:
    QTimer m_timer;
    int m_interval = 0;
};

} // namespace karvo
