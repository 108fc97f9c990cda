// Readable texts of the table engine's statuses.
#include "dbf/dbfstatus.h"

namespace karvo::dbf {

// Maps each status to a fixed English sentence by a plain switch. The texts are compile-time
// literals, so no conversion takes place when one is returned. They name neither file nor field: a
// caller that wants those in its message has to add them. A new status needs its own case here, or
// it falls through to the general text after the switch.
QString statusText(Status status)
{
    // There is no default label, so a compiler with switch warnings on can point out an enumerator
    // that has no text.
    switch (status) {
    case Status::Ok: return QStringLiteral("No error");
    case Status::FileNotFound: return QStringLiteral("The table file does not exist");
    case Status::AlreadyExists: return QStringLiteral("The file exists already");
    case Status::NotATable: return QStringLiteral("The file is not a table");
    case Status::Damaged: return QStringLiteral("The table is damaged");
    case Status::MemoMissing: return QStringLiteral("The table's memo file is missing");
    case Status::MemoDamaged: return QStringLiteral("The table's memo file is damaged");
    case Status::Unsupported: return QStringLiteral("The table uses a format this program does not handle");
    case Status::NoFreeSlot: return QStringLiteral("No free table slot");
    case Status::Locked: return QStringLiteral("The table is in use");
    case Status::NotOpen: return QStringLiteral("The table is not open");
    case Status::AlreadyOpen: return QStringLiteral("A table is open already");
    case Status::NotExclusive: return QStringLiteral("The table must be opened for exclusive use");
    case Status::BadStructure: return QStringLiteral("The field list cannot make a table");
    case Status::FieldNotFound: return QStringLiteral("The table has no field of that name");
    case Status::ValueTooLong: return QStringLiteral("The value is longer than its field");
    case Status::NotEncodable: return QStringLiteral("The value holds a character a table cannot hold");
    case Status::BadValue: return QStringLiteral("The value does not suit the field's type");
    case Status::RecordOutOfRange: return QStringLiteral("The table has no record of that number");
    case Status::ReadFailed: return QStringLiteral("The table could not be read");
    case Status::WriteFailed: return QStringLiteral("The table could not be written");
    }
    // Reached only by a value that matches no case, such as a number cast to Status.
    return QStringLiteral("Unknown table status");
}

} // namespace karvo::dbf
