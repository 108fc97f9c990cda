// The numbered pool of table slots, shared by every DbfTable of the process.
#include "dbf/tableslots.h"

#include <QMutex>

#include <set>

namespace karvo::dbf {

namespace {

// The mutex guards both limit and used. Numbers above a lowered limit stay in used until they are
// released.
struct Pool {
    QMutex mutex;
    int limit = TableSlots::defaultLimit;
    std::set<int> used;
};

Pool &pool()
{
    // Built on first use, which the language makes thread-safe.
    static Pool p;
    return p;
}

} // namespace

void TableSlots::setSlotLimit(int limit)
{
    QMutexLocker lock(&pool().mutex);
    pool().limit = limit < 0 ? 0 : limit;
}

int TableSlots::slotLimit()
{
    QMutexLocker lock(&pool().mutex);
    return pool().limit;
}

// True only for the moment: another thread may take the slot before acquire is called.
bool TableSlots::isSlotFree()
{
    QMutexLocker lock(&pool().mutex);
    for (int n = 1; n <= pool().limit; ++n) {
        if (!pool().used.count(n))
            return true;
    }
    return false;
}

int TableSlots::slotsInUse()
{
    QMutexLocker lock(&pool().mutex);
    return static_cast<int>(pool().used.size());
}

int TableSlots::acquire()
{
    QMutexLocker lock(&pool().mutex);
    for (int n = 1; n <= pool().limit; ++n) {
        // insert reports whether the number was new, so finding and taking are one step: with 1
        // and 3 in use, 2 is given.
        if (pool().used.insert(n).second)
            return n;
    }
    return 0;
}

void TableSlots::release(int slot)
{
    QMutexLocker lock(&pool().mutex);
    // Erasing a number that is not in use, 0 included, changes nothing.
    pool().used.erase(slot);
}

} // namespace karvo::dbf
