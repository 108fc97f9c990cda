// The engine's key search: which record findFirst finds, in tables of one block and of many.
#include "tests/dbf/dbftestutil.h"

#include "dbf/dbftable.h"

namespace karvo::dbf::test {
namespace {

// Checks which record DbfTable::findFirst picks for a key, and what comes back with it. makeTable
// writes the rows into a new two-field table whose own DbfTable ends with the call; the test then
// opens the returned path itself and searches. Record numbers start at 1, and number 0 with status
// Ok means that nothing matched. Small tables come first, then one of 701 records, then other
// field types and damaged files, and last two open tables on one file, where a search has to see
// what the other one wrote.
struct Row {
    QString key;
    QString data;
    bool deleted = false;
};

class FindFirstTest : public DbfTest {
protected:
    // A table of rows; theKey is C(width).
    QString makeTable(const QList<Row> &rows, int width = 10, const QString &name = QStringLiteral("t.dbf"))
    {
        const QString path = file(name);
        // WhichRecordMatches calls this once per case with the same name in one folder, so the
        // table and memo file of the previous case go first. On the first call there is nothing to
        // remove, which is why the results are not checked.
        QFile::remove(path);
        QFile::remove(DbfTable::memoPath(path));
        // EXPECT rather than ASSERT: a fatal gtest assertion can only be used in a function that
        // returns void, and this one returns the path.
        EXPECT_EQ(DbfTable::create(path, {Field::character(QStringLiteral("theKey"), width),
                                          Field::character(QStringLiteral("theData"), 254)}),
                  Status::Ok);
        DbfTable t;
        EXPECT_EQ(t.open(path), Status::Ok);
        for (const Row &r : rows) {
            const auto added = t.append({{QStringLiteral("theKey"), r.key}, {QStringLiteral("theData"), r.data}});
            EXPECT_EQ(added.status, Status::Ok);
            // The mark is set after the append, through the record number that append returned, so
            // a deleted row keeps its place in the numbering.
            if (r.deleted) {
                EXPECT_EQ(t.setDeleted(added.value), Status::Ok);
            }
        }
        return path;
    }
};

TEST_F(FindFirstTest, WhichRecordMatches)
{
    struct Case {
        const char *what;
        QList<Row> rows;
        QString key;
        qint64 found; // 0: none
        // Compared after trimming, since theData is padded to 254 characters; not looked at when
        // found is 0.
        QString data; // of the record found
        bool deleted = false;
    };
    // Outer blanks are ignored on both sides, inner ones count, and the rest must match in full.
    // The 11 characters of "abcdefghijk" must not be cut to the field's 10, or they would match
    // "abcdefghij". Likewise a character outside Windows-1252 must not turn into "?", or it would
    // match the stored "?".
    const Case cases[] = {
        {"blanks around the stored key", {{"x", "1"}, {"  padded", "2"}}, "padded", 2, "2"},
        {"blanks around the asked key", {{"bare", "1"}}, "  bare ", 1, "1"},
        {"blanks on both sides", {{" both ", "1"}}, "   both", 1, "1"},
        {"letter case counts", {{"alpha", "1"}, {"Alpha", "2"}}, "ALPHA", 0, ""},
        {"exact case among others", {{"alpha", "1"}, {"Alpha", "2"}}, "Alpha", 2, "2"},
        {"a prefix of a stored key", {{"lastFour#1", "1"}}, "lastFour", 0, ""},
        {"a stored key that is a prefix", {{"last", "1"}}, "lastFour", 0, ""},
        {"blank inside the key counts", {{"a b", "1"}}, "ab", 0, ""},
        {"a deleted record is found", {{"k", "old", true}}, "k", 1, "old", true},
        {"the first of two equal keys", {{"dup", "first"}, {" dup", "second"}}, "dup", 1, "first"},
        {"deleted first of two", {{"dup", "first", true}, {"dup", "second"}}, "dup", 1, "first", true},
        {"a key Windows-1252 cannot hold", {{"?", "1"}}, QStringLiteral("\u2603"), 0, ""},
        {"Windows-1252 text", {{QStringLiteral("caf\u00e9\u20ac"), "1"}}, QStringLiteral("caf\u00e9\u20ac"), 1, "1"},
        {"a key longer than the field", {{"abcdefghij", "1"}}, "abcdefghijk", 0, ""},
        {"a key as wide as the field", {{"abcdefghij", "1"}}, "abcdefghij", 1, "1"},
        {"the empty key finds a blank key", {{"a", "1"}, {"", "2"}}, "  ", 2, "2"},
        {"the empty key in a table without one", {{"a", "1"}}, "", 0, ""},
        {"an empty table", {}, "a", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DbfTable t;
        ASSERT_EQ(t.open(makeTable(c.rows)), Status::Ok);
        // The field is asked for as THEKEY though it was created as theKey: field names match
        // without regard to case, unlike the keys.
        const Result<Record> r = t.findFirst(QStringLiteral("THEKEY"), c.key);
        ASSERT_EQ(r.status, Status::Ok);
        EXPECT_EQ(r.value.number, c.found);
        EXPECT_EQ(r.value.fields, (FieldList{Field::character(QStringLiteral("theKey"), 10),
                                             Field::character(QStringLiteral("theData"), 254)}));
        if (c.found != 0) {
            EXPECT_EQ(r.value.deleted, c.deleted);
            EXPECT_EQ(r.value.values.size(), 2);
            EXPECT_EQ(r.value.value(QStringLiteral("theData")).trimmed(), c.data);
            // The values are those the engine reads for that record, key padding included.
            EXPECT_EQ(r.value.values, t.record(c.found).value.values);
        } else {
            EXPECT_TRUE(r.value.values.isEmpty());
        }
    }
}

// Records spread over many read blocks: every key is found at its own place, including those
// whose record straddles the end of a block, and the first of a repeated key wins.
TEST_F(FindFirstTest, EveryRecordOfALargeTable)
{
    QList<Row> rows;
    for (int i = 0; i < 700; ++i)
        rows.append({QStringLiteral("line%1").arg(i), QString::number(i)});
    // Record 701 repeats the key of record 6, so a search that went on to the last match would
    // give 701 for "line5".
    rows.append({QStringLiteral("line5"), QStringLiteral("again")});
    DbfTable t;
    ASSERT_EQ(t.open(makeTable(rows, 40)), Status::Ok);
    // Stops before the repeated row, whose key is found at record 6 and not at its own place. For
    // the others, row i is record i + 1.
    for (int i = 0; i < rows.size() - 1; ++i) {
        const Result<Record> r = t.findFirst(QStringLiteral("theKey"), rows[i].key);
        ASSERT_EQ(r.status, Status::Ok) << i;
        ASSERT_EQ(r.value.number, i + 1) << i;
        EXPECT_EQ(r.value.values.at(1).trimmed(), rows[i].data);
    }
    // The keys end at line699, so this search has to pass through the whole table without a match.
    EXPECT_EQ(t.findFirst(QStringLiteral("theKey"), QStringLiteral("line700")).value.number, 0);
}

TEST_F(FindFirstTest, StatusesAndOtherFieldTypes)
{
    const QString path = file("every.dbf");
    ASSERT_EQ(DbfTable::create(path, everyTypeFields()), Status::Ok);
    DbfTable t;
    EXPECT_EQ(t.findFirst(QStringLiteral("NAME"), QStringLiteral("x")).status, Status::NotOpen);
    ASSERT_EQ(t.open(path), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("one")}, {QStringLiteral("COUNT"), QStringLiteral("12")},
                        {QStringLiteral("NOTES"), QStringLiteral("first memo")}})
                  .status,
              Status::Ok);
    // PAID and CLOSING are given in neither record. AMOUNT has two decimals, so 2.5 is stored as
    // 2.50.
    ASSERT_EQ(t.append({{QStringLiteral("NAME"), QStringLiteral("two")}, {QStringLiteral("AMOUNT"), QStringLiteral("2.5")},
                        {QStringLiteral("NOTES"), QStringLiteral("second memo")}})
                  .status,
              Status::Ok);

    struct Case {
        const char *field;
        QString key;
        Status status;
        qint64 found;
    };
    // The stored text decides for numbers: "2.50" finds record 2, while "2.5" finds nothing and is
    // still Ok. Logical, date and memo fields are refused by their type, even for an empty key.
    const Case cases[] = {
        {"NAME", "two", Status::Ok, 2},
        {"COUNT", "12", Status::Ok, 1},      // numbers compare as their stored text
        {"AMOUNT", "2.50", Status::Ok, 2},
        {"AMOUNT", "2.5", Status::Ok, 0},
        {"PAID", "", Status::Unsupported, 0},
        {"CLOSING", "", Status::Unsupported, 0},
        {"NOTES", "first memo", Status::Unsupported, 0},
        {"NOSUCH", "one", Status::FieldNotFound, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        const Result<Record> r = t.findFirst(QString::fromLatin1(c.field), c.key);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.value.number, c.found);
        EXPECT_EQ(r.value.fields, everyTypeFields()) << "the structure comes with every answer";
    }
    // The memo of the record found is read; that of the other record is not needed.
    QByteArray bytes = readBytes(path);
    // A 32-byte file header, 32 bytes for each of the six fields, and one terminator byte: 225 in
    // all.
    const int headerSize = 32 + 6 * 32 + 1;
    // One byte for the deletion mark, then the field widths 12 + 10 + 5 + 1 + 8 + 10.
    const int recordSize = 47;
    // Where NOTES begins within a record: 1 + 12 + 10 + 5 + 1 + 8. The 10 bytes there hold the
    // number of the memo block.
    const int memoAt = 37;
    bytes.replace(headerSize + memoAt, 10, "    999999");
    // The file is rewritten in place while t stays open, so the next searches work on the changed
    // bytes.
    ASSERT_TRUE(writeBytes(path, bytes));
    const Result<Record> two = t.findFirst(QStringLiteral("NAME"), QStringLiteral("two"));
    ASSERT_EQ(two.status, Status::Ok);
    EXPECT_EQ(two.value.value(QStringLiteral("NOTES")), QStringLiteral("second memo"));
    // The key does match record 1, but its memo number now points far outside the memo file. The
    // search then fails as a whole and gives no partial record.
    const Result<Record> one = t.findFirst(QStringLiteral("NAME"), QStringLiteral("one"));
    EXPECT_EQ(one.status, Status::MemoDamaged);
    EXPECT_EQ(one.value.number, 0);
    EXPECT_TRUE(one.value.values.isEmpty());

    // The header is checked again on every call: a record count that the file cannot hold.
    bytes[4] = 3;
    // Byte 4 is the low byte of the record count. Three records would need 225 + 3 * 47 = 366
    // bytes, more than the two appended ones take up.
    ASSERT_TRUE(writeBytes(path, bytes));
    EXPECT_EQ(t.findFirst(QStringLiteral("NAME"), QStringLiteral("two")).status, Status::Damaged);
    bytes[4] = 2;
    // The count is right again, but the file now ends 5 bytes into the second record's 47.
    bytes.truncate(headerSize + recordSize + 5);
    ASSERT_TRUE(writeBytes(path, bytes));
    EXPECT_EQ(t.findFirst(QStringLiteral("NAME"), QStringLiteral("two")).status, Status::Damaged);
}

// What one write gives, the next search sees.
TEST_F(FindFirstTest, SeesEveryWrite)
{
    const QString path = makeTable({{"a", "1"}});
    DbfTable reader;
    DbfTable writer;
    ASSERT_EQ(reader.open(path), Status::Ok);
    ASSERT_EQ(writer.open(path), Status::Ok);
    EXPECT_EQ(reader.findFirst(QStringLiteral("theKey"), QStringLiteral("b")).value.number, 0);
    ASSERT_EQ(writer.append({{QStringLiteral("theKey"), QStringLiteral("b")}}).status, Status::Ok);
    EXPECT_EQ(reader.findFirst(QStringLiteral("theKey"), QStringLiteral("b")).value.number, 2);
    // Both records now have the key "b", so the answer moves from record 2 to record 1, without
    // the reader being opened again.
    ASSERT_EQ(writer.replace(1, QStringLiteral("theKey"), QStringLiteral("b")), Status::Ok);
    EXPECT_EQ(reader.findFirst(QStringLiteral("theKey"), QStringLiteral("b")).value.number, 1);
}

} // namespace
} // namespace karvo::dbf::test
