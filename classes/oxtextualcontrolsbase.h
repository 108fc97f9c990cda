// Empty base of textual visual controls.
#pragma once

#include "classes/oxvisctrlsbase.h"

namespace karvo {

class oxtextualcontrolsbase : public oxvisctrlsbase {
    Q_OBJECT

public:
    explicit oxtextualcontrolsbase(QObject *parent = nullptr) : oxvisctrlsbase(parent) {}
};

} // namespace karvo
