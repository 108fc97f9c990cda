// The monotonic default time source (the wall clock restarts at midnight, this one does not).
#include "framework/clocksource.h"

#include <QElapsedTimer>

namespace karvo {

namespace {
class SteadyClockSource final : public ClockSource {
public:
    SteadyClockSource() { timer_.start(); }
    qint64 msecs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};
} // namespace

ClockSource *ClockSource::system()
{
    static SteadyClockSource source;
    return &source;
}

} // namespace karvo
