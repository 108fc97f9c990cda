// Parent of the time structures and of the file-time driver.
#pragma once

#include "classes/codebase.h"

namespace karvo {

class win32datetimebase : public codebase {
    Q_OBJECT

public:
    explicit win32datetimebase(QObject *parent = nullptr) : codebase(parent) {}

protected:
    win32datetimebase(QObject *parent, StartUp startUp) : codebase(parent, startUp) {}
};

} // namespace karvo
