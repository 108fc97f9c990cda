// The value-list combo box.
#include "framework/ccombotype1.h"

namespace karvo {

void ccombotype1::setListValue(const QString &list)
{
    m_listValue = list;
    const QSignalBlocker blocker(combo());
    combo()->clear();
    combo()->addItems(list.split(QLatin1Char(',')));
    combo()->setCurrentIndex(-1);
}

} // namespace karvo
