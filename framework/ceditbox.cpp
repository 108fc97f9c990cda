// The labelled edit box.
#include "framework/ceditbox.h"

#include "classes/conversions.h"
#include "dbf/dbftable.h"
#include "framework/commandrunner.h"
#include "framework/editarea.h"
#include "framework/editline.h"
#include "framework/incdec.h"
#include "framework/nounchooser.h"
#include "framework/onerror.h"
#include "core/paths.h"

#include <QCursor>
#include <QFileInfo>

#include <map>

namespace karvo {

// Puts a label beside an editor that can be swapped between single-line and multi-line, and
// converts between the field's type and the editor's text. Writes by code may mark the field
// dirty, while edits by the user go through userChanged. A right click on the editor or label runs
// a hook or opens a menu read from a table file, and the chosen entry is written back as a user's
// change.
ceditbox::ceditbox(QWidget *parent) : LabelledControl(parent, WithLabel | WithStepper)
{
    m_searchable = true;
    makeEditor(false);
}

void ceditbox::makeEditor(bool multiLine)
{
    EditText *editor = multiLine ? static_cast<EditText *>(new EditArea(this)) : new EditLine(this);
    QWidget *widget = editor->widget();
    if (edit_) {
        // Text and read-only state are read from the old editor, so it may be deleted only after
        // this and after the new widget has taken its place.
        editor->setTextByCode(edit_->text());
        editor->setReadOnly(edit_->isReadOnly());
        replaceInner(widget);
        delete edit_->widget();
    } else {
        setInner(widget, QStringLiteral("Edit1"));
    }
    edit_ = editor;
    // Attached after the text was copied, so swapping the editor does not set textChanged_ or emit
    // textChanged through this callback.
    edit_->changed = [this] {
        textChanged_ = true;
        emit textChanged();
    };
    edit_->userEdited = [this, widget] { userChanged(widget); };
}

void ceditbox::setMultiLine(bool on)
{
    // A real switch deletes the old widget, so a pointer to it must not be kept across this call.
    if (on != edit_->multiLine())
        makeEditor(on);
}

void ceditbox::setColours(const QColor &text, const QColor &background)
{
    QWidget *w = edit_->widget();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    w->setPalette(palette);
}

QVariant ceditbox::value() const { return convertRead(edit_->text()); }

QString ceditbox::valueType() const { return m_myType.isEmpty() ? QStringLiteral("C") : m_myType; }

namespace {
// For these types the editor's text is itself the stored text, and loading and storing skip the
// conversion.
bool isText(const QString &type) { return type.isEmpty() || type == QLatin1String("C"); }
} // namespace

void ceditbox::loadStoredText(const QString &text)
{
    if (!isText(m_myType)) {
        LabelledControl::loadStoredText(text);
        return;
    }
    // Has to be read before setInnerValue overwrites the editor. With AB shown and CD loaded, the
    // old value becomes AB when the flag is off and CD when it is on.
    if (!m_setOldValueToLoadOrCurrent)
        m_oldValue = edit_->text();
    setInnerValue(text);
    programmaticChange();
    if (m_setOldValueToLoadOrCurrent)
        m_oldValue = text;
}

QString ceditbox::storedText() const { return isText(m_myType) ? edit_->text() : LabelledControl::storedText(); }

void ceditbox::setValue(const QVariant &value)
{
    setInnerValue(convertWrite(value));
    programmaticChange();
}

void ceditbox::setInnerValue(const QVariant &value)
{
    edit_->setTextByCode(value.toString());
    edit_->widget()->update();
}

void ceditbox::programmaticChange()
{
    if (m_saveOnProgrammaticChange)
        markDirty();
}

void ceditbox::setSelText(const QString &text)
{
    edit_->replaceSelection(text);
}

void ceditbox::selectAllText()
{
    // A selection that the editor reports as waiting for the focus is kept instead of being
    // replaced by the whole text.
    if (m_myselectallonfocus && !edit_->text().isEmpty() && !edit_->selectionWaitsForFocus())
        edit_->setSelection(0, int(edit_->text().size()));
}

void ceditbox::partFocusIn(QWidget *part, Qt::FocusReason)
{
    QWidget *editor = edit_->widget();
    if (part != editor)
        return;
    gotFocusSteps(editor, true);
    if (!m_myMask.isEmpty())
        editor->setProperty("format", m_myMask);
    selectAllText();
    editor->update();
}

void ceditbox::partFocusOut(QWidget *part, Qt::FocusReason)
{
    if (part == edit_->widget())
        lostFocusSteps(part);
}

bool ceditbox::partKeyPress(QWidget *part, QKeyEvent *event)
{
    QWidget *editor = edit_->widget();
    if (part != editor)
        return false;
    // While a key is handled, a failing hook shows the run-time error box.
    CommandRunner::ErrorScope scope([this](const CommandResult &result, const QString &text, const QString &hook) {
        onerror(result.errorNumber, result.message, text.trimmed(), objectName() + QLatin1Char('.') + hook, 1);
    });
    return familyKeyPress(event, editor, true);
}

bool ceditbox::partContextMenu(QWidget *part, const QPoint &)
{
    QWidget *editor = edit_->widget();
    if (part != editor && editor->isAncestorOf(part))
        part = editor; // the viewport of a multi-line editor
    if (part != editor && !isLabel(part))
        return false;
    rightClick(part);
    // Also true when myRightClick is empty and nothing was run.
    return true;
}

void ceditbox::rightClick(QWidget *part)
{
    if (m_myRightClick.isEmpty())
        return;
    // The prefix is matched in either case; a text without it is run as a hook.
    if (m_myRightClick.left(5).toUpper() == QLatin1String("MENU:"))
        popupMenu(m_myRightClick);
    else
        runHook(m_myRightClick, part, "myRightClick");
    if (part)
        part->update();
}

// Takes the text, then optionally match case (false by default) and a start; answers the position
// counted from 1, or 0. Without a start it goes on from the last result, which, read as an index
// from 0, lies one character past the start of the last hit. Looking for ab in abcab from 0 gives
// 1, then 4, then 0.
int ceditbox::searchMe(const QVariantList &args)
{
    if (!m_searchable || args.isEmpty() || args.size() > 3)
        return 0;
    const QVariant &text = args.at(0);
    const QVariant matchCase = args.size() >= 2 ? args.at(1) : QVariant(false);
    const QVariant start = args.size() == 3 ? args.at(2) : QVariant(m_searchLastPos);
    if (!isTextValue(text) || matchCase.metaType().id() != QMetaType::Bool || !isNumberValue(start))
        return 0;
    QString needle = text.toString();
    QString haystack = dataToString(value());
    if (!matchCase.toBool()) {
        needle = needle.toUpper();
        haystack = haystack.toUpper();
    }
    int result = 0;
    // A negative start counts as 0 and a fraction is cut off.
    const int from = std::max(0, int(start.toDouble()));
    if (!needle.isEmpty() && from <= haystack.size()) {
        const qsizetype hit = haystack.indexOf(needle, from);
        result = hit < 0 ? 0 : int(hit) + 1;
    }
    // A miss stores 0, so the next search without a start begins at the front; refused arguments
    // return earlier and leave the position alone.
    m_searchLastPos = result;
    return result;
}

// Loads the menu's records into workArray, shows the menu and writes the choice back. A missing
// file or an empty table ends it silently, a file that cannot be opened or scanned as a table with
// an error box.
void ceditbox::popupMenu(const QVariantList &args)
{
    if (args.size() != 1)
        return;
    // The five characters of the prefix are skipped without a further test.
    const QString file = menuRulePath(QStringLiteral("MENU:") + args.front().toString().mid(5));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    {
        dbf::DbfTable table;
        if (table.open(file) != dbf::Status::Ok) {
            errorBox(15, QStringLiteral("popupMenu"), 6); // not a table
            return;
        }
        const auto count = table.recordCount();
        if (!count.ok() || count.value == 0)
            return;
        workArray.clear();
        const dbf::Status scanned = table.scan([this](const dbf::Record &record) {
            workArray.append({record.value(QStringLiteral("theKey")), record.value(QStringLiteral("theData"))});
            return true;
        });
        if (scanned != dbf::Status::Ok) {
            errorBox(15, QStringLiteral("popupMenu"), 6);
            return;
        }
    } // the table is closed before the menu shows
    const QVariant chosen = popupMenusDoMenu(value());
    // No choice comes back as the logical true, which the text test filters out. A footer gives
    // back the present value, so in a text field that is not empty it is written again and
    // reported like a choice.
    if (isTextValue(chosen) && !chosen.toString().isEmpty()) {
        setValue(chosen);
        userChanged(edit_->widget());
        edit_->widget()->update();
    }
}

// Builds the menu from the workArray records whose key is BAR with a number and whose data starts
// with NOUN- or FOOTER-; others are skipped. With BAR2 as NOUN-Smith and BAR1 as FOOTER-Close the
// menu reads Close, Smith. Choosing Smith returns that text, choosing Close returns currentValue.
QVariant ceditbox::popupMenusDoMenu(const QVariant &currentValue)
{
    struct Entry {
        QString caption;
        bool footer = false;
    };
    std::map<int, Entry> entries; // by entry number; a later record replaces an earlier one
    for (const auto &[keyValue, dataValue] : workArray) {
        if (!isTextValue(keyValue) || !isTextValue(dataValue))
            continue;
        const QString key = keyValue.toString().trimmed();
        const QString data = dataValue.toString().trimmed();
        if (key.left(3).toUpper() != QLatin1String("BAR"))
            continue;
        const double number = readNumber(QStringView(key).mid(3));
        // Only whole numbers from 1 pass: 2.5 becomes 2 in the integer and no longer equals
        // itself.
        if (number < 1 || number != double(qint64(number)))
            continue; // no usable entry number
        if (data.left(5).toUpper() == QLatin1String("NOUN-"))
            entries[int(number)] = {data.mid(5), false};
        else if (data.left(7).toUpper() == QLatin1String("FOOTER-"))
            entries[int(number)] = {data.mid(7), true};
    }
    if (entries.empty())
        return true;
    QStringList captions;
    QList<Entry> ordered;
    // The map runs in ascending number, whatever the record order, and gaps close up: entries 2
    // and 7 get positions 0 and 1. Both lists are filled together so that one index fits both.
    for (const auto &[number, entry] : entries) {
        captions.append(entry.caption);
        ordered.append(entry);
    }
    const int index = NounChooser::current()->choose(captions, QCursor::pos());
    // An index outside the list counts as no choice and gives the same answer as a menu without
    // entries.
    if (index < 0 || index >= ordered.size())
        return true;
    return ordered.at(index).footer ? currentValue : QVariant(ordered.at(index).caption);
}

} // namespace karvo
