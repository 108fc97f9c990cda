// The control names exactly as the script table stores them, letter case included: the first
// When Not range box of each row ends in "checkbox" with a small "c", the others do not.
#include "preferences/scriptlayout.h"

namespace karvo::preferences {

// Built once and handed out by reference, so callers share one list. The order matters:
// rangeEnabledCheckBox has to stay first, because rangeSwitched() gets its list by dropping the
// first name. The names carry no page number, since all five range pages use the same ones and
// valueKey() adds the page.
const QStringList &ScriptLayout::rangeControls()
{
    static const QStringList names{
        QStringLiteral("rangeEnabledCheckBox"), QStringLiteral("rangeStartComboBox"),
        QStringLiteral("rangeStartSpinner"),    QStringLiteral("rangeStartEditBox"),
        QStringLiteral("rangeEndComboBox"),     QStringLiteral("rangeEndSpinner"),
        QStringLiteral("rangeEndEditBox"),      QStringLiteral("action1ComboBox"),
        QStringLiteral("action1Spinner"),       QStringLiteral("action1EditBox"),
        QStringLiteral("action2ComboBox"),      QStringLiteral("action2Spinner"),
        QStringLiteral("action2EditBox"),       QStringLiteral("action3ComboBox"),
        QStringLiteral("action3Spinner"),       QStringLiteral("action3EditBox"),
    };
    return names;
}

const QStringList &ScriptLayout::rangeSwitched()
{
    // Skips index 0, the range box itself, so 16 names become the 15 it switches.
    static const QStringList names = rangeControls().mid(1);
    return names;
}

QString ScriptLayout::conditionBox(int row) { return QStringLiteral("condition%1CheckBox").arg(row); }
QString ScriptLayout::whenBox(int row) { return QStringLiteral("c%1whenCheckBox").arg(row); }
QString ScriptLayout::whenNotBox(int row) { return QStringLiteral("c%1whennotCheckbox").arg(row); }
QString ScriptLayout::addIntoBox(int row) { return QStringLiteral("c%1AddIntoCheckBox").arg(row); }

QString ScriptLayout::whenRangeBox(int row, int range) { return QStringLiteral("c%1w%2Checkbox").arg(row).arg(range); }

QString ScriptLayout::whenNotRangeBox(int row, int range)
{
    // Range 1 is the odd one out: row 2 gives "c2wn1checkbox" for range 1 but "c2wn3Checkbox" for
    // range 3. Evening out the letter case would no longer match the names in the script table.
    return range == 1 ? QStringLiteral("c%1wn1checkbox").arg(row) : QStringLiteral("c%1wn%2Checkbox").arg(row).arg(range);
}

QStringList ScriptLayout::conditionRow(int row)
{
    // The count comes out as 2 + 5 + 1 + 5 + 1 = 14. The five range boxes follow their own When or
    // When Not box, so an index into the row tells which of the two a range box belongs to: 2 to 6
    // for When, 8 to 12 for When Not.
    QStringList names{conditionBox(row), whenBox(row)};
    for (int range = 1; range <= rangePages; ++range)
        names.append(whenRangeBox(row, range));
    names.append(whenNotBox(row));
    for (int range = 1; range <= rangePages; ++range)
        names.append(whenNotRangeBox(row, range));
    names.append(addIntoBox(row));
    return names;
}

QStringList ScriptLayout::finallyControls()
{
    QStringList names;
    // Row after row, 3 x 14 = 42 names. They stay distinct because each name carries its row
    // number.
    for (int row = 1; row <= conditionRows; ++row)
        names.append(conditionRow(row));
    return names;
}

QStringList ScriptLayout::storedControls(int page)
{
    if (page >= 1 && page <= rangePages)
        return rangeControls();
    // A page outside 1 to 6 gives an empty list, so a loop over the result simply does nothing.
    return page == finallyPage ? finallyControls() : QStringList();
}

// Worked out from the lists, 5 x 16 + 42 = 122, so it follows when a control is added to one of
// them.
int ScriptLayout::recordCount() { return int(rangePages * rangeControls().size() + finallyControls().size()); }

const QStringList &ScriptLayout::lowerLimitKinds()
{
    static const QStringList items{
        QStringLiteral("All/No Lower Limit"),       QStringLiteral("Is Equal To"),
        QStringLiteral("Is Not Equal To"),          QStringLiteral("Is Less Than"),
        QStringLiteral("Is Less Than Or Equal To"), QStringLiteral("Is Greater Than"),
        QStringLiteral("Is Greater Than Or Equal To"),
    };
    return items;
}

const QStringList &ScriptLayout::upperLimitKinds()
{
    // Copies the lower-limit list and replaces the first item alone, so the same index means the
    // same comparison in both lists.
    static const QStringList items = [] {
        QStringList kinds = lowerLimitKinds();
        kinds[0] = QStringLiteral("All/No Upper Limit");
        return kinds;
    }();
    return items;
}

const QStringList &ScriptLayout::actions()
{
    static const QStringList items{
        QStringLiteral("No Action"),   QStringLiteral("Add To"),      QStringLiteral("Subtract"),
        QStringLiteral("Subtract From"), QStringLiteral("Multiply By"), QStringLiteral("Divide By"),
        QStringLiteral("Divided By"),
    };
    return items;
}

// Nothing but the "p" separates the parts: base name "abc", page 2 and "rangeStartSpinner" give
// "abcp2rangeStartSpinner". The control name goes in unchanged, letter case included.
QString ScriptLayout::valueKey(const QString &baseName, int page, const QString &control)
{
    return baseName + QLatin1Char('p') + QString::number(page) + control;
}

} // namespace karvo::preferences
