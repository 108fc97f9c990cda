// Shows a modeless dialog of this subsystem inside the main window's window area, centred there,
// without minimise and maximise buttons; without a main window (tests) it stands on its own.
#pragma once

class QWidget;

namespace karvo::preferences {

class DialogWindow {
public:
    // Takes the dialog; it is deleted when it closes.
    static void show(QWidget *dialog);
    // The window that holds the dialog on the screen (its frame in the window area, or itself).
    static QWidget *frameOf(QWidget *dialog);
};

} // namespace karvo::preferences
