// The application object with the program-wide error event.
#include "shell/karvoapplication.h"

#include "classes/errorevent.h"

#include <QEvent>

namespace karvo {

// Passes Qt's event delivery through the error event's guard, so a failure in a handler is dealt
// with at the point of delivery. The override of notify runs the base class's delivery inside that
// guard, and handlerName supplies a readable name for the event that was being handled. The
// constructor adds nothing to QApplication's own.
KarvoApplication::KarvoApplication(int &argc, char **argv) : QApplication(argc, argv) {}

// Maps the event's type to the name of the handler Qt would call for it. It reads nothing but the
// type, so the receiver's state plays no part.
QString KarvoApplication::handlerName(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: return QStringLiteral("keyPressEvent");
    case QEvent::KeyRelease: return QStringLiteral("keyReleaseEvent");
    case QEvent::ShortcutOverride: return QStringLiteral("shortcutOverride");
    case QEvent::Shortcut: return QStringLiteral("shortcut");
    case QEvent::MouseButtonPress: return QStringLiteral("mousePressEvent");
    case QEvent::MouseButtonRelease: return QStringLiteral("mouseReleaseEvent");
    case QEvent::MouseButtonDblClick: return QStringLiteral("mouseDoubleClickEvent");
    case QEvent::MouseMove: return QStringLiteral("mouseMoveEvent");
    case QEvent::Wheel: return QStringLiteral("wheelEvent");
    case QEvent::ContextMenu: return QStringLiteral("contextMenuEvent");
    case QEvent::FocusIn: return QStringLiteral("focusInEvent");
    case QEvent::FocusOut: return QStringLiteral("focusOutEvent");
    case QEvent::Enter: return QStringLiteral("enterEvent");
    case QEvent::Leave: return QStringLiteral("leaveEvent");
    case QEvent::Paint: return QStringLiteral("paintEvent");
    case QEvent::Resize: return QStringLiteral("resizeEvent");
    case QEvent::Move: return QStringLiteral("moveEvent");
    case QEvent::Show: return QStringLiteral("showEvent");
    case QEvent::Hide: return QStringLiteral("hideEvent");
    case QEvent::Close: return QStringLiteral("closeEvent");
    case QEvent::Timer: return QStringLiteral("timerEvent");
    case QEvent::MetaCall: return QStringLiteral("queued call");
    case QEvent::InputMethod: return QStringLiteral("inputMethodEvent");
    case QEvent::Drop: return QStringLiteral("dropEvent");
    // A type without a name of its own is shown by its number: QEvent::User, which is 1000, gives
    // "event 1000".
    default: return QStringLiteral("event %1").arg(int(event->type()));
    }
}

bool KarvoApplication::notify(QObject *receiver, QEvent *event)
{
    // The name is made only for a failure: this runs for every event of the program. (No
    // QPointer on the receiver: events also reach objects that are being destroyed.)
    bool handled = false;
    // The base result comes out through the captured flag, because guard's own return value tells
    // whether the delivery got through without a failure.
    if (!ErrorEvent::guard(receiver, [event] { return handlerName(event); },
                           [&] { handled = QApplication::notify(receiver, event); }))
        return true; // the failed handler's event ends there
    return handled;
}

} // namespace karvo
