// The dialogs live in the window area like the statement windows, so the menus, the edit
// commands and the keyboard reach them without a window manager's help.
#include "preferences/dialogwindow.h"

#include "framework/oxbase.h"
#include "framework/oxpageframe.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace karvo::preferences {

namespace {

// The first control of the page that shows takes the focus, as in any dialog.
void focusFirstControl(QWidget *dialog)
{
    QWidget *within = dialog;
    if (auto *frame = dialog->findChild<oxpageframe *>())
        if (QWidget *page = frame->page(frame->activePage()))
            within = page;
    for (QWidget *w : within->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(dialog)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    dialog->setFocus(Qt::OtherFocusReason);
}

// The area maximises a window that becomes active after a maximised one, and restores that
// one. A dialog has no maximise button, and the window behind it stays as the agent had it:
// while a dialog is in the area, activation changes no window's state. The dialog's close
// gives the area its own way back; an area torn down with its windows needs nothing.
class WindowStateKeeper : public QObject {
public:
    WindowStateKeeper(QMdiArea *area, QWidget *dialog) : QObject(dialog), area_(area)
    {
        const int open = area->property(countKey).toInt();
        if (open == 0) {
            area->setProperty(beforeKey, area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation));
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        }
        area->setProperty(countKey, open + 1);
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close || released_ || !area_)
            return false;
        released_ = true;
        const int left = area_->property(countKey).toInt() - 1;
        area_->setProperty(countKey, left);
        if (left == 0)
            area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, area_->property(beforeKey).toBool());
        return false;
    }

private:
    static constexpr const char *countKey = "karvoDialogsOpen";
    static constexpr const char *beforeKey = "karvoDontMaximizeBefore";
    QPointer<QMdiArea> area_;
    bool released_ = false;
};

} // namespace

void DialogWindow::show(QWidget *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    MainWindow *main = Shell::instance().mainWindow();
    if (!main) {
        dialog->adjustSize();
        dialog->show();
        focusFirstControl(dialog);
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
    frame->move((room.width() - frame->width()) / 2, (room.height() - frame->height()) / 2);
    new WindowStateKeeper(area, dialog);
    frame->show();
    area->setActiveSubWindow(frame);
    focusFirstControl(dialog);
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
