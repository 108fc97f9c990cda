// The index of the window's controls by name.
#include "statement/model/fieldindex.h"

#include <algorithm>

namespace karvo::stmtmodel {

// Appends without looking for duplicates: a name used on several pages gets one row for each
// control.
void FieldIndex::add(const QString &name, int page, int index)
{
    m_rows.append(Row{name, page, index});
}

void FieldIndex::sort()
{
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row &a, const Row &b) { return a.name < b.name; });
}

std::optional<FieldIndex::Row> FieldIndex::find(const QString &name) const
{
    for (const Row &r : m_rows) {
        // Scans every row in turn, so it works before sort() as well.
        if (r.name == name)
            return r;
    }
    return std::nullopt;
}

std::optional<FieldIndex::Row> FieldIndex::switchTarget(const QString &name) const
{
    const QString wanted = name.trimmed();
    std::optional<Row> best;
    for (const Row &r : m_rows) {
        if (r.name != wanted)
            continue;
        // Later page wins, then higher index: from (1,4), (2,3) and (2,1) it keeps (2,3), whatever
        // the row order.
        if (!best || r.page > best->page || (r.page == best->page && r.index > best->index))
            best = r;
    }
    return best;
}

} // namespace karvo::stmtmodel
