// Parent of the internet classes' base.
#pragma once

#include "classes/codebase.h"

namespace karvo {

class oxinet : public codebase {
    Q_OBJECT

public:
    explicit oxinet(QObject *parent = nullptr) : codebase(parent) {}

protected:
    oxinet(QObject *parent, StartUp startUp) : codebase(parent, startUp) {}
};

} // namespace karvo
