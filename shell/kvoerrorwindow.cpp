// The numbered error window.
#include "shell/kvoerrorwindow.h"

#include "core/errorlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "shell/mainwindow.h"
#include "shell/numbertext.h"
#include "shell/oxkvoerror.h"
#include "shell/shell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace karvo {

namespace {
// Shows one numbered error from kvoerrors.dbf, either in a modeless window or in a blocking box.
// Both take their texts from lookUp. kvoError goes through KvoErrorWindow::open, which reuses a
// visible window of the same number, while kvoErrorBlocking builds no window of this class and can
// fall back on the built-in error list. While it is open, the window writes its help to the main
// window's status line, and closeEvent puts the idle text back there.
struct ErrorTexts {
    QString number;
    QString explanation;
};

ErrorTexts lookUp(int error)
{
    const QString table = resolvePath(QStringLiteral("\\Inis\\kvoerrors.dbf"));
    const long long total = leadingNumber(readCFG(table, QStringLiteral("totalErrors")));
    // A number outside 1 to totalErrors is looked up as entry 0. With a total of 40, error 12
    // reads errorNumber12 and errorExplanation12, while 41 or -3 reads errorNumber0 and
    // errorExplanation0. A total that does not begin with a number counts as 0, which sends each
    // error to entry 0.
    const long long n = (error >= 1 && error <= total) ? error : 0;
    const QString suffix = QString::number(n);
    return {readCFG(table, QStringLiteral("errorNumber") + suffix),
            readCFG(table, QStringLiteral("errorExplanation") + suffix)};
}

const char *const numberHelp = "An error has occured in your program - error number";
const char *const explanationHelp = "An error has occured in your program - error explanation";
const char *const okHelp = "Click this button to close the Error window";
} // namespace

QString KvoErrorWindow::windowStatusText()
{
    return QStringLiteral("An error has occured in your program.  Read the explanation here.");
}

KvoErrorWindow::KvoErrorWindow(int error)
    : QWidget(Shell::instance().mainWindow(),
              Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::CustomizeWindowHint),
      theError_(error), errorNumber_(new QLabel(this)), errorExplanation_(new QLabel(this)),
      okButton_(new QPushButton(QStringLiteral("&Ok"), this)), controller_(new oxkvoerror(this))
{
    controller_->setObjectName(QStringLiteral("oxKvoError1"));
    // Closing deletes the window, so a pointer returned by open() must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("kvoError"));
    setWindowTitle(QStringLiteral("Karvo Errors"));
    errorNumber_->setObjectName(QStringLiteral("errorNumber"));
    errorNumber_->setProperty("myHelpText", QString::fromLatin1(numberHelp));
    errorExplanation_->setObjectName(QStringLiteral("errorExplanation"));
    errorExplanation_->setWordWrap(true);
    errorExplanation_->setProperty("myHelpText", QString::fromLatin1(explanationHelp));
    errorExplanation_->setMinimumWidth(320);
    okButton_->setObjectName(QStringLiteral("Command1"));
    okButton_->setProperty("myHelpText", QString::fromLatin1(okHelp));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(errorNumber_);
    layout->addWidget(errorExplanation_, 1);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);
    // The labels and the button get no code of their own for pointer help; eventFilter reads the
    // text from their myHelpText property.
    for (QWidget *w : {static_cast<QWidget *>(errorNumber_), static_cast<QWidget *>(errorExplanation_),
                       static_cast<QWidget *>(okButton_)})
        w->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}

KvoErrorWindow *KvoErrorWindow::open(int error)
{
    KvoErrorWindow *window = nullptr;
    // A closed window stays in this list until its deferred deletion runs, so the isVisible test
    // keeps open() from picking one that is on its way out.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *open = qobject_cast<KvoErrorWindow *>(w); open && open->isVisible() && open->theError_ == error)
            window = open;
    if (!window) {
        window = new KvoErrorWindow(error);
        // The order matters: the texts decide the size, and the size decides where the centred
        // corner lies.
        window->showTheError();
        window->adjustSize();
        if (QScreen *screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        window->show();
    }
    // This part also runs for a window that was found again, so a repeated error comes to the
    // front and sounds once more, though its texts are not looked up again.
    window->raise();
    window->activateWindow();
    window->okButton_->setFocus(Qt::ActiveWindowFocusReason);
    Shell::instance().playSound(resolvePath(QStringLiteral("\\UhOh.wav")), window->controller_);
    return window;
}

void KvoErrorWindow::showTheError()
{
    const ErrorTexts texts = lookUp(theError_);
    errorNumber_->setText(texts.number);
    errorExplanation_->setText(texts.explanation);
}

QString KvoErrorWindow::numberText() const { return errorNumber_->text(); }
QString KvoErrorWindow::explanationText() const { return errorExplanation_->text(); }

void KvoErrorWindow::enterEvent(QEnterEvent *event)
{
    Shell::instance().setStatusText(windowStatusText());
    QWidget::enterEvent(event);
}

bool KvoErrorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Moving from a label or the button back to the bare window sends no new Enter to the window,
    // so the window's own text has to be restored on Leave.
    if (event->type() == QEvent::Enter)
        Shell::instance().setStatusText(watched->property("myHelpText").toString());
    else if (event->type() == QEvent::Leave)
        Shell::instance().setStatusText(windowStatusText());
    return QWidget::eventFilter(watched, event);
}

void KvoErrorWindow::keyPressEvent(QKeyEvent *event)
{
    // The Ok button holds the focus; keys it does not use itself travel up to the window and
    // arrive here.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void KvoErrorWindow::closeEvent(QCloseEvent *event)
{
    // This is the general idle text, not whatever the status line showed before the error opened.
    Shell::instance().setStatusText(globals().mainmessagetext);
    Shell::instance().takeBackFocus(this);
    event->accept();
}

void kvoError(int error) { KvoErrorWindow::open(error); }

void kvoErrorBlocking(int error)
{
    // The table comes first, and the built-in list is asked only when both texts are empty. If
    // that has no entry either, the box still opens, with just the line break as its text.
    ErrorTexts texts = lookUp(error);
    // The error that ends the program may be the one that keeps the table from being read.
    if (texts.number.isEmpty() && texts.explanation.isEmpty())
        if (const errors::Entry *entry = errors::find(error))
            texts = {errors::numberText(*entry), QString::fromUtf8(entry->explanation.data(), qsizetype(entry->explanation.size()))};
    // The sound is started first because the next call does not return until the box is dismissed.
    Shell::instance().playSound(resolvePath(QStringLiteral("\\UhOh.wav")));
    Shell::instance().showBlockingBox(QStringLiteral("Karvo Errors"), texts.number + QLatin1Char('\n') + texts.explanation);
}

} // namespace karvo
