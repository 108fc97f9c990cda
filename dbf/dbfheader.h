// The table file's header and field descriptors, read and checked on every access (engine internal).
#pragma once

#include "dbf/dbffield.h"
#include "dbf/dbfstatus.h"

#include <QByteArray>
#include <QList>

namespace karvo::dbf {

class RawFile;

struct DbfHeader {
    static constexpr quint8 versionPlain = 0x03; // dBASE III, no memo
    static constexpr quint8 versionMemo = 0xF5;  // FoxPro 2 with FPT memo
    static constexpr quint8 codePage1252 = 0x03; // language driver mark of Windows ANSI
    static constexpr int maxFields = 255;

    quint8 version = versionPlain;
    qint64 recordCount = 0;
    qint64 headerSize = 0;
    qint64 recordSize = 0;
    FieldList fields;
    QList<int> offsets; // of each field within a record (the deleted mark is byte 0)
    bool hasMemo = false;

    qint64 recordOffset(qint64 recno) const { return headerSize + (recno - 1) * recordSize; }

    // Reads and checks the header of an open file: NotATable, Damaged, Unsupported, ReadFailed.
    static Status read(const RawFile &file, DbfHeader &out);
    // The complete header of a new table with no records, terminator included.
    static QByteArray build(const FieldList &fields);
    // BadStructure unless the list can make a table.
    static Status checkFields(const FieldList &fields);
    // Bytes 1..3: today's date as YY (years since 1900), MM, DD.
    static QByteArray todayBytes();
};

} // namespace karvo::dbf
