// The page set control: a framework control holding the page frame Pageframe1.
#pragma once

#include "framework/oxbase.h"

namespace karvo {

class oxpageframe;

class oxpageset : public oxbase {
    Q_OBJECT
    Q_PROPERTY(QObject *Pageframe1 READ pageframeObject CONSTANT)

public:
    explicit oxpageset(QWidget *parent = nullptr);

    oxpageframe *pageframe() const { return pageframe_; }
    QObject *pageframeObject() const;

private:
    oxpageframe *pageframe_;
};

} // namespace karvo
