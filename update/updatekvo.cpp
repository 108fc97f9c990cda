// The update dialog.
#include "update/updatekvo.h"

#include "core/globals.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/objecttree.h"
#include "framework/statusline.h"
#include "shell/pictures.h"
#include "shell/shell.h"
#include "update/api.h"
#include "update/oxupdatekvo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace karvo::update {

namespace {

// The caption goes on the inner button, and the control's separate label is hidden. The hook is
// kept as command text in a property, not connected to a slot, so the names in it must match the
// object names and the operations of the dialog. The window owns the button as its parent.
ccmndbtn *makeButton(QWidget *window, const char *name, const char *caption, const char *hook, const char *help)
{
    auto *button = new ccmndbtn(window);
    button->setObjectName(QString::fromLatin1(name));
    button->label()->hide();
    button->button()->setText(QString::fromLatin1(caption));
    button->setProperty("hasStorage", false);
    button->setProperty("myHelpText", QString::fromLatin1(help));
    button->setProperty("myKCCommand", QString::fromLatin1(hook));
    return button;
}

} // namespace

UpdateKvo::UpdateKvo()
    : QWidget(Shell::instance().mainWindow(), Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                                  | Qt::CustomizeWindowHint)
{
    // The dialog deletes itself once a close is accepted, so a pointer returned by open() must not
    // be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form1"));
    setProperty("formName", QStringLiteral("updateKvo"));
    setWindowTitle(QStringLiteral("Update Karvo"));
    setWindowIcon(Pictures::icon());
    ObjectTree::adopt(nullptr, this);

    updateBtn_ = makeButton(this, "updateBtn", "Check For &Update", "thisform.oxForm1.checkweb()",
                            "Check the Internet for updates to Karvo");
    messagesBox_ = new ceditbox(this);
    messagesBox_->setObjectName(QStringLiteral("messagesBox"));
    messagesBox_->label()->setText(QStringLiteral("  Messages"));
    messagesBox_->setProperty("hasStorage", false);
    messagesBox_->setProperty("myHelpText", QStringLiteral("Update progress messages"));
    messagesBox_->setProperty("myselectallonfocus", false);
    messagesBox_->setMultiLine(true);
    if (auto *area = qobject_cast<QPlainTextEdit *>(messagesBox_->editWidget()))
        area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Room for three lines of text plus 12 pixels: with a line height of 16 the minimum is 60.
    messagesBox_->editWidget()->setMinimumSize(380, 3 * messagesBox_->editWidget()->fontMetrics().height() + 12);
    applyBtn_ = makeButton(this, "applyBtn", "&Apply Update", "thisform.oxForm1.applyUpdate()",
                           "Apply any downloaded updates");
    closeBtn_ = makeButton(this, "closeBtn", "&Close", "thisform.release()", "Close Update and return to Karvo");
    // This is what the Close button's command text "thisform.release()" names. It goes through
    // close() and therefore closeEvent(), so a running check or apply holds it back just as it
    // does the title bar's button.
    CommandRunner::registerOperation(this, QStringLiteral("release"), [this](const QVariantList &) {
        close();
        return CommandResult::success();
    });

    // The controller is given pointers to the four controls, so they have to exist by now. The
    // braces fill Controls by position: check, messages, apply, close.
    controller_ = new oxupdatekvo(this, {updateBtn_, messagesBox_, applyBtn_, closeBtn_});
    api_ = new wininet::api(this);
    api_->setObjectName(QStringLiteral("Api1"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(updateBtn_, 0, 0, 1, 2, Qt::AlignLeft);
    layout->addWidget(messagesBox_, 1, 0, 1, 2);
    layout->addWidget(applyBtn_, 2, 0, Qt::AlignLeft);
    layout->addWidget(closeBtn_, 2, 1, Qt::AlignRight);
    // The tab order links the inner widgets, not the controls around them, and runs in the order
    // of the work: check, read the messages, apply, close.
    setTabOrder(updateBtn_->button(), messagesBox_->editWidget());
    setTabOrder(messagesBox_->editWidget(), applyBtn_->button());
    setTabOrder(applyBtn_->button(), closeBtn_->button());
}

// The size is settled before the window is handed to the shell, which also gets the inner check
// button. The dialog belongs to the main window and ends by its own close, so callers needn't
// delete it.
UpdateKvo *UpdateKvo::open()
{
    auto *window = new UpdateKvo;
    window->adjustSize();
    Shell::instance().showOwnWindow(window, window->updateBtn_->button());
    return window;
}

// Only a function is stored, so no dialog exists until the pad is used, and each use builds
// another one. This must run before the pad can open anything.
void UpdateKvo::install()
{
    Shell::instance().laterWindows().updateKvo = [] { open(); };
}

// The text is set each time the pointer comes in, and closeEvent() puts the main message back.
void UpdateKvo::enterEvent(QEnterEvent *event)
{
    StatusLine::current()->setText(windowStatusText());
    QWidget::enterEvent(event);
}

void UpdateKvo::closeEvent(QCloseEvent *event)
{
    // Nothing closes the dialog while a check or an apply runs.
    if (controller_->isRunning()) {
        // An ignored close also prevents the deletion set by WA_DeleteOnClose, which would take
        // the controls away from the controller while it is still using them.
        event->ignore();
        return;
    }
    // Only an accepted close gets here, so a refused one leaves the status text and the focus as
    // they are.
    Shell::instance().setStatusText(globals().mainmessagetext);
    Shell::instance().takeBackFocus(this);
    event->accept();
}

} // namespace karvo::update
