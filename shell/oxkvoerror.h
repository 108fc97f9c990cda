// The controller of the numbered error window: used for its sound member.
#pragma once

#include "framework/oxform.h"

namespace karvo {

class oxkvoerror : public oxform {
    Q_OBJECT

public:
    explicit oxkvoerror(QWidget *parent = nullptr);
};

} // namespace karvo
