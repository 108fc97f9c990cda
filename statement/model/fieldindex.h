// The window's index of its controls by name (page and place on the page), which the number check
// and the preview's jump to a field use.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace karvo::stmtmodel {

class FieldIndex
{
public:
    struct Row {
        QString name;
        int page = 0;   // from 1
        int index = 0;  // from 1, among the page's controls
    };

    // Rows are added page by page in control order; sort() orders them by name, keeping that order
    // among equal names.
    void add(const QString &name, int page, int index);
    void sort();
    void clear() { m_rows.clear(); }

    // The first row of exactly that name.
    std::optional<Row> find(const QString &name) const;
    // Where a jump to a field lands: the last page holding the trimmed name, its last control there.
    std::optional<Row> switchTarget(const QString &name) const;

    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

} // namespace karvo::stmtmodel
