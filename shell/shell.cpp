// The running shell and its window list.
#include "shell/shell.h"

#include "classes/sounds.h"
#include "framework/editkeys.h"
#include "framework/oxform.h"
#include "shell/filechooser.h"
#include "shell/mainwindow.h"
#include "shell/statementcontroller.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QVariant>
#include <cmath>

namespace karvo {

namespace {
// Keeps the one Shell object through which the main window, the window list and the replaceable
// services are reached. The window list is not stored: windowList filters the window area at each
// call, and statementWindows, activeWindow and openWindowCount build on it. Windows outside that
// area are tracked separately in ownWindows_. A service that has not been set falls back to a
// built-in one for file choosing, sounds and blocking messages. Without a main window the list
// queries give empty results and the status calls do nothing.
const QString statementFormName = QStringLiteral("KarvoForm");

// A window's form name: its "formName" property, else its object name.
QString formNameOf(const QWidget *widget)
{
    if (!widget)
        return {};
    const QVariant name = widget->property("formName");
    // A "formName" property wins as soon as it is set, even to an empty text; the object name
    // serves only when there is none.
    return name.isValid() ? name.toString() : widget->objectName();
}
} // namespace

Shell::Shell() : defaultChooser_(std::make_unique<QtFileChooser>()) {}

// The object is made at the first call and lives until the program ends, so tests renew its state
// through reset.
Shell &Shell::instance()
{
    static Shell shell;
    return shell;
}

void Shell::setMainWindow(MainWindow *window) { mainWindow_ = window; }

KarvoMenus *Shell::menus() const { return mainWindow_ ? mainWindow_->menus() : nullptr; }

// A chooser that was set is only borrowed and must outlive its use here; the default one belongs
// to the Shell and survives reset.
FileChooser *Shell::fileChooser() const { return fileChooser_ ? fileChooser_ : defaultChooser_.get(); }

// The first that is present plays the file: the replacement player, then the controller, then a
// temporary sound object.
void Shell::playSound(const QString &file, oxform *controller) const
{
    if (soundPlayer_) {
        soundPlayer_(file);
        return;
    }
    if (controller) {
        controller->playSound(file);
        return;
    }
    // Closing a sound lets the output finish what it started, so the object may go at once.
    sounds player;
    player.setSoundfile(file);
    player.soundopen();
    player.soundplay();
    player.soundclose();
}

void Shell::showBlockingBox(const QString &title, const QString &text) const
{
    if (blockingBox_) {
        blockingBox_(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, mainWindow_);
    box.exec();
}

int Shell::scaled(int msecs) const
{
    // Rounds to the nearest millisecond: 10000 at a scale of 0.05 gives 500. A negative scale
    // gives 0, as a timer needs an interval that is not negative.
    return std::max(0, int(std::lround(msecs * intervalScale_)));
}

void Shell::addOwnWindow(QWidget *window)
{
    // Deleted windows leave null pointers behind; clearing them at each addition keeps the list
    // from growing.
    ownWindows_.removeAll(nullptr);
    ownWindows_.append(window);
}

void Shell::showOwnWindow(QWidget *window, QWidget *focus)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = mainWindow_ ? mainWindow_->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
    // With neither a main window nor a screen the area is invalid and the window stays where it
    // is. The centring uses its present size, so a caller should size it beforehand.
    if (area.isValid())
        window->move(area.center() - window->rect().center());
    addOwnWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void Shell::takeBackFocus(const QWidget *closing) const
{
    // This works only while the closing window is still the active one, so it has to be called
    // before that window is hidden, as Splash::closeEvent does.
    if (mainWindow_ && mainWindow_->isVisible() && QApplication::activeWindow() == closing)
        mainWindow_->activateWindow();
}

QList<QMdiSubWindow *> Shell::windowList() const
{
    if (!mainWindow_)
        return {};
    QList<QMdiSubWindow *> windows;
    // Creation order keeps the list steady when the user switches windows. The test below reads
    // the window's own hidden flag rather than isVisible, which would also be false for every
    // window while the main window is hidden.
    for (QMdiSubWindow *w : mainWindow_->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        // A window that was asked to close and is only waiting for deletion is gone already.
        if (w->widget() && !w->testAttribute(Qt::WA_WState_Hidden) && !w->property("karvoClosing").toBool())
            windows.append(w);
    }
    return windows;
}

QList<QMdiSubWindow *> Shell::statementWindows() const
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : windowList())
        if (isStatementWindow(w))
            windows.append(w);
    return windows;
}

int Shell::openWindowCount() const
{
    int count = int(windowList().size());
    // Own windows count only while visible, so one that is closed but not yet deleted is left out.
    for (const QPointer<QWidget> &w : ownWindows_)
        if (w && w->isVisible())
            ++count;
    return count;
}

QMdiSubWindow *Shell::activeWindow() const
{
    if (!mainWindow_)
        return nullptr;
    QMdiSubWindow *active = mainWindow_->mdiArea()->activeSubWindow();
    // The area may still name a window that is closing; the lookup turns that into nullptr, and no
    // active window gives nullptr too.
    return windowList().contains(active) ? active : nullptr;
}

bool Shell::isStatementWindow(const QMdiSubWindow *window)
{
    return window && formNameOf(window->widget()) == statementFormName;
}

StatementController *Shell::controller(const QMdiSubWindow *window)
{
    if (!window || !window->widget())
        return nullptr;
    QWidget *widget = window->widget();
    // The cast has to be dynamic_cast, as StatementController is not a QObject. The window's
    // widget is tried first, then its descendants at any depth.
    if (auto *own = dynamic_cast<StatementController *>(widget))
        return own;
    const auto children = widget->findChildren<QObject *>();
    // The name is compared without regard to case, and an object that has the name but not the
    // interface is passed over.
    for (QObject *child : children)
        if (child->objectName().compare(QLatin1String("oxForm1"), Qt::CaseInsensitive) == 0)
            if (auto *c = dynamic_cast<StatementController *>(child))
                return c;
    return nullptr;
}

QString Shell::caption(const QMdiSubWindow *window)
{
    return window ? window->windowTitle() : QString();
}

void Shell::setCaption(QMdiSubWindow *window, const QString &caption)
{
    if (!window)
        return;
    // Both titles are set so that the widget agrees with the sub-window, whose title is the one
    // caption reads.
    if (window->widget())
        window->widget()->setWindowTitle(caption);
    window->setWindowTitle(caption);
}

QMdiSubWindow *Shell::subWindowOf(QWidget *widget)
{
    // The walk starts at the widget itself, so a sub-window passed in is returned as it is; null
    // gives nullptr.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

void Shell::setStatusText(const QString &text) const
{
    if (mainWindow_)
        mainWindow_->setStatusText(text);
}

QString Shell::statusText() const { return mainWindow_ ? mainWindow_->statusText() : QString(); }

void Shell::paintStatusNow() const
{
    if (mainWindow_)
        mainWindow_->paintStatusNow();
}

// Forgets the windows without closing or deleting them.
void Shell::reset()
{
    mainWindow_ = nullptr;
    fileChooser_ = nullptr;
    statementFactory_ = {};
    later_ = {};
    soundPlayer_ = {};
    blockingBox_ = {};
    intervalScale_ = 1.0;
    ownWindows_.clear();
    // An allowEnding that arrives after this is harmless, because the count does not go below 0.
    endingRefusals_ = 0;
    // The boxes' Edit keys go back to the boxes' own handling until a shell installs them again.
    EditKeys::install({});
}

} // namespace karvo
