// One call of a library function: reads its arguments by the library's buffer rules and sets its result
// through the host's services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "oxlib/oxlib_abi.h"

namespace karvo::oxlib {

class OxCall {
public:
    explicit OxCall(const oxl_call *call) : call_(call) {}

    // The host the entry point was given (null before it ran).
    static const oxl_host *host();
    static void setHost(const oxl_host *host);

    int count() const { return call_ ? call_->count : 0; }
    // The type letter of argument i (from 1), 0 when it was not passed.
    char type(int i) const;

    // A text argument read into a buffer of bufferSize bytes: nullopt (refused) when it is missing, not a
    // text, or bufferSize bytes or longer; otherwise its bytes up to the first NUL ("" for an empty text).
    std::optional<std::string> text(int i, std::size_t bufferSize) const;
    // Every byte of a text argument, NUL bytes included; nullopt when it is missing or not a text, or longer
    // than maxLength.
    std::optional<std::string> bytes(int i, std::size_t maxLength) const;
    // A number argument; nullopt when it is missing or not a number.
    std::optional<std::int32_t> number(int i) const;

    void setInteger(std::int32_t value, std::int32_t width = 10) const;
    void setLogical(bool value) const;
    // Copies the text and its NUL into a new block; sets nothing when no block can be had.
    void setText(std::string_view text) const;
    // Hands a block over as a counted text of its first length bytes.
    void setCountedText(oxl_block block, std::uint32_t length) const;

    // The status-line message, sent as the one command the library knows.
    static void showStatus(std::string_view message);

private:
    const oxl_call *call_;
};

} // namespace karvo::oxlib
