// Shows a modeless dialog of this subsystem inside the main window's window area, centred there,
// without minimise and maximise buttons; without a main window (tests) it stands on its own.
#pragma once

#include <QList>

class QPoint;
class QWidget;

namespace karvo::preferences {

class DialogWindow {
public:
    // Takes the dialog; it is deleted when it closes.
    static void show(QWidget *dialog);
    // The window that holds the dialog on the screen (its frame in the window area, or itself).
    static QWidget *frameOf(QWidget *dialog);
    // Whether the pointer at pos (in container) is over container itself and not over one of
    // the framework controls or the pages inside it: a control shows its own help text there.
    static bool pointerOnBare(QWidget *container, const QPoint &pos, const QList<QWidget *> &pages = {});
};

} // namespace karvo::preferences
