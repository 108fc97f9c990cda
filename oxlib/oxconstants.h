// The named constants of oxlib as C++ constants, made from the same list as the library's table.
#pragma once

#include <cstdint>

#include "oxlib/oxlib_abi.h"

namespace karvo::ox {

#define OXLIB_CONSTANT(name, value) inline constexpr std::int32_t name = value;
#include "oxlib/oxconstants.def"

// The two answers of FILETIME_GetFileTime.
inline constexpr std::int32_t OPERATION_FAILURE = OXLIB_OPERATION_FAILURE;
inline constexpr std::int32_t OPERATION_SUCCESS = OXLIB_OPERATION_SUCCESS;

// The interface version the library hands over with its table.
inline constexpr std::int32_t INTERFACE_VERSION = OXLIB_INTERFACE_VERSION;

// Number of named constants and of table entries.
inline constexpr int constantCount = 0
#define OXLIB_CONSTANT(name, value) +1
#include "oxlib/oxconstants.def"
    ;
inline constexpr int entryCount = 24 + constantCount;
static_assert(constantCount == 82);

} // namespace karvo::ox
