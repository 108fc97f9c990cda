// Fetches one update file through oxlib's internet functions: its status (which must be 200)
// and its announced length, each by a request of its own, then the body. A fetch that failed is
// never taken for an empty file.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace karvo::update {

class UpdateFetcher {
public:
    enum class Outcome {
        Fetched,
        NotFound,    // the status was not 200 (no address, server unreachable, 404, ...)
        NotSaved,    // the body did not arrive (or nothing came where something was announced)
        LengthError, // the body is not as long as the server announced
    };
    struct Result {
        Outcome outcome = Outcome::NotFound;
        QByteArray body;
        QString length; // the announced length as the server gave it, trimmed
    };

    enum class Length {
        CheckWhenAnnounced, // a missing length is accepted for a body that is not empty
        Required,           // a missing length counts as 0
    };

    // found runs once the length is known, before the body is fetched (the caller shows it).
    static Result fetch(const QString &address, Length rule, const std::function<void(const QString &length)> &found);
};

} // namespace karvo::update
