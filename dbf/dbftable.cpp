// The table engine: every call opens the file, checks its header, does its work and closes it.
#include "dbf/dbftable.h"

#include "dbf/blanks.h"
#include "dbf/dbfheader.h"
#include "dbf/memofile.h"
#include "dbf/rawfile.h"
#include "dbf/tableslots.h"
#include "dbf/win1252.h"

#include <QDate>
#include <QFile>

#include <charconv>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace karvo::dbf {

namespace {

// Bytes read at a time by findFirst: the header and the first records come in its first read.
// (Blocks much larger cost more in copying past the match than they save in calls.)
constexpr qint64 searchBlock = 16 * 1024;
// Bytes read at the start of other accesses: the whole header of a table of up to 30 fields.
constexpr qint64 headerBlock = 1024;

// One access to the table file: opened, header read and checked.
struct Access {
    // Filled by beginAccess and closed by endAccess. The header describes the file as it was when
    // this access began, so offsets and counts from it must not be kept for a later access.
    RawFile file;
    DbfHeader header;
    QByteArray head; // the bytes read from offset 0: the header and maybe the first records
};

// Writers of other processes (a second program on the same files) take turns: a write access
// holds a lock on the whole table for its length, given up when the file is closed. Waiting is
// bounded, so a holder that hangs gives Locked instead of hanging us too.
Status lockForWriting(const RawFile &file)
{
    // The zeroed structure matters: start 0 and length 0 cover the whole file including bytes
    // appended later, and locks of the open file description kind require a process id of 0. Such
    // a lock belongs to this open of the file, so closing another descriptor of the same table in
    // this process does not drop it, as it would with classic record locks.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // At most 100 tries with 10 ms between them, so the wait lasts about one second before Locked
    // is returned.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::fcntl(file.fd(), F_OFD_SETLK, &fl) == 0)
            return Status::Ok;
        // These three codes mean that another holder is in the way or that a signal came in
        // between, so the try is repeated.
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return Status::Ok; // a file system without locks: go on as a single writer
        ::usleep(10000);
    }
    return Status::Locked;
}

// Opens the table, takes the write lock if needed and only then reads the header: a writer that
// read the record count before holding the lock could reuse a number another writer has just
// taken. On an error the file may be open already, so callers pass the result through endAccess in
// every case.
Status beginAccess(const QString &path, bool write, Access &a, qint64 block = headerBlock)
{
    Status st = a.file.open(path, write);
    if (st == Status::Ok && write)
        st = lockForWriting(a.file);
    if (st != Status::Ok)
        return st;
    // A writer measures the file again once it holds the lock: another may have appended meanwhile.
    const qint64 size = write ? a.file.size() : a.file.openedSize();
    return DbfHeader::read(a.file, size, block, a.header, a.head);
}

// Closes the file; a write whose close fails did not reach the file.
Status endAccess(Access &a, Status st)
{
    // The file is closed whatever the status is, and an earlier error wins over a failed close, so
    // the caller sees the first cause.
    const bool closed = a.file.close();
    return st == Status::Ok && !closed ? Status::WriteFailed : st;
}

// The memo file, opened on first use during one access.
class MemoAccess {
public:
    MemoAccess(const QString &tablePath, bool write) : tablePath_(tablePath), write_(write) {}

    // Gives the open memo file, or null with the reason in st. Tables without memo fields, and
    // records whose memos are empty, thus cost no second open.
    MemoFile *get(Status &st)
    {
        if (!opened_) {
            // Set before the attempt, so a failed open is remembered and later calls in the same
            // access give the same status instead of trying again.
            opened_ = true;
            openStatus_ = file_.open(MemoFile::locate(tablePath_), write_);
        }
        st = openStatus_;
        return st == Status::Ok ? &file_ : nullptr;
    }
    Status finish(Status st)
    {
        // Closes only a memo file that was really opened. A failed close turns success into
        // WriteFailed, while an error that is already there passes through unchanged.
        if (opened_ && openStatus_ == Status::Ok && !file_.close() && st == Status::Ok)
            return Status::WriteFailed;
        return st;
    }

private:
    QString tablePath_;
    bool write_;
    bool opened_ = false;
    Status openStatus_ = Status::Ok;
    MemoFile file_;
};

// Reads the block number in a memo field, where 0 means that there is no memo. A field of width 4
// holds it in binary with the lowest byte first: the bytes 10 02 00 00 (hex) give 528. Any other
// width holds decimal digits padded with blanks or zero bytes.
Status memoBlock(const Field &f, const char *bytes, quint32 &block)
{
    if (f.width == 4) {
        const auto *u = reinterpret_cast<const unsigned char *>(bytes);
        block = quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
        return Status::Ok;
    }
    int begin = 0;
    int end = f.width;
    while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\0'))
        ++begin;
    while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    block = 0;
    // A field of nothing but padding is an empty memo, not damage.
    if (begin == end)
        return Status::Ok;
    const auto [ptr, ec] = std::from_chars(bytes + begin, bytes + end, block);
    // The digits must fill all that is left after trimming: "12" passes, while "1 2", "-5" or a
    // number beyond 32 bits gives MemoDamaged.
    if (ec != std::errc() || ptr != bytes + end)
        return Status::MemoDamaged;
    return Status::Ok;
}

// The inverse of memoBlock, and it must stay so. Block 12 in a field of width 10 becomes eight
// blanks and "12"; block 0 becomes four zero bytes or all blanks, which memoBlock reads back as 0.
QByteArray memoPointer(const Field &f, quint32 block)
{
    if (f.width == 4) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>(block >> (8 * i));
        return b;
    }
    QByteArray b(f.width, ' ');
    if (block != 0) {
        const QByteArray digits = QByteArray::number(block);
        b.replace(f.width - digits.size(), digits.size(), digits);
    }
    return b;
}

// Turns the stored bytes of one field into text. Only a memo with a block number other than 0
// touches the memo file; the other types are decoded from the given bytes alone, which must be at
// least f.width long.
Status decodeField(const Field &f, const char *bytes, MemoAccess &memo, QString &out)
{
    switch (f.type) {
    case FieldType::Logical:
        switch (bytes[0]) {
        case 'T': case 't': case 'Y': case 'y': out = QStringLiteral("T"); break;
        case 'F': case 'f': case 'N': case 'n': out = QStringLiteral("F"); break;
        // A blank, a question mark or any other byte counts as not set and gives the empty text.
        default: out.clear();
        }
        return Status::Ok;
    case FieldType::Date: {
        const QByteArrayView raw(bytes, f.width);
        // Blanks and eight zeros both mean no date. Other bytes are passed on as they stand,
        // without a check that they form a real day.
        out = raw.trimmed().isEmpty() || raw == "00000000" ? QString() : fromWin1252(raw);
        return Status::Ok;
    }
    case FieldType::Memo: {
        quint32 block = 0;
        Status st = memoBlock(f, bytes, block);
        if (st != Status::Ok)
            return st;
        out.clear();
        if (block == 0)
            return Status::Ok;
        MemoFile *file = memo.get(st);
        if (!file)
            return st;
        QByteArray text;
        st = file->read(block, text);
        if (st == Status::Ok)
            out = fromWin1252(text);
        return st;
    }
    default:
        // The padding is kept: "ab" in a character field of width 5 comes back with three blanks
        // after it, and numbers keep the blanks before them.
        out = fromWin1252(QByteArrayView(bytes, f.width));
        return Status::Ok;
    }
}

// Decodes all fields of one record. `rec` points at the deleted mark, since the offsets count from
// there. At the first error it stops with the values decoded so far still in the list, so callers
// must not hand that list out as a record.
Status decodeRecord(const DbfHeader &h, const char *rec, MemoAccess &memo, QStringList &values)
{
    values.clear();
    values.reserve(h.fields.size());
    for (int i = 0; i < h.fields.size(); ++i) {
        QString v;
        const Status st = decodeField(h.fields[i], rec + h.offsets[i], memo, v);
        if (st != Status::Ok)
            return st;
        values.append(v);
    }
    return Status::Ok;
}

// Accepts ASCII digits only. QChar::isDigit would also let digits of other scripts through, and
// those have no Latin-1 byte when the number is stored.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A decimal text right-aligned in the field, with exactly the field's decimals.
Status encodeNumber(const Field &f, const QString &value, QByteArray &out)
{
    // With width 8 and 1 decimal, " -007.50" passes through as follows: the sign is "-", the whole
    // part "007" shrinks to "7", the fraction "50" to "5", and the field gets "-7.5" after four
    // blanks.
    const QString t = value.trimmed();
    if (t.isEmpty()) {
        out = QByteArray(f.width, ' ');
        return Status::Ok;
    }
    qsizetype i = 0;
    QString sign;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        if (t[0] == QLatin1Char('-'))
            sign = QStringLiteral("-");
        ++i;
    }
    QString whole;
    QString fraction;
    while (i < t.size() && isDigit(t[i]))
        whole.append(t[i++]);
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && isDigit(t[i]))
            fraction.append(t[i++]);
    }
    // Anything left over, such as an exponent or a second point, makes the value bad, and so does
    // a sign or a point without digits. Both ".5" and "5." are accepted.
    if (i != t.size() || (whole.isEmpty() && fraction.isEmpty()))
        return Status::BadValue;
    while (whole.size() > 1 && whole[0] == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Only zeros beyond the field's decimals are dropped, as they carry no value: with 2 decimals
    // "1.500" fits, while "1.505" is refused.
    while (fraction.size() > f.decimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > f.decimals)
        return Status::ValueTooLong; // more decimals than the field holds: never rounded away
    QString text = sign + whole;
    if (f.decimals > 0)
        text += QLatin1Char('.') + fraction.leftJustified(f.decimals, QLatin1Char('0'));
    // The sign, the point and the filled-up decimals count towards the width: "-12.5" with 2
    // decimals is stored as "-12.50" and needs 6 bytes.
    if (text.size() > f.width)
        return Status::ValueTooLong;
    out = text.rightJustified(f.width, QLatin1Char(' ')).toLatin1();
    return Status::Ok;
}

// Takes a date as eight digits, year, month, day, or an empty text that blanks the field. The
// result is eight bytes whatever the field's width is; replace and append compare the sizes before
// they write.
Status encodeDate(const Field &f, const QString &value, QByteArray &out)
{
    const QString t = value.trimmed();
    if (t.isEmpty()) {
        out = QByteArray(f.width, ' ');
        return Status::Ok;
    }
    if (t.size() != 8 || !std::all_of(t.begin(), t.end(), isDigit))
        return Status::BadValue;
    // The calendar check refuses texts such as "20230230". It refuses "00000000" too, although
    // decodeField reads those bytes as an empty date; an empty value is the way to clear one.
    if (!QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt()).isValid())
        return Status::BadValue;
    out = t.toLatin1();
    return Status::Ok;
}

// The mark in the first byte; a wider logical field (other programs write them) is padded.
Status encodeLogical(const Field &f, const QString &value, QByteArray &out)
{
    const QString t = value.trimmed().toUpper();
    char mark;
    if (t.isEmpty() || t == QLatin1String("?"))
        mark = ' ';
    else if (t == QLatin1String("T") || t == QLatin1String("Y"))
        mark = 'T';
    else if (t == QLatin1String("F") || t == QLatin1String("N"))
        mark = 'F';
    else
        return Status::BadValue;
    out = QByteArray(f.width, ' ');
    out[0] = mark;
    return Status::Ok;
}

// The field's bytes for a value; for a memo, `memoText` gets the text and `out` stays empty.
Status encodeValue(const Field &f, const QString &value, QByteArray &out, QByteArray &memoText)
{
    // Nothing is written here, so a refused value leaves both files as they were. Callers encode
    // first and touch the memo file and the table afterwards.
    switch (f.type) {
    case FieldType::Character: {
        QByteArray bytes;
        if (!toWin1252(value, bytes))
            return Status::NotEncodable;
        // The length is measured on the encoded bytes, because the width counts bytes. In a field
        // of width 3, "abc" with two blanks after it is cut to "abc", while "abcd" is refused.
        if (bytes.size() > f.width) {
            // Blanks past the width are the padding the field adds anyway; anything else is lost data.
            if (!std::all_of(bytes.begin() + f.width, bytes.end(), [](char c) { return c == ' '; }))
                return Status::ValueTooLong;
            bytes.truncate(f.width);
        }
        out = bytes.leftJustified(f.width, ' ');
        return Status::Ok;
    }
    case FieldType::Numeric:
    case FieldType::Float:
        return encodeNumber(f, value, out);
    case FieldType::Logical:
        return encodeLogical(f, value, out);
    case FieldType::Date:
        return encodeDate(f, value, out);
    case FieldType::Memo:
        if (!toWin1252(value, memoText))
            return Status::NotEncodable;
        if (memoText.size() > std::numeric_limits<qint32>::max() - 64)
            return Status::ValueTooLong;
        out.clear();
        return Status::Ok;
    }
    return Status::BadValue;
}

// Puts a memo text into the memo file and gives the field's pointer bytes.
Status storeMemo(const Field &f, const QByteArray &text, MemoAccess &memo, QByteArray &pointer)
{
    // An empty text keeps block 0 and leaves the memo file alone. Any other text is added as a new
    // memo and the returned pointer leads to it; the field's earlier block number plays no part
    // here.
    quint32 block = 0;
    if (!text.isEmpty()) {
        Status st = Status::Ok;
        MemoFile *file = memo.get(st);
        if (!file)
            return st;
        st = file->append(text, block);
        if (st != Status::Ok)
            return st;
    }
    pointer = memoPointer(f, block);
    return Status::Ok;
}

// The bytes of a field that got no value. A memo needs its own form, because a binary pointer of
// width 4 filled with blanks would read as a block number other than 0.
QByteArray blankField(const Field &f)
{
    return f.type == FieldType::Memo ? memoPointer(f, 0) : QByteArray(f.width, ' ');
}

// Record numbers start at 1, so 0 and negative numbers are refused as well. This has to come
// before recordOffset, which does no check and would give a place inside the header for record 0.
Status checkRecno(const DbfHeader &h, qint64 recno)
{
    return recno >= 1 && recno <= h.recordCount ? Status::Ok : Status::RecordOutOfRange;
}

bool touchDate(RawFile &file) { return file.writeAt(1, DbfHeader::todayBytes()); }

// The advisory lock an open object holds on its table's descriptor.
Status flockTable(int fd, DbfTable::Mode mode)
{
    // Shared holders can coexist, an exclusive one excludes all others, and LOCK_NB makes a
    // conflict return at once instead of waiting. This lock lasts as long as the table stays open,
    // whereas the one from lockForWriting covers a single write access.
    const int how = (mode == DbfTable::Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    do {
        rc = ::flock(fd, how);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return Status::Ok;
    return errno == EWOULDBLOCK ? Status::Locked : Status::ReadFailed;
}

Status lockFile(const QString &path, DbfTable::Mode mode, int &fd)
{
    const QByteArray name = QFile::encodeName(path);
    // Reading rights are enough for either kind of lock. O_CLOEXEC keeps programs started from
    // this one from inheriting the descriptor and with it the lock, and O_NONBLOCK keeps the open
    // from waiting if the path names a pipe.
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? Status::FileNotFound : Status::ReadFailed;
    const Status st = flockTable(fd, mode);
    if (st != Status::Ok) {
        ::close(fd);
        // The caller must not be left with the number of a closed descriptor, which the system may
        // soon give to another file.
        fd = -1;
    }
    return st;
}

// True when the field's bytes, without blanks at both ends, are the key (which has none).
bool keyMatches(const char *field, qsizetype width, QByteArrayView key)
{
    // Only blanks are skipped, and the bytes must match exactly, letter case included. An empty
    // key matches only a field that is blank throughout.
    qsizetype begin = 0;
    while (begin < width && field[begin] == ' ')
        ++begin;
    if (width - begin < key.size() || (key.isEmpty() && begin != width))
        return false;
    // Most records differ from the key in their first eight bytes: compare those in one go.
    qsizetype head = 0;
    // The length check above guarantees that the field still has as many bytes as the key, so
    // reading eight from both stays in bounds. memcpy is used because a field can start at any
    // address, aligned or not.
    if (key.size() >= 8) {
        quint64 stored;
        quint64 wanted;
        std::memcpy(&stored, field + begin, 8);
        std::memcpy(&wanted, key.data(), 8);
        if (stored != wanted)
            return false;
        head = 8;
    }
    if (std::memcmp(field + begin + head, key.data() + head, size_t(key.size() - head)) != 0)
        return false;
    // The rest must be padding, or the key "AB" would also match a field that holds "ABC".
    for (qsizetype i = begin + key.size(); i < width; ++i) {
        if (field[i] != ' ')
            return false;
    }
    return true;
}

} // namespace

DbfTable::~DbfTable() { close(); }

// The members start from their defaults and hold nothing, so moveFrom can overwrite them without
// closing first.
DbfTable::DbfTable(DbfTable &&other) noexcept { moveFrom(other); }

DbfTable &DbfTable::operator=(DbfTable &&other) noexcept
{
    if (this != &other) {
        // Gives up this object's own slot and lock first; moveFrom overwrites their numbers, and
        // they could not be released afterwards.
        close();
        moveFrom(other);
    }
    return *this;
}

// Takes over the path, slot and lock descriptor without releasing what this object had, so it must
// hold nothing at that point. The source is reset so that its destructor neither closes the
// descriptor nor releases the slot that now belong here.
void DbfTable::moveFrom(DbfTable &other) noexcept
{
    path_ = std::move(other.path_);
    mode_ = other.mode_;
    slot_ = other.slot_;
    lockFd_ = other.lockFd_;
    other.path_.clear();
    other.slot_ = 0;
    other.lockFd_ = -1;
}

QString DbfTable::memoPath(const QString &tablePath) { return MemoFile::locate(tablePath); }

Status DbfTable::create(const QString &path, const FieldList &fields)
{
    Status st = DbfHeader::checkFields(fields);
    if (st != Status::Ok)
        return st;
    const bool memo = std::any_of(fields.begin(), fields.end(),
                                  [](const Field &f) { return f.type == FieldType::Memo; });
    const QString memoName = MemoFile::locate(path);
    // Both names are checked before either file is written, so an existing memo file stops the
    // whole call.
    if (fileExists(path) || (memo && fileExists(memoName)))
        return Status::AlreadyExists;
    if (memo) {
        // The memo file comes first, so a table with memo fields does not appear before the file
        // it depends on. If writing the table then fails, the new memo file is removed again.
        st = writeNewFile(memoName, MemoFile::emptyFile());
        if (st != Status::Ok)
            return st;
    }
    // A table without records is its header followed directly by the end mark.
    st = writeNewFile(path, DbfHeader::build(fields) + '\x1A');
    if (st != Status::Ok && memo)
        QFile::remove(memoName);
    return st;
}

Status DbfTable::copyStructure(const QString &from, const QString &to)
{
    DbfTable source;
    // The source stays open, and so locked, until its structure has been copied; its destructor
    // closes it on return.
    const Status st = source.open(from, Mode::Shared);
    if (st != Status::Ok)
        return st;
    return source.copyStructureTo(to);
}

Status DbfTable::copyStructureTo(const QString &to) const
{
    Result<FieldList> structure = fields();
    if (!structure)
        return structure.status;
    // The loop changes the list returned by fields(), not the source table. A memo field of width
    // 4, for instance, gets width 10 in the copy, which has no records whose pointers would need
    // converting.
    for (Field &f : structure.value) {
        if (f.type == FieldType::Memo)
            f.width = 10; // memo pointers of other variants become FoxPro 2 pointers
    }
    return create(to, structure.value);
}

Status DbfTable::copyTable(const QString &from, const QString &to)
{
    // Copies the bytes as they are, so deleted records and memo blocks that nothing points to come
    // along too. The source is read before the target is looked at, so a missing source is
    // reported even when the target exists.
    QByteArray table;
    Status st = readWholeFile(from, table);
    if (st != Status::Ok)
        return st;
    const QString fromMemo = MemoFile::locate(from);
    // The presence of the file decides whether a memo is copied; the table's header is not
    // consulted here.
    const bool memo = fileExists(fromMemo);
    const QString toMemo = MemoFile::locate(to);
    if (fileExists(to) || (memo && fileExists(toMemo)))
        return Status::AlreadyExists;
    if (memo) {
        QByteArray memoBytes;
        st = readWholeFile(fromMemo, memoBytes);
        if (st != Status::Ok)
            return st;
        st = writeNewFile(toMemo, memoBytes);
        if (st != Status::Ok)
            return st;
    }
    st = writeNewFile(to, table);
    if (st != Status::Ok && memo)
        QFile::remove(toMemo);
    return st;
}

Status DbfTable::open(const QString &path, Mode mode)
{
    if (isOpen())
        return Status::AlreadyOpen;
    // One descriptor serves the checks and then holds the lock.
    RawFile file;
    Status st = file.open(path, false);
    // A missing file is reported before a slot is asked for. Other failures to open wait until
    // after the slot, so NoFreeSlot takes precedence over them.
    if (st == Status::FileNotFound)
        return st;
    const int slot = TableSlots::acquire();
    if (slot == 0)
        return Status::NoFreeSlot;
    // The lock is taken before the header is checked, so the checks already run on a table that is
    // held in the requested mode.
    if (st == Status::Ok)
        st = flockTable(file.fd(), mode);
    if (st == Status::Ok) {
        DbfHeader header;
        QByteArray head;
        st = DbfHeader::read(file, file.openedSize(), headerBlock, header, head);
        if (st == Status::Ok && header.hasMemo) {
            // Opened only to prove that the memo file is there and usable. Each later access opens
            // it anew when it needs it.
            MemoFile memo;
            st = memo.open(MemoFile::locate(path), false);
        }
    }
    if (st != Status::Ok) {
        TableSlots::release(slot);
        return st;
    }
    // The members are set only once all checks have passed, so a failed open leaves the object
    // closed and open() can be called again.
    path_ = path;
    mode_ = mode;
    slot_ = slot;
    // The descriptor itself must be handed over: the lock hangs on this open of the file and would
    // end with its closing.
    lockFd_ = file.release();
    return Status::Ok;
}

// Closing the descriptor ends the lock. The reset values make a second call do nothing, which the
// destructor relies on after an explicit close() or a move.
void DbfTable::close()
{
    if (lockFd_ >= 0)
        ::close(lockFd_);
    if (slot_ != 0)
        TableSlots::release(slot_);
    lockFd_ = -1;
    slot_ = 0;
    path_.clear();
}

// The header is read afresh on each call, so changes other users of the table have made since it
// was opened are seen.
Result<FieldList> DbfTable::fields() const
{
    if (!isOpen())
        return {Status::NotOpen, {}};
    Access a;
    const Status st = endAccess(a, beginAccess(path_, false, a));
    return {st, st == Status::Ok ? a.header.fields : FieldList()};
}

// Deleted records are included: setDeleted only marks them, and the count drops when pack removes
// them.
Result<qint64> DbfTable::recordCount() const
{
    if (!isOpen())
        return {Status::NotOpen, 0};
    Access a;
    const Status st = endAccess(a, beginAccess(path_, false, a));
    return {st, st == Status::Ok ? a.header.recordCount : 0};
}

Result<int> DbfTable::fieldIndex(const QString &name) const
{
    const Result<FieldList> list = fields();
    if (!list)
        return {list.status, -1};
    // A missing name gives FieldNotFound together with index -1, so a caller has to check the
    // status before using the index.
    const int i = indexOfField(list.value, name);
    return {i < 0 ? Status::FieldNotFound : Status::Ok, i};
}

Result<QString> DbfTable::value(qint64 recno, const QString &field) const
{
    if (!isOpen())
        return {Status::NotOpen, {}};
    Access a;
    MemoAccess memo(path_, false);
    QString out;
    Status st = beginAccess(path_, false, a);
    if (st == Status::Ok) {
        const int i = indexOfField(a.header.fields, field);
        st = i < 0 ? Status::FieldNotFound : checkRecno(a.header, recno);
        if (st == Status::Ok) {
            const Field &f = a.header.fields[i];
            QByteArray bytes;
            // Reads the bytes of this one field, not the whole record. With a header of 97 bytes,
            // records of 21 bytes and a field at offset 11, record 3 has its field at 97 + 2 * 21
            // + 11 = 150.
            if (!a.file.readAt(a.header.recordOffset(recno) + a.header.offsets[i], bytes, f.width))
                st = Status::ReadFailed;
            else
                st = decodeField(f, bytes.constData(), memo, out);
        }
    }
    st = endAccess(a, memo.finish(st));
    return {st, st == Status::Ok ? out : QString()};
}

Result<Record> DbfTable::record(qint64 recno) const
{
    if (!isOpen())
        return {Status::NotOpen, {}};
    Access a;
    MemoAccess memo(path_, false);
    Record rec;
    Status st = beginAccess(path_, false, a);
    if (st == Status::Ok)
        st = checkRecno(a.header, recno);
    if (st == Status::Ok) {
        QByteArray bytes;
        // One read fetches the whole record, so its mark and fields come from the same moment.
        // Memo texts are fetched afterwards, one by one, while decoding.
        if (!a.file.readAt(a.header.recordOffset(recno), bytes, a.header.recordSize)) {
            st = Status::ReadFailed;
        } else {
            rec.number = recno;
            rec.deleted = bytes[0] == '*';
            rec.fields = a.header.fields;
            st = decodeRecord(a.header, bytes.constData(), memo, rec.values);
        }
    }
    st = endAccess(a, memo.finish(st));
    return {st, st == Status::Ok ? rec : Record()};
}

// Searches from record 1 and returns the first match, deleted records included. No match is not an
// error: the status is Ok, the number stays 0 and the fields are still filled in. Numbers are
// compared as text, so the key "7" does not find a stored "7.00".
Result<Record> DbfTable::findFirst(const QString &field, const QString &key) const
{
    if (!isOpen())
        return {Status::NotOpen, {}};
    Access a;
    MemoAccess memo(path_, false);
    Record rec;
    // Through the descriptor that holds the lock: the file this object holds, at the cost of
    // no second open.
    Status st = a.file.borrow(lockFd_);
    if (st == Status::Ok)
        st = DbfHeader::read(a.file, a.file.openedSize(), searchBlock, a.header, a.head);
    if (st == Status::Ok) {
        const DbfHeader &h = a.header;
        rec.fields = h.fields;
        const int i = indexOfField(h.fields, field);
        if (i < 0)
            st = Status::FieldNotFound;
        else if (h.fields[i].type != FieldType::Character && h.fields[i].type != FieldType::Numeric
                 && h.fields[i].type != FieldType::Float)
            st = Status::Unsupported;
        // Stays empty unless the field was found and has a searchable type. The test of st has to
        // come first in the condition below, since i may be -1 here.
        QByteArray wanted;
        // A key with a character 1252 cannot hold, or wider than the field, is in no record.
        const bool possible = st == Status::Ok && toWin1252(trimBlanks(key).toString(), wanted)
                              && wanted.size() <= h.fields[i].width;
        if (possible) {
            const int at = h.offsets[i];
            const int width = h.fields[i].width;
            // Records of 100 bytes give 163 to a block; a record larger than the block is read
            // singly.
            const qint64 perBlock = qMax<qint64>(1, searchBlock / h.recordSize);
            QByteArray &block = a.head; // holds the file from offset 0 after the header read
            qint64 blockStart = 0;
            for (qint64 n = 1; n <= h.recordCount; ++n) {
                const qint64 offset = h.recordOffset(n);
                // A record that does not lie wholly in the block starts a new one. With a header
                // of 129 bytes, records of 100 and 16384 bytes from the header read, records 1 to
                // 162 need no further read; record 163 starts at 16329, and the next block begins
                // exactly there.
                if (offset + h.recordSize > blockStart + block.size()) {
                    if (!a.file.readAt(offset, block, qMin(perBlock, h.recordCount - n + 1) * h.recordSize)) {
                        st = Status::ReadFailed;
                        break;
                    }
                    blockStart = offset;
                }
                const char *bytes = block.constData() + (offset - blockStart);
                if (keyMatches(bytes + at, width, wanted)) {
                    rec.number = n;
                    rec.deleted = bytes[0] == '*';
                    // Only the matching record is decoded; the others are compared as raw bytes,
                    // without building any text or opening the memo file.
                    st = decodeRecord(h, bytes, memo, rec.values);
                    break;
                }
            }
        }
    }
    st = endAccess(a, memo.finish(st));
    if (st != Status::Ok) {
        // On an error no half-decoded record may get out; number 0 is also what a search without a
        // match returns.
        rec.number = 0;
        rec.deleted = false;
        rec.values.clear();
    }
    return {st, rec};
}

// Visits the records in order, deleted ones included, until `visit` returns false, which still
// counts as success. The table file stays open meanwhile, and the record count is the one read at
// the start, so records appended during the scan are not visited.
Status DbfTable::scan(const std::function<bool(const Record &)> &visit) const
{
    if (!isOpen())
        return Status::NotOpen;
    Access a;
    MemoAccess memo(path_, false);
    Status st = beginAccess(path_, false, a);
    if (st == Status::Ok) {
        const DbfHeader &h = a.header;
        // About one megabyte per read: records of 100 bytes give 10485 to a chunk. Changes made to
        // a record after its chunk was read do not show in this scan.
        const qint64 perChunk = qMax<qint64>(1, (1 << 20) / h.recordSize);
        // One Record serves the whole scan and is refilled for each visit, so a visitor that wants
        // to keep it must take a copy, not a reference.
        Record rec;
        rec.fields = h.fields;
        QByteArray chunk;
        bool more = true;
        for (qint64 first = 1; more && st == Status::Ok && first <= h.recordCount; first += perChunk) {
            const qint64 n = qMin(perChunk, h.recordCount - first + 1);
            if (!a.file.readAt(h.recordOffset(first), chunk, n * h.recordSize)) {
                st = Status::ReadFailed;
                break;
            }
            for (qint64 k = 0; more && k < n; ++k) {
                const char *bytes = chunk.constData() + k * h.recordSize;
                rec.number = first + k;
                rec.deleted = bytes[0] == '*';
                st = decodeRecord(h, bytes, memo, rec.values);
                // A record that cannot be decoded is not shown to the visitor; the status ends the
                // outer loop as well.
                if (st != Status::Ok)
                    break;
                more = visit(rec);
            }
        }
    }
    return endAccess(a, memo.finish(st));
}

// Overwrites one field in place. The value is encoded first, then a memo text is stored, and the
// table is written last, so a bad value or a failed memo leaves the record as it was.
Status DbfTable::replace(qint64 recno, const QString &field, const QString &value)
{
    if (!isOpen())
        return Status::NotOpen;
    Access a;
    MemoAccess memo(path_, true);
    Status st = beginAccess(path_, true, a);
    if (st == Status::Ok) {
        const int i = indexOfField(a.header.fields, field);
        st = i < 0 ? Status::FieldNotFound : checkRecno(a.header, recno);
        QByteArray bytes;
        QByteArray memoText;
        if (st == Status::Ok)
            st = encodeValue(a.header.fields[i], value, bytes, memoText);
        if (st == Status::Ok && a.header.fields[i].type == FieldType::Memo)
            st = storeMemo(a.header.fields[i], memoText, memo, bytes);
        // Never more or fewer bytes than the field has: a short write leaves stale bytes, a long
        // one runs into the next field.
        if (st == Status::Ok && bytes.size() != a.header.fields[i].width)
            st = Status::Unsupported;
        if (st == Status::Ok) {
            const qint64 at = a.header.recordOffset(recno) + a.header.offsets[i];
            if (!a.file.writeAt(at, bytes) || !touchDate(a.file))
                st = Status::WriteFailed;
        }
    }
    return endAccess(a, memo.finish(st));
}

Result<qint64> DbfTable::append(const QList<std::pair<QString, QString>> &values)
{
    if (!isOpen())
        return {Status::NotOpen, 0};
    Access a;
    MemoAccess memo(path_, true);
    Status st = beginAccess(path_, true, a);
    const DbfHeader &h = a.header;
    qint64 recno = 0;
    if (st == Status::Ok) {
        // All values are encoded before the first memo is stored, so an unknown name or a bad
        // value ends the call with nothing written.
        QList<QByteArray> bytes(h.fields.size());
        QList<QByteArray> memoTexts(h.fields.size());
        QList<bool> given(h.fields.size(), false);
        for (const auto &[name, text] : values) {
            const int i = indexOfField(h.fields, name);
            if (i < 0) {
                st = Status::FieldNotFound;
                break;
            }
            st = encodeValue(h.fields[i], text, bytes[i], memoTexts[i]);
            if (st != Status::Ok)
                break;
            given[i] = true;
        }
        // The header keeps the count in four bytes, so one more than the largest 32-bit number
        // could not be stored.
        if (st == Status::Ok && h.recordCount >= std::numeric_limits<quint32>::max())
            st = Status::WriteFailed;
        // The record starts with its mark, a blank for not deleted. The fields follow in table
        // order, whatever the order of the given values.
        QByteArray rec(1, ' ');
        for (int i = 0; st == Status::Ok && i < h.fields.size(); ++i) {
            if (!given[i])
                bytes[i] = blankField(h.fields[i]);
            else if (h.fields[i].type == FieldType::Memo)
                st = storeMemo(h.fields[i], memoTexts[i], memo, bytes[i]);
            rec += bytes[i];
        }
        // A record of any other length than the header's would shift every record after it.
        if (st == Status::Ok && rec.size() != h.recordSize)
            st = Status::Unsupported;
        if (st == Status::Ok) {
            recno = h.recordCount + 1;
            const auto count = static_cast<quint32>(recno);
            // Date and count lie side by side in bytes 1 to 7 of the header, so one write updates
            // both. The count goes lowest byte first: 300 becomes 2C 01 00 00 (hex).
            QByteArray head = DbfHeader::todayBytes();
            for (int k = 0; k < 4; ++k)
                head.append(static_cast<char>(count >> (8 * k)));
            // The part past the old end mark first: if it fails, the table is cut back unchanged.
            const qint64 at = h.recordOffset(recno);
            // With a header of 97 bytes and two records of 21, the old end mark sits at 139. The
            // new record's bytes go to 140 and up with a new mark at 160, then its first byte
            // replaces the old mark. The count goes last: until then, readers that go by the
            // header do not see the record.
            const qint64 oldSize = a.file.size();
            if (!a.file.writeAt(at + 1, rec.mid(1) + '\x1A')) {
                a.file.truncate(oldSize);
                st = Status::WriteFailed;
            } else if (!a.file.writeAt(at, rec.left(1)) || !a.file.writeAt(1, head)) {
                st = Status::WriteFailed;
            }
        }
    }
    st = endAccess(a, memo.finish(st));
    return {st, st == Status::Ok ? recno : 0};
}

// Reads just the mark byte, so it works without decoding any field. On an error the value is
// false, and only the status tells that apart from a record that is not deleted.
Result<bool> DbfTable::isDeleted(qint64 recno) const
{
    if (!isOpen())
        return {Status::NotOpen, false};
    Access a;
    char mark = ' ';
    Status st = beginAccess(path_, false, a);
    if (st == Status::Ok)
        st = checkRecno(a.header, recno);
    if (st == Status::Ok && !a.file.readAt(a.header.recordOffset(recno), &mark, 1))
        st = Status::ReadFailed;
    st = endAccess(a, st);
    return {st, st == Status::Ok && mark == '*'};
}

Status DbfTable::setDeleted(qint64 recno, bool deleted)
{
    if (!isOpen())
        return Status::NotOpen;
    Access a;
    Status st = beginAccess(path_, true, a);
    if (st == Status::Ok)
        st = checkRecno(a.header, recno);
    if (st == Status::Ok) {
        // Only the mark changes. The data, the record count and the other records' numbers stay,
        // so the deletion can be undone until pack is run.
        const char mark = deleted ? '*' : ' ';
        if (!a.file.writeAt(a.header.recordOffset(recno), &mark, 1) || !touchDate(a.file))
            st = Status::WriteFailed;
    }
    return endAccess(a, st);
}

// Builds the table without its deleted records in memory and puts it in place of the old file.
// Kept records move up: if record 2 of 4 is deleted, 3 becomes 2 and 4 becomes 3, so record
// numbers noted earlier are no longer valid. The memo file is not touched, and the kept pointers
// still lead to their texts.
Status DbfTable::pack()
{
    if (!isOpen())
        return Status::NotOpen;
    // Other holders would go on with a descriptor of the replaced file and with old record
    // numbers, so nobody else may have the table open.
    if (mode_ != Mode::Exclusive)
        return Status::NotExclusive;
    Access a;
    Status st = beginAccess(path_, false, a);
    QByteArray packed;
    if (st == Status::Ok) {
        const DbfHeader &h = a.header;
        QByteArray all;
        // Reads exactly the header and the counted records. The end mark and anything after it are
        // left out, and a new mark is appended below.
        if (!a.file.readAt(0, all, h.headerSize + h.recordCount * h.recordSize)) {
            st = Status::ReadFailed;
        } else {
            packed = all.left(h.headerSize);
            qint64 kept = 0;
            for (qint64 r = 0; r < h.recordCount; ++r) {
                const char *rec = all.constData() + h.headerSize + r * h.recordSize;
                if (rec[0] != '*') {
                    packed.append(rec, h.recordSize);
                    ++kept;
                }
            }
            packed.append('\x1A');
            // The header was copied unchanged, so its date and its count in bytes 4 to 7 must be
            // brought up to date before the file is written.
            packed.replace(1, 3, DbfHeader::todayBytes());
            for (int k = 0; k < 4; ++k)
                packed[4 + k] = static_cast<char>(static_cast<quint32>(kept) >> (8 * k));
        }
    }
    // The old file is closed before it is replaced; from here on only the copy in memory is used.
    st = endAccess(a, st);
    if (st != Status::Ok)
        return st;
    st = replaceFile(path_, packed);
    if (st != Status::Ok)
        return st;
    // The old lock went with the old file; the new file must be held the same way.
    int fd = -1;
    st = lockFile(path_, mode_, fd);
    if (st != Status::Ok) {
        // Without a lock on the new file the object may not stay open, so its slot and old
        // descriptor are given up. The packed table is already in place by then.
        close();
        return st;
    }
    ::close(lockFd_);
    // findFirst reads through this descriptor, so with the old one it would go on searching the
    // file from before the pack.
    lockFd_ = fd;
    return Status::Ok;
}

} // namespace karvo::dbf
