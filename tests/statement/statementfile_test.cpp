// Statement files are written whole or not at all, and read back by their keys.
#include "tests/statement/qtprinters.h"
#include "statement/statementfile.h"

#include "dbf/dbftable.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "tests/support/dbfread.h"
#include "tests/support/startfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using karvo::statement::StatementFile;
using karvo::dbf::DbfTable;
using karvo::dbf::Field;
using karvo::dbf::FieldList;

namespace {

using Records = QList<std::pair<QString, QString>>;

// A table made by the engine, as another program might have left it: the fields and records.
void makeTable(const QString &path, const FieldList &fields, const Records &records)
{
    // An ASSERT that fails here ends this helper alone; the calling test records the failure and
    // goes on.
    ASSERT_EQ(DbfTable::create(path, fields), karvo::dbf::Status::Ok);
    DbfTable t;
    ASSERT_EQ(t.open(path), karvo::dbf::Status::Ok);
    for (const auto &[key, value] : records)
        ASSERT_TRUE(t.append({{"theKey", key}, {"theData", value}}).ok());
}

// A file that is missing or cannot be opened gives an empty array, so a table without a memo file
// compares as empty before and after a save.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating first means shorter contents leave no tail of the old file. The count check catches a
// short write, and the return type must stay void because the ASSERT macros return from the
// function without a value.
void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Reads n bytes, lowest first, as an unsigned number; n may be at most 4. The bytes 0x2A 0x01 give
// 0x2A + 0x100 = 298. Going through quint8 keeps a byte above 0x7F from being sign-extended over
// the higher bits.
quint32 le(const QByteArray &b, int at, int n)
{
    quint32 v = 0;
    for (int i = 0; i < n; ++i)
        v |= quint32(quint8(b[at + i])) << (8 * i);
    return v;
}

// Widens field `index` by `extra` bytes (blanks after its old bytes in every record).
QByteArray widened(QByteArray t, int index, int extra)
{
    // The table header keeps its own length in bytes 8 and 9, the record length in bytes 10 and 11
    // and the record count in bytes 4 to 7, all lowest byte first.
    const int headerSize = int(le(t, 8, 2));
    const int recordSize = int(le(t, 10, 2));
    const int count = int(le(t, 4, 4));
    // Starts at 1 for the deletion flag that leads each record. The loop then adds the width held
    // in byte 16 of each 32-byte field descriptor, the first of which begins at offset 32. For
    // widths 40, 254 and 1 and index 2, the field ends at 1 + 40 + 254 + 1 = 296.
    int end = 1;
    for (int i = 0; i <= index; ++i)
        end += quint8(t[32 + 32 * i + 16]);
    // The descriptor and the record length must change together, or a reader would cut the records
    // at the wrong places. With 2 extra bytes a width of 1 becomes 3, and a record of 296 bytes
    // becomes 298, stored as 0x2A and 0x01.
    t[32 + 32 * index + 16] = char(quint8(t[32 + 32 * index + 16]) + extra);
    t[10] = char((recordSize + extra) & 0xFF);
    t[11] = char((recordSize + extra) >> 8);
    // Goes from the last record to the first: an insertion moves just what lies behind it, so
    // offsets worked out from the old record length stay right for the records still to come.
    for (int r = count - 1; r >= 0; --r)
        t.insert(headerSize + r * recordSize + end, QByteArray(extra, ' '));
    return t;
}

// Has no csupertimer1 record, so a save over it must add one. The CR LF inside lineD must survive
// being read, saved and read again.
const Records statement = {{"formcaption", "smith.dbf"}, {"line101", "125000.00"}, {"lineD", "Ann Smith\r\nMain St"}};

// GoogleTest makes a new object for each test, so each one gets its own StartFolder and no
// statement file passes from one test to the next. The folder comes with Inis/default.dbf, which a
// save to a new path needs.
class StatementFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // invalid folder.
        ASSERT_TRUE(folder.isValid());
        karvo::globals().cwd = folder.path();
        QDir().mkpath(folder.file("Statements"));
    }

    QByteArray bytes(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Keys and values as an independent reader sees them.
    QList<std::pair<QString, QString>> records(const QString &path) const
    {
        // The list keeps the order of the records in the table, so comparing it checks positions
        // as well as contents. Trimming takes off the blanks that pad fixed-width fields, but also
        // line breaks at either end of a value.
        QList<std::pair<QString, QString>> out;
        const QJsonObject dump = karvo::test::dbfreadDump(path);
        for (const auto &r : dump["records"].toArray())
            out.append({r.toObject()["theKey"].toString().trimmed(), r.toObject()["theData"].toString().trimmed()});
        return out;
    }

    // Hidden files are listed too, so a working copy with a leading dot would show up as left
    // behind. The names come sorted, which lets the tests compare against fixed lists.
    QStringList filesIn(const QString &dir) const
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden);
    }

    karvo::test::StartFolder folder;
};

TEST_F(StatementFileTest, ANewFileHoldsCaptionClockAndEachKeyOnce)
{
    // Five pairs go in, with NextPage1 among them twice. Caption and clock add two records and the
    // repeated key counts once, so six are expected.
    const QString path = folder.file("Statements/smith.dbf");
    ASSERT_TRUE(StatementFile::write(path, "smith.dbf", "001:02:03",
                                     {{"line101", "125000.00"}, {"NextPage1", "F"}, {"lineD", "Ann Smith\nMain St"},
                                      {"NextPage1", "F"}, {"Line1", "3"}}));
    using Records = QList<std::pair<QString, QString>>;
    // The order is part of the check: caption, clock, then the keys in the order they were first
    // given.
    EXPECT_EQ(records(path), (Records{{"formcaption", "smith.dbf"}, {"csupertimer1", "001:02:03"},
                                      {"line101", "125000.00"}, {"NextPage1", "F"},
                                      {"lineD", "Ann Smith\nMain St"}, {"Line1", "3"}}));
    EXPECT_EQ(filesIn(folder.file("Statements")), QStringList{"smith.dbf"});

    // Asks for line102, which was never written, to pin down what a missing key gives.
    const auto read = StatementFile::read(path, {"line101", "lineD", "Line1", "line102"});
    EXPECT_EQ(read.caption, "smith.dbf");
    EXPECT_EQ(read.clock, "001:02:03");
    EXPECT_EQ(read.values.value("line101"), "125000.00");
    EXPECT_EQ(read.values.value("lineD"), "Ann Smith\nMain St");
    EXPECT_EQ(read.values.value("Line1"), "3");
    // The key must be there with an empty value. Checking the value alone would not show this,
    // since QMap also gives an empty string for a key it lacks.
    EXPECT_TRUE(read.values.contains("line102"));
    EXPECT_EQ(read.values.value("line102"), "");
}

TEST_F(StatementFileTest, SavingOverAFileReplacesItsValuesAndKeepsOtherRecords)
{
    const QString path = folder.file("Statements/jones.dbf");
    // The second save does not mention "someday", so that record shows whether a save drops what
    // it was not given.
    ASSERT_TRUE(StatementFile::write(path, "old.dbf", "000:00:09", {{"line101", "1"}, {"someday", "kept"}}));
    ASSERT_TRUE(StatementFile::write(path, "jones.dbf", "000:00:10", {{"line101", "2"}, {"line102", "3"}}));
    using Records = QList<std::pair<QString, QString>>;
    // line101 keeps its place and takes the new value, while line102, the one new key, is added
    // after the last old record.
    EXPECT_EQ(records(path), (Records{{"formcaption", "jones.dbf"}, {"csupertimer1", "000:00:10"},
                                      {"line101", "2"}, {"someday", "kept"}, {"line102", "3"}}));
    EXPECT_EQ(filesIn(folder.file("Statements")), QStringList{"jones.dbf"});
}

TEST_F(StatementFileTest, AFailedSaveLeavesTheOldFileWholeAndNoNewOne)
{
    const QString old = folder.file("Statements/old.dbf");
    ASSERT_TRUE(StatementFile::write(old, "old.dbf", "000:00:01", {{"line101", "100"}}));
    // Comparing raw bytes is stricter than comparing records: a changed header or a rewritten but
    // equal file length would show too.
    const QByteArray before = bytes(old);

    // Each case starts with a valid line101, so a save that wrote pair by pair until it met the
    // bad one would leave "200" behind. The lengths lie one past the limits: 255 characters
    // against 254 for theData, and 41 against 40 for theKey.
    const struct {
        const char *what;
        QList<std::pair<QString, QString>> values;
    } cases[] = {
        {"a character Windows-1252 cannot hold", {{"line101", "200"}, {"lineD", QString::fromUtf8("\xe2\x9c\x93")}}},
        {"a value longer than the field", {{"line101", "200"}, {"lineD", QString(255, 'x')}}},
        {"a key longer than the field", {{"line101", "200"}, {QString(41, 'k'), "1"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        EXPECT_FALSE(StatementFile::write(old, "old.dbf", "000:00:02", c.values, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(bytes(old), before);
        // The same values also go to a path with no file yet. The folder must then still list just
        // old.dbf, with neither a partial table nor a working copy.
        const QString fresh = folder.file("Statements/fresh.dbf");
        EXPECT_FALSE(StatementFile::write(fresh, "fresh.dbf", "000:00:02", c.values));
        EXPECT_EQ(filesIn(folder.file("Statements")), QStringList{"old.dbf"});
    }
}

TEST_F(StatementFileTest, ATableWithAMemoFileKeepsItsPair)
{
    const QString path = folder.file("Statements/memo.dbf");
    using karvo::dbf::Field;
    // A memo field holds a reference into the .fpt file beside the table, so its text can be read
    // back only while the two files match.
    ASSERT_EQ(karvo::dbf::DbfTable::create(path, {Field::character("theKey", 40), Field::memo("theData")}),
              karvo::dbf::Status::Ok);
    // This text is stored before the save and not passed to it. Reading it afterwards shows that
    // old references still lead to their texts.
    ASSERT_TRUE(karvo::writeCFG(path, "note", "a long text kept in the memo file"));
    ASSERT_TRUE(StatementFile::write(path, "memo.dbf", "000:00:01", {{"line101", "7"}}));
    EXPECT_EQ(karvo::readCFG(path, "note"), "a long text kept in the memo file");
    EXPECT_EQ(karvo::readCFG(path, "line101"), "7");
    EXPECT_EQ(filesIn(folder.file("Statements")), (QStringList{"memo.dbf", "memo.fpt"}));
}

TEST_F(StatementFileTest, ANewFileNeedsTheTemplateTable)
{
    // The asserted removal makes sure the template was there, so the refusal below comes from its
    // absence.
    ASSERT_TRUE(QFile::remove(folder.file("Inis/default.dbf")));
    QString why;
    EXPECT_FALSE(StatementFile::write(folder.file("Statements/a.dbf"), "a.dbf", "000:00:00", {}, &why));
    EXPECT_TRUE(why.contains("default.dbf")) << qPrintable(why);
    EXPECT_TRUE(filesIn(folder.file("Statements")).isEmpty());
    EXPECT_FALSE(StatementFile::write("", "a.dbf", "000:00:00", {}));
}

TEST_F(StatementFileTest, AMissingFileReadsAsAnEmptyStatement)
{
    const auto read = StatementFile::read(folder.file("Statements/none.dbf"), {"line101"});
    EXPECT_EQ(read.caption, "");
    EXPECT_EQ(read.clock, "");
    // The fallback "missing" tells a key that is present and empty from a key that is not in the
    // map at all.
    EXPECT_EQ(read.values.value("line101", "missing"), "");
}

// Files a save meets that are damaged or at an edge: each is opened, saved and read back by an
// independent reader. A save either writes the whole statement, losing no record and growing
// only by what it wrote, or is refused with its reason and leaves the file as it was.
TEST_F(StatementFileTest, DamagedAndEdgeFilesSaveWholeOrAreRefusedWithTheReason)
{
    const FieldList keyValue = {Field::character("theKey", 40), Field::character("theData", 254)};
    const FieldList memoValue = {Field::character("theKey", 40), Field::memo("theData")};
    // Seven characters, as many as the placeholder aXXXXXz in the fixture below. Swapping one for
    // the other in the raw table therefore moves no offset and changes no record length.
    const QString undefined = QString::fromLatin1("a\x81\x8D\x8F\x90\x9Dz");
    // make builds the file at the given path, and encoding tells the independent reader how to
    // decode it. In the file names ".dbf" counts too: 246, 250 and 251 letters give 250, 254 and
    // 255 characters, and the caption record has to hold the whole name.
    const struct Fixture {
        const char *what;
        QString name;
        std::function<void(const QString &path)> make;
        const char *refusal; // nullptr when the save must succeed, else a part of its reason
        const char *encoding;
    } fixtures[] = {
        {"a memo theData whose next free block lies 2 GiB past the end", "pointer.dbf",
         [&](const QString &path) {
             makeTable(path, memoValue, statement);
             QByteArray memo = bytesOf(DbfTable::memoPath(path));
             // The memo header begins with the number of the next free block, highest byte first.
             // A first byte of 0x02 makes it at least 0x02000000, or 33,554,432 blocks, and at 64
             // bytes each that is 2 GiB.
             memo[0] = 0x02;
             putBytes(DbfTable::memoPath(path), memo);
         },
         "memo file is damaged", "cp1252"},
        {"a memo theData in good order", "memo.dbf", [&](const QString &path) { makeTable(path, memoValue, statement); },
         nullptr, "cp1252"},
        {"the five bytes Windows-1252 leaves undefined, written by another program", "holes.dbf",
         [&](const QString &path) {
             // The table is made with plain letters and the bytes are put in afterwards, directly
             // in the file. The reader takes this file as latin-1, where each byte value has a
             // character, because cp1252 has none for these five.
             makeTable(path, keyValue, statement + Records{{"line102", "aXXXXXz"}});
             putBytes(path, bytesOf(path).replace("aXXXXXz", undefined.toLatin1()));
         },
         nullptr, "latin-1"},
        {"a logical field three bytes wide beside theKey and theData", "flag.dbf",
         [&](const QString &path) {
             ASSERT_EQ(DbfTable::create(path, keyValue + FieldList{Field::logical("FLAG")}), karvo::dbf::Status::Ok);
             DbfTable t;
             ASSERT_EQ(t.open(path), karvo::dbf::Status::Ok);
             for (const auto &[key, value] : statement)
                 ASSERT_TRUE(t.append({{"theKey", key}, {"theData", value}, {"FLAG", "T"}}).ok());
             // Closed before the file is read and rewritten as raw bytes, so the table object does
             // not stay open over contents changed beneath it.
             t.close();
             // Field index 2 is FLAG; two extra bytes take it from the one byte of a logical field
             // to three.
             putBytes(path, widened(bytesOf(path), 2, 2));
         },
         nullptr, "cp1252"},
        {"a name of 250 characters", QString(246, 'n') + ".dbf", [&](const QString &path) { makeTable(path, keyValue, statement); },
         nullptr, "cp1252"},
        {"a name of 254 characters, as long as the caption record holds", QString(250, 'n') + ".dbf",
         [&](const QString &path) { makeTable(path, keyValue, statement); }, nullptr, "cp1252"},
        {"a name of 255 characters, the most a folder holds: too long for the caption record",
         QString(251, 'n') + ".dbf", [&](const QString &path) { makeTable(path, keyValue, statement); },
         "is 255 characters long; theData holds 254", "cp1252"},
    };
    const QString dir = folder.file("Statements");
    for (const Fixture &f : fixtures) {
        SCOPED_TRACE(f.what);
        // Emptied for each fixture, so the listing taken before the save holds this fixture's
        // files and no others.
        for (const QString &old : filesIn(dir))
            QFile::remove(dir + '/' + old);
        const QString path = dir + '/' + f.name;
        f.make(path);
        const QString memoPath = DbfTable::memoPath(path);
        // Taken after make and before the save, these are what a refused save must leave
        // untouched. For a table without a memo file memoBefore is empty.
        const QStringList filesBefore = filesIn(dir);
        const QByteArray tableBefore = bytesOf(path);
        const QByteArray memoBefore = bytesOf(memoPath);
        QString dumpError;
        // The independent reader must manage the file before the save as well; otherwise the
        // comparison with its later dump would prove nothing.
        const QJsonObject before = karvo::test::dbfreadDump(path, &dumpError, f.encoding);
        ASSERT_FALSE(before.isEmpty()) << qPrintable(dumpError);

        const auto opened = StatementFile::read(path, {"line101", "lineD", "line102"});
        EXPECT_EQ(opened.values.value("line101"), "125000.00") << "the file opens";
        // lineD and line102 go back exactly as they were read, so a value damaged on either way
        // shows up below. line102 exists beforehand in holes.dbf alone; for the other files it is
        // read as empty and becomes a new record.
        const Records saved = {{"line101", "130000.00"}, {"lineD", opened.values.value("lineD")},
                               {"line102", opened.values.value("line102")}, {"line103", "new"}};
        QString why;
        const bool ok = StatementFile::write(path, f.name, "000:00:05", saved, &why);
        // Holds for both outcomes, so it comes before the branch: neither a refusal nor a success
        // may add or remove a file.
        EXPECT_EQ(filesIn(dir), filesBefore) << "no copy is left beside the file";
        if (f.refusal) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(why.contains(f.refusal)) << qPrintable(why);
            EXPECT_TRUE(why.contains(f.name)) << "the reason names the file: " << qPrintable(why);
            EXPECT_EQ(bytesOf(path), tableBefore);
            EXPECT_EQ(bytesOf(memoPath), memoBefore) << "a refused save grows nothing";
            // With no error string wanted, the dump is compared whole, covering the fields and
            // records as the other reader sees them.
            EXPECT_EQ(karvo::test::dbfreadDump(path, nullptr, f.encoding), before) << "nothing is lost";
            continue;
        }
        ASSERT_TRUE(ok) << qPrintable(why);
        const QJsonObject after = karvo::test::dbfreadDump(path, &dumpError, f.encoding);
        ASSERT_FALSE(after.isEmpty()) << qPrintable(dumpError);
        // A map folds records with equal keys into one, so it serves for looking up values but
        // cannot reveal duplicates; the count check below uses the record array instead.
        QMap<QString, QString> values;
        for (const auto &r : after["records"].toArray())
            values.insert(r.toObject()["theKey"].toString().trimmed(), r.toObject()["theData"].toString().trimmed());
        // Begins with the keys the save may add; those of the old records join them in the loop. A
        // plain fixture has 3 records and ends with 6 keys. holes.dbf has 4, but line102 is
        // already among them, so it also ends with 6.
        QSet<QString> keys = {"csupertimer1", "line102", "line103"};
        for (const auto &r : before["records"].toArray()) {
            const QString key = r.toObject()["theKey"].toString().trimmed();
            keys.insert(key);
            EXPECT_TRUE(values.contains(key)) << "no record is lost: " << qPrintable(key);
        }
        EXPECT_EQ(after["records"].toArray().size(), keys.size()) << "one record per key";
        EXPECT_EQ(values.value("formcaption"), f.name);
        EXPECT_EQ(values.value("csupertimer1"), "000:00:05");
        EXPECT_EQ(values.value("line101"), "130000.00");
        EXPECT_EQ(values.value("lineD"), "Ann Smith\r\nMain St");
        EXPECT_EQ(values.value("line103"), "new");
        if (f.name == "holes.dbf") {
            // Checked twice: as characters through the reader, then as raw bytes in the table, so
            // that a substitute character cannot pass for the original.
            EXPECT_EQ(values.value("line102"), undefined);
            EXPECT_TRUE(bytesOf(path).contains(undefined.toLatin1())) << "the same bytes come back";
        }
        // The file must be header + count × record length + 1, the last byte being the end mark.
        // For flag.dbf this also shows that records keep the widened length instead of being
        // written with a one-byte flag.
        const qint64 recordSize = le(bytesOf(path), 10, 2);
        EXPECT_EQ(bytesOf(path).size(), le(bytesOf(path), 8, 2) + le(bytesOf(path), 4, 4) * recordSize + 1)
            << "every record has the header's length";
        // Each text written takes a fresh block or two of 64 bytes, and nothing more.
        EXPECT_LE(bytesOf(memoPath).size(), memoBefore.size() + (saved.size() + 2) * 2 * 64)
            << "the memo file grows by the new texts only";
    }
}

// Line breaks of every kind are stored as they are: the file turns no lone CR or LF into CR LF.
TEST_F(StatementFileTest, EveryLineBreakIsStoredAsItIs)
{
    const QString path = folder.file("Statements/breaks.dbf");
    // lineG consists of nothing but line breaks, so trimming or pairing up CR and LF anywhere
    // along the way would change it.
    const Records values = {{"lineD", "Ann\rSmith"}, {"lineE", "Bob\nJones"}, {"lineF", "First\r\nBank"}, {"lineG", "\r\r\n\n"}};
    ASSERT_TRUE(StatementFile::write(path, "breaks.dbf", "000:00:01", values));
    // The first save creates the table and the second replaces values already in it, so both ways
    // of storing a text are covered.
    ASSERT_TRUE(StatementFile::write(path, "breaks.dbf", "000:00:02", values)) << "and again over the saved file";
    const auto read = StatementFile::read(path, {"lineD", "lineE", "lineF", "lineG"});
    const QJsonObject dump = karvo::test::dbfreadDump(path);
    // Values are not trimmed here as in records(), since trimming would eat the breaks of lineG.
    // Padding may therefore follow a value, which is why the check below asks how it starts.
    QMap<QString, QString> independent;
    for (const auto &r : dump["records"].toArray())
        independent.insert(r.toObject()["theKey"].toString().trimmed(), r.toObject()["theData"].toString());
    for (const auto &[key, value] : values) {
        SCOPED_TRACE(qPrintable(key));
        EXPECT_EQ(read.values.value(key), value);
        EXPECT_TRUE(independent.value(key).startsWith(value));
    }
}

// Permissions: a save widens nothing and keeps the owner and group.
TEST_F(StatementFileTest, ASaveKeepsTheFilesModeOwnerAndGroup)
{
    const QString path = folder.file("Statements/private.dbf");
    ASSERT_TRUE(StatementFile::write(path, "private.dbf", "000:00:01", {{"line101", "1"}}));
    // The POSIX calls below take bytes, so the path is put into the encoding that Qt uses for file
    // names.
    const QByteArray name = QFile::encodeName(path);
    // Each round also saves the mode as a decimal number, 0600 becoming "384". The value differs
    // from round to round, which proves that the file was really written under that mode.
    for (const mode_t mode : {0600, 0640, 0660, 0604, 0644}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
        ASSERT_TRUE(StatementFile::write(path, "private.dbf", "000:00:01", {{"line101", QString::number(mode)}}));
        struct stat st {};
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        // The mask drops the file type bits and keeps the permissions together with the setuid,
        // setgid and sticky bits.
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(karvo::readCFG(path, "line101"), QString::number(mode));
    }
    // Giving a file to another user takes root, so this part runs only then. The ids are plain
    // numbers and need no matching account.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(name.constData(), 4242, 4343), 0);
        ASSERT_TRUE(StatementFile::write(path, "private.dbf", "000:00:01", {{"line101", "owned"}}));
        struct stat st {};
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 4242u);
        EXPECT_EQ(st.st_gid, 4343u);
    }
    // The memo file of a table keeps its own mode too.
    const QString memo = folder.file("Statements/memo.dbf");
    makeTable(memo, {Field::character("theKey", 40), Field::memo("theData")}, statement);
    const QByteArray memoName = QFile::encodeName(DbfTable::memoPath(memo));
    ASSERT_EQ(::chmod(QFile::encodeName(memo).constData(), 0600), 0);
    // Both files are narrowed before the save, so a memo file created anew with default
    // permissions would show a wider mode here.
    ASSERT_EQ(::chmod(memoName.constData(), 0600), 0);
    ASSERT_TRUE(StatementFile::write(memo, "memo.dbf", "000:00:01", {{"lineD", "a text in the memo"}}));
    struct stat st {};
    ASSERT_EQ(::stat(memoName.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(karvo::readCFG(memo, "lineD"), "a text in the memo");
}

// Links: the link stays a link, the file it names gets the statement, nothing is left behind.
TEST_F(StatementFileTest, ASaveThroughASymbolicLinkWritesTheFileItNames)
{
    const QString shared = folder.file("Shared");
    const QString statements = folder.file("Statements");
    ASSERT_TRUE(QDir().mkpath(shared));
    const QString real = shared + "/real.dbf";
    // The order of the rows matters: chain.dbf points to abs.dbf, which the row before it creates.
    // The last row names a file that does not exist, so the save has to create it where the link
    // points.
    const struct {
        const char *what;
        QString link;    // below Statements
        QString points;  // what the link holds
        QString target;  // the file that gets written
    } cases[] = {
        {"a relative link", "rel.dbf", "../Shared/real.dbf", real},
        {"an absolute link", "abs.dbf", real, real},
        {"a link to a link", "chain.dbf", "abs.dbf", real},
        {"a link to a file not there yet", "new.dbf", "../Shared/new.dbf", shared + "/new.dbf"},
    };
    ASSERT_TRUE(StatementFile::write(real, "real.dbf", "000:00:01", {{"line101", "old"}}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString link = statements + '/' + c.link;
        ASSERT_EQ(::symlink(QFile::encodeName(c.points).constData(), QFile::encodeName(link).constData()), 0);
        QString why;
        // The value saved is the description of the case. Three cases write the same real.dbf, and
        // a text left by an earlier one would not match.
        ASSERT_TRUE(StatementFile::write(link, c.link, "000:00:02", {{"line101", c.what}}, &why)) << qPrintable(why);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        // readlink adds no terminating zero. The array starts zeroed and one byte is held back
        // from the call, so the result always ends properly.
        char held[512] = {};
        ASSERT_GT(::readlink(QFile::encodeName(link).constData(), held, sizeof held - 1), 0);
        EXPECT_EQ(QFile::decodeName(held), c.points) << "the link is as it was";
        EXPECT_EQ(karvo::readCFG(c.target, "line101"), c.what);
        EXPECT_FALSE(QFileInfo(c.target).isSymLink());
    }
    // Both folders are checked, as a working copy could have been left beside the link or beside
    // the file it names.
    EXPECT_EQ(filesIn(shared), (QStringList{"new.dbf", "real.dbf"}));
    EXPECT_EQ(filesIn(statements), (QStringList{"abs.dbf", "chain.dbf", "new.dbf", "rel.dbf"}));

    // Each link names the other, so following them never arrives at a file. The save has to give
    // up and report it.
    const QString a = statements + "/loop-a.dbf";
    const QString b = statements + "/loop-b.dbf";
    ASSERT_EQ(::symlink("loop-b.dbf", QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(::symlink("loop-a.dbf", QFile::encodeName(b).constData()), 0);
    QString why;
    EXPECT_FALSE(StatementFile::write(a, "loop-a.dbf", "000:00:02", {{"line101", "x"}}, &why));
    EXPECT_TRUE(why.contains("loop")) << qPrintable(why);
}

// A file the user may not write is not replaced behind its back (the folder may be writable).
TEST_F(StatementFileTest, AFileTheUserMayNotWriteIsNotReplaced)
{
    // Root is not held back by permission bits, so the refusal could not be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write every file";
    const QString path = folder.file("Statements/locked.dbf");
    ASSERT_TRUE(StatementFile::write(path, "locked.dbf", "000:00:01", {{"line101", "1"}}));
    // Replacing a file by renaming another over it needs write permission on the folder, not on
    // the file. The read-only mode by itself would not stop such a save.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const QByteArray before = bytesOf(path);
    QString why;
    EXPECT_FALSE(StatementFile::write(path, "locked.dbf", "000:00:02", {{"line101", "2"}}, &why));
    EXPECT_TRUE(why.contains("may not be written")) << qPrintable(why);
    EXPECT_EQ(bytesOf(path), before);
}

} // namespace
