// The named constants of the platform's internet interface, one property each, named as the
// constant in lower case (internet_default_http_port). The names, their order and the values that
// are given come from update/wininetconstants.tsv; a constant without a value reads as false.
// Nothing in the program creates this class; it stands as part of the library.
#pragma once

#include "update/wininetbase.h"

#include <QStringList>

namespace karvo::wininet {

class constants : public wininetbase {
    Q_OBJECT

public:
    explicit constants(QObject *parent = nullptr);

    // The value of a constant (a number, or false when it has none); an invalid value for a name
    // that is not a constant.
    QVariant value(const QString &name) const;

    // Every constant's name, in the table's order.
    static const QStringList &names();
};

} // namespace karvo::wininet
