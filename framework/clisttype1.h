// A list box whose items come from a comma-separated value list (listValue).
#pragma once

#include "framework/clistbox.h"

namespace karvo {

class clisttype1 : public clistbox {
    Q_OBJECT

public:
    explicit clisttype1(QWidget *parent = nullptr) : clistbox(parent) {}

    void setListValue(const QString &list) override
    {
        m_listValue = list;
        const QSignalBlocker blocker(this->list());
        this->list()->clear();
        this->list()->addItems(list.split(QLatin1Char(',')));
    }
};

} // namespace karvo
