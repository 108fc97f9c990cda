// The controller of the notices and the splash: used for its sound member.
#pragma once

#include "framework/oxform.h"

namespace karvo {

class oxkarvogeneral : public oxform {
    Q_OBJECT

public:
    explicit oxkarvogeneral(QWidget *parent = nullptr);
};

} // namespace karvo
