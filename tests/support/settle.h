// Lets the event loop run in a test: for a while, and on until the windows that close by
// themselves (the notices and the splash, whose timers the tests shrink) have gone.
#pragma once

namespace karvo::test {

// Runs the event loop for at least msecs, then on until no notice or splash is open any more
// (ten seconds at the most), deleting what was left for deletion at every turn.
void settle(int msecs = 60);

// Waits on the notices and the splash instead of sleeping a fixed time: true once none is open
// and what their closing left to do has run, false when one is still open after the time-out.
bool waitForSelfClosingWindows(int timeoutMs = 10000);

} // namespace karvo::test
