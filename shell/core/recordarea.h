// Direct read access to the header and record area of a table that the engine has opened
// (and so checked), for the store's key search: the record area is read in chunks, key bytes
// are compared where they lie and only the record that matches is decoded.
#pragma once

#include "dbf/dbffield.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace karvo {

class RecordArea {
public:
    RecordArea() = default;
    ~RecordArea();
    RecordArea(const RecordArea &) = delete;
    RecordArea &operator=(const RecordArea &) = delete;

    // Reads its header and field list; false when it cannot be read as a table.
    bool open(const QString &path);

    const dbf::FieldList &fields() const { return fields_; }

    // The first record, in file order and deleted ones included, whose field `keyField`
    // equals key once blanks at both ends are removed: its number (from 1), or 0 when none
    // matches, or -1 when the record area cannot be read.
    qint64 find(int keyField, QByteArrayView key);

    // The bytes of one field of the record that find() matched last.
    QByteArrayView fieldBytes(int field) const;

private:
    bool readAt(qint64 offset, char *data, qint64 size) const;

    int fd_ = -1;
    QByteArray buffer_; // the header, then the chunk of records being searched
    QByteArray record_; // the record find() matched
    qint64 recordCount_ = 0;
    qint64 headerSize_ = 0;
    qint64 recordSize_ = 0;
    dbf::FieldList fields_;
    QList<int> offsets_;
};

} // namespace karvo
