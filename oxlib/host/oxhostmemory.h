// The movable memory blocks the program lends the library: numbered blocks of zero-filled bytes.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <unordered_map>

namespace karvo::ox {

class OxHostMemory {
public:
    // Blocks larger than this are refused.
    static constexpr std::uint32_t maxBlockSize = 512u * 1024 * 1024;

    std::uint32_t alloc(std::uint32_t size);
    bool resize(std::uint32_t block, std::uint32_t size);
    void *lock(std::uint32_t block);
    void unlock(std::uint32_t block);
    void free(std::uint32_t block);
    std::uint32_t size(std::uint32_t block) const;
    // Takes a block out of the table, with its bytes.
    QByteArray take(std::uint32_t block);
    std::size_t blockCount() const { return blocks_.size(); }

private:
    std::unordered_map<std::uint32_t, QByteArray> blocks_;
    std::uint32_t next_ = 1;
};

} // namespace karvo::ox
