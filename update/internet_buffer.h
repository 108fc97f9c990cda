// The internet buffer structure class; it has no members of its own.
#pragma once

#include "update/struct_.h"

namespace karvo::wininet {

class internet_buffer : public struct_ {
    Q_OBJECT

public:
    explicit internet_buffer(QObject *parent = nullptr) : struct_(parent) {}
};

} // namespace karvo::wininet
