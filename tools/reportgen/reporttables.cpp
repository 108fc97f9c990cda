// Catalogue, page and matrix records of a report.
#include "tools/reportgen/reporttables.h"

#include <cmath>

namespace karvo::reportgen {

// Rounds to hundredths, prints two decimals and then strips the padding: 12.5 becomes "12.50" and
// then "12.5", while 36 goes from "36.00" through "36." to "36".
QString positionText(double value)
{
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    // The text still holds its decimal point here, so the loop stops there at the latest and a
    // value such as 100 keeps its own zeros.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative value such as -0.001 rounds to negative zero and arrives here as "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Apart from images, the keys start with the report's name: page 2 of a report named abc gives
// abcpage2name and abcpage2type. That number is the page's own, not its place in the list, while
// reportpages holds the list's length.
Records catalogueRecords(const ReportLayout &layout)
{
    const QString r = layout.report();
    Records records{{QStringLiteral("images"), layout.images()},
                    {r + QStringLiteral("reportpages"), QString::number(layout.pages().size())}};
    for (const LayoutPage &page : layout.pages()) {
        const QString p = r + QStringLiteral("page") + QString::number(page.number);
        records.append({p + QStringLiteral("name"), page.table});
        records.append({p + QStringLiteral("type"), page.type});
    }
    records.append({r + QStringLiteral("menus"), layout.menus()});
    records.append({r + QStringLiteral("matrix"), layout.matrix()});
    return records;
}

// Rules and comments count in numfields too, because each item takes the next number, from 1 in
// list order.
Records pageRecords(const LayoutPage &page)
{
    Records records{{QStringLiteral("backgroundImage"), QString()},
                    {QStringLiteral("numfields"), QString::number(page.items.size())}};
    int i = 0;
    for (const LayoutItem &item : page.items) {
        const QString f = QStringLiteral("field") + QString::number(++i);
        records.append({f + QStringLiteral("name"), item.name});
        records.append({f + QStringLiteral("type"), item.kind});
        // A check box writes no box of its own, only the number of its value boxes and then each
        // of them under a second counter: the third item's second value starts with field3value2.
        if (item.kind == QLatin1String("checkbox")) {
            records.append({f + QStringLiteral("values"), QString::number(item.values.size())});
            int k = 0;
            for (const BoxGeometry &v : item.values) {
                const QString value = f + QStringLiteral("value") + QString::number(++k);
                records.append({value + QStringLiteral("top"), positionText(v.top)});
                records.append({value + QStringLiteral("left"), positionText(v.left)});
                records.append({value + QStringLiteral("height"), positionText(v.height)});
                records.append({value + QStringLiteral("width"), positionText(v.width)});
            }
        } else {
            records.append({f + QStringLiteral("height"), positionText(item.box.height)});
            records.append({f + QStringLiteral("width"), positionText(item.box.width)});
            records.append({f + QStringLiteral("top"), positionText(item.box.top)});
            records.append({f + QStringLiteral("left"), positionText(item.box.left)});
        }
        records.append({f + QStringLiteral("extra"), item.extra});
    }
    return records;
}

// Numbering follows the layout's matrix order and is independent of the page tables, so field1
// here may be field4 on its page.
Records matrixRecords(const ReportLayout &layout)
{
    Records records{{QStringLiteral("numfields"), QString::number(layout.matrixFields().size())}};
    int i = 0;
    for (const MatrixField &field : layout.matrixFields()) {
        const QString f = QStringLiteral("field") + QString::number(++i);
        records.append({f + QStringLiteral("name"), field.name});
        records.append({f + QStringLiteral("format"), field.format});
    }
    return records;
}

} // namespace karvo::reportgen
