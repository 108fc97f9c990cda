// The script-errors window.
#include "shell/scripterrors.h"

#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/objecttree.h"
#include "framework/statusline.h"
#include "core/globals.h"
#include "shell/shell.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace karvo {

// Shows the text of the global errorRpt in a read-only box, in a window that stays on top without
// blocking the program. ScriptErrors::open does the whole job: it builds the window, fills and
// centres it, enters it in the Shell's own windows and shows it. The window deletes itself when
// closed, so the pointer that open returns is good only until then.
QString ScriptErrors::windowStatusText() { return QStringLiteral("View Errors In Script"); }

ScriptErrors::ScriptErrors()
    : QWidget(Shell::instance().mainWindow(), Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                                                  | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    // No code here deletes the window. The Shell's list holds guarded pointers, which turn null
    // when it goes.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("scriptErrors"));
    setWindowTitle(QStringLiteral("Script Validation Errors"));
    ObjectTree::adopt(nullptr, this);

    report_ = new ceditbox(this);
    report_->setObjectName(QStringLiteral("errorList"));
    report_->setCaption(QString());
    report_->setProperty("hasStorage", false);
    report_->setProperty("myselectallonfocus", false);
    report_->setProperty("myHelpText", QStringLiteral("The List Of Script Errors"));
    report_->setMultiLine(true);
    report_->edit()->setReadOnly(true);
    // The scroll bar policy exists only on scroll areas, so the cast skips any other kind of edit
    // widget.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(report_->editWidget()))
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    report_->editWidget()->setMinimumSize(420, 200);

    okBtn_ = new ccmndbtn(this);
    okBtn_->setObjectName(QStringLiteral("okBtn"));
    okBtn_->setCaption(QString());
    okBtn_->button()->setText(QStringLiteral("&Close"));
    okBtn_->setProperty("hasStorage", false);
    okBtn_->setProperty("myHelpText", QStringLiteral("Close The Script Errors Report"));
    // The button takes the same path as the title bar's close box, so both end in the deletion set
    // above.
    connect(okBtn_->button(), &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    // The stretch of 1 gives the report all extra height; the button keeps its own.
    layout->addWidget(report_, 1);
    layout->addWidget(okBtn_, 0, Qt::AlignHCenter);
}

ScriptErrors *ScriptErrors::open()
{
    auto *window = new ScriptErrors;
    // The report of this moment: a later validation opens a window of its own.
    window->report_->setValue(globals().errorRpt);
    // The size must be settled first, because the centring below works from the window's current
    // rectangle.
    window->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    // From here on the window counts in Shell::openWindowCount for as long as it is visible.
    Shell::instance().addOwnWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QString ScriptErrors::reportText() const { return report_->edit()->text(); }

void ScriptErrors::enterEvent(QEnterEvent *event)
{
    StatusLine::current()->setText(windowStatusText());
    QWidget::enterEvent(event);
}

void scriptErrors() { ScriptErrors::open(); }

} // namespace karvo
