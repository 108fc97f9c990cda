// Field lookup by name, letter case ignored.
#include "dbf/dbffield.h"

namespace karvo::dbf {

int indexOfField(const FieldList &fields, const QString &name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace karvo::dbf
