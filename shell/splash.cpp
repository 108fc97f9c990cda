// The start-up splash with the build text.
#include "shell/splash.h"

#include "core/globals.h"
#include "core/paths.h"
#include "shell/mainwindow.h"
#include "shell/oxkarvogeneral.h"
#include "shell/pictures.h"
#include "shell/shell.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace karvo {

// Shows the start-up picture above the build text and goes away by itself or at a click.
// Splash::open builds the window, enters it in the Shell's own windows, starts the timer and shows
// it without waiting. The timer, a click on a label and a click beside them all call close, so the
// farewell work sits in closeEvent alone. The window deletes itself on closing, so the pointer
// from open must not be kept beyond that.
Splash::Splash(const QString &buildText)
    : QWidget(Shell::instance().mainWindow(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      timer_(new QTimer(this)), picture_(new QLabel(this)), label_(new QLabel(buildText, this)),
      controller_(new oxkarvogeneral(this))
{
    controller_->setObjectName(QStringLiteral("Oxkarvogeneral1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Start-up goes on under it: the keyboard stays with the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(QStringLiteral("Karvo Splash - Click To Close Early"));
    setWindowIcon(Pictures::icon());
    picture_->setObjectName(QStringLiteral("Image1"));
    // A file of this name in the globals' cwd takes precedence over the program's own drawing.
    picture_->setPixmap(Pictures::picture(QStringLiteral("splash2.jpg")));
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setFrameShape(QFrame::NoFrame);
    const QString idle = globals().mainmessagetext;
    picture_->setToolTip(idle);
    label_->setToolTip(idle);
    // The labels cover nearly all of the window and receive the mouse events there themselves; the
    // filter lets the splash see them.
    picture_->installEventFilter(this);
    label_->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addWidget(label_);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
}

Splash *Splash::open(const QString &buildText)
{
    auto *splash = new Splash(buildText);
    splash->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    Shell::instance().addOwnWindow(splash);
    Shell::instance().setStatusText(globals().mainmessagetext);
    // Runs for 10000 milliseconds at the normal scale and for 500 at a scale of 0.05.
    splash->timer_->start(Shell::instance().scaled(intervalMsecs));
    splash->show();
    // Above the main window also where no window manager keeps dialogs over their parent.
    splash->raise();
    // Raises the window once more when the event loop next runs, after the present start-up step.
    // With the splash as context, the call is dropped if the splash has been deleted by then.
    QTimer::singleShot(0, splash, &QWidget::raise);
    return splash;
}

bool Splash::eventFilter(QObject *watched, QEvent *event)
{
    // Entering only updates the status line; the event then goes on to its label as usual.
    if ((watched == picture_ || watched == label_) && event->type() == QEvent::Enter)
        Shell::instance().setStatusText(globals().mainmessagetext);
    if ((watched == picture_ || watched == label_) && event->type() == QEvent::MouseButtonPress) {
        close();
        // The press is used up here, so it does not travel on to mousePressEvent and close the
        // splash a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Splash::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    close();
}

void Splash::closeEvent(QCloseEvent *event)
{
    // A further close event can come before the deletion takes place; the flag keeps the sound and
    // the focus change to a single time.
    if (!closed_) {
        closed_ = true;
        // After a click the timer may still be running, and would otherwise call close on a splash
        // already closed.
        timer_->stop();
        Shell::instance().setStatusText(globals().mainmessagetext);
        Shell::instance().playSound(resolvePath(QStringLiteral("\\Click.wav")), controller_);
        // This has to happen while the splash is still open, since takeBackFocus acts only if the
        // closing window is the active one.
        Shell::instance().takeBackFocus(this);
    }
    event->accept();
}

} // namespace karvo
