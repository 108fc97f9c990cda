// The time source of the elapsed-time clock: a monotonic reading, replaceable in tests.
#pragma once

#include <QtGlobal>

namespace karvo {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Milliseconds from an arbitrary fixed origin; never goes backwards.
    virtual qint64 msecs() const = 0;

    // The process-wide monotonic source used by clocks that were given none.
    static ClockSource *system();
};

} // namespace karvo
