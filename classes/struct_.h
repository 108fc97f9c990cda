// Parent of the two time structures (the system's class `struct`, a keyword in C++).
#pragma once

#include "classes/win32datetimebase.h"

namespace karvo {

class struct_ : public win32datetimebase {
    Q_OBJECT

public:
    explicit struct_(QObject *parent = nullptr) : win32datetimebase(parent) {}
};

} // namespace karvo
