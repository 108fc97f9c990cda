// Argument reading and result setting shared by every library function.
#include "oxlib/oxcall.h"

#include <cstring>

namespace karvo::oxlib {

namespace {
// Turns the raw arguments of an oxl_call into checked C++ values and hands results back through
// the host's functions. The host pointer is shared by every OxCall and has to be set with setHost
// first; until then texts read as absent and the setters do nothing. Block contents are reached by
// lock, copy and unlock.
const oxl_host *theHost = nullptr;
}

const oxl_host *OxCall::host() { return theHost; }

void OxCall::setHost(const oxl_host *host) { theHost = host; }

char OxCall::type(int i) const
{
    // Arguments count from 1. The readers ask for the type first, so a bad index never reaches
    // args.
    if (!call_ || i < 1 || i > call_->count || !call_->args)
        return 0;
    return call_->args[i - 1].type;
}

std::optional<std::string> OxCall::bytes(int i, std::size_t maxLength) const
{
    if (type(i) != OXLIB_TYPE_TEXT || !theHost)
        return std::nullopt;
    const oxl_value &value = call_->args[i - 1];
    if (value.length > maxLength)
        return std::nullopt;
    // Answered before the block is looked at, so an empty text may come with block 0.
    if (value.length == 0)
        return std::string();
    if (value.block == 0 || theHost->mem_size(theHost->context, value.block) < value.length)
        return std::nullopt;
    const void *data = theHost->mem_lock(theHost->context, value.block);
    if (!data)
        return std::nullopt;
    std::string result(static_cast<const char *>(data), value.length);
    theHost->mem_unlock(theHost->context, value.block);
    return result;
}

std::optional<std::string> OxCall::text(int i, std::size_t bufferSize) const
{
    if (bufferSize == 0)
        return std::nullopt;
    // A buffer of 256 admits 255 bytes, leaving room for a NUL. The length is tested before the
    // cut below, so a 300-byte text is refused even with a NUL at byte 10.
    auto all = bytes(i, bufferSize - 1);
    if (!all)
        return std::nullopt;
    const auto nul = all->find('\0');
    if (nul != std::string::npos)
        all->resize(nul);
    return all;
}

std::optional<std::int32_t> OxCall::number(int i) const
{
    if (type(i) != OXLIB_TYPE_NUMBER)
        return std::nullopt;
    return call_->args[i - 1].number;
}

void OxCall::setInteger(std::int32_t value, std::int32_t width) const
{
    if (theHost && call_)
        theHost->set_integer(theHost->context, call_->result, value, width);
}

void OxCall::setLogical(bool value) const
{
    if (theHost && call_)
        theHost->set_logical(theHost->context, call_->result, value ? 1 : 0);
}

void OxCall::setText(std::string_view text) const
{
    // The upper limit keeps the size with its closing NUL from wrapping to 0 in 32 bits.
    if (!theHost || !call_ || text.size() >= UINT32_MAX)
        return;
    const auto size = static_cast<std::uint32_t>(text.size() + 1);
    const oxl_block block = theHost->mem_alloc(theHost->context, size);
    if (block == 0)
        return;
    char *data = static_cast<char *>(theHost->mem_lock(theHost->context, block));
    if (!data) {
        theHost->mem_free(theHost->context, block);
        return;
    }
    if (!text.empty())
        std::memcpy(data, text.data(), text.size());
    data[text.size()] = '\0';
    theHost->mem_unlock(theHost->context, block);
    theHost->set_text(theHost->context, call_->result, block);
}

void OxCall::setCountedText(oxl_block block, std::uint32_t length) const
{
    // The caller gives up the block here: with no call to answer, it is freed instead of handed
    // on.
    if (theHost && call_)
        theHost->set_counted_text(theHost->context, call_->result, block, length);
    else if (theHost)
        theHost->mem_free(theHost->context, block);
}

void OxCall::showStatus(std::string_view message)
{
    if (!theHost || !theHost->run_command)
        return;
    // The message goes between the double quotes unchanged, so it must hold none itself.
    std::string command = "SET MESSAGE TO \"";
    command.append(message);
    command.append("\"");
    theHost->run_command(theHost->context, command.c_str());
}

} // namespace karvo::oxlib
