// Alt and a letter in a dialog of this folder acts at the first press, also where two of its
// captions share the letter (on the Printing page "Orientation" and "Ok", "Current Printer" and
// "Cancel", "Paper Size" and "Portrait", "Print Analysis" and the first tab). The control nearest
// the agent has the key: the controls of the page that shows, in the page's order, then the
// buttons below the pages, then the tabs. A button is pressed; a caption takes the focus to its
// field, ticks or clears its check box, and goes to the chosen option of its option group; a tab
// shows its page. A caption whose field is disabled keeps its key and does nothing. Letters
// none of the dialog's captions has stay with the menu bar.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace karvo::preferences {

class DialogAccessKeys : public QObject {
    Q_OBJECT

public:
    // Watches the dialog's key presses for as long as it lives.
    static void install(QWidget *dialog);
    // What Alt and the key (Qt::Key_A ...) does in the dialog now; empty when none of its
    // captions has the letter.
    static std::function<void()> actionFor(QWidget *dialog, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DialogAccessKeys(QWidget *dialog);
    void clearPending();

    QWidget *dialog_;
    // Claimed at the shortcut check; acted on at the key press that follows, which is taken
    // from the focused control so that no character reaches it.
    std::function<void()> pending_;
    QPointer<QWidget> receiver_;
    int pendingKey_ = 0;
};

} // namespace karvo::preferences
