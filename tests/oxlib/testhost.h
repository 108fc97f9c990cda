// A host of our own for the library's C interface: loads the built liboxlib.so, lends it memory blocks
// (with a switch to refuse them) and records its results and command texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "oxlib/oxlib_abi.h"

namespace karvo::test {

struct Arg {
    char type;
    std::string bytes;
    std::int32_t number = 0;
    static Arg text(std::string s) { return Arg{'C', std::move(s), 0}; }
    static Arg num(std::int32_t n) { return Arg{'N', {}, n}; }
    static Arg logical(bool b) { return Arg{'L', {}, b ? 1 : 0}; }
};

struct Result {
    enum Kind { None, Integer, Logical, Text, Counted } kind = None;
    std::int32_t integer = 0;
    std::int32_t width = 0;
    bool logical = false;
    std::string text;
};

class TestHost {
public:
    // The one host of the test process (the library keeps the host it was opened with).
    static TestHost &instance();

    bool loaded() const { return table_ != nullptr; }
    std::int32_t version() const { return version_; }
    const oxl_table *table() const { return table_; }
    const oxl_entry *entry(const std::string &name) const;

    // Calls an entry without any check of the arguments: the library must cope with what it gets.
    Result call(const std::string &name, const std::vector<Arg> &args = {});

    std::vector<std::string> commands;
    // Allocations of more than this many bytes fail (for the library's out-of-memory paths).
    std::uint32_t allocLimit = UINT32_MAX;
    std::size_t liveBlocks() const { return blocks_.size(); }

private:
    TestHost();
    static TestHost *self(void *context) { return static_cast<TestHost *>(context); }

    oxl_host host_{};
    const oxl_table *table_ = nullptr;
    std::int32_t version_ = 0;
    std::map<oxl_block, std::string> blocks_;
    oxl_block next_ = 1;
};

} // namespace karvo::test
