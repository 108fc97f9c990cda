// Lets the event loop run for a while, so that timers (notices with shortened intervals, the
// clock) fire, and then deletes what was left for deletion.
#pragma once

namespace karvo::test {

void settle(int msecs = 60);

} // namespace karvo::test
