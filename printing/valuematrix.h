// The value matrix `pcMatrix`: one row per field a report prints, in matrix table order, holding
// the statement field's name and its print-ready text.
#pragma once

#include <QList>
#include <QString>

namespace karvo::printing {

struct MatrixRow {
    QString name;
    QString text;
    bool encoded = false; // the text is already in the job's multi-line encoding
};

class ValueMatrix {
public:
    void clear() { rows_.clear(); }
    void append(const MatrixRow &row) { rows_.append(row); }
    QList<MatrixRow> &rows() { return rows_; }
    const QList<MatrixRow> &rows() const { return rows_; }
    // The first row of that name (exact, letter case counts); nullptr when none.
    const MatrixRow *find(const QString &name) const;

private:
    QList<MatrixRow> rows_;
};

} // namespace karvo::printing
