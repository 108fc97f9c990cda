// The button group.
#include "framework/ccmndgroup.h"

namespace karvo {

ccmndgroup::ccmndgroup(QWidget *parent) : LabelledControl(parent, WithLabel)
{
    m_value = false;
    m_hasDefault = true;
    group_ = new ButtonRow(ButtonRow::Kind::Commands, this);
    setInner(group_, QStringLiteral("Commandgroup1"));
    markHelpParts();
    connect(group_, &ButtonRow::buttonsChanged, this, &ccmndgroup::markHelpParts);
    connect(group_, &ButtonRow::pressed, this, [this] { runHook(m_myKCCommand, group_, "myKCCommand"); });
}

void ccmndgroup::markHelpParts()
{
    // The first button shows the help text, the others none.
    for (int i = 1; i <= group_->buttonCount(); ++i) {
        QAbstractButton *b = group_->button(i);
        setShowsNoHelp(b, i > 1);
        watchPart(b);
    }
}

} // namespace karvo
