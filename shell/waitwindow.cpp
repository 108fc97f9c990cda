// The wait window of start-up's restore steps.
#include "shell/waitwindow.h"

#include "shell/editcommands.h"
#include "shell/shell.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace karvo {

// Keeps at most one wait window within reach through a shared guarded pointer. Showing creates it
// or reuses it, then sets the text, fits the size, moves it and paints it, in that order. Clearing
// closes it and forgets it.
QPointer<WaitWindow> WaitWindow::current_;

WaitWindow::WaitWindow(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      label_(new QLabel(this))
{
    setObjectName(QStringLiteral("waitWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing also destroys the window, so nobody else has to delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    label_->setFrameShape(QFrame::Box);
    label_->setMargin(8);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
}

WaitWindow *WaitWindow::current() { return current_.data(); }

QString WaitWindow::text() const { return label_->text(); }

void WaitWindow::show(const QString &text, int row, int column)
{
    if (!current_)
        current_ = new WaitWindow(Shell::instance().mainWindow());
    current_->label_->setText(text);
    // A reused window still has the size of its previous text.
    current_->adjustSize();
    current_->place(row, column);
    current_->QWidget::show();
    current_->raise();
    // Painted now: the work it announces runs before the event loop does.
    fastDoEvents();
}

void WaitWindow::clear()
{
    if (current_)
        current_->close();
    // Qt deletes a closed window later, from the event loop. Without this reset, a show before
    // then would reuse the dying window.
    current_ = nullptr;
}

void WaitWindow::place(int row, int column)
{
    // Rows and columns count in characters of the main window's font, from its top-left corner.
    QWidget *owner = parentWidget();
    const QFontMetrics metrics(owner ? owner->font() : font());
    // With characters 7 wide and 16 high, row 2 and column 10 give an offset of 70 across and 32
    // down.
    const QPoint offset(column * metrics.averageCharWidth(), row * metrics.height());
    if (owner) {
        move(owner->mapToGlobal(QPoint(0, 0)) + offset);
        return;
    }
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft() + offset);
}

} // namespace karvo
