// The fuzzer's input: a table file, maybe its memo file, and a list of operations on them.
//
// Layout: one flag byte (bit 0: a memo file is there), the table's length as two bytes (low byte
// first) and its bytes, the memo's length and bytes the same way, and the rest operations. An
// input cut short simply ends early; every byte string is some input.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace karvo::fuzz {

struct FuzzInput {
    bool hasMemo = false;
    QByteArray table;
    QByteArray memo;
    QByteArray ops;

    static FuzzInput parse(const uint8_t *data, size_t size);
    QByteArray pack() const;
};

// The operations, chosen by an op byte modulo count.
enum class Op : uint8_t {
    OpenShared,
    OpenExclusive,
    Close,
    Fields,
    RecordCount,
    Value,       // record byte, field byte
    Record,      // record byte
    FindFirst,   // field byte, text
    Scan,
    Replace,     // record byte, field byte, text
    Append,      // count byte, then (field byte, text) each
    SetDeleted,  // record byte, flag byte
    Pack,
    ReadCFG,     // key text
    WriteCFG,    // key text, value text
    CopyTable,
    CopyStructure,
    MakeCFG,
    count
};

} // namespace karvo::fuzz
