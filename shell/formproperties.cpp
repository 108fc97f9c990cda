// The file-properties window.
#include "shell/formproperties.h"

#include "classes/errorfamilies.h"
#include "classes/filedatesandtimes.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/objecttree.h"
#include "framework/statusline.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "shell/statementcontroller.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

namespace karvo {

namespace {

// Builds a small read-only window of six boxes and fills it once from one statement window. open()
// constructs it, fills it, fixes its size and shows it through the Shell; install() puts that call
// behind the Shell's properties hook. The filling finds the statement window and its controller,
// checks that the file exists, has dates_ read the three file times and turns each hex text into
// words with dateText(). The constructor creates the boxes and dates_ that the filling relies on.
const char *const monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char *const weekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The rows stand in the order of boxes_, whose header accessors use the fixed indexes 0 to 5.
// Moving a row here would put its label on a box that is filled with another value, and a new row
// also needs a larger boxes_ and a longer loop in the constructor.
const struct {
    const char *name, *label, *help;
} boxRows[] = {
    {"fileFormNameBox", "File/Form Name", "The name of the current closing statement"},
    {"pathnameBox", "Full Windows Pathname", "The full Windows pathname of the current closing statement"},
    {"dateCreatedBox", "Date Created", "The date and time of the creation of the current closing statement"},
    {"dateModifiedBox", "Date Last Modified", "The date and time the current closing statement was last modified"},
    {"dateAccessedBox", "Date Last Accessed",
     "The date the current closing statement was accessed (but not modified) - should be today's date"},
    {"totalEditingTimeBox", "Total Editing Time", "The total time the current closing statement has been open"},
};

QString captionPrefix() { return QStringLiteral("Properties of "); }

// The statement window of the caption: the last one in the window order that bears it.
QMdiSubWindow *windowWithCaption(const QString &caption)
{
    QMdiSubWindow *found = nullptr;
    for (QMdiSubWindow *w : Shell::instance().windowList())
        if (Shell::caption(w) == caption)
            found = w;
    return found;
}

} // namespace

QString FormProperties::dateText(const QString &hex)
{
    const auto element = [&hex](int e) { return filedatesandtimes::localElementGet(hex, e); };
    // The year is read first because an invalid value here means the text names no time; the empty
    // result then makes fill() show "Not Available".
    const QVariant year = element(errfam::FDAT_SYSTEMTIME_YEAR);
    if (!year.isValid())
        return QString();
    const int month = element(errfam::FDAT_SYSTEMTIME_MONTH).toInt();
    const int weekday = element(errfam::FDAT_SYSTEMTIME_DAYOFWEEK).toInt();
    // Guards the two table lookups below. An element that cannot be read becomes 0 through toInt()
    // and is refused here. Both counts start at 1, so month 3 reads monthNames[2], "March", and
    // weekday 1 reads weekdayNames[0], "Sunday".
    if (month < 1 || month > 12 || weekday < 1 || weekday > 7)
        return QString();
    // The numbers are not padded, so minute 5 is written "5" and not "05", and the names are
    // English whatever the system's language is.
    return QString::fromLatin1(weekdayNames[weekday - 1]) + QStringLiteral(", ") + QString::fromLatin1(monthNames[month - 1])
        + QLatin1Char(' ') + QString::number(element(errfam::FDAT_SYSTEMTIME_DAY).toInt()) + QStringLiteral(", ")
        + QString::number(year.toInt()) + QStringLiteral(" at ") + QString::number(element(errfam::FDAT_SYSTEMTIME_HOUR).toInt())
        + QLatin1Char(':') + QString::number(element(errfam::FDAT_SYSTEMTIME_MINUTE).toInt()) + QLatin1Char(':')
        + QString::number(element(errfam::FDAT_SYSTEMTIME_SECOND).toInt());
}

// The main window is the parent, yet the Qt::Window flag keeps this a window of its own.
// CustomizeWindowHint drops the default decorations, leaving the title and the close button that
// are asked for by name.
FormProperties::FormProperties()
    : QWidget(Shell::instance().mainWindow(), Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                                                  | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    // Closing deletes the window, so the pointer that open() returns is no longer valid
    // afterwards; a caller that keeps it should hold it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("formProperties"));
    setWindowTitle(captionPrefix());
    ObjectTree::adopt(nullptr, this);

    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 6; ++i) {
        auto *box = new ceditbox(this);
        box->setObjectName(QString::fromLatin1(boxRows[i].name));
        box->label()->setText(QString::fromLatin1(boxRows[i].label));
        box->label()->setMinimumWidth(150);
        box->setProperty("hasStorage", false);
        box->setProperty("myHelpText", QString::fromLatin1(boxRows[i].help));
        box->edit()->setReadOnly(true);
        box->editWidget()->setFixedHeight(box->editWidget()->fontMetrics().height() + 12);
        box->editWidget()->setMinimumWidth(380); // a one-line box: no wrapping, no scroll bar
        boxes_[i] = box;
        layout->addWidget(box);
    }
    close_ = new ccmndbtn(this);
    close_->setObjectName(QStringLiteral("closeBtn"));
    close_->label()->hide();
    close_->button()->setText(QStringLiteral("&Close"));
    close_->button()->setDefault(true);
    close_->setProperty("hasStorage", false);
    close_->setProperty("myHelpText", QStringLiteral("Close The Form Properties Window"));
    // The command text names the "release" operation registered on this window just below, so the
    // two names have to stay the same.
    close_->setProperty("myKCCommand", QStringLiteral("thisform.release()"));
    CommandRunner::registerOperation(this, QStringLiteral("release"), [this](const QVariantList &) {
        close();
        return CommandResult::success();
    });
    layout->addWidget(close_, 0, Qt::AlignHCenter);
    // Escape leaves the window as Close does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    dates_ = new filedatesandtimes(this);
    dates_->setObjectName(QStringLiteral("Filedatesandtimes1"));
}

void FormProperties::fill(const QString &caption, QMdiSubWindow *window)
{
    // The window passed in wins over the caption, which is searched for only when that window is
    // null or not a statement window.
    if (!window || !Shell::isStatementWindow(window))
        window = windowWithCaption(caption);
    // Null when no window bears the caption or when the one found has no controller; the message
    // below covers both cases.
    StatementController *statement = window ? Shell::controller(window) : nullptr;
    if (!statement) {
        kvoError(errors::PRINTER_NO_FORM);
        return;
    }
    const QString shown = Shell::caption(window);
    fileFormNameBox()->setValue(shown);
    setWindowTitle(QStringLiteral("Properties of form/file ") + shown);
    const QString path = statement->statementFile();
    pathnameBox()->setValue(path);
    // isFile() is also false for a folder, so the times are read only for an existing file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        for (ceditbox *box : {dateCreatedBox(), dateModifiedBox(), dateAccessedBox()})
            box->setValue(QStringLiteral("File Not Found"));
        return;
    }
    // The order matters: the name is set first, action() then does the reading, and only after
    // that do the error code and the three time texts belong to this file.
    dates_->setFilename(path);
    dates_->action();
    const bool read = dates_->lasterrorcode() == errfam::FDAT_ERROR_NO_ERROR;
    // "Not Available" has two causes: the reading failed, which affects all three boxes, or it
    // succeeded but dateText() found no time in this one text.
    const auto show = [read](ceditbox *box, const QVariant &hex) {
        const QString text = read ? dateText(hex.toString()) : QString();
        box->setValue(text.isEmpty() ? QStringLiteral("Not Available") : text);
    };
    show(dateCreatedBox(), dates_->datetimeCreationString());
    show(dateModifiedBox(), dates_->datetimeModifyString());
    show(dateAccessedBox(), dates_->datetimeAccessString());
    totalEditingTimeBox()->setValue(statement->editingTime());
}

FormProperties *FormProperties::open(const QString &caption, QMdiSubWindow *window)
{
    auto *properties = new FormProperties;
    properties->fill(caption, window);
    properties->adjustSize();
    // The size the layout asks for is frozen here, so the user cannot resize the window.
    properties->setFixedSize(properties->size());
    Shell::instance().showOwnWindow(properties, properties->close_->button());
    return properties;
}

void FormProperties::install()
{
    // While this hook is empty, propertiesFile() only writes a status text. The returned pointer
    // is dropped because the window deletes itself on closing.
    Shell::instance().laterWindows().formProperties = [](const QString &caption, QMdiSubWindow *window) {
        open(caption, window);
    };
}

void FormProperties::enterEvent(QEnterEvent *event)
{
    // This text stays after the pointer leaves the window; closeEvent() puts the main message
    // back.
    StatusLine::current()->setText(QStringLiteral("Display ") + windowTitle());
    QWidget::enterEvent(event);
}

void FormProperties::closeEvent(QCloseEvent *event)
{
    Shell::instance().setStatusText(globals().mainmessagetext);
    // Runs before the event is accepted, while the window still exists, since accepting it leads
    // to its deletion.
    Shell::instance().takeBackFocus(this);
    event->accept();
}

} // namespace karvo
