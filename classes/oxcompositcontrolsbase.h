// Empty base of composite visual controls.
#pragma once

#include "classes/oxvisctrlsbase.h"

namespace karvo {

class oxcompositcontrolsbase : public oxvisctrlsbase {
    Q_OBJECT

public:
    explicit oxcompositcontrolsbase(QObject *parent = nullptr) : oxvisctrlsbase(parent) {}
};

} // namespace karvo
