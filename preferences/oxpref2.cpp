// The preferences dialog's controller. Every table access goes through the settings store and
// opens and closes the table; nothing is written before OK.
#include "preferences/oxpref2.h"

#include "preferences/autocalcrows.h"
#include "preferences/preferences2.h"

#include "classes/conversions.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/ccombotype1.h"
#include "framework/ccspinner.h"
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/coptiongroup.h"
#include "framework/messageboxes.h"
#include "oxlib/host/oxlibrary.h"
#include "printing/oxprinters.h"
#include "printing/printersource.h"
#include "shell/inputvalidators.h"
#include "shell/kvoerrorwindow.h"
#include "shell/numbertext.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>

namespace karvo::preferences {

namespace {

// Fills the dialog's pages from two key/value tables, keeps dependent controls in step while they
// are edited, and writes them back on OK. formInit loads, operations registered by name react to
// the controls, and OKBtnClick saves in the order of loading. The printing choices live in fields
// of the form, not in the lists: loading, the change handlers and savePrinting meet there. Spinner
// pairs are looked up in ctrls_, which must be built before calcSpinnerMatrix is called. The file
// dialog function here is shared by all controllers.
oxpref2::OpenFileDialog openFileDialog;

QString text(const char *s) { return QString::fromUtf8(s); }

// Page objects: 1 Auto Calc (Pg 1), 2 Karvo Form, 3 Tax Rules, 4 Printing, 5 Auto Calc (Pg 2).
constexpr int autoCalcPage1 = 1;
constexpr int karvoFormPage = 2;
constexpr int printingPage = 4;
constexpr int autoCalcPage2 = 5;

// Whether the table can be read as a key/value table now.
bool usable(const QString &table)
{
    // The value read does not matter; the read is made for the status checked next, so no other
    // table access may come between the two.
    readCFG(table, QStringLiteral("theKey"));
    return storeStatus().status == StoreStatus::Ok;
}

QString nativeOpenFileDialog(const QByteArray &filters, const QString &title, const QString &folder, int flags)
{
    ox::OxLibrary &library = ox::OxLibrary::instance();
    // Without the library the result is an empty string, which browseBtnClick takes as no choice.
    if (!library.isLoaded())
        return QString();
    return library.call("OXL_GetOpenFileDialog", {filters, title, folder, std::int32_t(flags)}).toString();
}

} // namespace

// Holds for every controller, not for one instance; an empty function brings the native dialog
// back.
void oxpref2::setOpenFileDialog(OpenFileDialog dialog) { openFileDialog = std::move(dialog); }

oxpref2::oxpref2(Preferences2 *form) : oxform(form), form_(form)
{
    setObjectName(QStringLiteral("oxForm1"));
    registerOperations();
}

// Built from the globals at each call, so a changed working folder is followed.
QString oxpref2::settingsTable() { return resolvePath(globals().cwd + QStringLiteral("\\inis\\karvo.dbf")); }

QString oxpref2::blankStatement() { return resolvePath(globals().cwd + QStringLiteral("\\Kvoforms\\default.dbf")); }

// The operations are found by these strings, so a renamed method must keep its string. The plain
// ones ignore their arguments and report success even when the method stopped early, as OKBtnClick
// does on a missing table.
void oxpref2::registerOperations()
{
    const std::pair<const char *, void (oxpref2::*)()> plain[] = {
        {"OKBtnClick", &oxpref2::OKBtnClick},
        {"cancelBtnClick", &oxpref2::cancelBtnClick},
        {"defaultBtnClick", &oxpref2::defaultBtnClick},
        {"switchForEnabled", &oxpref2::switchForEnabled},
        {"browseBtnClick", &oxpref2::browseBtnClick},
        {"currprintercomboboxinteractivechange", &oxpref2::currprintercomboboxinteractivechange},
        {"currentPaperSizeComboInteractiveChange", &oxpref2::currentPaperSizeComboInteractiveChange},
        {"currentPaperSourceInteractiveChange", &oxpref2::currentPaperSourceInteractiveChange},
        {"currentPageOrientationInteractiveChange", &oxpref2::currentPageOrientationInteractiveChange},
        {"formDestroy", &oxpref2::formDestroy},
    };
    for (const auto &[name, method] : plain)
        CommandRunner::registerOperation(this, text(name), [this, method](const QVariantList &) {
            (this->*method)();
            return CommandResult::success();
        });
    CommandRunner::registerOperation(this, QStringLiteral("calcSpinnerMatrix"), [this](const QVariantList &args) {
        // A wrong number of arguments is a failure for the caller; a single blank name passes here
        // and is ignored by calcSpinnerMatrix.
        if (args.size() != 1)
            return CommandResult::failure(CommandRunner::WrongArguments, QStringLiteral("one spinner name"));
        calcSpinnerMatrix(dataToString(args[0]));
        return CommandResult::success();
    });
}

// ---- loading, OK, Cancel, Defaults ------------------------------------------------------------

void oxpref2::loadControl(int pageObject, const QString &name, const QString &file)
{
    if (oxbase *control = form_->control(pageObject, name))
        control->loadCFG(file, name);
}

// A control the page does not have counts as not written, while loadControl just skips it. In
// OKBtnClick that keeps the dialog open with an error.
bool oxpref2::saveControl(int pageObject, const QString &name, const QString &file)
{
    oxbase *control = form_->control(pageObject, name);
    if (!control)
        return false;
    control->saveCFG(file, name);
    return control->lastSaveWritten();
}

// The object name doubles as the key in the table, so renaming a control cuts it off from its
// stored value. Controls without the storage flag are passed over.
void oxpref2::loadPage(int pageObject, const QString &file)
{
    for (oxbase *control : form_->pageControls(pageObject))
        if (control->property("hasStorage").toBool())
            control->loadCFG(file, control->objectName());
}

// One failed control makes the result false, but the controls after it are still saved. A page
// with no stored controls gives true.
bool oxpref2::savePage(int pageObject, const QString &file)
{
    bool written = true;
    for (oxbase *control : form_->pageControls(pageObject))
        if (control->property("hasStorage").toBool()) {
            control->saveCFG(file, control->objectName());
            written = control->lastSaveWritten() && written;
        }
    return written;
}

void oxpref2::formInit(int, const QVariant &, const QVariant &, const QVariant &, const QVariant &, const QVariant &)
{
    const QString settings = settingsTable();
    const QString blank = blankStatement();
    loadPage(autoCalcPage1, settings);
    switchForEnabled();
    // This page draws on both tables, so its controls are loaded by name and not through loadPage:
    // the line settings from the blank statement, the date check box from the settings table.
    loadControl(karvoFormPage, QStringLiteral("lineH"), blank);
    loadControl(karvoFormPage, QStringLiteral("lineHPlace"), blank);
    loadControl(karvoFormPage, QStringLiteral("todaysDateCheckbox"), settings);
    loadControl(karvoFormPage, QStringLiteral("line700at"), blank);
    loadPrinting();
    loadPage(autoCalcPage2, settings);
    // Run again because the check boxes of the second Auto Calc page have their stored values only
    // now.
    switchForEnabled();
    buildSpinnerMatrix();
}

// Both tables are tested before the first write, so one missing table leaves the other untouched
// too. The dialog closes only when every save reported success.
void oxpref2::OKBtnClick()
{
    const QString settings = settingsTable();
    const QString blank = blankStatement();
    // Writes to a table that is not there would be lost: nothing is written, the globals stay.
    if (!usable(settings)) {
        kvoError(errors::SETTINGS_TABLE_MISSING);
        return;
    }
    if (!usable(blank)) {
        kvoError(errors::BLANK_STATEMENT_MISSING);
        return;
    }
    bool settingsWritten = savePage(autoCalcPage1, settings);
    bool blankWritten = saveControl(karvoFormPage, QStringLiteral("lineH"), blank);
    // The save stands to the left of && so that it runs even after an earlier failure; the other
    // way round, one failure would skip all later saves to that table.
    blankWritten = saveControl(karvoFormPage, QStringLiteral("lineHPlace"), blank) && blankWritten;
    settingsWritten = saveControl(karvoFormPage, QStringLiteral("todaysDateCheckbox"), settings) && settingsWritten;
    blankWritten = saveControl(karvoFormPage, QStringLiteral("line700at"), blank) && blankWritten;
    settingsWritten = savePrinting() && settingsWritten;
    settingsWritten = savePage(autoCalcPage2, settings) && settingsWritten;
    // The globals follow what the table holds now.
    loadAutoCalcGlobals(settings);
    // A settings failure is reported first and alone, even when the blank statement failed as
    // well. Writes that succeeded stay in their tables, and the dialog stays open.
    if (!settingsWritten) {
        kvoError(errors::SETTINGS_TABLE_MISSING);
        return;
    }
    if (!blankWritten) {
        kvoError(errors::BLANK_STATEMENT_MISSING);
        return;
    }
    form_->closeDialog();
}

void oxpref2::cancelBtnClick() { form_->closeDialog(); }

void oxpref2::defaultBtnClick()
{
    for (int pageObject = 1; pageObject <= 5; ++pageObject)
        for (oxbase *control : form_->pageControls(pageObject))
            control->setToDefault();
    // What the orientation shows is what OK writes.
    if (auto *orientation = qobject_cast<coptiongroup *>(form_->control(printingPage, QStringLiteral("paperOrientation"))))
        form_->currentOrientation = int(orientation->value().toDouble());
    // The defaults may have changed the check boxes that govern other controls, so the enable rule
    // is applied anew.
    switchForEnabled();
}

// ---- enable rule and pair rule ----------------------------------------------------------------

void oxpref2::switchForEnabled()
{
    // Each row ties one check box to its label, borrower and seller controls, and to a script and
    // a method control where the row has them. A row whose box is not on the page is skipped, as
    // is any single control that is missing.
    for (const AutoCalcRow &r : autoCalcRows()) {
        oxbase *box = form_->control(r.page, text(r.enabledName));
        if (!box)
            continue;
        // The value is compared as text: T is on, and anything else, an empty value included, is
        // off.
        const bool on = dataToString(box->value()) == QLatin1String("T");
        QStringList names{text(r.labelName), text(r.borrowerName), text(r.sellerName)};
        if (r.scriptName)
            names.append(text(r.scriptName));
        if (r.hasMethod)
            names.append(text(methodName));
        for (const QString &name : names)
            if (oxbase *control = form_->control(r.page, name))
                control->setEnabled(on);
        // Built from the stem each time and not added to the present text, so repeated calls do
        // not pile up words.
        box->setProperty("myHelpText", text(r.helpStem) + (on ? QStringLiteral(" enabled") : QStringLiteral(" disabled")));
    }
}

// Notes the page and place of each spinner, counted from 1: the control at list index 0 gets place
// 1. The places hold only while the page's control list keeps its order; after a change there the
// matrix must be built again.
void oxpref2::buildSpinnerMatrix()
{
    ctrls_.clear();
    for (int pageObject : {autoCalcPage1, autoCalcPage2}) {
        const QList<oxbase *> &controls = form_->pageControls(pageObject);
        // The name decides, in any mix of upper and lower case, not the type. A control of another
        // type with such a name is listed too, and spinnerAt gives null for it.
        for (qsizetype i = 0; i < controls.size(); ++i)
            if (controls[i]->objectName().toUpper().contains(QLatin1String("SPINNER")))
                ctrls_.add(controls[i]->objectName(), int(i + 1), pageObject);
    }
}

ccspinner *oxpref2::spinnerAt(const SpinnerMatrix::Place &place) const
{
    const QList<oxbase *> &controls = form_->pageControls(place.page);
    // Places count from 1, so 0 or a place past the end of the list has no control.
    if (place.position < 1 || place.position > controls.size())
        return nullptr;
    return qobject_cast<ccspinner *>(controls[place.position - 1]);
}

void oxpref2::notFound(const QString &message) const
{
    MessageBoxes::current()->show(message, QStringLiteral("Preferences"), MessageBoxes::Buttons::Ok,
                                  MessageBoxes::Icon::Stop);
}

// Keeps the two spinners of a pair adding up to 100. The named one leads: with 60 in it, its
// partner becomes 40. A blank name does nothing, and a name or partner that is not in the matrix
// brings a message and changes no value.
void oxpref2::calcSpinnerMatrix(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    const auto own = ctrls_.find(name);
    if (!own) {
        notFound(QStringLiteral("Not found"));
        return;
    }
    const auto partner = ctrls_.find(SpinnerMatrix::partnerName(name));
    if (!partner) {
        notFound(QStringLiteral("not found"));
        return;
    }
    ccspinner *ownSpinner = spinnerAt(*own);
    ccspinner *partnerSpinner = spinnerAt(*partner);
    if (!ownSpinner || !partnerSpinner)
        return;
    // Read before either spinner changes, as a refused entry is rebuilt from it: with the partner
    // at 40, an entry of 130 goes back to 60.
    const double partnerValue = partnerSpinner->value().toDouble();
    // A refused value is replaced by the partner's complement, while the error window shows.
    if (!verifyNumEntry(QVariant(ownSpinner->spinner()->committedText()))) {
        kvoError(errors::NON_NUMERIC_CHARACTER);
        ownSpinner->setValue(100 - partnerValue);
        return;
    }
    const double value = ownSpinner->value().toDouble();
    // Both ends are allowed: 0 gives the partner 100, and 100 gives it 0.
    if (value < 0 || value > 100) {
        kvoError(errors::SPINNER_OUT_OF_RANGE);
        ownSpinner->setValue(100 - partnerValue);
        return;
    }
    partnerSpinner->setValue(100 - value);
}

// ---- printing page ----------------------------------------------------------------------------

void oxpref2::loadPrinting()
{
    const QString settings = settingsTable();
    // The stored choices go into the form's fields first, since listPrinters may still replace the
    // printer or clear the codes before anything is shown.
    form_->currPtr = readCFG(settings, QStringLiteral("currentPrinter"));
    form_->currentPaperSize = int(leadingNumber(readCFG(settings, QStringLiteral("currentPaperSize"))));
    form_->currentPaperSource = int(leadingNumber(readCFG(settings, QStringLiteral("currentPaperSource"))));
    form_->currentOrientation = int(leadingNumber(readCFG(settings, QStringLiteral("currentPageOrientation"))));
    loadControl(printingPage, QStringLiteral("printMainCheckBox"), settings);
    loadControl(printingPage, QStringLiteral("printAnalysisCheckBox"), settings);
    if (oxbase *path = form_->control(printingPage, QStringLiteral("reportGenPath")))
        path->setValue(globals().currentPrintDriver);

    // The lists hold names with commas: they are filled item by item.
    const auto fill = [&](const char *name, const char *countKey, const char *stem) {
        auto *list = qobject_cast<ccombotype1 *>(form_->control(printingPage, text(name)));
        if (!list)
            return;
        // Adding the first item to an empty combo box makes it current, which would be signalled
        // as a change nobody made.
        const QSignalBlocker blocker(list->combo());
        list->combo()->clear();
        const long long count = leadingNumber(readCFG(settings, text(countKey)));
        // The keys count from 1: with a count of 3, the page sizes come from pagesizes1,
        // pagesizes2 and pagesizes3. A count of zero or below leaves the list empty.
        for (long long i = 1; i <= count; ++i)
            list->combo()->addItem(readCFG(settings, text(stem) + QString::number(i)));
        // Takes back the automatic choice of the first item; showCode selects the entry later.
        list->combo()->setCurrentIndex(-1);
    };
    // Must come before the showCode calls: it settles which printer is asked about its settings,
    // and clears the codes when there is none.
    listPrinters();
    fill("paperSizeComboBox", "numitemspagesizes", "pagesizes");
    fill("paperSourceComboBox", "numitemspapersources", "papersource");

    // The printer's answers decide only whether a control is available: the stored codes stay.
    const QString &printer = form_->currPtr;
    showCode("paperSizeComboBox", form_->currentPaperSize,
             form_->currentPaperSize != 0 && printerSetting(printer, "PAGESIZE") != 0);
    showCode("paperSourceComboBox", form_->currentPaperSource,
             form_->currentPaperSource != 0 && printerSetting(printer, "PAPERSOURCE") != 0);
    const bool orientation = form_->currentOrientation != 0 && printerSetting(printer, "PAPERORIENTATION") != 0;
    // When unavailable, the group shows option 1 greyed out, while the form's field keeps its own
    // value.
    showOrientation(orientation ? form_->currentOrientation : 1, orientation);
}

void oxpref2::listPrinters()
{
    auto *list = qobject_cast<ccombotype1 *>(form_->control(printingPage, QStringLiteral("currentPtr")));
    printing::oxPrinters *printers = form_->printers();
    form_->numPrinters = printers ? printers->numPrinters() : 0;
    d_.clear();
    if (printers)
        printers->printernamearray(d_);
    if (!list)
        return;
    const QSignalBlocker blocker(list->combo());
    list->combo()->clear();
    // Either sign is enough to count as no printers. The zeroed codes make loadPrinting disable
    // the paper lists and the orientation as well.
    if (form_->numPrinters == 0 || d_.isEmpty()) {
        kvoError(errors::PRINTER_NO_PRINTERS);
        list->setEnabled(false);
        form_->currentPaperSize = form_->currentPaperSource = form_->currentOrientation = 0;
        return;
    }
    // One item at a time: a printer's name may hold a comma.
    for (const QString &name : std::as_const(d_))
        list->combo()->addItem(name);
    // A printer that is not installed (or none stored) gives way to our own PDF printer.
    qsizetype position = d_.indexOf(form_->currPtr);
    if (position < 0)
        position = d_.indexOf(printing::karvoPdfName());
    // The last resort is the first name; d_ cannot be empty after the check above, so index 0
    // exists.
    if (position < 0)
        position = 0;
    // The field takes the printer that was settled on, so OK stores the one the list shows.
    form_->currPtr = d_.at(position);
    list->setEnabled(true);
    list->combo()->setCurrentIndex(int(position));
}

// Zero stands for no usable answer: no printer list, an empty printer name or a reply that is not
// a number. The callers disable the control on it.
int oxpref2::printerSetting(const QString &printer, const char *word) const
{
    printing::oxPrinters *printers = form_->printers();
    if (!printers || printer.isEmpty())
        return 0;
    return int(printers->printerproperty(printer, text(word)).toDouble());
}

void oxpref2::showCode(const char *name, int code, bool available)
{
    auto *list = qobject_cast<ccombotype1 *>(form_->control(printingPage, text(name)));
    if (!list)
        return;
    const QSignalBlocker blocker(list->combo());
    // Codes count from 1 and the combo box from 0, so code 3 selects index 2. A code outside the
    // list selects nothing: with five items, code 9 gives -1, yet the list stays enabled if
    // available is true. The form's field is not touched.
    list->combo()->setCurrentIndex(available && code >= 1 && code <= list->combo()->count() ? code - 1 : -1);
    list->setEnabled(available);
}

void oxpref2::showOrientation(int option, bool available)
{
    if (auto *group = qobject_cast<coptiongroup *>(form_->control(printingPage, QStringLiteral("paperOrientation")))) {
        group->setValue(option);
        group->setEnabled(available);
    }
}

// Printer, sizes and orientation come from the form's fields, not from the controls, so a code its
// list could not show is written back unchanged. As in OKBtnClick, each write runs whatever became
// of the one before.
bool oxpref2::savePrinting()
{
    const QString settings = settingsTable();
    bool written = saveControl(printingPage, QStringLiteral("printMainCheckBox"), settings);
    written = saveControl(printingPage, QStringLiteral("printAnalysisCheckBox"), settings) && written;
    written = writeCFG(settings, QStringLiteral("currentPrinter"), form_->currPtr) && written;
    written = writeCFG(settings, QStringLiteral("currentPaperSize"), tenWide(form_->currentPaperSize)) && written;
    written = writeCFG(settings, QStringLiteral("currentPaperSource"), tenWide(form_->currentPaperSource)) && written;
    written = writeCFG(settings, QStringLiteral("currentPageOrientation"), tenWide(form_->currentOrientation)) && written;
    // The path goes into the globals alone; no key is written for it here, and a missing control
    // does not make the result false.
    if (oxbase *path = form_->control(printingPage, QStringLiteral("reportGenPath")))
        globals().currentPrintDriver = path->value().toString();
    return written;
}

void oxpref2::browseBtnClick()
{
    oxbase *path = form_->control(printingPage, QStringLiteral("reportGenPath"));
    if (!path)
        return;
    const QString current = path->value().toString().trimmed();
    // An empty path or the not-found marker names no folder, so the dialog starts in the working
    // folder; otherwise it starts where the present file lies.
    const QString folder = current.isEmpty() || current == QLatin1String("{Not Found}")
        ? globals().cwd
        : QFileInfo(resolvePath(current)).absolutePath();
    static const char list[] = "Programs\0*.exe\0All files\0*.*\0"; // ends in two NULs with its own
    // The size is given because the text has NULs inside: built from the pointer alone, the array
    // would end after the first word.
    static const QByteArray filters(list, sizeof list);
    const QString title = QStringLiteral("Enter Or Select File");
    const int flags = 4 + 4096;
    const QString chosen = openFileDialog ? openFileDialog(filters, title, folder, flags)
                                          : nativeOpenFileDialog(filters, title, folder, flags);
    // An empty answer, a folder or a file that does not exist leaves the old path. Only the
    // control changes here; the global follows in savePrinting.
    if (!chosen.trimmed().isEmpty() && QFileInfo(chosen).isFile())
        path->setValue(chosen);
}

void oxpref2::currprintercomboboxinteractivechange()
{
    auto *list = qobject_cast<ccombotype1 *>(form_->control(printingPage, QStringLiteral("currentPtr")));
    // With nothing selected there is no printer to ask, and the form's choices stay as they are.
    if (!list || list->combo()->currentIndex() < 0)
        return;
    // The new printer's own settings replace all three choices.
    form_->currPtr = list->combo()->currentText();
    // Here the printer's answer itself becomes the code, while loadPrinting keeps the stored one.
    // An answer of 2 selects the second entry; 0 disables the list with nothing selected.
    form_->currentPaperSize = printerSetting(form_->currPtr, "PAGESIZE");
    showCode("paperSizeComboBox", form_->currentPaperSize, form_->currentPaperSize != 0);
    form_->currentPaperSource = printerSetting(form_->currPtr, "PAGESOURCE");
    showCode("paperSourceComboBox", form_->currentPaperSource, form_->currentPaperSource != 0);
    form_->currentOrientation = printerSetting(form_->currPtr, "ORIENTATION");
    showOrientation(form_->currentOrientation, form_->currentOrientation != 0);
}

// The reverse of showCode: index 0 becomes code 1, and an index of -1, nothing selected, becomes
// 0, which loadPrinting takes as no choice.
void oxpref2::currentPaperSizeComboInteractiveChange()
{
    if (auto *list = qobject_cast<ccombotype1 *>(form_->control(printingPage, QStringLiteral("paperSizeComboBox"))))
        form_->currentPaperSize = list->combo()->currentIndex() + 1;
}

void oxpref2::currentPaperSourceInteractiveChange()
{
    if (auto *list = qobject_cast<ccombotype1 *>(form_->control(printingPage, QStringLiteral("paperSourceComboBox"))))
        form_->currentPaperSource = list->combo()->currentIndex() + 1;
}

// The group's value is taken without the shift by one that the combo boxes need, just as
// showOrientation hands the code over unchanged.
void oxpref2::currentPageOrientationInteractiveChange()
{
    if (auto *group = qobject_cast<coptiongroup *>(form_->control(printingPage, QStringLiteral("paperOrientation"))))
        form_->currentOrientation = group->group()->value();
}

} // namespace karvo::preferences
