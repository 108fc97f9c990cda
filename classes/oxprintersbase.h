// Parent of the printer classes; their codes are the small codes of the printer family.
#pragma once

#include "classes/codebase.h"

namespace karvo {

class oxprintersbase : public codebase {
    Q_OBJECT

public:
    explicit oxprintersbase(QObject *parent = nullptr) : codebase(parent) {}

    // The printer family stores its small code unchanged (0 to 8).
    void lasterrorcode_assign(int value) override { oxbaseclass::lasterrorcode_assign(value); }
};

} // namespace karvo
