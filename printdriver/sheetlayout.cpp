// Field kinds to sheet items, with the checks on positions and the page's edges.
#include "printdriver/sheetlayout.h"

#include "printdriver/job/jobvalue.h"

namespace karvo::printdriver {

namespace {

using printjob::JobField;
using printjob::JobNote;
using printjob::JobPage;

// Kinds are compared exactly, case included; any other spelling ends in the "unknown kind" note of
// layout().
const QLatin1String kSingle("singlelineeditbox");
const QLatin1String kMulti("multilineeditbox");
const QLatin1String kCheckBox("checkbox");
const QLatin1String kCheckBoxValue("checkboxvalue");
const QLatin1String kLabel("clabel");
const QLatin1String kHLine("hline");
const QLatin1String kVLine("vline");
const QLatin1String kComment("comment");
const QLatin1String kTest("test");

bool isLine(const QString &type) { return type == kHLine || type == kVLine; }

// Position and size; an empty size of a rule reads as 0.
bool fieldRect(const JobField &field, QRectF &rect)
{
    double left = 0, top = 0, width = 0, height = 0;
    const bool line = isLine(field.type);
    // A blank size passes only for a rule and leaves the 0 set above; a box with a blank size
    // fails as unreadable.
    auto size = [line](const QString &text, double &out) {
        return (line && text.trimmed().isEmpty()) || printjob::parseJobNumber(text, out);
    };
    // Negative sizes are refused, while a negative left or top passes here and is judged against
    // the page's edges in layout().
    if (!printjob::parseJobNumber(field.left, left) || !printjob::parseJobNumber(field.top, top)
        || !size(field.width, width) || !size(field.height, height) || width < 0 || height < 0)
        return false;
    rect = QRectF(left, top, width, height);
    return true;
}

// The check box a value belongs to and the value's number.
const JobField *checkBoxOf(const JobPage &page, const JobField &value, int &number)
{
    // The search runs from the last field back, so of two boxes with the same name the later one
    // wins.
    for (qsizetype i = page.fields.size() - 1; i >= 0; --i) {
        const JobField &box = page.fields[i];
        if (box.type != kCheckBox)
            continue;
        // For a box "a" the head is "avalue": "avalue2" gives number 2, while "avaluex" has no
        // number and the search goes on to other boxes.
        const QString head = box.name + QLatin1String("value");
        if (!value.name.startsWith(head))
            continue;
        bool ok = false;
        number = value.name.mid(head.size()).toInt(&ok);
        // Values count from 1, so a name ending in "value0" belongs to no box.
        if (ok && number > 0)
            return &box;
    }
    return nullptr;
}

QString oneLine(QString text)
{
    // The pair goes first; otherwise one "\r\n" would become two spaces.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString withLineFeeds(QString text)
{
    // As in oneLine(), the pair goes first, or each "\r\n" would give two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QList<SheetItem> SheetLayout::layout(const JobPage &page, const QSizeF &pagePoints, QList<JobNote> &notes)
{
    QList<SheetItem> items;
    const QRectF pageRect(QPointF(0, 0), pagePoints);
    auto note = [&](const JobField &field, const QString &text) {
        // The three texts are filled in with one arg() call, so a "%1" inside a field's name is
        // printed as it stands and not replaced.
        notes.append({field.line, QStringLiteral("page %1, field \"%2\": %3").arg(page.number, field.name, text)});
    };

    for (const JobField &field : page.fields) {
        if (field.type == kCheckBox)
            continue; // drawn through its values
        if (field.type == kTest) {
            note(field, QStringLiteral("a test field (a kind the page table does not know) is not printed"));
            continue;
        }
        SheetItem item;
        item.name = field.name;
        item.line = field.line;
        item.style = FieldStyle::parse(field.extra);
        if (field.type == kSingle || field.type == kLabel) {
            item.kind = SheetItem::Kind::Text;
            // A field without a value still becomes an item, because its style may ask for shading
            // or a frame.
            item.text = field.hasValue ? oneLine(field.value) : QString();
        } else if (field.type == kMulti) {
            item.kind = SheetItem::Kind::WrappedText;
            item.text = field.hasValue ? withLineFeeds(field.value) : QString();
        } else if (field.type == kComment) {
            item.kind = SheetItem::Kind::WrappedText;
            item.text = field.name;
        } else if (field.type == kCheckBoxValue) {
            item.kind = SheetItem::Kind::CheckBox;
            int number = 0;
            const JobField *box = checkBoxOf(page, field, number);
            if (!box)
                note(field, QStringLiteral("a check box value without its check box"));
            // A value without its box stays in the list and is drawn as an empty square. With a
            // box, it is marked only if the box has a value and the choice read from it equals
            // this number.
            item.marked = box && box->hasValue && printjob::checkBoxChoice(box->value) == number;
        } else if (field.type == kHLine) {
            item.kind = SheetItem::Kind::HorizontalLine;
        } else if (field.type == kVLine) {
            item.kind = SheetItem::Kind::VerticalLine;
        } else {
            note(field, QStringLiteral("unknown kind \"%1\" is not printed").arg(field.type));
            continue;
        }

        // Only kinds that are printed get this far, so skipped fields bring no second note about
        // their position.
        if (!fieldRect(field, item.rect)) {
            note(field, QStringLiteral("no usable position or size (top \"%1\", left \"%2\", width \"%3\", "
                                       "height \"%4\"): not printed")
                            .arg(field.top, field.left, field.width, field.height));
            continue;
        }
        // A rule has no area: compare its edges.
        const QRectF &r = item.rect;
        // The 0.01 point absorbs rounding in sums: on a page 612 wide, a right edge at 612.005
        // still counts as inside.
        const bool inside = r.left() >= 0 && r.top() >= 0 && r.right() <= pageRect.right() + 0.01
                            && r.bottom() <= pageRect.bottom() + 0.01;
        // Edges count as touching, so a rule of zero height lying exactly on the page's border is
        // kept; an area test such as QRectF::intersects() would reject every rule without height.
        const bool touches = r.left() <= pageRect.right() && r.right() >= 0 && r.top() <= pageRect.bottom()
                             && r.bottom() >= 0;
        if (!touches) {
            note(field, QStringLiteral("lies outside the page: not printed"));
            continue;
        }
        if (!inside) {
            note(field, QStringLiteral("runs past the page: clipped"));
            // This only records the fact; the cutting is done by the clip that
            // PdfRenderer::render() sets for the sheet.
            item.clipped = true;
        }
        items.append(item);
    }
    return items;
}

} // namespace karvo::printdriver
