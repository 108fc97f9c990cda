// Both sides name each setting by its key in the main settings table.
#include "statement/globalcalcsettings.h"

#include "core/globals.h"

#include <QHash>

namespace karvo::statement {

stmtmodel::CalcSettings GlobalCalcSettings::calcSettings() const
{
    QHash<QString, QString> byKey;
    for (const AutoCalcSetting &s : autoCalcSettings())
        byKey.insert(QString::fromLatin1(s.key), globals().*(s.member));
    return stmtmodel::CalcSettings::fromKeys([&](const QString &key) { return byKey.value(key); });
}

} // namespace karvo::statement
