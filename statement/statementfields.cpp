// Lookups over the generated field table.
#include "statement/statementfields.h"

#include "statement/statementfieldtable.h"

#include <QSet>

#include <algorithm>

namespace karvo::statement {

// Answers lookups by scanning the generated rows in table order, without an index or cache. all()
// wraps the static array and the other field lookups start from it, so the pointers and spans
// handed out need no freeing and stay valid. storedKeys settles the key order that templateRecords
// then follows.
std::span<const StatementField> StatementFields::all()
{
    return {generated::fieldRows, static_cast<std::size_t>(generated::fieldRowCount)};
}

std::span<const StatementField> StatementFields::page(int page)
{
    const auto rows = all();
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [page](const StatementField &f) { return f.page == page; });
    // Takes one unbroken run of rows, so the table must keep each page's rows together. For an
    // unknown page both iterators are the end, which gives an empty span.
    const auto last = std::find_if(first, rows.end(),
                                   [page](const StatementField &f) { return f.page != page; });
    return {first, last};
}

const StatementPage *StatementFields::pageInfo(int page)
{
    // Page 3 is pageRows[2], so the page rows must be in page order without gaps.
    if (page < 1 || page > generated::pageRowCount)
        return nullptr;
    return &generated::pageRows[page - 1];
}

const StatementField *StatementFields::find(int page, const QString &name)
{
    for (const StatementField &f : StatementFields::page(page))
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

const StatementField *StatementFields::findAny(const QString &name)
{
    for (const StatementField &f : all())
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

QStringList StatementFields::storedKeys()
{
    QStringList keys;
    QSet<QString> seen;
    for (const StatementField &f : all()) {
        const QString name = QString::fromUtf8(f.name);
        if (f.stored && !seen.contains(name)) {
            seen.insert(name);
            keys.append(name);
        }
    }
    return keys;
}

QList<std::pair<QString, QString>> StatementFields::templateRecords()
{
    QList<std::pair<QString, QString>> records;
    for (int i = 0; i < generated::headRecordCount; ++i)
        records.append({QString::fromUtf8(generated::headRecords[i].key),
                        QString::fromUtf8(generated::headRecords[i].value)});
    // findAny takes the first row of that name, so when several rows share a key, that row's
    // default is written.
    for (const QString &key : storedKeys())
        records.append({key, QString::fromUtf8(findAny(key)->defaultValue)});
    return records;
}

QList<const StatementField *> StatementFields::searchOrder()
{
    QList<const StatementField *> boxes;
    for (const StatementField &f : all())
        if (f.fieldClass == FieldClass::EditBox)
            boxes.append(&f);
    // Page 1 tab 9 comes before page 2 tab 1; equal tab indexes on a page keep table order.
    std::stable_sort(boxes.begin(), boxes.end(), [](const StatementField *a, const StatementField *b) {
        return a->page != b->page ? a->page < b->page : a->tabIndex < b->tabIndex;
    });
    return boxes;
}

} // namespace karvo::statement
