// The memo record table: opening, moving between records, the line operations, write-back into
// the record the lines came from, the one-shot file operations, and an independent reader.
#include "tests/inifiles/tablefixture.h"

#include "dbf/tableslots.h"
#include "framework/memorecords.h"
#include "tests/support/dbfread.h"

#include <QFile>
#include <QJsonArray>

namespace karvo::test {

namespace {

// Runs the record object on small tables and judges it by its error code, its line and record
// pointers and, after a write, by rereading the file. The object holds one table and one record at
// a time: opening or moving loads the record's lines into memory, and the line operations change
// only that copy and mark it dirty. closerecord, toprecord, bottomrecord and addrecord write the
// copy back, while clearrecord drops it and lets go of the table. The operations on a named file,
// such as readini and packtable, do their work without a table opened beforehand.
const QString crlf = QStringLiteral("\r\n");

class MemoRecordsTest : public TableTest {
protected:
    // Records "a" (lines A, B, C), "b" (one line), "c" (two lines).
    QString abc()
    {
        // Record "c" uses a bare line feed, so it has two lines only if the split accepts more
        // than the CRLF pair.
        return memoTable(QStringLiteral("Inis/memo.dbf"), {{QStringLiteral("a"), QStringLiteral("A\r\nB\r\nC")},
                                                          {QStringLiteral("b"), QStringLiteral("only")},
                                                          {QStringLiteral("c"), QStringLiteral("c1\nc2")}});
    }
    // A record without lines gives an empty list here, and recordspace is not asked at all.
    QStringList lines() const { return records.linesinrecord() ? records.recordspace() : QStringList(); }
    memorecords records;
};

TEST_F(MemoRecordsTest, OpensOnTheFirstRecordWithAKey)
{
    // An empty key and a key of blanks both count as none, so opening passes over two records. The
    // record number is the place in the table, hence 3 and not 1.
    const QString file = memoTable(QStringLiteral("Inis/keys.dbf"), {{QString(), QStringLiteral("x")},
                                                                     {QStringLiteral("  "), QStringLiteral("y")},
                                                                     {QStringLiteral("third"), QStringLiteral("first line\r\nsecond")}});
    records.openrecord(file);
    ASSERT_EQ(records.lasterrorcode(), 0);
    EXPECT_TRUE(records.isfileopen());
    EXPECT_EQ(records.currentrecord(), 3);
    EXPECT_EQ(records.mykey(), QStringLiteral("third"));
    EXPECT_EQ(records.readline(), QStringLiteral("first line"));
    EXPECT_GT(records.myuserarea(), 0);

    // The refused open changes nothing: the number and path checked below still belong to the
    // first table.
    records.openrecord(abc());
    EXPECT_EQ(records.lasterrorcode(), 38) << "one table at a time";
    EXPECT_EQ(records.currentrecord(), 3);
    EXPECT_EQ(records.myfullpath(), file);
}

TEST_F(MemoRecordsTest, ATableWithoutKeyedRecordsDoesNotOpen)
{
    // Two tables with nothing to open on: one has no records, the other has two without a key. The
    // record count goes into the file name, giving empty0.dbf and empty2.dbf.
    for (const QList<MemoRecord> &content :
         {QList<MemoRecord>{}, QList<MemoRecord>{{QString(), QStringLiteral("x")}, {QStringLiteral(" "), QString()}}}) {
        records.openrecord(memoTable(QStringLiteral("Inis/empty%1.dbf").arg(content.size()), content));
        EXPECT_EQ(records.lasterrorcode(), 70);
        EXPECT_FALSE(records.isfileopen());
        EXPECT_EQ(records.myuserarea(), 0);
    }
    // Also proves that the failed opens left no table held, since this would otherwise end with
    // 38.
    records.openrecord(abc());
    EXPECT_EQ(records.lasterrorcode(), 0) << "the object stays usable";
}

TEST_F(MemoRecordsTest, FindsRecordsWithAndWithoutAnOpenTable)
{
    const QString file = abc();
    // With a file given, no open table is needed, and the blanks around the key are ignored.
    EXPECT_EQ(records.findrecord(QStringLiteral(" c "), file), 3);
    EXPECT_EQ(records.findrecord(QStringLiteral("a")), 0);
    EXPECT_EQ(records.lasterrorcode(), memorecords::NoTableNoFile) << "a key alone needs an open table";

    records.openrecord(file);
    records.skipline(2);
    // The answer 0 means either not found or failed, and only lasterrorcode tells which: a key in
    // the wrong letter case gives 0 with code 0, a refused call 0 with its own code.
    EXPECT_EQ(records.findrecord(QStringLiteral("c")), 3);
    EXPECT_EQ(records.readline(), QStringLiteral("C")) << "the current record and line stay";
    EXPECT_EQ(records.findrecord(QStringLiteral("C")), 0);
    EXPECT_EQ(records.lasterrorcode(), 0) << "a key that is not there is no failure";
    // Naming a file while a table is open is refused with 57, even when it is that very table.
    EXPECT_EQ(records.findrecord(QStringLiteral("c"), file), 0);
    EXPECT_EQ(records.lasterrorcode(), 57);
}

TEST_F(MemoRecordsTest, MovesBetweenRecordsAndLines)
{
    records.openrecord(abc());
    // With true the number is a record's place in the table, which is what findrecord returns;
    // without it the number is a distance from the current record.
    records.skiprecord(records.findrecord(QStringLiteral("c")), true);
    EXPECT_EQ(records.currentrecord(), 3);
    EXPECT_EQ(records.currentlinepointer(), 1);
    EXPECT_EQ(records.readline(), QStringLiteral("c1"));
    EXPECT_TRUE(records.atbottom());
    EXPECT_FALSE(records.attop());

    records.skipline(1);
    records.skipline(1);
    EXPECT_EQ(records.lasterrorcode(), 91);
    EXPECT_EQ(records.currentlinepointer(), 2);
    records.skipline(-5);
    EXPECT_EQ(records.lasterrorcode(), 90);
    EXPECT_EQ(records.currentlinepointer(), 1);

    records.skiprecord(-2);
    EXPECT_EQ(records.currentrecord(), 1);
    EXPECT_TRUE(records.attop());
    // A record move that goes too far does not stop at the edge but is refused as a whole: from
    // record 1 by 5 the object stays on record 1, not on the last one.
    records.skiprecord(5);
    EXPECT_EQ(records.lasterrorcode(), 45);
    EXPECT_EQ(records.currentrecord(), 1);

    records.writeline(QStringLiteral("changed"));
    records.skiprecord(0);
    EXPECT_EQ(records.readline(), QStringLiteral("A")) << "a move by 0 reloads the record, dropping the change";
}

TEST_F(MemoRecordsTest, SplitsAtEveryKindOfLineEnd)
{
    EXPECT_EQ(memorecords::splitLines(QStringLiteral("one\r\ntwo\nthree\rfour")),
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")}));
    // Splitting has to undo joining exactly. The hard cases are an empty first or last line, which
    // must not vanish, and a list without lines, which must not come back as one empty line.
    for (const QStringList &lines : {QStringList{QStringLiteral("A"), QString()}, QStringList{QString(), QStringLiteral("B")},
                                     QStringList{QStringLiteral(" a "), QString(), QStringLiteral("c")}, QStringList{}})
        EXPECT_EQ(memorecords::splitLines(memorecords::joinLines(lines)), lines);
}

TEST_F(MemoRecordsTest, InsertsReplacesAndDeletesLines)
{
    // Adding beyond the end fills the gap: with three lines, a line added at 6 makes 4 and 5 empty
    // and moves the pointer to 6, while one added at 2 leaves the pointer alone. The flag of
    // deleteline decides whether the lines below move up or an empty one stays in place. writeline
    // gives no result, so its case returns 0 itself.
    struct Case {
        const char *what;
        std::function<int(memorecords &)> op;
        QStringList expected;
        int result;
        int pointer;
    } cases[] = {
        {"add at 2", [](memorecords &r) { return r.addline(QStringLiteral("X"), 2); },
         {QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("B"), QStringLiteral("C")}, 2, 1},
        {"add at 6", [](memorecords &r) { return r.addline(QStringLiteral("X"), 6); },
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString(), QString(), QStringLiteral("X")}, 6, 6},
        {"delete 2, moving up", [](memorecords &r) { return r.deleteline(true, 2); },
         {QStringLiteral("A"), QStringLiteral("C")}, 2, 1},
        {"delete 2, staying", [](memorecords &r) { return r.deleteline(false, 2); },
         {QStringLiteral("A"), QString(), QStringLiteral("C")}, 2, 1},
        {"write 3", [](memorecords &r) { r.writeline(QStringLiteral("Z"), 3); return 0; },
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Z")}, 0, 1},
    };
    const QString file = abc();
    for (const Case &c : cases) {
        records.openrecord(file);
        EXPECT_EQ(c.op(records), c.result) << c.what;
        EXPECT_EQ(records.lasterrorcode(), 0) << c.what;
        EXPECT_EQ(lines(), c.expected) << c.what;
        EXPECT_EQ(records.currentlinepointer(), c.pointer) << c.what;
        EXPECT_TRUE(records.isdirty()) << c.what;
        // Also lets go of the table, without which the next openrecord in the loop would be
        // refused.
        records.clearrecord();
        EXPECT_EQ(recordsOf(file).front().text, QStringLiteral("A\r\nB\r\nC")) << c.what << ": clearrecord writes nothing";
    }
}

TEST_F(MemoRecordsTest, ARecordWithoutLines)
{
    records.openrecord(abc());
    // The new record becomes the current one and has no lines at all, which is not the same as one
    // empty line: reading, deleting and writing each fail with their own code, and only addline
    // can begin it.
    records.addrecord(QStringLiteral("fresh"));
    ASSERT_EQ(records.lasterrorcode(), 0);
    EXPECT_EQ(records.linesinrecord(), 0);
    EXPECT_EQ(records.readline(), QString());
    EXPECT_EQ(records.lasterrorcode(), 84);
    EXPECT_EQ(records.deleteline(), 0);
    EXPECT_EQ(records.lasterrorcode(), 3);
    records.writeline(QStringLiteral("nowhere"));
    EXPECT_EQ(records.lasterrorcode(), 100);
    EXPECT_EQ(records.addline(QStringLiteral("X")), 1);
    EXPECT_EQ(lines(), QStringList{QStringLiteral("X")});
    records.closerecord();
    // A new record goes to the end of the table, hence back().
    EXPECT_EQ(recordsOf(path(QStringLiteral("Inis/memo.dbf"))).back().text, QStringLiteral("X"));
}

TEST_F(MemoRecordsTest, ChangedLinesGoBackOnCloseTopBottomAndAdd)
{
    // The last three steps leave the table open, so clearrecord follows. It writes nothing itself,
    // so the text found in the file must have been put there by the step under test.
    const struct {
        const char *what;
        std::function<void(memorecords &)> step;
    } steps[] = {
        {"closerecord", [](memorecords &r) { r.closerecord(); }},
        {"toprecord", [](memorecords &r) { r.toprecord(); r.clearrecord(); }},
        {"bottomrecord", [](memorecords &r) { r.bottomrecord(); r.clearrecord(); }},
        {"addrecord", [](memorecords &r) { r.addrecord(QStringLiteral("new")); r.clearrecord(); }},
    };
    int n = 0;
    for (const auto &s : steps) {
        const QString file = abc();
        records.openrecord(file);
        // The middle record, so that going to the top and going to the bottom both really leave
        // it.
        records.skiprecord(2, true);
        // A different text in each round, so lines left in the file by an earlier step cannot pass
        // for this one's.
        const QString text = QStringLiteral("line %1").arg(++n);
        records.writeline(text, 1);
        records.addline(QStringLiteral("tail"), 2);
        s.step(records);
        EXPECT_EQ(records.lasterrorcode(), 0) << s.what;
        EXPECT_EQ(recordsOf(file).at(1).text, text + crlf + QStringLiteral("tail")) << s.what;
        // Table and memo file go together, so that the next abc() starts from nothing.
        QFile::remove(file);
        QFile::remove(path(QStringLiteral("Inis/memo.fpt")));
    }
}

TEST_F(MemoRecordsTest, WriteBackLandsInTheRecordTheLinesCameFrom)
{
    // Record 2 has an empty key and records 3 and 4 share one: a search by key would land
    // the lines in record 1 or 3.
    const QString file = memoTable(QStringLiteral("Inis/dups.dbf"), {{QStringLiteral("first"), QStringLiteral("one")},
                                                                     {QString(), QStringLiteral("two")},
                                                                     {QStringLiteral("dup"), QStringLiteral("three")},
                                                                     {QStringLiteral("dup"), QStringLiteral("four")}});
    records.openrecord(file);
    // Reached by its number, since neither opening nor a search by key would stop at a record with
    // an empty key.
    records.skiprecord(2, true);
    records.writeline(QStringLiteral("TWO"));
    // Leaving for the top writes TWO back into record 2 before the lines of another record replace
    // it in memory.
    records.toprecord();
    records.skiprecord(4, true);
    records.writeline(QStringLiteral("FOUR"));
    records.closerecord();
    const auto rows = recordsOf(file);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].text, QStringLiteral("one"));
    EXPECT_EQ(rows[1].text, QStringLiteral("TWO"));
    EXPECT_EQ(rows[2].text, QStringLiteral("three"));
    EXPECT_EQ(rows[3].text, QStringLiteral("FOUR"));
}

TEST_F(MemoRecordsTest, AddsAndDeletesRecords)
{
    const QString file = abc();
    records.openrecord(file);
    // Trimmed to "b", which the table already has: adding a duplicate key is refused and the
    // object stays on record 1.
    records.addrecord(QStringLiteral(" b "));
    EXPECT_EQ(records.lasterrorcode(), 62);
    EXPECT_EQ(records.currentrecord(), 1);
    records.addrecord(QString(41, QLatin1Char('k')));
    EXPECT_EQ(records.lasterrorcode(), memorecords::KeyTooLong) << "a key is never cut to the field";
    // A character outside Windows-1252 is refused too, not replaced. None of the three refused
    // keys leaves a record behind, as the count below shows.
    records.addrecord(QStringLiteral("\u4e2d"));
    EXPECT_EQ(records.lasterrorcode(), memorecords::NotWindows1252);
    EXPECT_EQ(recordsOf(file).size(), 3);

    // Deleting only marks the record. Its lines stay in memory, its number stays valid, and it can
    // still be found and moved to until the table is packed.
    records.deleterecord(QStringLiteral("a"));
    EXPECT_EQ(records.lasterrorcode(), 0);
    EXPECT_EQ(records.readline(), QStringLiteral("A")) << "the lines in memory stay";
    EXPECT_EQ(records.findrecord(QStringLiteral("a")), 1) << "a deleted record is still seen";
    records.skiprecord(1, true);
    EXPECT_EQ(records.lasterrorcode(), 0);
    records.deleterecord(QStringLiteral("zz"));
    EXPECT_EQ(records.lasterrorcode(), 67);

    records.packtable(file, true);
    EXPECT_EQ(records.lasterrorcode(), 75) << "not while this object holds the table";
    records.closerecord();
    // The second argument has to be true before anything is removed. With false the call ends with
    // 74 and all three records stay, the marked one included.
    records.packtable(file, false);
    EXPECT_EQ(records.lasterrorcode(), 74);
    EXPECT_EQ(recordsOf(file).size(), 3);
    // Takes the mark off again, so the record has to be deleted a second time before packing can
    // remove it.
    records.undelete(file);
    EXPECT_FALSE(recordsOf(file).front().deleted);
    records.openrecord(file);
    records.deleterecord(QStringLiteral("a"));
    records.closerecord();
    records.packtable(file, true);
    EXPECT_EQ(records.lasterrorcode(), 0);
    const auto rows = recordsOf(file);
    // Packing closes the gap: "b" moves up from place 2 to 1, so record numbers noted before a
    // pack no longer hold.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].key, QStringLiteral("b"));
}

TEST_F(MemoRecordsTest, OperationsNeedingAnOpenTableSayWhich)
{
    // The object never opens a table here, so each call must fail. Each operation has its own code
    // for this, which names the caller's mistake without a message, and calls that answer yes or
    // no, like atbottom, set it too.
    const struct {
        std::function<void(memorecords &)> op;
        int code;
    } cases[] = {
        {[](memorecords &r) { r.closerecord(); }, 40}, {[](memorecords &r) { r.skiprecord(1); }, 44},
        {[](memorecords &r) { r.atbottom(); }, 46},    {[](memorecords &r) { r.attop(); }, 47},
        {[](memorecords &r) { r.bottomrecord(); }, 48}, {[](memorecords &r) { r.toprecord(); }, 49},
        {[](memorecords &r) { r.addrecord(QStringLiteral("k")); }, 61},
        {[](memorecords &r) { r.deleterecord(QStringLiteral("k")); }, 66},
        {[](memorecords &r) { r.readline(); }, 83},    {[](memorecords &r) { r.skipline(1); }, 85},
        {[](memorecords &r) { r.addline(QStringLiteral("x")); }, 92},
        {[](memorecords &r) { r.writeline(QStringLiteral("x")); }, 96}, {[](memorecords &r) { r.deleteline(); }, 2},
    };
    for (const auto &c : cases) {
        c.op(records);
        EXPECT_EQ(records.lasterrorcode(), c.code);
    }
}

TEST_F(MemoRecordsTest, CreatesCopiesAndDeletesTablesWithTheirMemoFiles)
{
    const QString file = path(QStringLiteral("Inis/made.dbf"));
    const QString memo = path(QStringLiteral("Inis/made.fpt"));
    records.createini(file);
    EXPECT_EQ(records.lasterrorcode(), 0);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(memo));
    // An existing table is not overwritten. Further down, a memo file standing alone is enough to
    // refuse creation, with 5 in place of 4.
    records.createini(file);
    EXPECT_EQ(records.lasterrorcode(), 4);

    QFile lone(path(QStringLiteral("Inis/lone.fpt")));
    ASSERT_TRUE(lone.open(QIODevice::WriteOnly));
    lone.close();
    records.createini(path(QStringLiteral("Inis/lone.dbf")));
    EXPECT_EQ(records.lasterrorcode(), 5);

    // The key is not in the new table, so writeini adds the record itself.
    records.writeini(file, QStringLiteral("k"), QStringLiteral("text"));
    const QString copy = path(QStringLiteral("Inis/copy.dbf"));
    records.copyini(file, copy);
    EXPECT_EQ(records.lasterrorcode(), 0);
    EXPECT_EQ(records.readini(copy, QStringLiteral("k")), QStringLiteral("text"));
    // A copy does not replace an existing target either; the same call succeeded above while the
    // target was absent.
    records.copyini(file, copy);
    EXPECT_EQ(records.lasterrorcode(), 16);
    records.deleteini(copy);
    EXPECT_EQ(records.lasterrorcode(), 0);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Inis/copy.fpt"))));
    // Here only the .fpt exists: without its .dbf there is no table to delete, and the call fails
    // with 11.
    records.deleteini(path(QStringLiteral("Inis/lone.dbf")));
    EXPECT_EQ(records.lasterrorcode(), 11);
}

TEST_F(MemoRecordsTest, ReadsAndWritesOneKeyedTextOfAnyLength)
{
    const QString file = abc();
    // 26 characters times 200 plus 5 make 5205, and the euro sign adds a character that
    // Windows-1252 has but Latin-1 lacks.
    const QString longText = QStringLiteral("Line of a long memo text, ").repeated(200) + QStringLiteral("\u20ac end");
    records.writeini(file, QStringLiteral("long"), longText);
    EXPECT_EQ(records.lasterrorcode(), 0);
    EXPECT_EQ(records.readini(file, QStringLiteral("long")), longText.trimmed());
    records.writeini(file, QStringLiteral("b"), QStringLiteral("  replaced  "));
    EXPECT_EQ(records.readini(file, QStringLiteral("b")), QStringLiteral("replaced"));
    // A missing key reads as the empty text and is no failure, so code 0 alone does not prove that
    // the record exists.
    EXPECT_EQ(records.readini(file, QStringLiteral("none")), QString());
    EXPECT_EQ(records.lasterrorcode(), 0);
    records.writeini(file, QString(41, QLatin1Char('k')), QStringLiteral("v"));
    EXPECT_EQ(records.lasterrorcode(), memorecords::KeyTooLong);
    // Three records plus "long" make four: "b" was replaced in place and the refused key added
    // nothing.
    EXPECT_EQ(recordsOf(file).size(), 4);

    // With no slots left no table can be opened, and the two ways in report it under different
    // codes, 28 and 39.
    dbf::TableSlots::setSlotLimit(0);
    records.readini(file, QStringLiteral("b"));
    EXPECT_EQ(records.lasterrorcode(), 28);
    records.openrecord(file);
    EXPECT_EQ(records.lasterrorcode(), 39);
}

TEST_F(MemoRecordsTest, TablesWeWriteAreReadBackByAnIndependentReader)
{
    const QString file = path(QStringLiteral("Inis/independent.dbf"));
    records.createini(file);
    // The records are written in different ways: a short text through writeini, lines added to an
    // open record, and a long text through writeini again, so the outside reader sees the output
    // of both paths.
    records.writeini(file, QStringLiteral("first"), QStringLiteral("one line"));
    records.openrecord(file);
    records.addrecord(QStringLiteral("second"));
    records.addline(QStringLiteral("caf\u00e9"));
    records.addline(QStringLiteral("two"), 2);
    records.closerecord();
    const QString longText = QString(3000, QLatin1Char('m'));
    records.writeini(file, QStringLiteral("third"), longText);
    ASSERT_EQ(records.lasterrorcode(), 0);

    QString error;
    const QJsonObject dump = dbfreadDump(file, &error);
    ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
    const QJsonArray rows = dump[QStringLiteral("records")].toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("theData")].toString(), QStringLiteral("one line"));
    // The key is trimmed because its field is padded to a fixed width; the memo texts are compared
    // untrimmed and must match exactly.
    EXPECT_EQ(rows[1].toObject()[QStringLiteral("thekey")].toString().trimmed(), QStringLiteral("second"));
    // Lines added one by one are stored as a single text with CRLF between them and none after the
    // last.
    EXPECT_EQ(rows[1].toObject()[QStringLiteral("theData")].toString(), QStringLiteral("caf\u00e9\r\ntwo"));
    EXPECT_EQ(rows[2].toObject()[QStringLiteral("theData")].toString(), longText);
}

TEST_F(MemoRecordsTest, ADamagedTableShowsTheClassBoxAndOpensNothing)
{
    QFile damaged(path(QStringLiteral("Inis/damaged.dbf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Forty equal bytes make no readable table. The file exists, so the open fails while reading
    // it: the code is TableFailure and, unlike the refusals tested above, a message box appears.
    damaged.write(QByteArray(40, '\x03'));
    damaged.close();
    records.openrecord(damaged.fileName());
    EXPECT_EQ(records.lasterrorcode(), memorecords::TableFailure);
    EXPECT_FALSE(records.isfileopen());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Error number ")));
    // The lines of the message are parted by a lone carriage return. Error number and line number
    // are not compared, only the fixed words and the method name.
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("\rIn method openrecord\rIn line ")));
}

} // namespace

} // namespace karvo::test
