// The test host of the library's C interface.
#include "tests/oxlib/testhost.h"

#include <dlfcn.h>

#include <cstring>

namespace karvo::test {

// Plays the program's part for the library: it offers the callbacks, owns the memory blocks, and
// passes calls to table entries by name. Blocks are strings kept under numeric handles, with 0
// meaning none. A call turns its arguments into blocks, the library answers through one of the
// set_ callbacks, and that callback fills the Result which call() returns. One object serves the
// whole process, so recorded commands and library state last from test to test.
TestHost &TestHost::instance()
{
    static TestHost host;
    return host;
}

// The callbacks are plain function pointers and capture nothing, so those that need the object get
// it back from context. If the library or its entry symbol cannot be found, the constructor just
// returns.
TestHost::TestHost()
{
    host_.size = sizeof(oxl_host);
    host_.context = this;
    host_.set_integer = [](void *, void *result, int32_t value, int32_t width) {
        auto *r = static_cast<Result *>(result);
        *r = Result{Result::Integer, value, width, false, {}};
    };
    host_.set_logical = [](void *, void *result, int32_t value) {
        auto *r = static_cast<Result *>(result);
        *r = Result{Result::Logical, 0, 0, value != 0, {}};
    };
    // Takes the block over: the bytes are copied out before the block is erased, then cut at the
    // first zero. An unknown handle makes at() throw.
    host_.set_text = [](void *context, void *result, oxl_block block) {
        auto *r = static_cast<Result *>(result);
        auto &blocks = self(context)->blocks_;
        std::string bytes = blocks.at(block);
        blocks.erase(block);
        *r = Result{Result::Text, 0, 0, false, bytes.substr(0, bytes.find('\0'))};
    };
    host_.set_counted_text = [](void *context, void *result, oxl_block block, uint32_t length) {
        auto *r = static_cast<Result *>(result);
        auto &blocks = self(context)->blocks_;
        std::string bytes = blocks.at(block);
        blocks.erase(block);
        // Can only shorten, never lengthen, and keeps zero bytes inside the data, unlike set_text.
        bytes.resize(std::min<std::size_t>(bytes.size(), length));
        *r = Result{Result::Counted, 0, 0, false, bytes};
    };
    host_.run_command = [](void *context, const char *command) -> int32_t {
        self(context)->commands.emplace_back(command);
        return 0;
    };
    host_.main_window = [](void *) -> void * { return nullptr; };
    host_.mem_alloc = [](void *context, uint32_t size) -> oxl_block {
        TestHost *h = self(context);
        // The limit applies to each request on its own, not to the total. Lowering it makes
        // allocations fail with handle 0.
        if (size > h->allocLimit)
            return 0;
        const oxl_block id = h->next_++;
        h->blocks_[id] = std::string(size, '\0');
        return id;
    };
    host_.mem_resize = [](void *context, oxl_block block, uint32_t size) -> int32_t {
        TestHost *h = self(context);
        auto it = h->blocks_.find(block);
        if (it == h->blocks_.end() || size > h->allocLimit)
            return 0;
        // Added bytes are zero. Growing may move the storage, so a pointer locked earlier must not
        // be used afterwards.
        it->second.resize(size, '\0');
        return 1;
    };
    host_.mem_lock = [](void *context, oxl_block block) -> void * {
        auto &blocks = self(context)->blocks_;
        auto it = blocks.find(block);
        return it == blocks.end() ? nullptr : it->second.data();
    };
    host_.mem_unlock = [](void *, oxl_block) {};
    host_.mem_free = [](void *context, oxl_block block) { self(context)->blocks_.erase(block); };
    host_.mem_size = [](void *context, oxl_block block) -> uint32_t {
        auto &blocks = self(context)->blocks_;
        auto it = blocks.find(block);
        return it == blocks.end() ? 0 : static_cast<uint32_t>(it->second.size());
    };

    void *handle = dlopen(KARVO_APP_DIR "/liboxlib.so", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return;
    auto open = reinterpret_cast<oxl_open_function>(dlsym(handle, OXLIB_ENTRY_NAME));
    if (open)
        version_ = open(&host_, &table_);
}

// Compares names exactly, letter case included.
const oxl_entry *TestHost::entry(const std::string &name) const
{
    if (!table_)
        return nullptr;
    for (int i = 0; i < table_->count; ++i)
        if (name == table_->entries[i].name)
            return &table_->entries[i];
    return nullptr;
}

// Arguments are not checked against the entry's declaration, so tests can hand the library wrong
// types and counts. An unknown name returns an untouched Result.
Result TestHost::call(const std::string &name, const std::vector<Arg> &args)
{
    Result result;
    const oxl_entry *e = entry(name);
    if (!e)
        return result;
    std::vector<oxl_value> values;
    const std::uint32_t savedLimit = allocLimit;
    allocLimit = UINT32_MAX; // the arguments themselves always get their blocks
    for (const Arg &a : args) {
        oxl_value v{};
        v.type = a.type;
        v.number = a.number;
        if (a.type == 'C') {
            // The length covers the bytes alone, with no room added for an ending zero.
            v.length = static_cast<uint32_t>(a.bytes.size());
            v.block = host_.mem_alloc(this, v.length);
            std::memcpy(blocks_[v.block].data(), a.bytes.data(), a.bytes.size());
        }
        values.push_back(v);
    }
    allocLimit = savedLimit;
    const oxl_call c{static_cast<int32_t>(values.size()), values.data(), &result};
    e->function(&c);
    // Frees the argument blocks after the call. A block the library has already released is simply
    // not found, and handles are not reused, so no other block is hit.
    for (const oxl_value &v : values)
        if (v.block)
            blocks_.erase(v.block);
    return result;
}

} // namespace karvo::test
