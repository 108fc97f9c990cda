// The framework's status line, written to the main window's status bar.
#pragma once

#include "framework/statusline.h"

namespace karvo {

class MainStatusLine final : public StatusLine {
public:
    void setText(const QString &text) override;
    QString text() const override;
};

} // namespace karvo
