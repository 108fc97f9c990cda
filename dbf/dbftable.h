// A dBASE table file (with its FoxPro memo file) opened in a table slot.
//
// Tables without memo fields are dBASE III (version byte 0x03); tables with memo fields are
// version 0xF5 with the FPT memo file beside them (the table's name with its extension replaced
// by ".fpt"). Text is Windows-1252 in the file and QString here. Nothing is cached: every call
// opens the file, does its work and closes it again, so what one call writes the next one reads.
// An open object only holds its slot and its advisory lock (flock: shared or exclusive). Each
// write also holds a short lock on the file while it writes, so that writers of other processes
// take turns (a writer that does not let go within about a second gives Locked).
//
// Values cross as text:
//   C  the field's whole content, trailing blanks included;
//   N  the stored text as it stands (right-aligned, may be blank); written from a decimal text
//      ("-12.5"), padded to the field's decimals and right-aligned;
//   L  "T", "F" or "" (unset); written from T/F/Y/N in any case or "" / "?";
//   D  "YYYYMMDD" or "" (unset); written the same way;
//   M  the memo text ("" when the record has none).
// A value that does not fit its field is refused (ValueTooLong), as is a character Windows-1252
// cannot hold (NotEncodable); nothing is cut or replaced and nothing is written. (Blanks past the
// width of a C field are accepted: they are the padding the field holds anyway.) A number with
// more decimals than its field is ValueTooLong too: it is never rounded.
//
// Damaged input never crashes: a header that does not match the file, a field list without its
// terminator, a memo pointer past the memo file and the like give Damaged, MemoDamaged,
// NotATable or Unsupported. Writes check every transfer and the close; a failed write reports
// WriteFailed, and a failed append cuts the table back to what it was.
#pragma once

#include "dbf/dbffield.h"
#include "dbf/dbfrecord.h"
#include "dbf/dbfresult.h"
#include "dbf/dbfstatus.h"

#include <QString>

#include <functional>
#include <utility>

namespace karvo::dbf {

class DbfTable {
public:
    enum class Mode { Shared, Exclusive };

    DbfTable() = default;
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;
    DbfTable(DbfTable &&other) noexcept;
    DbfTable &operator=(DbfTable &&other) noexcept;

    // --- operations on closed files (no slot needed unless said) ---

    // Creates a new table with no records (and its memo file when a field is a memo).
    // AlreadyExists when the table or its memo file exists; BadStructure for a bad field list.
    static Status create(const QString &path, const FieldList &fields);
    // Opens `from` shared (takes a slot for the call) and creates `to` with its structure.
    static Status copyStructure(const QString &from, const QString &to);
    // Copies the table file and, when it exists, its memo file byte for byte.
    // AlreadyExists when either target exists; the target appears whole or not at all.
    static Status copyTable(const QString &from, const QString &to);
    // The memo file that belongs to a table path: the extension replaced by ".fpt"
    // (".FPT" when the table's extension is upper case).
    static QString memoPath(const QString &tablePath);

    // --- opening ---

    // Takes a slot (NoFreeSlot when none is free) and the lock (Locked when another open of the
    // file excludes this one), and checks the header (NotATable, Damaged, MemoMissing, ...).
    Status open(const QString &path, Mode mode = Mode::Shared);
    // Releases the lock and the slot. Safe to call when not open.
    void close();

    bool isOpen() const { return slot_ != 0; }
    int slot() const { return slot_; } // 1..limit while open, 0 otherwise
    Mode mode() const { return mode_; }
    QString path() const { return path_; }

    // --- structure ---

    Result<FieldList> fields() const;
    Result<qint64> recordCount() const;
    // Index of the field (letter case ignored); FieldNotFound when there is none.
    Result<int> fieldIndex(const QString &name) const;
    // Creates `to` with this table's structure: fields and widths, no records.
    Status copyStructureTo(const QString &to) const;

    // --- records (numbered from 1, deleted records included everywhere) ---

    // The value of one field of record `recno`.
    Result<QString> value(qint64 recno, const QString &field) const;
    // Record `recno`: every value and its deleted mark.
    Result<Record> record(qint64 recno) const;
    // Every record in file order, deleted ones included, in one pass over the file. `visit`
    // returns false to stop early. A damaged record area or memo stops the scan with its status.
    Status scan(const std::function<bool(const Record &)> &visit) const;

    // Replaces one field of record `recno`.
    Status replace(qint64 recno, const QString &field, const QString &value);
    // Appends one record with the given values (name -> value, letter case of names ignored;
    // fields not named stay blank) and returns its number. Every value is checked before the
    // first byte is written: a refused value appends nothing.
    Result<qint64> append(const QList<std::pair<QString, QString>> &values = {});

    Result<bool> isDeleted(qint64 recno) const;
    Status setDeleted(qint64 recno, bool deleted = true);

    // Removes every record with the deleted mark for good; the rest keep their order and are
    // numbered anew. Needs exclusive use (NotExclusive otherwise). The table is rewritten into a
    // new file that replaces the old one only once it is complete; the memo file is kept as it is
    // (blocks of removed records stay unused). The lock is then taken on the new file; should
    // another process get there first, the table is closed and Locked returned (the pack is done).
    Status pack();

private:
    void moveFrom(DbfTable &other) noexcept;

    QString path_;
    Mode mode_ = Mode::Shared;
    int slot_ = 0;
    int lockFd_ = -1;
};

} // namespace karvo::dbf
