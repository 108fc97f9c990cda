// The internet classes' empty structure class (the system's class `struct`, a keyword in C++).
#pragma once

#include "update/wininetbase.h"

namespace karvo::wininet {

class struct_ : public wininetbase {
    Q_OBJECT

public:
    explicit struct_(QObject *parent = nullptr) : wininetbase(parent) {}
};

} // namespace karvo::wininet
