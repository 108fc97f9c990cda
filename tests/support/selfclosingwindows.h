// Waits on the windows that close by themselves (the notices and the splash, whose timers the
// tests shrink to milliseconds) instead of sleeping a fixed time: back once none is open any more
// and what their closing left to do has run, however busy the machine.
#pragma once

#include "shell/notice.h"
#include "shell/splash.h"

#include <QApplication>
#include <QTest>

namespace karvo::test {

inline bool selfClosingWindowsOpen()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if ((qobject_cast<Notice *>(w) || qobject_cast<Splash *>(w)) && w->isVisible())
            return true;
    return false;
}

// False when one is still open after the time-out.
inline bool waitForSelfClosingWindows(int timeoutMs = 10000)
{
    // A closed window is deleted later, and the closing notice opens only then: the pending
    // deletions go first at every look, so that no notice is still to come when this returns.
    const auto flush = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const bool closed = QTest::qWaitFor([&] {
        flush();
        return !selfClosingWindowsOpen();
    }, timeoutMs);
    flush();
    return closed && !selfClosingWindowsOpen();
}

} // namespace karvo::test
