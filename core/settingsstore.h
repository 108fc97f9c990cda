// The key/value settings store: tables of the two character fields theKey and theData, read
// and written one key per call, each call opening and closing the table file.
#pragma once

#include <QString>

namespace karvo {

// Path texts are resolved by resolvePath(): "\Inis\karvo.dbf", cwd + "\Inis\karvo.dbf" and
// absolute paths all work.

// The trimmed value of the first record whose trimmed key equals the trimmed key (exact,
// letter case counts); "" when the file, the key or a free table slot is missing, or when
// the file is not a readable key/value table (see storeStatus()).
QString readCFG(const QString &file, const QString &key);

// Replaces the value of the first matching record, or appends a record with the key exactly
// as passed. True only when the value reached the file. Nothing is written when the file is
// missing, no slot is free, the file is not a readable key/value table, the key or value does
// not fit its field, or a character has no Windows-1252 byte.
bool writeCFG(const QString &file, const QString &key, const QString &value);

// True unless writeCFG of this key and value would be refused for their length or their
// characters (KeyTooLong, ValueTooLong, NotWindows1252 then, with the reason); writes nothing.
// A missing or unreadable table gives false with the status of the open.
bool fitsCFG(const QString &file, const QString &key, const QString &value);

// Creates an empty table with the structure of Inis/default.dbf below cwd. False when the
// template is missing, the file exists already or the copy did not produce the file.
bool makeCFG(const QString &file);

enum class StoreStatus {
    Ok,               // the call did its work (a key that is not there is no failure)
    NoFile,           // the table does not exist
    NoTableSlot,      // every table slot is in use
    NotKeyValueTable, // the file exists but is not a readable key/value table
    KeyTooLong,       // the key does not fit theKey; nothing was written
    ValueTooLong,     // the value does not fit theData; nothing was written
    NotWindows1252,   // the key or value holds a character Windows-1252 cannot hold
    WriteFailed,      // the file could not be written
    TemplateMissing,  // makeCFG: Inis/default.dbf is missing or not a key/value table
    FileExists,       // makeCFG: the file to create exists already
};

struct StoreState {
    StoreStatus status = StoreStatus::Ok;
    QString file;    // the resolved path the call worked on
    QString message; // why, in plain words; empty for Ok
};

// The outcome of the last readCFG, writeCFG or makeCFG.
const StoreState &storeStatus();

// True when the last call found a file that exists but is not a readable key/value table
// (the case start-up treats as fatal and a save as a failed save).
bool storeUnreadable();

} // namespace karvo
