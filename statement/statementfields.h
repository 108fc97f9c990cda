// The controls of the statement window's thirteen pages, as the field table gives them: what
// builds the pages, loads and saves a statement, fills the blank statement and orders a search.
#pragma once

#include "statement/statementfield.h"
#include "statement/statementpage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <utility>

namespace karvo::statement {

class StatementFields {
public:
    static constexpr int pageCount = 13;

    // Every control of every page, page by page in each page's control order.
    static std::span<const StatementField> all();
    // The controls of one page (1 to 13) in its control order; empty for another number.
    static std::span<const StatementField> page(int page);
    // The page's tooltip, first field and status text; nullptr for another number.
    static const StatementPage *pageInfo(int page);

    // The control of that name (letter case exact) on the page; nullptr when there is none.
    static const StatementField *find(int page, const QString &name);
    // The first control of any page with that name (letter case exact); nullptr when none.
    static const StatementField *findAny(const QString &name);

    // The key of every stored control once, in page and control order (the key of the
    // Previous and Next buttons, which every page repeats, where page 1 has it).
    static QStringList storedKeys();
    // The records of the blank statement in the order they are written: "formcaption",
    // "csupertimer1", then every stored key with its default.
    static QList<std::pair<QString, QString>> templateRecords();
    // The edit boxes in the order a search visits them: page by page, in tab order.
    static QList<const StatementField *> searchOrder();
};

} // namespace karvo::statement
