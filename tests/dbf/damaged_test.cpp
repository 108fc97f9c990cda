// Damaged and foreign files: the engine reports a status and never crashes or hangs.
#include "tests/dbf/dbftestutil.h"

#include "dbf/tableslots.h"

#include <functional>
#include <random>

namespace karvo::dbf::test {
namespace {

// The fixture table: every type, two records with memos. Header 225 bytes, records 47 bytes,
// the memo pointer at byte 37 of a record.
constexpr int headerSize = 32 + 6 * 32 + 1;
// One byte for the deletion mark, then the field widths 12, 10, 5, 1, 8 and 10, together 47.
constexpr int recordSize = 47;
// The memo pointer is the last field: 1 + 12 + 10 + 5 + 1 + 8 = 37.
constexpr int memoAt = 37;

// Writes the low n bytes of v, lowest first, as the table header stores its numbers: 0xFFF0 with n
// = 2 becomes F0 FF. The bytes from at to at + n - 1 must already exist.
void putLe(QByteArray &b, int at, quint32 v, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}

// SetUp builds one valid table through the engine and keeps the bytes of both files. The tests
// damage copies of those bytes and write them under other names, so each damage starts from the
// same sound pair.
class DamagedTest : public DbfTest {
protected:
    void SetUp() override
    {
        const QString path = file("good.dbf");
        ASSERT_EQ(DbfTable::create(path, everyTypeFields()), Status::Ok);
        DbfTable t;
        ASSERT_EQ(t.open(path), Status::Ok);
        ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("one")}, {QStringLiteral("NOTES"), QStringLiteral("first memo")}})
                      .status,
                  Status::Ok);
        // With its 8-byte block header this memo takes 158 bytes, three blocks of 64. The first
        // memo fills block 8, this one blocks 9 to 11, and the next free block is 12.
        ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("two")}, {QStringLiteral("AMOUNT"), QStringLiteral("2.5")},
                            {QStringLiteral("NOTES"), QString(150, QLatin1Char('m'))}})
                      .status,
                  Status::Ok);
        // A deleted record still counts and keeps its place, so the size below includes both
        // records.
        ASSERT_EQ(t.setDeleted(2), Status::Ok);
        table_ = readBytes(path);
        memo_ = readBytes(file("good.fpt"));
        // 225 + 94 + 1 = 320 bytes, the last being the end mark. If the fixture's fields change,
        // this stops the tests before their fixed offsets hit the wrong bytes.
        ASSERT_EQ(table_.size(), headerSize + 2 * recordSize + 1);
    }

    QByteArray table_;
    QByteArray memo_;
};

// Damage to the structure must show at open. Damage to a single memo shows only when that memo is
// read, so open succeeds and access carries the error.
TEST_F(DamagedTest, EachDamageHasItsStatus)
{
    using Mutate = std::function<void(QByteArray &table, QByteArray &memo)>;
    struct Case {
        const char *what;
        Mutate mutate;
        Status open;   // status of open()
        Status access; // status of reading record 1 (when open succeeded)
    };
    // A field descriptor has its name at offset 0, its type at 11 and its width at 16; the first
    // starts at byte 32. Memo block 8 starts at byte 512 with a 4-byte type and a 4-byte length.
    // The length case sets the length bytes to 10 00 00 10, highest first, far beyond the file.
    // The last case leaves 524 bytes: the memo header is whole, so the table opens, but only 4 of
    // the 10 text bytes remain.
    const Case cases[] = {
        {"empty file", [](QByteArray &t, QByteArray &) { t.clear(); }, Status::NotATable, Status::Ok},
        {"a few bytes", [](QByteArray &t, QByteArray &) { t = "\x03\x7e\x0c"; }, Status::NotATable, Status::Ok},
        {"plain text", [](QByteArray &t, QByteArray &) { t = QByteArray("Hello, this is a letter and no table at all.\n").repeated(4); },
         Status::NotATable, Status::Ok},
        {"only the first 32 bytes", [](QByteArray &t, QByteArray &) { t.truncate(32); }, Status::Damaged, Status::Ok},
        {"cut inside a record", [](QByteArray &t, QByteArray &) { t.truncate(headerSize + recordSize + 10); },
         Status::Damaged, Status::Ok},
        {"record count too high", [](QByteArray &t, QByteArray &) { putLe(t, 4, 3, 4); }, Status::Damaged, Status::Ok},
        {"record count huge", [](QByteArray &t, QByteArray &) { putLe(t, 4, 0xFFFFFFFF, 4); }, Status::Damaged, Status::Ok},
        {"header size past the end", [](QByteArray &t, QByteArray &) { putLe(t, 8, 0xFFF0, 2); }, Status::Damaged, Status::Ok},
        {"header size too small", [](QByteArray &t, QByteArray &) { putLe(t, 8, 20, 2); }, Status::Damaged, Status::Ok},
        {"header size cuts the field list", [](QByteArray &t, QByteArray &) { putLe(t, 8, 32 + 3 * 32, 2); },
         Status::Damaged, Status::Ok},
        {"no terminator", [](QByteArray &t, QByteArray &) { t[headerSize - 1] = 'X'; }, Status::Damaged, Status::Ok},
        {"record size wrong", [](QByteArray &t, QByteArray &) { putLe(t, 10, recordSize - 1, 2); }, Status::Damaged, Status::Ok},
        {"unknown field type", [](QByteArray &t, QByteArray &) { t[32 + 11] = 'Q'; }, Status::Unsupported, Status::Ok},
        {"empty field name", [](QByteArray &t, QByteArray &) { t[32] = '\0'; }, Status::Damaged, Status::Ok},
        {"name without end", [](QByteArray &t, QByteArray &) { t.replace(32, 11, "ABCDEFGHIJK"); }, Status::Damaged, Status::Ok},
        {"zero width", [](QByteArray &t, QByteArray &) { t[32 + 16] = 0; }, Status::Damaged, Status::Ok},
        {"date of width 6", [](QByteArray &t, QByteArray &) { t[32 + 4 * 32 + 16] = 6; }, Status::Damaged, Status::Ok},
        {"memo field in a plain table", [](QByteArray &t, QByteArray &) { t[0] = 0x03; }, Status::Unsupported, Status::Ok},
        {"memo file missing", [](QByteArray &, QByteArray &m) { m = QByteArray(); }, Status::MemoMissing, Status::Ok},
        {"memo file shorter than its header", [](QByteArray &, QByteArray &m) { m.truncate(100); }, Status::MemoDamaged, Status::Ok},
        {"memo block size zero", [](QByteArray &, QByteArray &m) { m[6] = 0; m[7] = 0; }, Status::MemoDamaged, Status::Ok},
        {"memo pointer past the memo file", [](QByteArray &t, QByteArray &) {
             // The pointer is a block number written as ten characters of text. Block 999999 would
             // start at byte 63,999,936.
             t.replace(headerSize + memoAt, 10, "    999999");
         }, Status::Ok, Status::MemoDamaged},
        {"memo pointer into the memo header", [](QByteArray &t, QByteArray &) {
             // Block 3 starts at byte 192, inside the 512-byte header, so no text can begin there.
             t.replace(headerSize + memoAt, 10, "         3");
         }, Status::Ok, Status::MemoDamaged},
        {"memo pointer not a number", [](QByteArray &t, QByteArray &) {
             // The replacement is again ten characters long, so only the pointer changes and the
             // record keeps its size.
             t.replace(headerSize + memoAt, 10, "     12x45");
         }, Status::Ok, Status::MemoDamaged},
        {"memo length past the end", [](QByteArray &, QByteArray &m) { putLe(m, 8 * 64 + 4, 0x10000000, 4); m[8*64+4] = 0x10; },
         Status::Ok, Status::MemoDamaged},
        {"memo file cut in a block", [](QByteArray &, QByteArray &m) { m.truncate(8 * 64 + 12); }, Status::Ok, Status::MemoDamaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray t = table_;
        QByteArray m = memo_;
        c.mutate(t, m);
        const QString path = file("case.dbf");
        // The memo file of the previous case must go, because the case with a missing memo writes
        // none and would otherwise find the old one.
        QFile::remove(file("case.fpt"));
        ASSERT_TRUE(writeBytes(path, t));
        // An emptied m means that no memo file is written at all, which differs from one that is
        // too short.
        if (!m.isEmpty()) {
            ASSERT_TRUE(writeBytes(file("case.fpt"), m));
        }
        DbfTable table;
        EXPECT_EQ(table.open(path), c.open);
        EXPECT_EQ(table.isOpen(), c.open == Status::Ok);
        if (c.open == Status::Ok) {
            // The memo is reached in three ways, by field, by whole record and by scan, and the
            // three must agree on the status.
            EXPECT_EQ(table.value(1, QStringLiteral("NOTES")).status, c.access);
            EXPECT_EQ(table.record(1).status, c.access);
            EXPECT_EQ(table.scan([](const Record &) { return true; }), c.access);
            // The other fields of the record stay readable.
            EXPECT_EQ(table.value(1, QStringLiteral("NAME")).value.trimmed(), QStringLiteral("one"));
        }
        table.close();
        // This also covers the cases where open failed: a refused table must not keep its slot.
        EXPECT_EQ(TableSlots::slotsInUse(), 0);
        // The comparison runs for tables that opened as well, so reading must not alter the file
        // either.
        EXPECT_EQ(readBytes(path), t) << "a failed open changes nothing";
    }
}

// The fixture with its logical field PAID (record offset 28) widened to three bytes, as some
// other programs write it: a table that reads, and whose records must keep their length.
QByteArray withWideLogical(QByteArray t)
{
    // The deletion mark and the first three fields come before PAID: 1 + 12 + 10 + 5 = 28.
    constexpr int paidAt = 28;
    // The width byte of the fourth descriptor. The record size in the header must grow by the same
    // two bytes, or the table would count as damaged.
    t[32 + 3 * 32 + 16] = 3;
    putLe(t, 10, recordSize + 2, 2);
    // The last record goes first, so the offsets of the one still to do stay valid. Done the other
    // way round, the two bytes put into record 1 would shift record 2 away from its computed
    // place.
    for (int r = 1; r >= 0; --r)
        t.insert(headerSize + r * recordSize + paidAt + 1, "  ");
    return t;
}

// Damage that reading never meets, found by the write that would spread it.
TEST_F(DamagedTest, AWriteIntoDamageIsRefusedAndRecordsKeepTheirLength)
{
    const QString path = file("case.dbf");
    const QString memoPath = file("case.fpt");
    // A failing ASSERT inside this lambda leaves only the lambda, not the test, so the checks
    // after the call would still run.
    auto load = [&](const QByteArray &t, const QByteArray &m) {
        ASSERT_TRUE(writeBytes(path, t));
        ASSERT_TRUE(writeBytes(memoPath, m));
    };
    const QString longMemo = QString(150, QLatin1Char('m'));

    // One wrong byte in the memo header's next free block: 2 GiB further on.
    QByteArray pastEnd = memo_;
    // The number is stored highest byte first, so this adds 0x02000000 blocks; times 64 that is
    // 2^31 bytes.
    pastEnd[0] = 0x02;
    load(table_, pastEnd);
    {
        DbfTable t;
        ASSERT_EQ(t.open(path), Status::Ok);
        EXPECT_EQ(t.value(2, QStringLiteral("NOTES")).value, longMemo) << "what is there still reads";
        // Both ways of writing must notice the damage before they touch either file. A record
        // written first would be left with a pointer to a text that was never stored.
        EXPECT_EQ(t.replace(1, QStringLiteral("NOTES"), QStringLiteral("x")), Status::MemoDamaged);
        EXPECT_EQ(t.append({{QStringLiteral("NOTES"), QStringLiteral("y")}}).status, Status::MemoDamaged);
        EXPECT_EQ(readBytes(path), table_);
        EXPECT_EQ(readBytes(memoPath), pastEnd) << "nothing written, nothing grown";
    }

    // A next free block inside the blocks in use: new texts still go to the end.
    QByteArray inside = memo_;
    inside[0] = inside[1] = inside[2] = 0;
    // Block 9 is where the text of record 2 begins. Trusting the number would write "third" over
    // it, which the reads of records 1 and 2 would reveal.
    inside[3] = 9;
    load(table_, inside);
    {
        DbfTable t;
        ASSERT_EQ(t.open(path), Status::Ok);
        ASSERT_EQ(t.append({{QStringLiteral("NOTES"), QStringLiteral("third")}}).status, Status::Ok);
        EXPECT_EQ(t.value(1, QStringLiteral("NOTES")).value, QStringLiteral("first memo"));
        EXPECT_EQ(t.value(2, QStringLiteral("NOTES")).value, longMemo);
        EXPECT_EQ(t.value(3, QStringLiteral("NOTES")).value, QStringLiteral("third"));
        // "third" needs 5 + 8 = 13 bytes, so the memo file may grow by one block at most.
        EXPECT_LE(readBytes(memoPath).size(), memo_.size() + 64);
    }

    // A logical field wider than one byte: every record written has the header's length.
    load(withWideLogical(table_), memo_);
    {
        DbfTable t;
        ASSERT_EQ(t.open(path), Status::Ok);
        ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("three")}, {QStringLiteral("PAID"), QStringLiteral("T")}})
                      .status,
                  Status::Ok);
        ASSERT_EQ(t.replace(1, QStringLiteral("PAID"), QStringLiteral("F")), Status::Ok);
        // Three records of 49 bytes: 225 + 147 + 1 = 373. A record written with a one-byte PAID
        // would be two bytes short and shift whatever follows it.
        EXPECT_EQ(readBytes(path).size(), headerSize + 3 * (recordSize + 2) + 1);
        for (qint64 r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            const Result<Record> rec = t.record(r);
            ASSERT_TRUE(rec.ok());
            EXPECT_EQ(rec.value.values[0].trimmed(), QStringList({"one", "two", "three"})[r - 1]);
            // The middle record never had PAID set, so its three blanks read as an empty value and
            // not as false.
            EXPECT_EQ(rec.value.values[3], QStringList({"F", "", "T"})[r - 1]);
        }
        // The value takes the first byte and blanks fill the rest of the field.
        EXPECT_EQ(readBytes(path).mid(headerSize + 28, 3), QByteArray("F  "));
    }
}

// Thousands of random flips and cuts of a valid table and its memo file.
TEST_F(DamagedTest, RandomDamageNeverCrashes)
{
    // The fixed seed lets a failing round be repeated with the same standard library.
    std::mt19937 rng(1252);
    // Gives a number from 0 to n - 1. For n of 1 or less it answers 0 directly, because a
    // distribution from 0 to -1 is not allowed.
    auto pick = [&](int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QString path = file("fuzz.dbf");
    const QString memoPath = file("fuzz.fpt");
    int opened = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray t = table_;
        QByteArray m = memo_;
        // A reference, so the edits below change t or m itself. The table is chosen about seven
        // times in ten.
        QByteArray &target = pick(10) < 7 ? t : m;
        const int edits = 1 + pick(4);
        for (int e = 0; e < edits; ++e) {
            switch (pick(5)) {
            case 0: // flip one bit anywhere
                // An earlier cut in the same round may have left nothing, and then even index 0
                // would be out of range.
                if (!target.isEmpty())
                    target[pick(target.size())] ^= static_cast<char>(1 << pick(8));
                break;
            case 1: // a random byte in the header area, where damage hurts most
                if (!target.isEmpty())
                    target[pick(qMin<int>(target.size(), 64))] = static_cast<char>(pick(256));
                break;
            case 2: // cut
                // The + 1 lets the cut leave any length from nothing up to the whole file.
                target.truncate(pick(target.size() + 1));
                break;
            case 3: // junk at the end
                for (int k = pick(100); k > 0; --k)
                    target.append(static_cast<char>(pick(256)));
                break;
            default: // a memo pointer set to a random number
                // This edits the table whichever target was picked. Numbers below 2^30 have at
                // most ten digits, so the pointer field keeps its width.
                t.replace(headerSize + memoAt, 10, QByteArray::number(pick(1 << 30)).rightJustified(10, ' '));
                break;
            }
        }
        ASSERT_TRUE(writeBytes(path, t));
        ASSERT_TRUE(writeBytes(memoPath, m));

        DbfTable table;
        const Status st = table.open(path);
        if (st != Status::Ok) {
            EXPECT_FALSE(table.isOpen());
            continue;
        }
        ++opened;
        const Result<qint64> count = table.recordCount();
        ASSERT_EQ(count.status, Status::Ok);
        qint64 visited = 0;
        // The scan may stop early at a damaged memo, so the count is compared only when it ran to
        // the end.
        if (table.scan([&](const Record &) { return ++visited, true; }) == Status::Ok) {
            EXPECT_EQ(visited, count.value);
        }
        const Result<FieldList> fields = table.fields();
        ASSERT_TRUE(fields.ok());
        // Three records at most keep a round short when damage leaves a larger count that still
        // passes.
        for (qint64 r = 1; r <= qMin<qint64>(count.value, 3); ++r) {
            for (const Field &f : fields.value)
                (void)table.value(r, f.name);
            (void)table.record(r);
            (void)table.isDeleted(r);
        }
        (void)table.replace(1, fields.value[0].name, QStringLiteral("x"));
        (void)table.append({{fields.value[0].name, QStringLiteral("y")}});
        (void)table.setDeleted(1);
        // The object must be closed before it can open the file again below, since opening an open
        // one gives AlreadyOpen.
        table.close();
        // One round in fifty also tries pack, which needs the table for exclusive use. By then the
        // writes above may have changed the file further.
        if (round % 50 == 0 && table.open(path, DbfTable::Mode::Exclusive) == Status::Ok)
            (void)table.pack();
    }
    // Without this, a change that made nearly every open fail would skip the calls above and the
    // test would still pass.
    EXPECT_GT(opened, 100) << "the mutations should leave many tables that still open";
    EXPECT_EQ(TableSlots::slotsInUse(), 0);
}

} // namespace
} // namespace karvo::dbf::test
