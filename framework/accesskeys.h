// Access keys inside a window (of the main window's area, or one of its own): Alt and a letter
// acts, at the first press, on the window's own control with that letter, ahead of a menu pad
// that has the same letter. A button is pressed; a caption takes the focus to its field (to the
// chosen option of an option group) and ticks or clears a check box; a page tab shows its page.
// Where two captions share the letter, the one nearest the agent has it: the shown page's
// controls in their order, then the rest of the window, then the tabs. Letters no control of the
// window claims stay with the menu bar, and the pads are reachable with F10 and with Alt pressed
// and released alone.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace karvo {

class AccessKeys : public QObject {
    Q_OBJECT

public:
    // Watches the program's key presses; once per program, later calls do nothing.
    static void install();

    // What Alt and the key of event does in the window of the window area that holds focus;
    // empty when nothing there claims it (the key then goes to the menu bar).
    static std::function<void()> actionFor(const QWidget *focus, const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    std::function<void()> pending_;
    int pendingKey_ = 0;
};

} // namespace karvo
