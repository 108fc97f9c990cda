// The print dialog's controller.
#include "printing/printform.h"

#include "classes/conversions.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccombotype1.h"
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/messageboxes.h"
#include "printing/oxprinters.h"
#include "printing/printdialog.h"
#include "printing/printservices.h"
#include "printing/statementvalues.h"
#include "shell/editcommands.h"
#include "shell/filecommands.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "shell/statementcontroller.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace karvo::printing {

namespace {

// Both the text shown in the file box and the value Preview compares it with, so the two can't
// drift apart.
const QString noneChosen = QStringLiteral("(none)");

// formInit reads the stored printer from this table and formDestroy writes it back to the same
// one.
QString settingsTable() { return resolvePath(QStringLiteral("\\Inis\\karvo.dbf")); }

// An open statement window's values, asked at the moment the matrix is made.
class WindowValues : public StatementValues {
public:
    explicit WindowValues(QMdiSubWindow *window) : window_(window) {}
    QString value(const QString &name) const override
    {
        // The window is checked and its controller looked up for each value. If the window has
        // been closed meanwhile, or has no controller, the value is empty.
        const StatementController *c = window_ ? Shell::controller(window_) : nullptr;
        return c ? c->getField(name) : QString();
    }

private:
    QPointer<QMdiSubWindow> window_;
};

// The statement window a caption names: the window the dialog was opened for, by the caption it
// had then (a Save As renames it, and another window may take its old caption) or by the one it
// has now; else the last one in the window list with that caption.
QMdiSubWindow *statementWindowFor(PrintDialog *dialog, const QString &caption)
{
    QMdiSubWindow *own = dialog->statementWindow();
    // Suppose the dialog was opened for "A", that window was then saved as "B", and another window
    // now has the caption "A". Both "A" and "B" give the dialog's own window here, so the printout
    // comes from the statement the user started with.
    if (own && (caption == dialog->controller()->openedCaption() || Shell::caption(own) == caption))
        return own;
    QMdiSubWindow *found = nullptr;
    // The loop doesn't stop at a match, so a later window with the same caption replaces an
    // earlier one.
    for (QMdiSubWindow *w : Shell::instance().statementWindows()) {
        if (Shell::caption(w) == caption)
            found = w;
    }
    return found;
}

// The print run's services in the dialog: the error window, message boxes, the status box.
class DialogServices : public PrintServices {
public:
    explicit DialogServices(PrintDialog *dialog) : dialog_(dialog) {}

    void numberedError(int number) override { kvoError(number); }
    void message(const QString &text) override
    {
        MessageBoxes::current()->show(text, PrintDialog::caption(), MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Stop);
    }
    void status(const QString &text) override
    {
        dialog_->statusBox()->setValue(text);
        // The run keeps the thread busy, so events are let through here for the new text to be
        // painted.
        fastDoEvents();
    }
    void letEventsRun() override { fastDoEvents(); }
    std::unique_ptr<StatementValues> windowValues(const QString &caption) override
    {
        QMdiSubWindow *found = statementWindowFor(dialog_, caption);
        // With no such window the result is null, which PrintCompMatrix::run reports as
        // PRINTER_NO_FORM.
        return found ? std::make_unique<WindowValues>(found) : nullptr;
    }
    bool startDriver(const QString &program, const QStringList &arguments, const QString &folder,
                     QString *error) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        // The driver finds its input at an end at once and can't wait on the program's own
        // standard input.
        process.setStandardInputFile(QProcess::nullDevice());
        // A detached process outlives the local QProcess object and the dialog. True says only
        // that the driver was started, not that it printed; the error text is written only on
        // failure.
        if (process.startDetached())
            return true;
        *error = process.errorString();
        return false;
    }

private:
    PrintDialog *dialog_;
};

} // namespace

printform::printform(PrintDialog *dialog) : oxform(dialog), dialog_(dialog)
{
    // The hooks in PrintDialog address the controller as "thisform.oxForm1", so this name and
    // theirs must change together.
    setObjectName(QStringLiteral("oxForm1"));
    setProperty("myHelpText", PrintDialog::windowStatusText());
    registerOperations();
}

void printform::registerOperations()
{
    using Method = void (printform::*)();
    // Each name has to equal the method name in the hook texts. The table takes only methods
    // without parameters and results, so a new operation has to have that form.
    const std::pair<const char *, Method> methods[] = {
        {"browseBtnClick", &printform::browseBtnClick},
        {"currentPrinterInteractiveChange", &printform::currentPrinterInteractiveChange},
        {"printPreviewBtnClick", &printform::printPreviewBtnClick},
        {"printBtnClick", &printform::printBtnClick},
        {"setupBeforePreview", &printform::setupBeforePreview},
        {"setupAfterPreview", &printform::setupAfterPreview},
        {"formDestroy", &printform::formDestroy},
    };
    for (const auto &[name, method] : methods) {
        CommandRunner::registerOperation(this, QString::fromLatin1(name), [this, method](const QVariantList &) {
            (this->*method)();
            // Success is reported whatever the method did; these methods show their errors to the
            // user themselves.
            return CommandResult::success();
        });
    }
}

void printform::formInit(int, const QVariant &p1, const QVariant &p2, const QVariant &, const QVariant &,
                         const QVariant &)
{
    dialog_->setProperty("ans", QString());
    // Read before fillPrinters, which looks this name up in the list of installed printers.
    currPtr_ = readCFG(settingsTable(), QStringLiteral("currentPrinter"));

    // The data source. A statement window's own Print prints that window, whatever its caption.
    const QString source = isTextValue(p1) ? p1.toString() : QString();
    // An empty source keeps "(none)". "Smith" becomes "FORM: Smith", a name ending in ".dbf" in
    // any case becomes its resolved path if the file exists, and if it doesn't, an error is shown
    // and "(none)" stays.
    QString box = noneChosen;
    if (source.isEmpty()) {
        box = noneChosen;
    } else if (dialog_->statementWindow() || !source.toUpper().endsWith(QLatin1String(".DBF"))) {
        box = QStringLiteral("FORM: ") + source;
        // Trimmed because the caption taken back out of the box is trimmed as well before
        // statementWindowFor compares the two.
        if (dialog_->statementWindow())
            openedCaption_ = source.trimmed();
    } else if (QFileInfo(resolvePath(source)).isFile()) {
        box = resolvePath(source);
    } else {
        kvoError(errors::PRINTER_ERROR_NO_DATA_FILE);
    }
    dialog_->fileNameBox()->setValue(box);
    currReport_ = isTextValue(p2) ? p2.toString().trimmed() : QString();

    readAsCFG(settingsTable());
    fillPrinters();
}

void printform::fillPrinters()
{
    oxPrinters *printers = dialog_->printers();
    numPrinters_ = printers->numPrinters();
    QComboBox *combo = dialog_->currentPtr()->combo();
    combo->clear();
    // Returning here leaves currPtr_ as it was stored, so closing the dialog writes the same
    // printer back.
    if (numPrinters_ == 0) {
        kvoError(errors::PRINTER_NO_PRINTERS);
        return;
    }
    printers->printernamearray(printerNames_);
    // Item by item: a printer's name may hold a comma.
    combo->addItems(printerNames_);
    // A stored printer that is not installed gives way to our own PDF printer, always listed.
    qsizetype position = printerNames_.indexOf(currPtr_);
    if (position < 0)
        position = printerNames_.indexOf(karvoPdfName());
    // The last resort is the first printer. The lookup below needs at least one name, which the
    // count check above stands for.
    if (position < 0)
        position = 0;
    // The fallback becomes the current printer, so formDestroy stores it even if the user never
    // touches the list.
    currPtr_ = printerNames_.at(position);
    combo->setCurrentIndex(static_cast<int>(position));
}

void printform::currentPrinterInteractiveChange()
{
    const int index = dialog_->currentPtr()->combo()->currentIndex();
    // The list was filled from printerNames_ in the same order, so one index serves both. An index
    // of -1, no selection, keeps the previous printer.
    if (index >= 0 && index < printerNames_.size())
        currPtr_ = printerNames_.at(index);
}

void printform::formDestroy()
{
    // The printer is stored at closing and not at each choice, so with several dialogs open the
    // last one closed decides.
    writeCFG(settingsTable(), QStringLiteral("currentPrinter"), currPtr_);
    Shell::instance().setStatusText(globals().mainmessagetext);
}

void printform::browseBtnClick()
{
    Globals &g = globals();
    const QString chosen = getFName(g.currStartDir, true).trimmed();
    // An empty result or the start folder itself means that no file was picked. The box then goes
    // back to "(none)", even if it named a file before.
    if (chosen.isEmpty() || chosen == g.currStartDir) {
        dialog_->fileNameBox()->setValue(noneChosen);
        return;
    }
    const QString path = resolvePath(chosen);
    // The start folder is a global, so the next browse opens where this file was found.
    g.currStartDir = QFileInfo(path).absolutePath();
    dialog_->fileNameBox()->setValue(path);
}

void printform::printPreviewBtnClick()
{
    const QString source = dialog_->fileNameBox()->value().toString();
    if (source == noneChosen) {
        kvoError(errors::SELECT_FILE);
        return;
    }
    // The dialog has to give up its place on top before the preview opens, or it would cover it.
    // It gets the place back through setupAfterPreview, a separate operation that is not called
    // here.
    setupBeforePreview();
    printPreviewFile(source, QStringLiteral("print"));
}

void printform::setupBeforePreview() { dialog_->setOnTop(false); }

void printform::setupAfterPreview() { dialog_->setOnTop(true); }

void printform::printBtnClick()
{
    // The run works through this object and the dialog's printer list, so both have to last until
    // run.jobFile() has been read below.
    DialogServices services(dialog_);
    PrintRun run(services, *dialog_->printers());
    PrintRequest request;
    request.source = dialog_->fileNameBox()->value().toString();
    request.printMain = dialog_->printMainCheckBox()->box()->isChecked();
    request.printAnalysis = dialog_->printAnalysisCheckBox()->box()->isChecked();
    request.printer = currPtr_;
    request.report = currReport_;
    if (const QWidget *main = Shell::instance().mainWindow())
        request.mainCaption = main->windowTitle();
    // The matrix is a member, so the values of the last run can still be read through pcMatrix()
    // afterwards.
    lastOutcome_ = run.run(request, pcMatrix_);
    // The statement window printed from learns where its printout went once the driver is done.
    if (lastOutcome_ == PrintRun::Outcome::DriverStarted && request.source.startsWith(QLatin1String("FORM:"))) {
        // The window is looked up again because events were let through during the run and it may
        // have been closed. In that case nobody is told.
        QMdiSubWindow *printed = statementWindowFor(dialog_, request.source.mid(5).trimmed());
        if (StatementController *controller = printed ? Shell::controller(printed) : nullptr)
            controller->printoutStarted(run.jobFile());
    }
    fastDoEvents();
    // The focus moves to Exit, so pressing Space now leaves the dialog and doesn't print a second
    // time.
    dialog_->exitBtn()->button()->setFocus(Qt::OtherFocusReason);
}

} // namespace karvo::printing
