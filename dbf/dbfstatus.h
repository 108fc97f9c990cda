// Outcome of every table operation: errors are values, never exceptions.
#pragma once

#include <QString>

namespace karvo::dbf {

enum class Status {
    Ok,
    FileNotFound,     // the table (or the file to copy) does not exist
    AlreadyExists,    // the file to create (or its memo file) exists already
    NotATable,        // the file is not a dBASE table at all
    Damaged,          // a table whose header, field list or record area does not hold together
    MemoMissing,      // a table with memo fields whose memo file is not there
    MemoDamaged,      // the memo file's header or a memo block is unreadable
    Unsupported,      // a field type or table variant this engine does not handle
    NoFreeSlot,       // every table slot is in use
    Locked,           // the table is held by another open that excludes this one
    NotOpen,          // the operation needs an open table
    AlreadyOpen,      // open() on an object that holds a table already
    NotExclusive,     // the operation needs the table opened for exclusive use
    BadStructure,     // a field list that cannot make a table (name, type, width, decimals)
    FieldNotFound,    // no field of that name
    ValueTooLong,     // the value does not fit its field; nothing was written
    NotEncodable,     // the value holds a character Windows-1252 cannot hold; nothing was written
    BadValue,         // the value is not a number, date or logical as the field needs
    RecordOutOfRange, // no record with that number
    ReadFailed,       // the operating system refused a read
    WriteFailed,      // a write did not reach the file
};

// A short readable text for messages and logs.
QString statusText(Status status);

} // namespace karvo::dbf
