// Empty base of clickable visual controls.
#pragma once

#include "classes/oxvisctrlsbase.h"

namespace karvo {

class oxclickablecontrolsbase : public oxvisctrlsbase {
    Q_OBJECT

public:
    explicit oxclickablecontrolsbase(QObject *parent = nullptr) : oxvisctrlsbase(parent) {}
};

} // namespace karvo
