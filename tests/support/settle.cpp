// Running the event loop for a while in a test.
#include "tests/support/settle.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace karvo::test {

void settle(int msecs)
{
    QElapsedTimer timer;
    timer.start();
    // What is left for deletion goes at every turn: a closed window's destructor may start a
    // notice whose timer must still fire within the wait.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < msecs);
}

} // namespace karvo::test
