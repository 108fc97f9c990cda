// The empty visual class of the multimedia library; nothing places it.
#pragma once

#include "classes/oxcompositcontrolsbase.h"

namespace karvo {

class video : public oxcompositcontrolsbase {
    Q_OBJECT

public:
    explicit video(QObject *parent = nullptr) : oxcompositcontrolsbase(parent) {}
};

} // namespace karvo
