// The clock wrapper.
#include "framework/csupertimer.h"

#include "framework/objecttree.h"
#include "framework/supertimer.h"

#include <QHBoxLayout>
#include <QLabel>

namespace karvo {

// Wraps a supertimer so that its reading becomes the control's value. Reads and writes go straight
// to the clock, and no copy is held here. Each tick comes back through the ticked signal and may
// run the hook.
csupertimer::csupertimer(QWidget *parent, ClockSource *source)
    : oxbase(parent), clock_(new supertimer(this, source))
{
    setObjectName(QStringLiteral("cSuperTimer1"));
    m_hasReptDestination = false;
    m_myTicCommand = setCharacterProperty(QVariant(), QString()).toString();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(clock_);
    adoptPart(clock_, false);
    adoptPart(clock_->label(), false);
    connect(clock_, &supertimer::ticked, this, [this] {
        // The command is looked up at each tick, so a change counts from the next one; blanks
        // alone mean no command.
        if (!m_myTicCommand.trimmed().isEmpty())
            runHook(m_myTicCommand, clock_, "myTicCommand");
    });
}

QObject *csupertimer::clockObject() const { return clock_; }

// Reading a running clock adds the time since its last tick.
QVariant csupertimer::value() const { return clock_->getValue(); }

void csupertimer::setValue(const QVariant &value) { clock_->setValue(value); }

} // namespace karvo
