// The one list of the framework properties that command texts reach. A name missing here can be
// neither written nor read by any command text, whatever the object it names.
#include "framework/knownproperties.h"

namespace karvo {

const QStringList &KnownProperties::all()
{
    // What the shipped hook texts assign and read: a control's value and remembered value (the
    // calculations' focus hooks, the carried lines, the date check) and the page set's active
    // page (the page buttons).
    static const QStringList names{
        QStringLiteral("value"),
        QStringLiteral("oldValue"),
        QStringLiteral("ActivePage"),
    };
    return names;
}

bool KnownProperties::contains(const QString &name)
{
    for (const QString &known : all())
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace karvo
