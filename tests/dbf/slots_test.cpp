// The bounded pool of table slots and the advisory locks of shared and exclusive use.
#include "tests/dbf/dbftestutil.h"

#include "dbf/tableslots.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace karvo::dbf::test {
namespace {

// Checks how opening a table takes a numbered slot from a pool shared by the whole process, and
// how locks keep tables apart. Each test starts with an empty key/value table at path_ and opens
// it several times over, since a slot belongs to an open and not to a file. The limit is static
// state, so a test that lowers it affects later ones until TearDown puts it back.
class SlotsTest : public DbfTest {
protected:
    void SetUp() override { ASSERT_EQ(DbfTable::create(path_, keyValueFields()), Status::Ok); }
    // Runs after a failed ASSERT too, so a lowered limit does not leak into the next test.
    void TearDown() override { TableSlots::setSlotLimit(TableSlots::defaultLimit); }

    const QString path_ = file("kv.dbf");
};

TEST_F(SlotsTest, DefaultPoolHolds255Tables)
{
    EXPECT_EQ(TableSlots::slotLimit(), 255);
    // The tables give their slots back when the vector is destroyed; no explicit close is needed.
    std::vector<DbfTable> open(255);
    for (DbfTable &t : open)
        ASSERT_EQ(t.open(path_), Status::Ok);
    EXPECT_EQ(open.back().slot(), 255);
    EXPECT_FALSE(TableSlots::isSlotFree());
    DbfTable extra;
    EXPECT_EQ(extra.open(path_), Status::NoFreeSlot);
}

TEST_F(SlotsTest, UsedUpPoolRefusesUntilASlotIsFreed)
{
    TableSlots::setSlotLimit(3);
    DbfTable a, b, c, d;
    ASSERT_EQ(a.open(path_), Status::Ok);
    ASSERT_EQ(b.open(path_), Status::Ok);
    ASSERT_EQ(c.open(path_), Status::Ok);
    EXPECT_EQ((std::vector<int>{a.slot(), b.slot(), c.slot()}), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(TableSlots::isSlotFree());
    EXPECT_EQ(d.open(path_), Status::NoFreeSlot);
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.open(file("missing.dbf")), Status::FileNotFound); // a missing file is reported first
    EXPECT_EQ(DbfTable::copyStructure(path_, file("copy.dbf")), Status::NoFreeSlot);
    EXPECT_EQ(TableSlots::slotsInUse(), 3);

    b.close();
    EXPECT_TRUE(TableSlots::isSlotFree());
    // The lowest free number is handed out again: b had slot 2, so d gets 2 and not 4.
    ASSERT_EQ(d.open(path_), Status::Ok);
    EXPECT_EQ(d.slot(), 2);

    // Moving an open table moves its slot; nothing is released twice.
    DbfTable moved(std::move(d));
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(moved.slot(), 2);
    EXPECT_EQ(TableSlots::slotsInUse(), 3);

    TableSlots::setSlotLimit(0);
    // Closing still works under a limit of 0, but the slot given up cannot be taken again.
    moved.close();
    EXPECT_FALSE(TableSlots::isSlotFree());
    EXPECT_EQ(moved.open(path_), Status::NoFreeSlot);
}

TEST_F(SlotsTest, ExclusiveUseExcludesEveryOtherOpen)
{
    struct Case {
        DbfTable::Mode first;
        DbfTable::Mode second;
        Status status;
    };
    using M = DbfTable::Mode;
    const Case cases[] = {
        {M::Shared, M::Shared, Status::Ok},
        {M::Shared, M::Exclusive, Status::Locked},
        {M::Exclusive, M::Shared, Status::Locked},
        {M::Exclusive, M::Exclusive, Status::Locked},
    };
    for (const Case &c : cases) {
        DbfTable first;
        DbfTable second;
        ASSERT_EQ(first.open(path_, c.first), Status::Ok);
        EXPECT_EQ(second.open(path_, c.second), c.status);
        // A refused open must not keep a slot, so only the first table counts then.
        EXPECT_EQ(TableSlots::slotsInUse(), c.status == Status::Ok ? 2 : 1);
        first.close();
        second.close();
        EXPECT_EQ(second.open(path_, c.second), Status::Ok) << "the lock ends with the open";
    }

    // Another process is kept out the same way.
    DbfTable held;
    ASSERT_EQ(held.open(path_, M::Exclusive), Status::Ok);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DbfTable t;
        // _exit ends the child without running destructors; its copy of the fixture's
        // QTemporaryDir would otherwise remove the folder the parent still uses.
        _exit(t.open(path_, M::Shared) == Status::Locked ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A writer of another program holds the table: a write waits a moment, then gives Locked and
// writes nothing; reading goes on.
TEST_F(SlotsTest, WritesWaitForAnotherWriter)
{
    DbfTable t;
    ASSERT_EQ(t.open(path_), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("theKey"), QStringLiteral("a")}}).status, Status::Ok);
    const QByteArray before = readBytes(path_);

    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Zeroed, so l_start and l_len are 0 and the lock covers the whole file; l_pid must also be 0
    // for this kind of lock.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // This lock belongs to the open behind fd and not to the process, so it can stand in for
    // another program here.
    ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &fl), 0);
    EXPECT_EQ(t.append().status, Status::Locked);
    EXPECT_EQ(t.replace(1, QStringLiteral("theKey"), QStringLiteral("b")), Status::Locked);
    EXPECT_EQ(t.value(1, QStringLiteral("theKey")).value.trimmed(), QStringLiteral("a"));
    EXPECT_EQ(readBytes(path_), before);
    ::close(fd);
    // Closing the only descriptor of that open dropped its lock, so the same write now succeeds.
    EXPECT_EQ(t.replace(1, QStringLiteral("theKey"), QStringLiteral("b")), Status::Ok);
}

} // namespace
} // namespace karvo::dbf::test
