// The statement window's controller. Calculations run in the widget-free model on the texts
// the controls hold, and what they wrote goes back into the controls as programmatic writes,
// which mark nothing changed and start no hook.
#include "statement/oxkarvo.h"

#include "statement/karvoform.h"
#include "statement/printoutwatch.h"
#include "statement/statementfields.h"
#include "statement/statementfile.h"
#include "statement/statementnotes.h"
#include "statement/statementpaths.h"
#include "statement/model/fieldhooks.h"
#include "statement/model/searcherrornumbers.h"

#include "framework/ccheckbox.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/commandrunner.h"
#include "framework/coptiongroup.h"
#include "framework/labelledcontrol.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "framework/supertimer.h"
#include "core/cfgsnapshot.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "shell/filecommands.h"
#include "shell/kvoerrorwindow.h"
#include "shell/notice.h"
#include "shell/shell.h"

#include <QDate>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPlainTextEdit>

namespace karvo::statement {

namespace {

using stmtmodel::StatementModel;

QString text(const char *s)
{
    return QString::fromUtf8(s);
}

// The labels the totals write: the gross amounts of lines 120 and 420, on page 2 only (the
// same names are page-number labels elsewhere).
bool isPage2Label(const QString &name)
{
    return name == StatementModel::line120Label() || name == StatementModel::line420Label();
}

} // namespace

oxkarvo::oxkarvo(KarvoForm *form) : oxform(form), form_(form)
{
    setObjectName(QStringLiteral("oxForm1"));
    registerOperations();
}

oxkarvo::~oxkarvo() = default;

// ---- operations the hooks call ------------------------------------------------------------

void oxkarvo::registerOperations()
{
    using Triggered = void (StatementModel::*)(const QString &);
    // These names must match the ones the hooks call. Each routine takes the trigger text and runs
    // inside calculate, so it sees the current texts of the controls and its results are copied
    // back.
    const std::pair<const char *, Triggered> triggered[] = {
        {"calcPriceChange", &StatementModel::calcPriceChange},
        {"autoCalcCommission", &StatementModel::autoCalcCommission},
        {"calcLoanOriginationFee", &StatementModel::calcLoanOriginationFee},
        {"calcLoanDiscount", &StatementModel::calcLoanDiscount},
        {"autoCalcInterest", &StatementModel::autoCalcInterest},
        {"autoCalcHazard", &StatementModel::autoCalcHazard},
        {"autoCalcMortgage", &StatementModel::autoCalcMortgage},
        {"autoCalcCityTax", &StatementModel::autoCalcCityTax},
        {"autoCalcCountyTax", &StatementModel::autoCalcCountyTax},
        {"autoCalcAssessments", &StatementModel::autoCalcAssessments},
        {"autoCalcLine1006", &StatementModel::autoCalcLine1006},
        {"autoCalcRecordingFees", &StatementModel::autoCalcRecordingFees},
        {"autoCityCntyStamps", &StatementModel::autoCityCntyStamps},
        {"autoStateTaxStamps", &StatementModel::autoStateTaxStamps},
        {"line1203RoundRobin", &StatementModel::line1203RoundRobin},
    };
    for (const auto &[name, routine] : triggered)
        CommandRunner::registerOperation(this, text(name), CommandRunner::oneText([this, routine](const QString &trigger) {
            calculate([this, routine, trigger] { (model_.*routine)(trigger); });
        }));
    using Plain = void (StatementModel::*)();
    const std::pair<const char *, Plain> plain[] = {
        {"compMatrix", &StatementModel::compMatrix},
        {"calcLine202", &StatementModel::calcLine202},
        {"line1203TransferValuesClick", &StatementModel::line1203TransferValuesClick},
        {"line1203EnableCheckBoxClick", &StatementModel::line1203EnableCheckBoxClick},
        {"line1203AutoManual", &StatementModel::line1203AutoManual},
    };
    for (const auto &[name, routine] : plain)
        CommandRunner::registerOperation(this, text(name), CommandRunner::noArguments([this, routine] {
            calculate([this, routine] { (model_.*routine)(); });
        }));
    using Own = void (oxkarvo::*)();
    // These act on the window itself and run outside calculate, so no texts are exchanged with the
    // model around them.
    const std::pair<const char *, Own> own[] = {
        {"noteCBtnClick", &oxkarvo::noteCBtnClick},
        {"note2BtnClick", &oxkarvo::note2BtnClick},
        {"note3BtnClick", &oxkarvo::note3BtnClick},
        {"printBtnClick", &oxkarvo::printBtnClick},
        {"printPreviewBtnClick", &oxkarvo::printPreviewBtnClick},
        {"setupBeforePreview", &oxkarvo::setupBeforePreview},
        {"refreshall", &oxkarvo::refreshall},
        {"findinform", &oxkarvo::findinform},
        {"findagaininform", &oxkarvo::findagaininform},
        {"setupAfterPreview", &oxkarvo::setupAfterPreview},
    };
    for (const auto &[name, method] : own)
        CommandRunner::registerOperation(this, text(name), CommandRunner::noArguments([this, method] { (this->*method)(); }));
    registerButtonHandlers({QStringLiteral("saveBtnClick"), QStringLiteral("saveAsBtnClick"), QStringLiteral("exitBtnClick")});
    // Registered with the raw argument list because switchMe checks the count and the type itself
    // and ignores a call that does not fit.
    CommandRunner::registerOperation(this, QStringLiteral("switchMe"), [this](const QVariantList &args) {
        switchMe(args);
        return CommandResult::success();
    });
    CommandRunner::registerOperation(this, QStringLiteral("verifyMyNumber"),
                                     CommandRunner::oneText([this](const QString &name) { verifyMyNumber(name); }));
}

// Runs a model routine between one copy of the changed control texts into the model and one copy
// of the results back. A call made while another is running only runs its routine, because the
// outer call has already read the controls and will write the results of both.
void oxkarvo::calculate(const std::function<void()> &routine)
{
    if (calculating_) {
        routine();
        return;
    }
    calculating_ = true;
    try {
        syncToModel();
        routine();
    } catch (...) {
        // A calculation that fails shows nothing of what it got to: the boxes keep their texts,
        // and the next calculation reads them all again. The error event takes it from here.
        model_.takeWrittenFields();
        model_.takeEnabledChanges();
        // syncToModel has already taken the change marks of the boxes, so without this flag the
        // next run would skip boxes the user has not touched since and calculate with the
        // half-finished texts left in the model.
        allChanged_ = true;
        calculating_ = false;
        throw;
    }
    applyFromModel();
    calculating_ = false;
}

// The index by name is built on the first call and reused as long as it is not empty, so controls
// have to exist on their pages before anything asks for them. A name can stand for several
// controls; they come in page order and, within a page, in control order.
QList<oxbase *> oxkarvo::controlsNamed(const QString &name) const
{
    if (byName_.isEmpty())
        for (int page = 1; page <= StatementFields::pageCount; ++page)
            for (oxbase *c : form_->pageControls(page))
                byName_[c->objectName()].append(c);
    return byName_.value(name);
}

// Several controls can share a name, labels among them, so the first one with storage in page
// order is taken as the source of the field's text. Null when there is none.
oxbase *oxkarvo::firstStored(const QString &name) const
{
    for (oxbase *c : controlsNamed(name))
        if (c->property("hasStorage").toBool())
            return c;
    return nullptr;
}

// Pairs each stored key with its source control; a key without a control is left out. The box
// pointer stays null for anything but an edit box, which syncToModel takes as "no change mark,
// read it every time".
void oxkarvo::bindControls()
{
    for (const QString &key : StatementFields::storedKeys()) {
        oxbase *c = firstStored(key);
        if (!c)
            continue;
        auto *box = qobject_cast<ceditbox *>(c);
        const stmtmodel::FieldHooks::Hook *hook = stmtmodel::FieldHooks::find(key);
        bound_.append({key, c, box, box && hook && hook->remembersOnFocus});
    }
}

void oxkarvo::syncToModel()
{
    if (bound_.isEmpty())
        bindControls();
    for (const Bound &b : bound_) {
        // Any change of a box's text, typed, pasted or written by code, makes it read again.
        const bool changed = !b.box || b.box->takeTextChanged();
        // The change mark is taken above even when allChanged_ forces the reading, so the same
        // change does not cause a second reading in the next run.
        if (changed || allChanged_)
            model_.setText(b.key, b.control->storedText());
        // Copied on every run, not only when the text changed, because the remembered text is kept
        // in a property of its own and can differ while the box's text stays the same.
        if (b.remembers)
            model_.fields().setRemembered(b.key, b.control->property("oldValue").toString());
    }
    allChanged_ = false;
}

// Each written text goes to every control of that name except labels, so a field repeated on
// several pages shows the same value everywhere. A write by code also counts as a change of the
// box's text, so the next syncToModel reads these boxes back and the model then holds the text as
// the box stores it.
void oxkarvo::applyFromModel()
{
    for (const QString &name : model_.takeWrittenFields()) {
        const QString value = model_.text(name);
        // Looked up on page 2 directly, because going through controlsNamed would also reach the
        // page-number labels of the same name on other pages.
        if (isPage2Label(name)) {
            if (QObject *label = ObjectTree::child(form_->pageFrame()->page(2), name))
                static_cast<oxbase *>(label)->setValue(value);
            continue;
        }
        for (oxbase *c : controlsNamed(name)) {
            if (qobject_cast<clabel *>(c))
                continue;
            // An option group takes a number; an empty text or one that is not a number becomes 0.
            if (qobject_cast<coptiongroup *>(c))
                c->setValue(value.toInt());
            else
                c->setValue(value);
        }
    }
    // The line-1203 routines also set the boxes' remembered texts.
    for (const QString &name : {QStringLiteral("line1203Borrower"), QStringLiteral("line1203Seller")})
        if (oxbase *c = firstStored(name))
            c->setProperty("oldValue", model_.fields().remembered(name));
    for (const QString &name : model_.takeEnabledChanges())
        for (oxbase *c : controlsNamed(name))
            c->setEnabled(model_.isEnabled(name));
    form_->setProperty("disabled1203Borrower", model_.disabled1203Borrower());
    form_->setProperty("disabled1203Seller", model_.disabled1203Seller());
}

// Brings only this one field up to date instead of going through calculate, since the check needs
// no other text and writes none. The text comes from the first stored control, but the colours go
// to every edit box of that name. Without a result from the model the boxes keep the colours they
// have.
void oxkarvo::verifyMyNumber(const QString &name)
{
    if (oxbase *c = firstStored(name))
        model_.setText(name, c->storedText());
    const auto colours = model_.verifyMyNumber(name);
    if (!colours)
        return;
    for (oxbase *c : controlsNamed(name)) {
        auto *box = qobject_cast<ceditbox *>(c);
        if (!box)
            continue;
        box->setColours(QColor(colours->text.red, colours->text.green, colours->text.blue),
                        QColor(colours->background.red, colours->background.green, colours->background.blue));
    }
}

void oxkarvo::refreshall()
{
    model_.refreshall();
    form_->pageFrame()->update();
}

// ---- what the properties window shows ------------------------------------------------------

QString oxkarvo::statementFile() const
{
    // Opened from the blank template and not saved yet: the template itself; after a save, the
    // file written (the window's own file name keeps naming the file it was opened on).
    if (saver_.lastUsed().isEmpty() || StatementPaths::isBlankTemplate(saver_.lastUsed()))
        return resolvePath(form_->property("myFName").toString());
    // Folder and name are joined as they are, so the folder has to end with its separator.
    return resolvePath(saver_.lastDir() + saver_.lastUsed());
}

QString oxkarvo::editingTime() const { return clockValue(); }

// ---- opening and loading --------------------------------------------------------------------

void oxkarvo::formInit(int count, const QVariant &p1, const QVariant &, const QVariant &, const QVariant &,
                       const QVariant &)
{
    supertimer *clock = form_->clock();
    // Without arguments no file is read and nothing is calculated; the window only shows the
    // message and turns the clock on.
    if (count == 0) {
        MessageBoxes::current()->show(QStringLiteral("Test Mode"), QStringLiteral("Karvo"), MessageBoxes::Buttons::Ok,
                                      MessageBoxes::Icon::Information);
        clock->setAllOn();
        return;
    }
    const QString path = p1.toString();
    form_->setProperty("myFName", path);
    saver_.noteFileOnDisk(path);
    // The file has to be read before the date is filled in below, because that rule looks at the
    // loaded text of line I; filled in earlier, the date would be overwritten by the loading.
    readAsCFG(path);
    clock->setAllOn();
    clock->updateDisplay();

    // Today's date goes only into an empty line I (the model's rule): a saved settlement date is kept.
    if (readCFG(globals().fName.isEmpty() ? QStringLiteral("\\Inis\\karvo.dbf") : globals().fName,
                QStringLiteral("todaysDateCheckbox")).trimmed() == u"T")
        calculate([this] { model_.fillSettlementDate(QDate::currentDate()); });

    // The nouns are collected here, between loading and recalcAll, because the calculations test
    // the field texts against them.
    QStringList rules;
    for (const StatementField &f : StatementFields::all())
        if (f.fieldClass == FieldClass::EditBox)
            rules.append(text(f.rightClickRule));
    // Each menu table is read once; one that cannot be read whole is read key by key.
    QHash<QString, std::optional<CFGSnapshot>> tables;
    // A table that cannot be read whole is remembered as an empty optional, so the full read is
    // tried once per table and not again for each of its keys.
    model_.menuNouns().collect(rules, [&tables](const QString &table, const QString &key) {
        auto it = tables.find(table);
        if (it == tables.end())
            it = tables.insert(table, CFGSnapshot::read(table));
        return it.value() ? it.value()->value(key) : readCFG(table, key);
    });
    globals().formDirty = false;
    saver_.setOpenedPath(path);
    setActivePage(1);
    search_.reset();

    controlnamesinit();

    form_->setProperty("disabled1203Borrower", QString());
    form_->setProperty("disabled1203Seller", QString());
    // Comes last because it needs the loaded texts, the menu nouns and the settlement date. Its
    // write-back also replaces the two properties cleared just above with the model's values.
    calculate([this] { model_.recalcAll(); });
}

void oxkarvo::controlnamesinit()
{
    auto &index = model_.fieldIndex();
    index.clear();
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        // Counts every control of the page from 1, stored or not, so the number is the control's
        // place in pageControls; switchMe subtracts 1 to get back to it.
        int i = 0;
        for (oxbase *c : form_->pageControls(page))
            index.add(c->objectName(), page, ++i);
    }
    index.sort();
}

void oxkarvo::readAsCFG(const QString &file)
{
    // One pass over the file gives what a lookup of each key gives; a file that cannot be read
    // whole is read key by key, which reads what it can.
    const std::optional<CFGSnapshot> snapshot = CFGSnapshot::read(file);
    const auto stored = [&](const QString &key) { return snapshot ? snapshot->value(key) : readCFG(file, key); };
    const QString clockText = stored(QString::fromLatin1(StatementFile::clockKey)).trimmed();
    // The clock accepts the stored text only if it has exactly nine characters after trimming.
    // With any other length, such as the empty text of a missing entry, the clock keeps its value.
    if (clockText.size() == 9)
        form_->clock()->setValue(clockText);
    // A caption from a file is only ever used as a bare file name.
    form_->setWindowTitle(StatementPaths::bareFileName(stored(QString::fromLatin1(StatementFile::captionKey))));
    QHash<QString, QString> values;
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        for (oxbase *c : form_->pageControls(page)) {
            if (!c->property("hasStorage").toBool())
                continue;
            const QString key = c->objectName();
            // The model gets the text as the control gives it back after loading, not the raw text
            // from the file, so both start out equal even if the control reshapes what it loads. A
            // key that occurs on several pages loads the same stored text into each of its
            // controls.
            c->loadStoredText(stored(key));
            values.insert(key, c->storedText());
        }
    }
    model_.load(values);
    // The model holds what the boxes now hold: a calculation reads again only what changes.
    if (bound_.isEmpty())
        bindControls();
    for (const Bound &b : bound_)
        if (b.box)
            b.box->takeTextChanged();
    allChanged_ = false;
    Shell::instance().setStatusText(QStringLiteral("Start entering data"));
}

void oxkarvo::saveAsCFG(const QString &file)
{
    // Written whole beside the old file and swapped in, or not at all.
    if (StatementFile::write(file, QFileInfo(resolvePath(file)).fileName(), clockValue(), storedValues())) {
        // Reached only when the write succeeded. After a failed save the window stays marked as
        // changed, so the edits still count as unsaved.
        saver_.noteFileOnDisk(file);
        setDirty(false);
    }
}

// ---- fields, pages, notes, printing -----------------------------------------------------------

QString oxkarvo::getField(const QString &name) const
{
    // Each control of the name overwrites the previous one, so the last in page order decides,
    // with or without storage, unlike in firstStored. A name without controls gives an empty text.
    QString found;
    for (oxbase *c : controlsNamed(name))
        found = c->storedText();
    return found;
}

int oxkarvo::activePage() const
{
    return form_->pageFrame()->activePage();
}

void oxkarvo::setActivePage(int page)
{
    form_->pageFrame()->setActivePage(page);
}

void oxkarvo::showNote(StatementNotes::Note note)
{
    MessageBoxes::current()->show(StatementNotes::text(note), StatementNotes::title(note), MessageBoxes::Buttons::Ok,
                                  MessageBoxes::Icon::Information);
}

void oxkarvo::noteCBtnClick() { showNote(StatementNotes::Note::C); }
void oxkarvo::note2BtnClick() { showNote(StatementNotes::Note::Two); }
void oxkarvo::note3BtnClick() { showNote(StatementNotes::Note::Three); }

void oxkarvo::printBtnClick()
{
    printFile(form_->windowTitle());
}

void oxkarvo::printoutStarted(const QString &jobFile)
{
    form_->printouts()->expect(jobFile);
}

void oxkarvo::printPreviewBtnClick()
{
    setupBeforePreview();
    printPreviewFile(QStringLiteral("FORM: ") + form_->windowTitle(), QStringLiteral("karvoform"));
}

// The index also counts controls that are not searchable, so showSearchResult can use it to find
// the control again: if the third control of a page is its first searchable one, it still gets 3.
// The texts are read from the controls at each call, so a search sees the latest edits.
QList<stmtmodel::SearchField> oxkarvo::searchFields() const
{
    QList<stmtmodel::SearchField> fields;
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        int index = 0;
        for (oxbase *c : form_->pageControls(page)) {
            ++index;
            if (c->property("searchable").toBool())
                fields.append({c->objectName(), page, c->property("myTabOrder").toInt(), index,
                               c->storedText()});
        }
    }
    return fields;
}

void oxkarvo::showSearchResult(const stmtmodel::SearchResult &result)
{
    if (result.error != stmtmodel::SearchError::None) {
        kvoError(stmtmodel::searchErrorNumber(result.error));
        return;
    }
    if (!result.hit)
        return;
    const stmtmodel::SearchHit &hit = *result.hit;
    // The hit's control index starts at 1, the list at 0. An index outside the list gives null,
    // and the cast also gives null for a control that is not an edit box; in both cases the page,
    // focus and selection stay as they are.
    auto *box = qobject_cast<ceditbox *>(form_->pageControls(hit.page).value(hit.controlIndex - 1));
    if (!box)
        return;
    // The page is turned first because Qt gives a hidden widget the focus only once it is shown.
    // The selection follows the focus, so that nothing run on gaining focus can replace it. A hit
    // at position 5 with length 3 selects from offset 4.
    if (activePage() != hit.page)
        setActivePage(hit.page);
    box->editWidget()->setFocus(Qt::OtherFocusReason);
    box->setSelStart(hit.selStart());
    box->setSelLength(hit.length);
    // The controller's own sound object, unless the shell was given a player (tests).
    Shell::instance().playSound(globals().cwd + QStringLiteral("/Click.wav"), this);
}

void oxkarvo::findinform()
{
    form_->setProperty("usePagesInSearch", true);
    const QVariant start = form_->property("currentOXFormControl");
    // The property may hold something other than a text, for example when no control has had the
    // focus. The name is then empty, matches no named box, and the search starts from tab index 0
    // of the active page.
    const QString startField = start.typeId() == QMetaType::QString ? start.toString() : QString();
    showSearchResult(search_.findinform(globals().theSearchText, searchFields(), activePage(), startField));
}

// The boxes are handed in afresh, while the search remembers its place only as a number in the
// visit list. That number stays right because the pages give the same controls in the same order
// each time.
void oxkarvo::findagaininform()
{
    showSearchResult(search_.findagaininform(searchFields()));
}

void oxkarvo::switchMe(const QVariantList &args)
{
    if (args.size() != 1 || args[0].typeId() != QMetaType::QString)
        return;
    // Done before the name is looked up, so the window comes to the front even if the name leads
    // to no control.
    setupAfterPreview();
    const auto target = model_.fieldIndex().switchTarget(args[0].toString());
    if (!target)
        return;
    oxbase *c = form_->pageControls(target->page).value(target->index - 1);
    if (!c)
        return;
    setActivePage(target->page);
    // A labelled control passes the focus on to the control inside it, the one that takes the
    // input; if it has none, or the target is of another kind, the target itself is focused.
    if (auto *labelled = qobject_cast<LabelledControl *>(c); labelled && labelled->inner())
        labelled->inner()->setFocus(Qt::OtherFocusReason);
    else
        c->setFocus(Qt::OtherFocusReason);
}

void oxkarvo::setupAfterPreview()
{
    // Inside the shell the form sits in an MDI subwindow, and that is what has to be raised and
    // activated; a form standing alone is its own window. Both are shown, because showing a child
    // does not show a hidden parent.
    QWidget *window = Shell::subWindowOf(form_);
    if (!window)
        window = form_;
    form_->show();
    window->show();
    window->raise();
    window->activateWindow();
}

// ---- saving and closing --------------------------------------------------------------------

void oxkarvo::saveBtnClick(bool show) { saver_.saveBtnClick(show); }
void oxkarvo::saveAsBtnClick(bool show) { saver_.saveAsBtnClick(show); }

void oxkarvo::exitBtnClick(bool show)
{
    if (saver_.exitBtnClick(show))
        form_->closeNow();
}

// Asks the same question as exitBtnClick but only returns the answer; closing is left to the
// caller, whereas exitBtnClick closes the form itself.
bool oxkarvo::closeRequested()
{
    return saver_.exitBtnClick(true, QStringLiteral("Unload"));
}

QString oxkarvo::caption() const { return form_->windowTitle(); }

void oxkarvo::setCaption(const QString &caption)
{
    // In the shell the caption is set through the subwindow; only a form without one gets its
    // title directly.
    if (QMdiSubWindow *sub = Shell::subWindowOf(form_))
        Shell::setCaption(sub, caption);
    else
        form_->setWindowTitle(caption);
}

QString oxkarvo::clockValue() const { return form_->clock()->getValue(); }

// Gives the pairs in page and control order, the order in which saveAsCFG hands them to the file
// writer. A name stored on several pages appears once for each control.
QList<std::pair<QString, QString>> oxkarvo::storedValues() const
{
    QList<std::pair<QString, QString>> values;
    for (int page = 1; page <= StatementFields::pageCount; ++page)
        for (oxbase *c : form_->pageControls(page))
            if (c->property("hasStorage").toBool())
                values.append({c->objectName(), c->storedText()});
    return values;
}

bool oxkarvo::isDirty() const { return form_->property("imDirty").toBool(); }

// Setting the mark touches only the form, while clearing it also resets every control, so that no
// box still counts as changed after a save.
void oxkarvo::setDirty(bool dirty)
{
    form_->setProperty("imDirty", dirty);
    if (!dirty)
        for (int page = 1; page <= StatementFields::pageCount; ++page)
            for (oxbase *c : form_->pageControls(page))
                c->resetDirty();
}

QString oxkarvo::getFName(const QString &startFolder) { return karvo::getFName(startFolder, true); }

void oxkarvo::savingAs(const QString &path) { karvo::savingAs(path, form_); }

} // namespace karvo::statement
