// The call data object's fields and their hooks.
#include "update/data.h"

#include "update/wininet/wininet.h"
#include "update/wininetvalue.h"

namespace karvo::wininet {

namespace {

// Keeps one value for each field of a fixed list and checks its type both on reading and on
// assigning. The list macro expands here into names and types in the same order as the Field enum,
// so a Field's number indexes both this table and values_. The overloads that take a name find the
// Field first and then go through the typed ones.
struct FieldInfo {
    const char *name;
    data::Type type;
};

constexpr FieldInfo fields[] = {
#define WININET_DATA_INFO(name, type) {#name, data::Type::type},
    WININET_DATA_FIELDS(WININET_DATA_INFO)
#undef WININET_DATA_INFO
};
// The size of values_ is written out as 59 too; a longer list stops the build here before an index
// can run past that array.
static_assert(std::size(fields) == 59);

const FieldInfo &info(data::Field field) { return fields[std::size_t(field)]; }

} // namespace

data::data(QObject *parent) : wininetbase(parent, StartUp::OwnStartUp)
{
    setOxclass(QStringLiteral("wininet.data"));
}

QVariant data::get(Field field) const
{
    const QVariant &stored = values_[std::size_t(field)];
    switch (typeOf(field)) {
    case Type::Number: return WininetValue::isNumber(stored) ? stored : QVariant(0);
    case Type::Text: return WininetValue::isText(stored) ? stored : QVariant(QString());
    case Type::Any: return stored.isValid() ? stored : QVariant(false);
    }
    return QVariant();
}

void data::set(Field field, const QVariant &value)
{
    const Type type = typeOf(field);
    if (type == Type::Any) {
        values_[std::size_t(field)] = value;
        return;
    }
    // Reset before the check, so an accepted value clears an earlier error.
    setLasterrorcode(WININET_ERROR_NO_ERROR);
    const bool fits = type == Type::Number ? WininetValue::isNumber(value) : WininetValue::isText(value);
    if (!fits) {
        setLasterrorcode(WININET_ERROR_IMPROPER_PARAMETER_TYPE);
        return;
    }
    values_[std::size_t(field)] = value;
}

QVariant data::get(const QString &name) const
{
    const auto field = fieldNamed(name);
    return field ? get(*field) : QVariant();
}

void data::set(const QString &name, const QVariant &value)
{
    // An unknown name changes neither a value nor lasterrorcode.
    if (const auto field = fieldNamed(name))
        set(*field, value);
}

data::Type data::typeOf(Field field) { return info(field).type; }

QString data::nameOf(Field field) { return QString::fromLatin1(info(field).name); }

std::optional<data::Field> data::fieldNamed(const QString &name)
{
    // The row's index is the Field's number; case is ignored, so Prop_UserAgent finds
    // prop_useragent.
    for (std::size_t i = 0; i < std::size(fields); ++i)
        if (name.compare(QLatin1String(fields[i].name), Qt::CaseInsensitive) == 0)
            return Field(i);
    return std::nullopt;
}

int data::fieldCount() { return int(std::size(fields)); }

} // namespace karvo::wininet
