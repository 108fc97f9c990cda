// One update file through oxlib.
#include "update/updatefetcher.h"

#include "oxlib/host/oxfunctions.h"

#include <optional>

namespace karvo::update {

namespace {

constexpr int statusLevel = 19;
constexpr int lengthLevel = 5;

// The announced length; nothing when the server announced none or something that is no number.
std::optional<qint64> announced(const QString &length)
{
    // Empty text fails the conversion, so a missing length gives nothing, while "0" gives a real
    // 0. fetch() depends on that difference.
    bool ok = false;
    const qint64 value = length.toLongLong(&ok);
    return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

UpdateFetcher::Result UpdateFetcher::fetch(const QString &address, Length rule,
                                           const std::function<void(const QString &length)> &found)
{
    Result result;
    const QString host = ox::OXL_CrackURL(address, 0);
    const QString path = ox::OXL_CrackURL(address, 1);
    // The result still has its initial outcome NotFound here, and found is not called.
    if (ox::OXL_IsURL(host, path, statusLevel).trimmed() != QLatin1String("200"))
        return result;
    result.length = ox::OXL_IsURL(host, path, lengthLevel).trimmed();
    if (found)
        found(result.length);
    bool arrived = false;
    result.body = ox::OXL_GetURL(address, &arrived);
    std::optional<qint64> expected = announced(result.length);
    // With Required and no announced length, an empty body is then Fetched and one of 10 bytes is
    // a LengthError.
    if (!expected && rule == Length::Required)
        expected = 0;
    // An empty body is accepted only where a length of 0 is expected; with no expectation it
    // counts as not saved.
    if (!arrived || (!expected && result.body.isEmpty()))
        result.outcome = Outcome::NotSaved;
    else if (expected && result.body.size() != *expected)
        result.outcome = Outcome::LengthError;
    else
        result.outcome = Outcome::Fetched;
    // A body of the wrong length is dropped so that no caller can use part of a file; the
    // announced length stays for the report.
    if (result.outcome != Outcome::Fetched)
        result.body.clear();
    return result;
}

} // namespace karvo::update
