// URL canonicalisation as the platform's InternetCanonicalizeUrl does it: unsafe characters and
// spaces escaped, "." and ".." segments removed, with its flags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace karvo::wininet {

// The flags understood (others are accepted and ignored).
inline constexpr std::int64_t icuDecode = 0x10000000;
inline constexpr std::int64_t icuNoEncode = 0x20000000;
inline constexpr std::int64_t icuNoMeta = 0x08000000;
inline constexpr std::int64_t icuEncodeSpacesOnly = 0x04000000;
inline constexpr std::int64_t icuBrowserMode = 0x02000000;
inline constexpr std::int64_t icuEncodePercent = 0x00001000;

// The canonical form; nothing when the text is not a URL.
std::optional<std::string> canonicalUrl(const std::string &url, std::int64_t flags);

// Escapes spaces, control bytes, bytes above ASCII and the characters no URL may hold as they
// are as %XX ("%" too when asked).
std::string escapeUnsafe(const std::string &text, bool percentToo = false);

} // namespace karvo::wininet
