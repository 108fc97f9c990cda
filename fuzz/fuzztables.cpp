// libFuzzer target: a table file and its memo file from the input, then a run of engine and
// settings-store operations on them. Crashes and sanitizer reports are findings, and so is a
// broken promise: a file that grows without bound, a written value that does not read back, a
// record written at another length than the header's.
#include "fuzz/fuzzinput.h"

#include "core/globals.h"
#include "core/settingsstore.h"
#include "dbf/blanks.h"
#include "dbf/dbftable.h"
#include "dbf/tableslots.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using namespace karvo;
using namespace karvo::dbf;
using karvo::fuzz::FuzzInput;
using karvo::fuzz::Op;

namespace {

QString folder;
QString tablePath;
QString memoPath;
QString copyPath;

// Legitimate growth in one input is a few records and memo blocks; gigabytes are the fault.
constexpr qint64 growthBound = 16 * 1024 * 1024;

[[noreturn]] void finding(const char *what)
{
    std::fprintf(stderr, "fuzz_tables finding: %s\n", what);
    std::abort();
}

void check(bool ok, const char *what)
{
    if (!ok)
        finding(what);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

qint64 sizeOf(const QString &path) { return QFileInfo(path).size(); }

void removeTable(const QString &path)
{
    QFile::remove(path);
    QFile::remove(DbfTable::memoPath(path));
}

// Reads the operations' arguments; past the end every read gives zero.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ >= bytes_.size(); }
    quint8 byte() { return atEnd() ? 0 : static_cast<quint8>(bytes_[at_++]); }
    // A length byte and that many bytes as Latin-1 (C1 controls, which Windows-1252 cannot
    // hold, come up too); 255 stands for 300 copies of the next byte, past every field's width.
    QString text()
    {
        const int n = byte();
        if (n == 255)
            return QString(300, QChar(byte()));
        QByteArray b = bytes_.mid(at_, n);
        at_ += b.size();
        return QString::fromLatin1(b);
    }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};

// A field name to use: one of the table's own when the header reads, else a likely one.
QString fieldName(const DbfTable &table, quint8 pick)
{
    static const QString likely[] = {QStringLiteral("theKey"), QStringLiteral("theData"), QStringLiteral("NOFIELD")};
    if (table.isOpen()) {
        const Result<FieldList> fields = table.fields();
        if (fields.ok() && !fields.value.isEmpty() && pick < 200)
            return fields.value[pick % fields.value.size()].name;
    }
    return likely[pick % 3];
}

qint64 recno(quint8 pick) { return qint64(pick % 8) - 1; } // -1 .. 6: out of range on both sides

void run(const QByteArray &ops)
{
    Reader r(ops);
    DbfTable table;
    const qint64 tableStart = sizeOf(tablePath);
    const qint64 memoStart = sizeOf(memoPath);
    for (int step = 0; step < 48 && !r.atEnd(); ++step) {
        switch (static_cast<Op>(r.byte() % static_cast<quint8>(Op::count))) {
        case Op::OpenShared:
            table.close();
            (void)table.open(tablePath, DbfTable::Mode::Shared);
            break;
        case Op::OpenExclusive:
            table.close();
            (void)table.open(tablePath, DbfTable::Mode::Exclusive);
            break;
        case Op::Close:
            table.close();
            break;
        case Op::Fields:
            (void)table.fields();
            break;
        case Op::RecordCount:
            (void)table.recordCount();
            break;
        case Op::Value: {
            const qint64 n = recno(r.byte());
            (void)table.value(n, fieldName(table, r.byte()));
            break;
        }
        case Op::Record:
            (void)table.record(recno(r.byte()));
            break;
        case Op::FindFirst: {
            const QString field = fieldName(table, r.byte());
            (void)table.findFirst(field, r.text());
            break;
        }
        case Op::Scan: {
            int seen = 0;
            (void)table.scan([&seen](const Record &) { return ++seen < 64; });
            break;
        }
        case Op::Replace: {
            const qint64 n = recno(r.byte());
            const QString field = fieldName(table, r.byte());
            (void)table.replace(n, field, r.text());
            break;
        }
        case Op::Append: {
            QList<std::pair<QString, QString>> values;
            const int n = r.byte() % 4;
            for (int i = 0; i < n; ++i) {
                const QString field = fieldName(table, r.byte());
                values.append({field, r.text()});
            }
            const Result<qint64> before = table.recordCount();
            const Result<FieldList> fields = table.fields();
            const Result<qint64> added = table.append(values);
            if (added.ok() && before.ok() && fields.ok()) {
                check(added.value == before.value + 1, "append gave another record number");
                check(table.record(added.value).ok(), "an appended record does not read back");
            }
            break;
        }
        case Op::SetDeleted: {
            const qint64 n = recno(r.byte());
            (void)table.setDeleted(n, r.byte() & 1);
            break;
        }
        case Op::Pack:
            (void)table.pack();
            break;
        case Op::ReadCFG:
            table.close(); // the store takes its own slot and lock
            (void)readCFG(tablePath, r.text());
            break;
        case Op::WriteCFG: {
            table.close();
            const QString key = r.text();
            const QString value = r.text();
            if (writeCFG(tablePath, key, value) && !trimBlanks(key).isEmpty()) {
                const QString back = readCFG(tablePath, key);
                check(storeStatus().status == StoreStatus::Ok, "a written table does not read");
                // The first record of the key is the one written and the one read.
                check(back == trimBlanks(value).toString(), "a written value does not read back");
            }
            break;
        }
        case Op::CopyTable:
            removeTable(copyPath);
            (void)DbfTable::copyTable(tablePath, copyPath);
            break;
        case Op::CopyStructure:
            removeTable(copyPath);
            (void)DbfTable::copyStructure(tablePath, copyPath);
            break;
        case Op::MakeCFG:
            removeTable(copyPath);
            (void)makeCFG(copyPath);
            break;
        case Op::count:
            break;
        }
        check(sizeOf(tablePath) <= tableStart + growthBound, "the table grew without bound");
        check(sizeOf(memoPath) <= memoStart + growthBound, "the memo file grew without bound");
    }
    table.close();
    check(TableSlots::slotsInUse() == 0, "a table slot was not given back");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Memory-backed where the machine has it: every input writes and rereads files.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QByteArray name = QFile::encodeName(base + QStringLiteral("/karvo-fuzz-XXXXXX"));
    if (!::mkdtemp(name.data()))
        finding("no work folder");
    folder = QFile::decodeName(name);
    std::atexit([] { QDir(folder).removeRecursively(); });
    tablePath = folder + QStringLiteral("/t.dbf");
    memoPath = folder + QStringLiteral("/t.fpt");
    copyPath = folder + QStringLiteral("/copy.dbf");
    // makeCFG copies the template below cwd.
    globals().cwd = folder;
    QDir().mkpath(folder + QStringLiteral("/Inis"));
    check(DbfTable::create(folder + QStringLiteral("/Inis/default.dbf"),
                           {Field::character(QStringLiteral("theKey"), 40),
                            Field::character(QStringLiteral("theData"), 254)})
              == Status::Ok,
          "no template");
    TableSlots::setSlotLimit(4);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput in = FuzzInput::parse(data, size);
    removeTable(tablePath);
    removeTable(copyPath);
    if (!writeFile(tablePath, in.table) || (in.hasMemo && !writeFile(memoPath, in.memo)))
        finding("cannot write the input files");
    run(in.ops);
    return 0;
}
