// The dialogs live in the window area like the statement windows, so the menus, the edit
// commands and the keyboard reach them without a window manager's help.
#include "preferences/dialogwindow.h"

#include "framework/oxbase.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace karvo::preferences {

void DialogWindow::show(QWidget *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    MainWindow *main = Shell::instance().mainWindow();
    if (!main) {
        dialog->adjustSize();
        dialog->show();
        return;
    }
    QMdiArea *area = main->mdiArea();
    const Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    QMdiSubWindow *frame = area->addSubWindow(dialog, flags);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(dialog->windowTitle());
    QObject::connect(dialog, &QWidget::windowTitleChanged, frame, &QWidget::setWindowTitle);
    frame->adjustSize();
    // Never larger than the area: the dialog scrolls instead.
    const QSize room = area->viewport()->size();
    frame->resize(frame->size().boundedTo(room));
    const QRect placed(QPoint((room.width() - frame->width()) / 2, (room.height() - frame->height()) / 2), frame->size());
    frame->setGeometry(placed);
    // The area maximises a window that becomes active after a maximised one; a dialog has no
    // maximise button and keeps its own size and place.
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, frame,
                     [frame, placed](Qt::WindowStates, Qt::WindowStates now) {
                         if (!(now & Qt::WindowMaximized))
                             return;
                         frame->setWindowState(now & ~Qt::WindowMaximized);
                         frame->setGeometry(placed);
                     });
    frame->show();
    area->setActiveSubWindow(frame);
    dialog->setFocus(Qt::ActiveWindowFocusReason);
}

bool DialogWindow::pointerOnBare(QWidget *container, const QPoint &pos, const QList<QWidget *> &pages)
{
    // A mouse move the control did not take comes on to its container.
    for (QWidget *w = container->childAt(pos); w && w != container; w = w->parentWidget())
        if (qobject_cast<oxbase *>(w) || pages.contains(w))
            return false;
    return true;
}

QWidget *DialogWindow::frameOf(QWidget *dialog)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(dialog->parentWidget()))
        return frame;
    return dialog;
}

} // namespace karvo::preferences
