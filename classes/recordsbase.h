// Base kept for the record classes; nothing derives from it.
#pragma once

#include "classes/codebase.h"

namespace karvo {

class recordsbase : public codebase {
    Q_OBJECT

public:
    explicit recordsbase(QObject *parent = nullptr) : codebase(parent) {}

protected:
    recordsbase(QObject *parent, StartUp startUp) : codebase(parent, startUp) {}
};

} // namespace karvo
