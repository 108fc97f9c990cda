// Where a print run takes a statement's values from: an open statement window (its controller's
// getField) or a saved statement file (its records by key).
#pragma once

#include <QString>

namespace karvo::printing {

class StatementValues {
public:
    virtual ~StatementValues() = default;
    // The stored value text under the field name; "" when there is none.
    virtual QString value(const QString &name) const = 0;
};

} // namespace karvo::printing
