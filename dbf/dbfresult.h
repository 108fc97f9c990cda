// A value together with the status of the operation that produced it.
#pragma once

#include "dbf/dbfstatus.h"

namespace karvo::dbf {

template <typename T>
struct Result {
    Status status = Status::Ok;
    T value{};

    bool ok() const { return status == Status::Ok; }
    explicit operator bool() const { return ok(); }
};

} // namespace karvo::dbf
