// The main window of the program.
#include "shell/mainwindow.h"

#include "shell/pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace karvo {

// Builds the main window as a stack whose first page is the window area, above a status bar with a
// text and a clock. showFatalText adds a second page, brings it to the front and stores a key
// handler; from then on key presses reach that handler through eventFilter or keyPressEvent.
// Closing is decided by the close handler, if one is set.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), stack_(new QStackedWidget(this)), mdiArea_(new QMdiArea(stack_)), statusLabel_(new QLabel(this)),
      clockLabel_(new QLabel(this)), clockTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("KarvoMain"));
    setWindowIcon(Pictures::icon());
    mdiArea_->setObjectName(QStringLiteral("windowArea"));
    mdiArea_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A statement window larger than the area can still be scrolled into view.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stack_->addWidget(mdiArea_);
    setCentralWidget(stack_);
    statusLabel_->setObjectName(QStringLiteral("statusText"));
    statusBar()->addWidget(statusLabel_, 1);
    clockLabel_->setObjectName(QStringLiteral("statusClock"));
    statusBar()->addPermanentWidget(clockLabel_);
    // F10 reaches the menu pads from anywhere in the program's window.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &MainWindow::enterMenuBar);
    connect(clockTimer_, &QTimer::timeout, this, &MainWindow::updateClock);
    clockTimer_->start(1000);
    // The first timeout comes after a second, so the clock is filled once by hand.
    updateClock();
}

MainWindow::~MainWindow() = default;

void MainWindow::setStatusText(const QString &text)
{
    statusLabel_->setText(text);
}

QString MainWindow::statusText() const { return statusLabel_->text(); }

void MainWindow::paintStatusNow()
{
    // repaint() draws before it returns, where update() would wait for the event loop.
    if (statusLabel_->isVisible())
        statusLabel_->repaint();
}

void MainWindow::updateClock()
{
    clockLabel_->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
}

void MainWindow::enterMenuBar()
{
    // The toolkit gives the menu bar its keyboard mode only for Alt pressed and released alone:
    // the events it watches for are handed to the focused control as the keyboard sends them.
    QWidget *focus = QApplication::focusWidget();
    // The focus may be in another top-level window, such as a notice or an error window; the keys
    // then go to this window itself.
    QWidget *target = focus && focus->window() == this ? focus : this;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // sendEvent delivers at once and takes no ownership, so the events can live on the stack.
    QApplication::sendEvent(target, &press);
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &override);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &release);
}

void MainWindow::showFatalText(const QString &text, std::function<void()> onKey)
{
    fatalKey_ = std::move(onKey);
    // The view is made on the first call and reused later; a further call replaces the text and
    // the handler.
    if (!fatalView_) {
        fatalView_ = new QPlainTextEdit(this);
        fatalView_->setObjectName(QStringLiteral("fatalText"));
        fatalView_->setReadOnly(true);
        QFont font(QStringLiteral("Liberation Mono"));
        font.setStyleHint(QFont::Monospace);
        fatalView_->setFont(font);
        // The text view holds the focus and would handle keys itself, so they are caught before
        // they reach it.
        fatalView_->installEventFilter(this);
        stack_->addWidget(fatalView_);
    }
    stack_->setCurrentWidget(fatalView_);
    fatalView_->setPlainText(text);
    fatalView_->setFocus();
}

QString MainWindow::fatalText() const { return fatalView_ ? fatalView_->toPlainText() : QString(); }

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fatalView_ && event->type() == QEvent::KeyPress && fatalKey_) {
        // The handler runs from a copy, so it may replace fatalKey_ without destroying the
        // function that is running. It stays set afterwards and must bear being called again on
        // further key presses.
        auto handler = fatalKey_;
        handler();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Covers keys that arrive while the focus is not in the fatal text.
    if (fatalKey_) {
        auto handler = fatalKey_;
        handler();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Without a handler the window simply closes.
    if (closeHandler_ && !closeHandler_()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace karvo
