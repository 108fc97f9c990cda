// The preview's opening, viewport, wheel, double click and closing.
#include "printing/oxprintpreview4.h"

#include "printdriver/job/jobvalue.h"
#include "printing/keyvaluetable.h"
#include "printing/previewcontrols.h"
#include "printing/printdialog.h"
#include "printing/printform.h"
#include "printing/printformat.h"
#include "printing/printpreview.h"

#include "core/errorlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "framework/ceditbox.h"
#include "framework/chapteraccess.h"
#include "framework/clabel.h"
#include "framework/commandrunner.h"
#include "framework/labelledcontrol.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "framework/oxvscrolbar.h"
#include "shell/editcommands.h"
#include "shell/filecommands.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "shell/statementcontroller.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace karvo::printing {

namespace {

// Runs the preview window from opening to closing. formInit reads the statement's values, then the
// matrix table and menu nouns, then the layout, and hands over to vpcreate; a failure at one step
// stops the later ones. From then on the scroll bar leads: the wheel just moves its value, and
// positionPage compares the layout rows with the band around the visible part, creating controls
// that enter it and removing those that leave. created_ records the live controls by layout row,
// counted from 1, and vprefresh refills those alone, since a control made later reads the current
// values anyway.
const QString kOpeningError = QStringLiteral("Error....Close Manually");

// The catalogue's value of the current report's key.
QString catalogue(const QString &rest)
{
    // The key is the report followed by the rest: for a report "inv", "matrix" looks up
    // "invmatrix". The report is taken from the globals at each call, so it must be set before
    // formInit runs.
    return readCFG(resolvePath(QStringLiteral("\\Kvoforms\\reports.dbf")), globals().currReportToPrint + rest);
}

QMdiSubWindow *lastWindowCaptioned(const QString &caption)
{
    QMdiSubWindow *found = nullptr;
    // The loop runs to the end on purpose: when several windows share the caption, the last one in
    // the list wins.
    for (QMdiSubWindow *window : Shell::instance().windowList()) {
        if (Shell::caption(window) == caption)
            found = window;
    }
    return found;
}

QObject *controllerOf(QMdiSubWindow *window)
{
    // A null window gives a null controller, so callers need to test the controller alone.
    return window ? ObjectTree::child(window->widget(), QStringLiteral("oxForm1")) : nullptr;
}

// The mark of a check box's chosen value, as the printout has it.
const QString kChosenMark = QStringLiteral("X");

// A check box's value k is laid out under the field's own name (k = 1) or the name followed by
// "value" and k: the field and k; k is 0 for any other name.
std::pair<QString, int> checkBoxValueOf(const QString &name)
{
    // "colorvalue3" gives {"color", 3}. The number may not start with 0, so "colorvalue0" and
    // "colorvalue03" count as plain names, and so does "value3", which has no field before it.
    static const QRegularExpression pattern(QStringLiteral("^(.+)value([1-9][0-9]*)$"));
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() ? std::pair<QString, int>{m.captured(1), m.captured(2).toInt()} : std::pair<QString, int>{name, 0};
}

} // namespace

oxprintpreview4::oxprintpreview4(PrintPreview *window) : oxform(window), window_(window)
{
    // controllerOf and the double click hook find a controller by this name.
    setObjectName(QStringLiteral("oxForm1"));
    hide();
    registerOperations();
}

// Makes the methods callable by name. "formDoubleClick" must stay spelled as in the hook text that
// setDoubleClick builds.
void oxprintpreview4::registerOperations()
{
    CommandRunner::registerOperation(this, QStringLiteral("closeBtnClick"), CommandRunner::noArguments([this] { closeBtnClick(); }));
    CommandRunner::registerOperation(this, QStringLiteral("printit"), CommandRunner::noArguments([this] { printit(); }));
    CommandRunner::registerOperation(this, QStringLiteral("vprefresh"), CommandRunner::noArguments([this] { vprefresh(); }));
    CommandRunner::registerOperation(this, QStringLiteral("positionPage"), CommandRunner::noArguments([this] { positionPage(); }));
    CommandRunner::registerOperation(this, QStringLiteral("formDoubleClick"),
                                     CommandRunner::oneText([this](const QString &name) { formDoubleClick(name); }));
    CommandRunner::registerOperation(this, QStringLiteral("MouseWheel"), [this](const QVariantList &args) {
        // Both arguments are read below by index, so a shorter list has to be refused first; extra
        // arguments are ignored.
        if (args.size() < 2)
            return CommandResult::failure(CommandRunner::TypeMismatch, QStringLiteral("MouseWheel"));
        mouseWheel(args[0].toInt(), args[1].toInt());
        return CommandResult::success();
    });
}

// ---- opening ----------------------------------------------------------------------------------

bool oxprintpreview4::openingError(int number)
{
    // The flag set here outlasts the opening: vprefresh then does nothing, and closeBtnClick
    // leaves the statement window alone.
    kvoError(number);
    window_->msgLabel()->setValue(kOpeningError);
    window_->errorDuringOpening_ = true;
    return false;
}

void oxprintpreview4::formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &, const QVariant &,
                               const QVariant &)
{
    // Both flags are reset before the first possible return, so a repeated opening does not
    // inherit them from the one before.
    window_->errorDuringOpening_ = false;
    window_->openedFromPrint_ = false;
    if (count != 2) {
        openingError(errors::NO_ASSOCIATED_REVIEW_FORM);
        return;
    }
    const QString source = p1.toString();
    // Only the exact word "print" counts. It makes closeBtnClick skip the statement window's
    // setupAfterPreview.
    window_->openedFromPrint_ = p2.toString() == QLatin1String("print");
    window_->setWindowTitle(PrintPreview::baseCaption() + QStringLiteral(" - [") + source + QLatin1Char(']'));
    // A source that yields no rows counts as a failure, just like one that cannot be read.
    if (!readValues(source)) {
        openingError(errors::CANNOT_OPEN_PREVIEW_DATA_FILE);
        return;
    }
    // Kept only once the values could be read, because refresh, print, double click and close all
    // go back to this source.
    window_->openingCaption_ = source;

    KeyValueTable matrix;
    const QString matrixPath = resolvePath(QStringLiteral("\\Kvoforms\\") + catalogue(QStringLiteral("matrix")) + QStringLiteral(".dbf"));
    // The tests go from cheap to costly: no catalogue entry, no such file, a table that does not
    // read. All three end in the same error.
    if (catalogue(QStringLiteral("matrix")).isEmpty() || !QFileInfo(matrixPath).isFile()
        || KeyValueTable::read(matrixPath, &matrix) != dbf::Status::Ok) {
        openingError(errors::PRINT_DATA_ERRORS_MATRIX);
        return;
    }
    // Must be set before vpcreate, as fill asks for a format as soon as a control is created.
    window_->setFormats(PreviewFormats(matrix.records(), collectMenuNouns(catalogue(QStringLiteral("menus")))));

    // The layout is read through the shared chapter reader, which stays open afterwards because
    // vpaddcontrol takes each control's details from it while scrolling.
    const PreviewLayout::Failure failure =
        layout_.read(*Chapteraccess(), resolvePath(chapterFile()), formChapter());
    if (failure != PreviewLayout::Failure::None) {
        openingError(PreviewLayout::errorNumber(failure));
        return;
    }
    // Comes last because creating the first controls needs the values, the formats and the layout
    // together.
    vpcreate();
}

bool oxprintpreview4::readValues(const QString &source)
{
    // The prefix is matched with its letter case: "FORM: Claim 1" is an open window, anything else
    // is taken as a file's path.
    const int rows = source.left(5) == QLatin1String("FORM:") ? openFromForm(source) : openFromFile(source);
    return rows > 0;
}

QMdiSubWindow *oxprintpreview4::sourceWindow(const QString &caption) const
{
    // The window the values were read from stays the source, also once a Save As renamed it.
    QMdiSubWindow *mine = window_->statementWindow();
    // Read as "Claim 1" and since saved as "Claim 2", the window is still found under "Claim 1",
    // because readCaption_ keeps the caption from the time of reading.
    if (mine && (Shell::caption(mine) == caption || (readFromWindow_ && caption == readCaption_)))
        return mine;
    return lastWindowCaptioned(caption);
}

int oxprintpreview4::openFromForm(const QString &source)
{
    QMdiSubWindow *statement = sourceWindow(source.mid(5).trimmed());
    StatementController *controller = statement ? Shell::controller(statement) : nullptr;
    if (!controller)
        return 0;
    PrintPreview::Rows rows;
    // Names are trimmed because valueOf compares them exactly with the controls' names.
    for (const auto &[name, value] : controller->storedFields())
        rows.append({name.trimmed(), value.trimmed()});
    window_->setData(rows);
    // Remembered together with the caption below, so that later lookups prefer this window over
    // another one with the same caption.
    window_->setStatementWindow(statement);
    readFromWindow_ = true;
    readCaption_ = source.mid(5).trimmed();
    return int(rows.size());
}

int oxprintpreview4::openFromFile(const QString &source)
{
    const QString path = resolvePath(source.trimmed());
    KeyValueTable table;
    // Each failure returns before setData, so a refresh from a file that has gone leaves the
    // earlier values in place.
    if (source.trimmed().isEmpty() || !QFileInfo(path).isFile() || KeyValueTable::read(path, &table) != dbf::Status::Ok)
        return 0;
    window_->setData(table.records());
    return int(table.records().size());
}

// ---- the viewport -----------------------------------------------------------------------------

double oxprintpreview4::vpendpoint() const { return window_->viewport()->height(); }

void oxprintpreview4::vpcreate()
{
    // A lowest bottom of 1000.4 gives 1001 + 20 = 1021. With a viewport 600 high the scroll
    // maximum is then 421, which brings the canvas's end to the viewport's end.
    const double extent = std::ceil(layout_.extent()) + 20;
    window_->canvas()->setGeometry(0, 0, std::max(window_->viewport()->width(), 820), int(extent));
    // At least 1, so the bar keeps a range when the whole layout fits into the viewport.
    const double maximum = std::max(1.0, extent - vpendpoint());
    window_->scrollBar()->setScrollBarMax(maximum);
    window_->scrollBar()->setValue(0); // runs positionPage, which creates what is in view
    // A second run creates nothing twice, because rows with a live control are passed over.
    positionPage();
}

oxbase *oxprintpreview4::vpFindControl(int row) const
{
    // The map holds guarded pointers: a control destroyed elsewhere reads as nullptr here, so its
    // row counts as not created.
    const auto it = created_.constFind(row);
    return it == created_.constEnd() ? nullptr : it->data();
}

void oxprintpreview4::vpaddcontrol(const QVariant &rowNumber)
{
    bool number = false;
    const int row = rowNumber.toInt(&number);
    // A row that already has its control is left alone, so a repeated call cannot put a second one
    // on top of it.
    if (!number || row < 1 || row > layout_.rows().size() || vpFindControl(row))
        return;
    chapteraccess *reader = Chapteraccess();
    // Row 1 is the list's entry 0. The reader has to stay on this chapter until chapterSetup is
    // done, since type, name and properties are all taken from it.
    reader->opencontroldetail(layout_.rows().at(row - 1).chapter);
    if (reader->lasterrorcode() != 0) {
        window_->msgLabel()->setValue(QStringLiteral("Error....control not found"));
        return;
    }
    oxbase *control = createFrameworkControl(reader->controltype(), window_->canvas());
    // Here and at the other early returns the row gets no entry in created_, so positionPage tries
    // it again while it is in view.
    if (!control)
        return;
    // Named before fill, which finds the value by the object name.
    control->setObjectName(reader->controlname());
    control->setProperty("hasStorage", false);
    // Over the layout the status line keeps the window's help, unless the chapter gives one.
    control->setProperty("myHelpText", PrintPreview::helpText());
    // What a control shows comes from its chapter or its value, never a class's own caption.
    if (auto *labelled = qobject_cast<LabelledControl *>(control))
        labelled->label()->clear();
    control->setProperty("passMouseWheel", 2);
    if (!control->chapterSetup(reader)) {
        // The canvas is already its parent, so a control whose setup failed would otherwise stay
        // there unrecorded.
        delete control;
        return;
    }
    // Filled while still hidden, so that it first appears with its value.
    fill(control);
    control->show();
    created_.insert(row, control);
}

const QString *oxprintpreview4::valueOf(const QString &name) const
{
    // When a name occurs more than once, the first record counts.
    const auto found = std::find_if(window_->data().cbegin(), window_->data().cend(),
                                    [&](const auto &row) { return row.first == name; });
    // An empty name has no value even if a record has an empty key. The pointer leads into the
    // window's data, so it must not be kept across a setData.
    return name.isEmpty() || found == window_->data().cend() ? nullptr : &found->second;
}

void oxprintpreview4::fill(oxbase *control)
{
    const QString name = control->objectName();
    if (const QString *value = valueOf(name)) {
        // Without a format the control keeps what its chapter gave it and gets no double click.
        const std::optional<QString> format = window_->formats().formatOf(name);
        if (!format)
            return;
        const PreviewText text = window_->formats().text(*format, *value);
        if (text.isTag)
            control->setProperty("Tag", text.tag);
        // A check box's first value box is the control of the field's own name.
        control->setValue(text.isTag && printjob::checkBoxChoice(text.tag) == 1 ? kChosenMark : text.shown);
        setDoubleClick(control, name);
        return;
    }
    // The further value boxes of a check box show the mark when their value is the one chosen.
    const auto [field, k] = checkBoxValueOf(name);
    // Value 1 belongs to the control with the field's own name, so only numbers from 2 up are
    // looked up here.
    const QString *value = k > 1 ? valueOf(field) : nullptr;
    const std::optional<QString> format = value ? window_->formats().formatOf(field) : std::nullopt;
    // A format is present only when there is a value, so this test also guards the reading of
    // *value.
    if (!format || !window_->formats().text(*format, *value).isTag)
        return; // a caption or a rule, not a value
    // For a choice of 3, "colorvalue3" gets the mark and "colorvalue2" is emptied. The emptying
    // matters on a refresh, when the choice may have moved.
    control->setValue(printjob::checkBoxChoice(*value) == k ? kChosenMark : QString());
    // The hook names the field and not this box, since the field is what the statement window
    // knows.
    setDoubleClick(control, field);
}

// A field "city" gets the hook thisform.oxForm1.formDoubleClick("city").
void oxprintpreview4::setDoubleClick(oxbase *control, const QString &field)
{
    // The hook names the field by a literal: a name that could end it gets no hook.
    if (!field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\\')))
        control->setProperty("myDblClick", QStringLiteral("thisform.oxForm1.formDoubleClick(\"%1\")").arg(field));
}

void oxprintpreview4::vpremovecontrol(int row)
{
    if (oxbase *control = vpFindControl(row)) {
        ObjectTree::adopt(nullptr, control);
        // The deletion waits for the event loop, so the control is hidden at once. It must wait,
        // because the scrolling may have started in an event of this very control.
        control->hide();
        control->deleteLater();
    }
    // The entry goes immediately, so a row scrolled back before the deletion gets a new control.
    created_.remove(row);
}

void oxprintpreview4::positionPage()
{
    if (!window_->scrollBar() || !window_->canvas())
        return;
    // Holds back painting while the canvas moves and controls come and go. There must be no return
    // before updates are switched on again.
    window_->setUpdatesEnabled(false);
    const double oldTop = window_->canvas()->y();
    const double newTop = -window_->scrollBar()->number();
    window_->canvas()->move(0, int(newTop));
    // Positive when scrolling down: from the top to 300 the offset is 0 - (-300) = 300.
    vpoffset_ = oldTop - newTop;
    vpnewoffset_ = newTop;
    // At scroll value 300 with a viewport 600 high the band runs from 100 to 1100. A control with
    // its top at 1050 is created ahead of being seen, and one with its bottom at 90 is removed.
    vpstart_ = -newTop - viewportMargin;
    vpend_ = -newTop + vpendpoint() + viewportMargin;
    const QList<LayoutRow> &rows = layout_.rows();
    // The rows are ordered by top, but the loop may not stop at the first one below the band: rows
    // further down can still have controls to remove.
    for (int i = 1; i <= rows.size(); ++i) {
        const LayoutRow &r = rows.at(i - 1);
        const bool inView = r.bottom >= vpstart_ && r.top <= vpend_;
        if (inView && !vpFindControl(i))
            vpaddcontrol(i);
        else if (!inView && vpFindControl(i))
            vpremovecontrol(i);
    }
    window_->setUpdatesEnabled(true);
}

void oxprintpreview4::mouseWheel(int direction, int shift)
{
    // Shift 0 moves 20 pixels, 1 moves 40, 2 moves 60. A negative direction raises the bar's value
    // and so moves down the page.
    const double step = wheelStep * (shift + 1);
    scrollBy(direction < 0 ? step : -step);
}

void oxprintpreview4::scrollBy(double delta)
{
    oxvscrolbar *bar = window_->scrollBar();
    // With a maximum of 421, a step of 20 from 410 stops at 421.
    bar->setValue(std::clamp(bar->number() + delta, bar->scrollBarMin().toDouble(), bar->scrollBarMax().toDouble()));
}

// ---- double click, refresh, print, close --------------------------------------------------------

void oxprintpreview4::formDoubleClick(const QString &name)
{
    const QString source = window_->openingCaption();
    QString caption;
    if (source.left(5) != QLatin1String("FORM:")) {
        // A form opened from a file is looked up by the bare file name, without its folder.
        caption = QFileInfo(resolvePath(source.trimmed())).fileName();
        if (!lastWindowCaptioned(caption)) {
            const QString question = QStringLiteral("The Karvo Form associated with this Print Preview\r"
                                                    "is not currently open.  Do you want to open the\r"
                                                    "Karvo Form ") + caption + QStringLiteral(" ?");
            if (MessageBoxes::current()->show(question, PrintPreview::baseCaption(), MessageBoxes::Buttons::OkCancel,
                                              MessageBoxes::Icon::Question)
                != MessageBoxes::Answer::Ok)
                return;
            // The result is not tested here; whether the form opened shows in the window lookup
            // below.
            openAForm(resolvePath(source.trimmed()));
        }
    } else {
        caption = source.mid(5).trimmed();
    }
    // Looked up only now, so that a form just opened is found too. If there is none, controllerOf
    // gives nullptr and the error is shown.
    QMdiSubWindow *statement = sourceWindow(caption);
    QObject *controller = controllerOf(statement);
    if (!controller) {
        kvoError(errors::REVIEW_FORM_NOT_OPENED);
        return;
    }
    CommandRunner::invoke(controller, QStringLiteral("switchMe"), {name});
}

void oxprintpreview4::vprefresh()
{
    // Reads the values only; layout and formats stay as they were at opening. If the source no
    // longer reads, the controls keep what they show.
    if (window_->errorDuringOpening() || !readValues(window_->openingCaption()))
        return;
    for (const QPointer<oxbase> &control : std::as_const(created_)) {
        if (control)
            fill(control);
    }
}

void oxprintpreview4::printit()
{
    PrintDialog *dialog = PrintDialog::lastOpen();
    // A print dialog that is already open is used again, with its file name replaced by this
    // preview's source.
    if (!dialog)
        dialog = PrintDialog::open(QString(), globals().currReportToPrint, window_->statementWindow());
    // The preview's source as it stands: "FORM: " and a caption, or a file's path.
    dialog->fileNameBox()->setValue(window_->openingCaption());
    dialog->setOnTop(true);
    dialog->raise();
    dialog->activateWindow();
    dialog->controller()->printBtnClick();
}

void oxprintpreview4::closeBtnClick()
{
    // A preview opened from printing, or one that failed to open, did not come from a statement
    // window that waits for it.
    if (!window_->openedFromPrint() && !window_->errorDuringOpening()) {
        const QString source = window_->openingCaption();
        if (QObject *controller = controllerOf(sourceWindow(source.mid(5).trimmed())))
            CommandRunner::invoke(controller, QStringLiteral("setupAfterPreview"), {});
    }
    if (PrintDialog *dialog = PrintDialog::lastOpen())
        if (QObject *controller = ObjectTree::child(dialog, QStringLiteral("oxForm1")))
            CommandRunner::invoke(controller, QStringLiteral("setupAfterPreview"), {});
    window_->msgLabel()->setValue(QStringLiteral("Please wait...clearing memory...."));
    fastDoEvents();
    // This is the reader left open by formInit. Once it is closed vpaddcontrol has nothing to read
    // from, so the closing belongs at the end.
    if (Chapteraccess()->isfileopen())
        Chapteraccess()->closefile();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window_->parentWidget()))
        sub->close();
    else
        window_->close();
}

} // namespace karvo::printing
