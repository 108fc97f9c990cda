// The print dialog.
#include "printing/printdialog.h"

#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccombotype1.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/commandrunner.h"
#include "framework/editarea.h"
#include "framework/objecttree.h"
#include "framework/statusline.h"
#include "printing/oxprinters.h"
#include "printing/printform.h"
#include "shell/shell.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStyle>

namespace karvo::printing {

namespace {

// The dialogs in the order they were opened, shared by open, lastOpen and closeEvent. The entries
// are QPointers, so a dialog that is destroyed without a close event leaves a null entry and not a
// dangling one.
QList<QPointer<PrintDialog>> &openDialogs()
{
    static QList<QPointer<PrintDialog>> dialogs;
    return dialogs;
}

// The window is passed as the parent and so owns the control. The storage flag and the help text
// are attached as dynamic properties, to be looked up by name.
template <typename Control>
Control *makeControl(QWidget *window, const char *name, const char *help, bool stored = false)
{
    auto *control = new Control(window);
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty("hasStorage", stored);
    control->setProperty("myHelpText", QString::fromLatin1(help));
    return control;
}

clabel *makeLabel(QWidget *window, const char *name, const char *caption, const char *help)
{
    auto *label = makeControl<clabel>(window, name, help);
    label->label()->setText(QString::fromUtf8(caption));
    return label;
}

// The caption goes on the button itself, so the control's separate label is hidden. The hook is
// kept as text: the part after "thisform.oxForm1." has to match a name in
// printform::registerOperations.
ccmndbtn *makeButton(QWidget *window, const char *name, const char *caption, const char *hook, const char *help)
{
    auto *button = makeControl<ccmndbtn>(window, name, help);
    button->label()->hide();
    button->button()->setText(QString::fromUtf8(caption));
    button->setProperty("myKCCommand", QString::fromLatin1(hook));
    return button;
}

ccheckbox *makeCheckBox(QWidget *window, const char *name, const char *caption, const char *help)
{
    auto *box = makeControl<ccheckbox>(window, name, help, true);
    box->label()->setText(QString::fromUtf8(caption));
    // The buddy link lets the "&" letter in the label's caption move the focus to the box.
    box->label()->setBuddy(box->box());
    box->box()->setText(QStringLiteral("Click for yes"));
    return box;
}

ceditbox *makeEditBox(QWidget *window, const char *name, const char *help)
{
    auto *box = makeControl<ceditbox>(window, name, help);
    box->label()->hide();
    // One line of text plus 12 pixels, so the edit control keeps the height of a single-line
    // field.
    box->editWidget()->setFixedHeight(box->editWidget()->fontMetrics().height() + 12);
    return box;
}

} // namespace

// The main window is the parent, so the dialog is destroyed with it at the latest.
// CustomizeWindowHint drops the default title bar hints, which is why the title and the close
// button are asked for by name.
PrintDialog::PrintDialog(QMdiSubWindow *window)
    : QWidget(Shell::instance().mainWindow(), Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                                                  | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , window_(window)
{
    // A closed dialog deletes itself, so a pointer from open or lastOpen must not be kept beyond
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("print"));
    setWindowTitle(caption());
    ObjectTree::adopt(nullptr, this);

    // The controller is made before the controls exist. Its constructor body only sets properties
    // and registers operations; work that touches the controls waits for formInit.
    controller_ = new printform(this);
    printers_ = new oxPrinters(this);
    printers_->setErrorlogerrors(true);

    printerLabel_ = makeLabel(this, "Clabel1", "&Current Printer", "Select the printer for the report");
    currentPtr_ = makeControl<ccombotype1>(this, "currentPtr", "Select the printer for the report");
    currentPtr_->label()->hide();
    currentPtr_->combo()->setEditable(false); // a printer is chosen from the list, never typed
    // The choice reaches the controller through this text, and currPtr_ there is what a print run
    // uses.
    currentPtr_->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.currentPrinterInteractiveChange()"));
    printerLabel_->label()->setBuddy(currentPtr_->combo());

    optionsLabel_ = makeLabel(this, "Clabel3", "Report Options", "Select the printer for the report");
    printMain_ = makeCheckBox(this, "printMainCheckBox", "Print &Main?", "Print the main Karvo report");
    printAnalysis_ = makeCheckBox(this, "printAnalysisCheckBox", "Print &Analysis", "Print the Analysis report(s)");

    fileLabel_ = makeLabel(this, "Clabel2", "Current &File", "Select or enter the name of the file for the report");
    fileNameBox_ = makeEditBox(this, "fileNameBox", "Select or enter the name of the file for the report");
    fileLabel_->label()->setBuddy(fileNameBox_->editWidget());
    browseBtn_ = makeButton(this, "browseBtn", ". . .", "thisform.oxForm1.browseBtnClick()",
                            "Browse your computer to find the form to print");
    browsePicture_ = makeLabel(this, "Clabel5", "", "Browse your computer to find the form to print");
    browsePicture_->label()->setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(20, 20));
    // The picture carries the same hook as the button beside it, so either one starts the browse.
    browsePicture_->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.browseBtnClick()"));

    statusLabel_ = makeLabel(this, "Clabel4", "Print Status", "The Status Of The Current Print Job");
    statusBox_ = makeEditBox(this, "statusBox", "The Status Of The Current Print Job");
    // Only the program writes here, through DialogServices::status during a run. Without a focus
    // policy the Tab key passes the box by.
    statusBox_->edit()->setReadOnly(true);
    statusBox_->editWidget()->setFocusPolicy(Qt::NoFocus);

    printBtn_ = makeButton(this, "printBtn", "&Print", "thisform.oxForm1.printBtnClick()", "Print the report(s)");
    previewBtn_ = makeButton(this, "previewBtn", "P&review", "thisform.oxForm1.printPreviewBtnClick()",
                             "Preview the selected report(s)");
    exitBtn_ = makeButton(this, "exitBtn", "E&xit", "thisform.release()", "Exit the Print Dialog Box");
    // The Exit hook names the form itself and not oxForm1, so its operation is registered on the
    // dialog. Going through close() makes closeEvent run, which saves the printer.
    CommandRunner::registerOperation(this, QStringLiteral("release"), [this](const QVariantList &) {
        close();
        return CommandResult::success();
    });
    printBtn_->button()->setDefault(true);
    // Escape leaves the dialog as Exit does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto *grid = new QGridLayout(this);
    grid->addWidget(printerLabel_, 0, 0);
    grid->addWidget(currentPtr_, 0, 1, 1, 3);
    grid->addWidget(optionsLabel_, 1, 0);
    grid->addWidget(printMain_, 1, 1);
    grid->addWidget(printAnalysis_, 1, 2, 1, 2);
    grid->addWidget(fileLabel_, 2, 0);
    grid->addWidget(fileNameBox_, 2, 1, 1, 2);
    auto *browse = new QHBoxLayout;
    browse->addWidget(browseBtn_);
    browse->addWidget(browsePicture_);
    grid->addLayout(browse, 2, 3);
    grid->addWidget(statusLabel_, 3, 0);
    grid->addWidget(statusBox_, 3, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printBtn_);
    buttons->addWidget(previewBtn_);
    buttons->addWidget(exitBtn_);
    grid->addLayout(buttons, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    // Columns 1 and 2 share the extra width equally, so the printer list, the file box and the
    // status box grow while the labels keep their size.
    grid->setColumnStretch(2, 1);
    setMinimumWidth(520);
}

PrintDialog *PrintDialog::open(const QString &statement, const QString &report, QMdiSubWindow *window)
{
    // The statement window goes in through the constructor because printform::formInit asks
    // statementWindow() to decide how to read the statement text.
    auto *dialog = new PrintDialog(window);
    StatusLine::current()->setText(windowStatusText());
    oxform::openWindow(dialog, {statement, report});
    dialog->adjustSize();
    // Appended at the end, which is what makes lastOpen return the newest dialog.
    openDialogs().append(dialog);
    Shell::instance().showOwnWindow(dialog, dialog->printBtn_->button());
    return dialog;
}

void PrintDialog::install()
{
    // The shell calls the dialog through this function object, which drops the pointer that open
    // returns.
    Shell::instance().laterWindows().print = [](const QString &statement, const QString &report,
                                                QMdiSubWindow *window) { open(statement, report, window); };
}

PrintDialog *PrintDialog::lastOpen()
{
    QList<QPointer<PrintDialog>> &dialogs = openDialogs();
    // Null entries are dropped first, so the last entry is a dialog that still exists.
    dialogs.removeAll(nullptr);
    return dialogs.isEmpty() ? nullptr : dialogs.last().data();
}

void PrintDialog::setOnTop(bool on)
{
    // Changing a window flag hides the window, so nothing is touched when the flag already has the
    // wanted state.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Read before the flag changes, because afterwards the window is hidden either way. A dialog
    // that was hidden stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) {
        show();
        if (on)
            raise();
    }
}

void PrintDialog::enterEvent(QEnterEvent *event)
{
    // Other windows write to the same status line, so the dialog's text is put back whenever the
    // pointer comes in.
    StatusLine::current()->setText(windowStatusText());
    QWidget::enterEvent(event);
}

void PrintDialog::closeEvent(QCloseEvent *event)
{
    // The controller is a child of the dialog and still alive here; the deletion comes after this
    // event. The chosen printer has to be written now.
    controller_->formDestroy();
    // The QPointer turns null only when the dialog is deleted, so the entry is removed by hand to
    // keep lastOpen from returning a closing dialog.
    openDialogs().removeAll(this);
    Shell::instance().takeBackFocus(this);
    event->accept();
}

} // namespace karvo::printing
