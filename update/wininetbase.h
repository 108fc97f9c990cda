// The common base of the internet classes: a code component of the internet error family, whose
// error codes are stored with the family's base added.
#pragma once

#include "classes/oxinet.h"

namespace karvo::wininet {

class wininetbase : public oxinet {
    Q_OBJECT

public:
    explicit wininetbase(QObject *parent = nullptr) : oxinet(parent) {}

    // A code above 0 is stored as WININET_ERROR_BASE plus the code; 0 and negative values as
    // they are.
    void lasterrorcode_assign(int value) override;

protected:
    // For the classes whose own start-up replaces the root's (it loads nothing).
    wininetbase(QObject *parent, StartUp startUp) : oxinet(parent, startUp) {}
};

} // namespace karvo::wininet
