// The table tests' folder and table helpers.
#include "tests/inifiles/tablefixture.h"

#include "core/globals.h"
#include "dbf/dbftable.h"
#include "dbf/tableslots.h"

#include <QFile>

namespace karvo::test {

// Gives each table test a private folder, fresh globals and recorded message boxes, and reads or
// lays out tables directly through DbfTable. The globals, the installed boxes and the slot limit
// outlive a single test, so SetUp and TearDown set or restore them around each one.
void TableTest::SetUp()
{
    folder = std::make_unique<StartFolder>();
    ASSERT_TRUE(folder->isValid());
    globals() = Globals();
    globals().cwd = folder->path();
    MessageBoxes::install(&boxes);
}

void TableTest::TearDown()
{
    // The installed pointer refers to a member of this fixture, so it is taken back before the
    // fixture goes.
    MessageBoxes::install(nullptr);
    // Restored here too, because a test that stops at a failed ASSERT skips its own reset.
    dbf::TableSlots::setSlotLimit(dbf::TableSlots::defaultLimit);
    folder.reset();
}

QString TableTest::memoTable(const QString &relative, const QList<MemoRecord> &records) const
{
    const QString file = path(relative);
    EXPECT_EQ(dbf::DbfTable::create(file, {dbf::Field::character(QStringLiteral("thekey"), 40),
                                           dbf::Field::memo(QStringLiteral("theData"))}),
              dbf::Status::Ok);
    dbf::DbfTable table;
    EXPECT_EQ(table.open(file), dbf::Status::Ok);
    for (const MemoRecord &r : records) {
        const auto added = table.append({{QStringLiteral("thekey"), r.key}, {QStringLiteral("theData"), r.text}});
        EXPECT_TRUE(added.ok());
        // The mark needs the record number that `append` returns, so a deleted record is first
        // added as a live one.
        if (r.deleted) {
            EXPECT_EQ(table.setDeleted(added.value), dbf::Status::Ok);
        }
    }
    return file;
}

QList<MemoRecord> TableTest::recordsOf(const QString &file) const
{
    QList<MemoRecord> out;
    dbf::DbfTable table;
    // A table that cannot be opened gives the same empty list as one without records.
    if (table.open(file) != dbf::Status::Ok)
        return out;
    table.scan([&out](const dbf::Record &r) {
        out.append({r.value(QStringLiteral("thekey")).trimmed(), r.value(QStringLiteral("theData")), r.deleted});
        return true;
    });
    return out;
}

QByteArray TableTest::bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace karvo::test
