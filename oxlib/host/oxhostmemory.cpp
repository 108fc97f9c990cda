// Memory blocks for the library, kept by number so a stale or made-up number is refused.
#include "oxlib/host/oxhostmemory.h"

#include <new>

namespace karvo::ox {

// Blocks live in a map from number to bytes, and every method looks the number up first, so an
// unknown one gives false, null, 0 or an empty array. Number 0 is never handed out and means
// failure.
std::uint32_t OxHostMemory::alloc(std::uint32_t size)
{
    if (size > maxBlockSize)
        return 0;
    try {
        QByteArray bytes(static_cast<qsizetype>(size), '\0');
        // After the counter wraps, 0 and numbers still in use are skipped.
        while (next_ == 0 || blocks_.count(next_))
            ++next_;
        const std::uint32_t id = next_++;
        blocks_.emplace(id, std::move(bytes));
        return id;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

bool OxHostMemory::resize(std::uint32_t block, std::uint32_t size)
{
    auto it = blocks_.find(block);
    if (it == blocks_.end() || size > maxBlockSize)
        return false;
    try {
        const auto old = it->second.size();
        it->second.resize(static_cast<qsizetype>(size));
        // QByteArray leaves added bytes unset; growing from 4 to 6 clears bytes 4 and 5.
        if (size > old)
            std::fill(it->second.begin() + old, it->second.end(), '\0');
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void *OxHostMemory::lock(std::uint32_t block)
{
    auto it = blocks_.find(block);
    if (it == blocks_.end())
        return nullptr;
    // The pointer holds until this block is resized, taken or freed; allocating others does not
    // move it.
    return it->second.data();
}

void OxHostMemory::unlock(std::uint32_t) {}

void OxHostMemory::free(std::uint32_t block) { blocks_.erase(block); }

std::uint32_t OxHostMemory::size(std::uint32_t block) const
{
    auto it = blocks_.find(block);
    return it == blocks_.end() ? 0 : static_cast<std::uint32_t>(it->second.size());
}

QByteArray OxHostMemory::take(std::uint32_t block)
{
    auto it = blocks_.find(block);
    if (it == blocks_.end())
        return QByteArray();
    QByteArray bytes = std::move(it->second);
    blocks_.erase(it);
    return bytes;
}

} // namespace karvo::ox
