// URL canonicalisation on libcurl's URL parser.
#include "update/wininet/canonicalurl.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace karvo::wininet {

namespace {

// Turns a URL into its canonical text in three steps: percent-decoding if asked, escaping as the
// flags say, then a pass through libcurl's URL parser, which rejects malformed text and removes
// dot segments unless told to keep them. canonicalUrl runs them in that order; escapeUnsafe can
// also be called alone when only the escaping is wanted. The parser handle is held by a
// unique_ptr, so it is released on every return path.
struct UrlDeleter {
    void operator()(CURLU *u) const { curl_url_cleanup(u); }
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string decoded(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is copied unchanged; "%4a" gives 4 * 16 + 10 = 74,
        // which is "J".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string encoded(const std::string &text, std::int64_t flags)
{
    if (flags & icuNoEncode)
        return text;
    // In browser mode the query and the fragment stay as they are.
    std::string head = text;
    std::string tail;
    // The cut falls at the first "?" or "#", so "/a b?c d" becomes "/a%20b?c d".
    if (flags & icuBrowserMode) {
        const auto cut = text.find_first_of("?#");
        if (cut != std::string::npos) {
            head = text.substr(0, cut);
            tail = text.substr(cut);
        }
    }
    if (flags & icuEncodeSpacesOnly) {
        std::string out;
        for (const char c : head)
            out += c == ' ' ? std::string("%20") : std::string(1, c);
        return out + tail;
    }
    return escapeUnsafe(head, flags & icuEncodePercent) + tail;
}

} // namespace

std::string escapeUnsafe(const std::string &text, bool percentToo)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Unsigned, so that byte 0xE9 compares as above ASCII and comes out as "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", ch) || (percentToo && ch == '%')) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<std::string> canonicalUrl(const std::string &url, std::int64_t flags)
{
    if (url.empty())
        return std::nullopt;
    // Decoding goes first, so "%20" becomes a blank and is escaped once; without icuDecode,
    // icuEncodePercent turns it into "%2520".
    std::string text = (flags & icuDecode) ? decoded(url) : url;
    text = encoded(text, flags);
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed)
        return std::nullopt;
    // Blanks can still be there after icuNoEncode or in a browser-mode query, so the parser must
    // accept them.
    unsigned setFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    if (flags & icuNoMeta)
        setFlags |= CURLU_PATH_AS_IS;
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), setFlags) != CURLUE_OK)
        return std::nullopt;
    char *out = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_URL, &out, 0) != CURLUE_OK || !out)
        return std::nullopt;
    std::string result(out);
    curl_free(out);
    return result;
}

} // namespace karvo::wininet
