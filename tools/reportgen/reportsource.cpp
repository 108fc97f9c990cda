// Reading a report against the statement field table.
#include "tools/reportgen/reportsource.h"

#include "tools/fieldgen/fieldtable.h"

namespace karvo::reportgen {

namespace {

// The stored value fields of the statement window, by the kind a report prints them as.
QHash<QString, FieldKind> printableFields(const fieldgen::FieldTable &table)
{
    QHash<QString, FieldKind> kinds;
    for (const fieldgen::FieldRow &f : table.fields()) {
        if (!f.stored)
            continue;
        if (f.className == QLatin1String("ceditbox"))
            kinds.insert(f.name, f.multiLine ? FieldKind::MultiLineText : FieldKind::Text);
        else if (f.className == QLatin1String("coptiongroup") || f.className == QLatin1String("ccheckbox"))
            kinds.insert(f.name, FieldKind::Choice);
    }
    return kinds;
}

} // namespace

bool loadReport(const QString &layout, const QString &fields, const QString &pages, const QString &templateTable,
                ReportLayout *out, QString *error)
{
    fieldgen::FieldTable table;
    return table.load(fields, pages, templateTable, error) && out->load(layout, printableFields(table), error);
}

} // namespace karvo::reportgen
