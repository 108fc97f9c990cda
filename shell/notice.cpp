// The patience notices: a picture, a timer, and the closing work of their kind.
#include "shell/notice.h"

#include "core/globals.h"
#include "core/paths.h"
#include "shell/filecommands.h"
#include "shell/karvomenus.h"
#include "shell/mainwindow.h"
#include "shell/oxkarvogeneral.h"
#include "shell/pictures.h"
#include "shell/shell.h"
#include "shell/windowcommands.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace karvo {

namespace {
QString pictureName(Notice::Kind kind)
{
    switch (kind) {
    case Notice::Kind::UpdateSystem: return QStringLiteral("updatingsystem.gif");
    case Notice::Kind::SavingAs: return QStringLiteral("savingas.gif");
    case Notice::Kind::LoadingPreview: return QStringLiteral("loadingprintpreview.gif");
    case Notice::Kind::PleaseBePatient: break;
    }
    return QStringLiteral("pleasebepatient.gif");
}

// The window's own name.
QString windowName(Notice::Kind kind)
{
    switch (kind) {
    case Notice::Kind::UpdateSystem: return QStringLiteral("updateSystem");
    case Notice::Kind::SavingAs: return QStringLiteral("savingAs");
    case Notice::Kind::LoadingPreview: return QStringLiteral("loadingPreview");
    case Notice::Kind::PleaseBePatient: break;
    }
    return QStringLiteral("pleaseBePatient");
}

// Status text shown from the moment the notice opens, not only under the pointer.
bool statusAtOnce(Notice::Kind kind)
{
    return kind == Notice::Kind::UpdateSystem || kind == Notice::Kind::SavingAs;
}
} // namespace

int Notice::interval(Kind kind)
{
    return (kind == Kind::UpdateSystem || kind == Kind::SavingAs) ? 3500 : 3000;
}

QString Notice::statusText(Kind kind)
{
    switch (kind) {
    case Kind::UpdateSystem: return QStringLiteral("Closing form and updating KVO - Please Be Patient");
    case Kind::SavingAs: return QStringLiteral("Saving to a new file - Please be patient");
    case Kind::PleaseBePatient:
    case Kind::LoadingPreview: break;
    }
    return QStringLiteral("Please be patient....");
}

Notice::Notice(Kind kind, const QString &path, QMdiSubWindow *window)
    : QWidget(Shell::instance().mainWindow(), Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      kind_(kind), path_(path), window_(window), timer_(new QTimer(this)), picture_(new QLabel(this)),
      controller_(new oxkarvogeneral(this))
{
    controller_->setObjectName(QStringLiteral("Oxkarvogeneral1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window being opened or saved keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(windowName(kind));
    setWindowTitle(QStringLiteral("Please Be Patient"));
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setPixmap(Pictures::picture(pictureName(kind)));
    picture_->setToolTip(statusText(kind));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
}

Notice *Notice::open(Kind kind, const QString &path, QMdiSubWindow *window)
{
    // Without the main window (the program is ending) there is nothing left to announce.
    MainWindow *main = Shell::instance().mainWindow();
    if (!main || !main->isVisible())
        return nullptr;
    auto *notice = new Notice(kind, path, window);
    notice->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        notice->move(screen->availableGeometry().center() - notice->rect().center());
    Shell::instance().addOwnWindow(notice);
    notice->timer_->start(Shell::instance().scaled(interval(kind)));
    if (statusAtOnce(kind))
        Shell::instance().setStatusText(statusText(kind));
    if (kind == Kind::SavingAs)
        addListName(path);
    notice->show();
    notice->statusAtOpen_ = Shell::instance().statusText();
    notice->textUnder_ = statusAtOnce(kind) ? globals().mainmessagetext : notice->statusAtOpen_;
    if (statusAtOnce(kind))
        notice->fixedAt_ = notice->pos();
    // Above the main window also where no window manager keeps dialogs over their parent.
    notice->raise();
    QTimer::singleShot(0, notice, &QWidget::raise);
    return notice;
}

void Notice::enterEvent(QEnterEvent *event)
{
    if (const QString shown = Shell::instance().statusText(); shown != statusText(kind_))
        textUnder_ = shown;
    Shell::instance().setStatusText(statusText(kind_));
    QWidget::enterEvent(event);
}

void Notice::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The closing and saving notices stay where they were put.
    if (fixedAt_ && pos() != *fixedAt_)
        move(*fixedAt_);
}

void Notice::closingWork()
{
    KarvoMenus *menus = Shell::instance().menus();
    switch (kind_) {
    case Kind::UpdateSystem:
        recountForms();
        if (menus)
            menus->menuWindowPop();
        break;
    case Kind::SavingAs:
        // The window that was saved, whichever window is in front by now.
        if (window_)
            assignCaption(window_, true);
        if (menus) {
            menus->menuWindowPop();
            menus->menuFilePop();
        }
        break;
    case Kind::PleaseBePatient:
    case Kind::LoadingPreview:
        break;
    }
    Shell::instance().playSound(resolvePath(QStringLiteral("\\Click.wav")), controller_);
    // The idle text returns unless something else has spoken on the status line since the notice
    // opened: a statement that was opened says "Start entering data" or its field's help.
    QString shown = Shell::instance().statusText();
    if (shown == statusText(kind_))
        shown = textUnder_;
    Shell::instance().setStatusText(shown == statusAtOpen_ || shown.isEmpty() ? globals().mainmessagetext : shown);
}

void Notice::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        timer_->stop();
        closingWork();
        Shell::instance().takeBackFocus(this);
    }
    event->accept();
}

void pleaseBePatient() { Notice::open(Notice::Kind::PleaseBePatient); }
void updateSystem() { Notice::open(Notice::Kind::UpdateSystem); }
void loadingPreview() { Notice::open(Notice::Kind::LoadingPreview); }

void savingAs(const QString &path, QWidget *window)
{
    Notice::open(Notice::Kind::SavingAs, path, Shell::subWindowOf(window));
}

} // namespace karvo
