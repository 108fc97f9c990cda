// Running the event loop in a test until the self-closing windows have gone.
#include "tests/support/settle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace karvo::test {

namespace {

bool selfClosingWindowsOpen()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if ((w->inherits("karvo::Notice") || w->inherits("karvo::Splash")) && w->isVisible())
            return true;
    return false;
}

// A closed window is deleted later, and a closing notice may open only then: the pending
// deletions go at every turn, so that no notice is still to come when a wait returns.
void turn()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

bool waitForSelfClosingWindows(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    do
        turn();
    while (selfClosingWindowsOpen() && timer.elapsed() < timeoutMs);
    turn();
    return !selfClosingWindowsOpen();
}

void settle(int msecs)
{
    QElapsedTimer timer;
    timer.start();
    do
        turn();
    while (timer.elapsed() < msecs);
    waitForSelfClosingWindows();
}

} // namespace karvo::test
