// The one list of assignable framework properties. A name missing here cannot be written by any
// command text, whatever the object it names.
#include "framework/knownproperties.h"

namespace karvo {

const QStringList &KnownProperties::all()
{
    static const QStringList names{
        QStringLiteral("value"),
        QStringLiteral("oldValue"),
        QStringLiteral("ActivePage"),
        QStringLiteral("caption"),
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
