// The memo record table. The open table stays in this object's table slot from openrecord to
// closerecord; changed lines go back into the record they were read from, by its number.
#include "framework/memorecords.h"

#include "classes/conversions.h"
#include "classes/runtimeerrors.h"
#include "core/paths.h"
#include "dbf/tableslots.h"
#include "dbf/win1252.h"
#include "framework/argumentchecks.h"
#include "framework/messageboxes.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace karvo {

namespace {

// The two fields all methods work with. createini() makes the key 40 characters wide and the data
// a memo, which lives in a second file beside the table.
const QString keyField = QStringLiteral("thekey");
const QString dataField = QStringLiteral("theData");

using argcheck::isBlank;
using argcheck::isLogical;
using argcheck::isText;

QString tablePath(const QVariant &file) { return resolvePath(file.toString()); }
QString memoPathOf(const QString &table) { return resolvePath(dbf::DbfTable::memoPath(table)); }
// Only a regular file counts, so a folder with that name is "not there".
bool exists(const QString &path) { return QFileInfo(path).isFile(); }

// Pads to ten places: 42 becomes eight blanks and 42. A longer number is not cut.
QString rightAligned(int n) { return QString::number(n).rightJustified(10, QLatin1Char(' ')); }

} // namespace

// The object is a worker without a face, so it has no edges and hides itself.
memorecords::memorecords(QWidget *parent) : oxbase(parent, Edges::None)
{
    setObjectName(QStringLiteral("Memorecords"));
    m_hasStorage = false;
    hide();
}

// Nothing is written back here: changed lines that closerecord() or a move with writing has not
// stored are lost with the object.
memorecords::~memorecords() = default;

// Returns false so that a caller can report and leave in one statement. Where another result is
// needed, the comma form as in "return fail(22), QString()" sets the code and gives the empty
// value.
bool memorecords::fail(int code)
{
    code_ = code;
    return false;
}

QString memorecords::failureBoxText(int number, const QString &method, int line)
{
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("Error number ") + rightAligned(number) + cr + QStringLiteral("In method ") + method + cr
        + QStringLiteral("In line ") + rightAligned(line);
}

// For failures of the table itself, which the user sees in a box. Refused arguments go through
// fail() alone and show nothing.
bool memorecords::engineFailure(const QString &method, int line)
{
    MessageBoxes::current()->show(failureBoxText(runtimeerror::InputOutputFailure, method, line), QString(),
                                  MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None);
    return fail(TableFailure);
}

// Leaves code_ and the table alone, so a failure code set before the call survives it;
// openrecord() relies on that.
void memorecords::resetState()
{
    fullPath_.clear();
    currentRecord_ = 0;
    key_.clear();
    lines_.clear();
    pointer_ = 0;
    dirty_ = false;
}

// An empty text has no lines at all, not one empty line. The pair is tried first in the pattern,
// so "a\r\nb" gives two lines and not three. A line end at the close of the text gives a last
// empty line.
QStringList memorecords::splitLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

// Joins with one kind of line end, so a memo that held single \n or \r has them replaced once a
// changed record is written back.
QString memorecords::joinLines(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")); }

// A count that cannot be read becomes 0, and skiprecord() then refuses every target with 45.
qint64 memorecords::recordCount()
{
    const auto count = table_.recordCount();
    return count.ok() ? count.value : 0;
}

// Gives 0 when the fields cannot be read or the key field is absent, so addrecord() then refuses
// any key with characters in it as too long.
int memorecords::keyWidth() const
{
    const auto fields = table_.fields();
    if (!fields.ok())
        return 0;
    const int i = dbf::indexOfField(fields.value, keyField);
    return i < 0 ? 0 : fields.value.at(i).width;
}

// State changes only after the record was read, so on failure the former record, its lines and the
// pointer stay as they were. The pointer starts at 1 even when the record has no lines.
bool memorecords::loadRecord(qint64 number)
{
    const auto record = table_.record(number);
    if (!record.ok())
        return engineFailure(QStringLiteral("loadrecord"), __LINE__);
    lines_ = splitLines(record.value.value(dataField));
    QString key = record.value.value(keyField);
    // Only the padding at the end is cut; blanks in front belong to the key.
    while (key.endsWith(QLatin1Char(' ')))
        key.chop(1);
    key_ = key;
    currentRecord_ = int(number);
    pointer_ = 1;
    dirty_ = false;
    return true;
}

// Does nothing for unchanged lines. dirty_ falls only after a successful write, so after a failure
// the lines are still held and a later call tries again. Text the table cannot encode gives a code
// without a box.
bool memorecords::writeBack(const QString &method)
{
    if (!dirty_)
        return true;
    const dbf::Status s = table_.replace(currentRecord_, dataField, joinLines(lines_));
    if (s == dbf::Status::NotEncodable)
        return fail(NotWindows1252);
    if (s != dbf::Status::Ok)
        return engineFailure(method, __LINE__);
    dirty_ = false;
    return true;
}

// ---- operations on closed tables ------------------------------------------------------------

void memorecords::createini(const QVariantList &args)
{
    code_ = 0;
    // A result of 0 means the arguments are accepted; any other is the refusal code to report,
    // taken from the list given here.
    if (const int refused = argcheck::texts(args, 1, {1, 2, 3}))
        return void(fail(refused));
    const QString path = tablePath(args[0]);
    if (exists(path))
        return void(fail(4));
    // A memo file left without its table is enough to refuse, so it is not overwritten.
    if (exists(memoPathOf(path)))
        return void(fail(5));
    // Success is judged by the files, not by the call's result: 6 means no table appeared, 7 that
    // only the memo is absent.
    dbf::DbfTable::create(path, {dbf::Field::character(keyField, 40), dbf::Field::memo(dataField)});
    if (!exists(path))
        return void(fail(6));
    if (!exists(memoPathOf(path)))
        return void(fail(7));
}

void memorecords::deleteini(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 1, {8, 9, 10}))
        return void(fail(refused));
    const QString path = tablePath(args[0]);
    if (!exists(path))
        return void(fail(11));
    // Both files must be there before either is removed, so a table without its memo is refused
    // with 12 and stays.
    const QString memo = memoPathOf(path);
    if (!exists(memo))
        return void(fail(12));
    QFile::remove(path);
    QFile::remove(memo);
    // Checked after both removals, so this code can also mean that one of the two files is already
    // gone.
    if (exists(path) || exists(memo))
        fail(DeleteFailed);
}

void memorecords::copyini(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 2, {13, 14, 15}))
        return void(fail(refused));
    const QString from = tablePath(args[0]);
    const QString to = tablePath(args[1]);
    // The target is tested before the source, so when the target exists and the source does not,
    // the code is 16.
    if (exists(to))
        return void(fail(16));
    if (!exists(from))
        return void(fail(17));
    if (!exists(memoPathOf(from)))
        return void(fail(18));
    if (exists(memoPathOf(to)))
        return void(fail(19));
    dbf::DbfTable::copyTable(from, to);
    if (!exists(to))
        return void(fail(20));
    if (!exists(memoPathOf(to)))
        return void(fail(21));
}

// The file is checked fully before the key is looked at, so an absent file gives 25 even when the
// key is no text. The order of the tests decides which code a caller sees.
QString memorecords::readini(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 2)
        return fail(22), QString();
    if (!isText(args[0]))
        return fail(23), QString();
    if (isBlank(args[0]))
        return fail(24), QString();
    const QString path = tablePath(args[0]);
    if (!exists(path))
        return fail(25), QString();
    if (!isText(args[1]))
        return fail(26), QString();
    if (isBlank(args[1]))
        return fail(27), QString();
    if (!dbf::TableSlots::isSlotFree())
        return fail(28), QString();
    // A table object of its own, apart from table_, so the open record, its lines and the pointer
    // are not touched.
    dbf::DbfTable t;
    const dbf::Status opened = t.open(path);
    if (opened == dbf::Status::NoFreeSlot)
        return fail(28), QString();
    if (opened != dbf::Status::Ok)
        return engineFailure(QStringLiteral("readini"), __LINE__), QString();
    const auto found = t.findFirst(keyField, args[1].toString());
    if (!found.ok())
        return engineFailure(QStringLiteral("readini"), __LINE__), QString();
    // Number 0 means the key was not found. That gives an empty text with code 0, just as an empty
    // value does. Blanks and line ends around a found value are cut.
    return found.value.number == 0 ? QString() : found.value.value(dataField).trimmed();
}

void memorecords::writeini(const QVariantList &args)
{
    code_ = 0;
    // The value may be empty; the file and the key may not.
    if (const int refused = argcheck::texts(args, 3, {29, 30, 31}, 2))
        return void(fail(refused));
    const QString path = tablePath(args[0]);
    if (!exists(path))
        return void(fail(32));
    if (!dbf::TableSlots::isSlotFree())
        return void(fail(33));
    const QString key = args[1].toString();
    const QString value = args[2].toString();
    // Tested before the table is opened, so a text that cannot be stored does not reach the file.
    if (!dbf::isWin1252(key) || !dbf::isWin1252(value))
        return void(fail(NotWindows1252));
    dbf::DbfTable t;
    const dbf::Status opened = t.open(path);
    if (opened == dbf::Status::NoFreeSlot)
        return void(fail(33));
    if (opened != dbf::Status::Ok)
        return void(engineFailure(QStringLiteral("writeini"), __LINE__));
    const auto fields = t.fields();
    // If the fields cannot be read, the length test is skipped and the append below reports
    // ValueTooLong instead. With a key field of 40, a key of 41 characters is refused here.
    const int keyAt = fields.ok() ? dbf::indexOfField(fields.value, keyField) : -1;
    if (keyAt >= 0 && key.trimmed().size() > fields.value.at(keyAt).width)
        return void(fail(KeyTooLong));
    const auto found = t.findFirst(keyField, key);
    if (!found.ok())
        return void(engineFailure(QStringLiteral("writeini"), __LINE__));
    dbf::Status s;
    // The first record with the key gets the new value; only an unknown key adds a record. The
    // value is stored as given, though readini() trims it when reading.
    if (found.value.number > 0)
        s = t.replace(found.value.number, dataField, value);
    else
        s = t.append({{dataField, value}, {keyField, key}}).status;
    if (s == dbf::Status::ValueTooLong)
        return void(fail(KeyTooLong));
    if (s == dbf::Status::NotEncodable)
        return void(fail(NotWindows1252));
    if (s != dbf::Status::Ok)
        engineFailure(QStringLiteral("writeini"), __LINE__);
}

void memorecords::packtable(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 2)
        return void(fail(68));
    if (!isText(args[0]))
        return void(fail(69));
    if (isBlank(args[0]))
        return void(fail(71));
    const QString path = tablePath(args[0]);
    if (!exists(path))
        return void(fail(72));
    if (!isLogical(args[1]))
        return void(fail(73));
    // The logical is a confirmation: false does not choose a milder way but refuses with 74.
    if (!args[1].toBool())
        return void(fail(74));
    // Packing removes records and so shifts the numbers behind them, which would make
    // currentRecord_ point at another record.
    if (isfileopen())
        return void(fail(75));
    if (!dbf::TableSlots::isSlotFree())
        return void(fail(76));
    dbf::DbfTable t;
    const dbf::Status opened = t.open(path, dbf::DbfTable::Mode::Exclusive);
    if (opened == dbf::Status::NoFreeSlot)
        return void(fail(76));
    // pack() runs only if the opening succeeded. Either failure ends in the same box.
    if (opened != dbf::Status::Ok || t.pack() != dbf::Status::Ok)
        engineFailure(QStringLiteral("packtable"), __LINE__);
}

void memorecords::undelete(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 1, {77, 78, 79}))
        return void(fail(refused));
    const QString path = tablePath(args[0]);
    if (!exists(path))
        return void(fail(80));
    if (isfileopen())
        return void(fail(81));
    if (!dbf::TableSlots::isSlotFree())
        return void(fail(82));
    dbf::DbfTable t;
    const dbf::Status opened = t.open(path);
    if (opened == dbf::Status::NoFreeSlot)
        return void(fail(82));
    if (opened != dbf::Status::Ok)
        return void(engineFailure(QStringLiteral("undelete"), __LINE__));
    // Works in two passes: the numbers are gathered first and the marks cleared after the scan, so
    // the table does not change while it is walked.
    QList<qint64> marked;
    const dbf::Status scanned = t.scan([&marked](const dbf::Record &r) {
        if (r.deleted)
            marked.append(r.number);
        return true;
    });
    if (scanned != dbf::Status::Ok)
        return void(engineFailure(QStringLiteral("undelete"), __LINE__));
    // Stops at the first failure; records handled before it stay undeleted.
    for (qint64 number : std::as_const(marked))
        if (t.setDeleted(number, false) != dbf::Status::Ok)
            return void(engineFailure(QStringLiteral("undelete"), __LINE__));
}

// ---- records of the open table --------------------------------------------------------------

void memorecords::openrecord(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 1, {34, 35, 36}))
        return void(fail(refused));
    const QString path = tablePath(args[0]);
    if (!exists(path))
        return void(fail(37));
    if (isfileopen())
        return void(fail(38));
    // Asked before opening and again through NoFreeSlot below, so both ways of running out of
    // slots give 39.
    if (!dbf::TableSlots::isSlotFree())
        return void(fail(39));
    const dbf::Status opened = table_.open(path);
    if (opened == dbf::Status::NoFreeSlot)
        return void(fail(39));
    if (opened != dbf::Status::Ok)
        return void(engineFailure(QStringLiteral("openrecord"), __LINE__));
    qint64 first = 0;
    // Returning true goes on to the next record, false ends the scan. The first record whose key
    // is not blank wins; 0 remains if there is none.
    const dbf::Status scanned = table_.scan([&first](const dbf::Record &r) {
        if (r.value(keyField).trimmed().isEmpty())
            return true;
        first = r.number;
        return false;
    });
    if (scanned != dbf::Status::Ok) {
        // Each failure after the opening closes the table, so that the object does not keep a slot
        // without a current record.
        table_.close();
        return void(engineFailure(QStringLiteral("openrecord"), __LINE__));
    }
    if (first == 0) {
        table_.close();
        return void(fail(70));
    }
    if (!loadRecord(first)) {
        table_.close();
        // The code set by loadRecord() stays readable, since resetState() does not touch it.
        resetState();
        return;
    }
    // Set last, when the table is open and a record is loaded.
    fullPath_ = path;
}

void memorecords::closerecord()
{
    code_ = 0;
    if (!isfileopen())
        return void(fail(40));
    // Lines that did not reach the table keep the table open, so nothing is lost unasked.
    if (!writeBack(QStringLiteral("closerecord")))
        return;
    clearrecord();
}

// Drops changed lines without writing them. closerecord() comes here only after writeBack()
// succeeded; called directly, this is the way out when the lines cannot be stored.
void memorecords::clearrecord()
{
    table_.close();
    resetState();
    code_ = 0;
}

// Searches the open table, or with a second argument a file opened just for the search. It only
// reports the number and does not move the current record. 0 stands for both "not found" and a
// failure; only the code tells them apart.
int memorecords::findrecord(const QVariantList &args)
{
    code_ = 0;
    if (args.isEmpty() || args.size() > 2)
        return fail(50), 0;
    if (!isText(args[0]))
        return fail(51), 0;
    const bool withFile = args.size() == 2;
    if (withFile && !isText(args[1]))
        return fail(52), 0;
    if (isBlank(args[0]))
        return fail(53), 0;
    if (withFile && isBlank(args[1]))
        return fail(54), 0;
    const QString path = withFile ? tablePath(args[1]) : QString();
    if (withFile && !exists(path))
        return fail(55), 0;
    const QString key = args[0].toString();
    if (isfileopen()) {
        // A file name is refused while a table is open, even if it names that same table.
        if (withFile)
            return fail(57), 0;
        const auto found = table_.findFirst(keyField, key);
        if (!found.ok())
            return engineFailure(QStringLiteral("findrecord"), __LINE__), 0;
        return int(found.value.number);
    }
    if (!withFile)
        return fail(NoTableNoFile), 0;
    if (!dbf::TableSlots::isSlotFree())
        return fail(56), 0;
    dbf::DbfTable t;
    const dbf::Status opened = t.open(path);
    if (opened == dbf::Status::NoFreeSlot)
        return fail(56), 0;
    if (opened != dbf::Status::Ok)
        return engineFailure(QStringLiteral("findrecord"), __LINE__), 0;
    const auto found = t.findFirst(keyField, key);
    if (!found.ok())
        return engineFailure(QStringLiteral("findrecord"), __LINE__), 0;
    return int(found.value.number);
}

void memorecords::skiprecord(const QVariantList &args)
{
    code_ = 0;
    if (args.isEmpty() || args.size() > 2)
        return void(fail(41));
    if (!isNumberValue(args[0]))
        return void(fail(42));
    if (args.size() == 2 && !isLogical(args[1]))
        return void(fail(43));
    if (!isfileopen())
        return void(fail(44));
    // With true as second argument the number is a record number, otherwise a distance. From
    // record 5, -2 leads to 3; with true, 3 leads to 3. Fractions are cut toward zero, so 2.9
    // counts as 2.
    const bool absolute = args.size() == 2 && args[1].toBool();
    const qint64 by = qint64(args[0].toDouble());
    const qint64 target = absolute ? by : currentRecord_ + by;
    // A target outside the table is refused and the record stays, unlike skipline(), which goes to
    // the nearest line.
    if (target < 1 || target > recordCount())
        return void(fail(45));
    // Changed lines of the record that is left are dropped, as the caller asked for a move.
    loadRecord(target);
}

void memorecords::toprecord()
{
    code_ = 0;
    if (!isfileopen())
        return void(fail(49));
    // Changed lines are written first, and if that fails the record is not left. Record 1 is taken
    // by number, even if its key is blank, whereas openrecord() passes over blank keys.
    if (writeBack(QStringLiteral("toprecord")))
        loadRecord(1);
}

void memorecords::bottomrecord()
{
    code_ = 0;
    if (!isfileopen())
        return void(fail(48));
    // Takes the count after the write, so it loads the last record by number.
    if (writeBack(QStringLiteral("bottomrecord")))
        loadRecord(recordCount());
}

// false means either "not the first record" or "no table open"; the second also sets 47.
// atbottom() works alike with 46.
bool memorecords::attop()
{
    code_ = 0;
    if (!isfileopen())
        return fail(47);
    return currentRecord_ == 1;
}

bool memorecords::atbottom()
{
    code_ = 0;
    if (!isfileopen())
        return fail(46);
    return currentRecord_ == recordCount();
}

void memorecords::addrecord(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 1, {58, 59, 60}))
        return void(fail(refused));
    if (!isfileopen())
        return void(fail(61));
    const QString key = args[0].toString();
    // The key is tested and looked up before writeBack(), so a refused or already present key
    // leaves the current record and its unsaved lines as they are.
    if (key.trimmed().size() > keyWidth())
        return void(fail(KeyTooLong));
    if (!dbf::isWin1252(key))
        return void(fail(NotWindows1252));
    const auto found = table_.findFirst(keyField, key);
    if (!found.ok())
        return void(engineFailure(QStringLiteral("addrecord"), __LINE__));
    if (found.value.number > 0)
        return void(fail(62));
    if (!writeBack(QStringLiteral("addrecord")))
        return;
    // Only the key is stored, without blanks around it. The lines follow through addline() and the
    // next write.
    const auto added = table_.append({{keyField, key.trimmed()}});
    if (!added.ok())
        return void(engineFailure(QStringLiteral("addrecord"), __LINE__));
    // Set by hand instead of through loadRecord(), since the new record is known to be empty. It
    // becomes the current one, with the pointer at 1 and no lines, so writeline() refuses until
    // addline() has added one.
    currentRecord_ = int(added.value);
    key_ = key;
    lines_.clear();
    pointer_ = 1;
    dirty_ = false;
}

void memorecords::deleterecord(const QVariantList &args)
{
    code_ = 0;
    if (const int refused = argcheck::texts(args, 1, {63, 64, 65}))
        return void(fail(refused));
    if (!isfileopen())
        return void(fail(66));
    const auto found = table_.findFirst(keyField, args[0].toString());
    if (!found.ok())
        return void(engineFailure(QStringLiteral("deleterecord"), __LINE__));
    if (found.value.number == 0)
        return void(fail(67));
    // Only marks the record. It keeps its number, so currentRecord_ stays valid even if it is the
    // marked one; undelete() takes the mark away and packtable() removes the record.
    if (table_.setDeleted(found.value.number) != dbf::Status::Ok)
        engineFailure(QStringLiteral("deleterecord"), __LINE__);
}

// ---- lines of the current record ------------------------------------------------------------

QString memorecords::readline()
{
    code_ = 0;
    if (!isfileopen())
        return fail(83), QString();
    if (lines_.isEmpty())
        return fail(84), QString();
    // The pointer counts from 1, the list from 0. Reading does not move the pointer; skipline()
    // does.
    return lines_.value(pointer_ - 1);
}

void memorecords::skipline(const QVariantList &args)
{
    code_ = 0;
    if (!isfileopen())
        return void(fail(85));
    if (args.isEmpty() || args.size() > 2)
        return void(fail(86));
    if (!isNumberValue(args[0]))
        return void(fail(87));
    if (args.size() == 2 && !isLogical(args[1]))
        return void(fail(88));
    if (lines_.isEmpty())
        return void(fail(89));
    const bool absolute = args.size() == 2 && args[1].toBool();
    const int by = int(args[0].toDouble());
    // Moves to the nearest line even when it reports a code. With 5 lines and the pointer at 4, a
    // step of 3 aims at 7, sets 91 and stops at 5; a step of -6 aims at -2, sets 90 and stops at
    // 1.
    int target = absolute ? by : pointer_ + by;
    if (target < 1) {
        fail(90);
        target = 1;
    } else if (target > linesinrecord()) {
        fail(91);
        target = linesinrecord();
    }
    pointer_ = target;
}

void memorecords::writeline(const QVariantList &args)
{
    code_ = 0;
    if (!isfileopen())
        return void(fail(96));
    if (args.isEmpty() || args.size() > 2)
        return void(fail(97));
    if (!isText(args[0]))
        return void(fail(98));
    if (args.size() == 2 && !isNumberValue(args[1]))
        return void(fail(99));
    // Without a line number the pointer's line is replaced. Only existing lines can be written, so
    // a record without lines is refused with 100.
    const int line = args.size() == 2 ? int(args[1].toDouble()) : pointer_;
    if (line < 1 || line > linesinrecord())
        return void(fail(100));
    if (!dbf::isWin1252(args[0].toString()))
        return void(fail(NotWindows1252));
    // Changes the held lines only; the table gets them at the next writeBack(). The pointer does
    // not follow an explicit line number.
    lines_[line - 1] = args[0].toString();
    dirty_ = true;
}

int memorecords::addline(const QVariantList &args)
{
    code_ = 0;
    if (!isfileopen())
        return fail(92), 0;
    if (args.isEmpty() || args.size() > 2)
        return fail(93), 0;
    if (!isText(args[0]))
        return fail(94), 0;
    if (args.size() == 2 && !isNumberValue(args[1]))
        return fail(95), 0;
    if (!dbf::isWin1252(args[0].toString()))
        return fail(NotWindows1252), 0;
    // A line number below 1 inserts at the first line.
    const int p = std::max(1, args.size() == 2 ? int(args[1].toDouble()) : pointer_);
    const QString text = args[0].toString();
    if (p <= linesinrecord()) {
        lines_.insert(p - 1, text);
    } else {
        while (linesinrecord() < p - 1)
            lines_.append(QString());
        lines_.append(text);
        pointer_ = p;
    }
    dirty_ = true;
    return p;
}

int memorecords::deleteline(const QVariantList &args)
{
    code_ = 0;
    if (!isfileopen())
        return fail(2), 0;
    if (args.size() > 2 || (!args.isEmpty() && !isLogical(args[0])) || (args.size() == 2 && !isNumberValue(args[1])))
        return fail(1), 0;
    // Compared before the fraction is cut, so with 3 lines a number of 3.5 is refused, and so is
    // 0.5.
    if (args.size() == 2 && (args[1].toDouble() < 1 || args[1].toDouble() > linesinrecord()))
        return fail(1), 0;
    if (lines_.isEmpty())
        return fail(3), 0;
    // true takes the line out and the later ones move up. Otherwise it is only emptied, and the
    // numbers of the other lines stay.
    const bool moveUp = !args.isEmpty() && args[0].toBool();
    const int line = args.size() == 2 ? int(args[1].toDouble()) : std::clamp(pointer_, 1, linesinrecord());
    if (moveUp)
        lines_.removeAt(line - 1);
    else
        lines_[line - 1].clear();
    // The pointer stays, held within the lines that are left.
    pointer_ = std::clamp(pointer_, 1, std::max(1, linesinrecord()));
    dirty_ = true;
    return line;
}

} // namespace karvo
