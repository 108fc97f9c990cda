// The labelled list box.
#include "framework/clistbox.h"

namespace karvo {

// Shows a list of texts whose current row is the control's value, converted through myType when
// one is set. Writing goes the other way: the value becomes text and the first matching row is
// selected.
clistbox::clistbox(QWidget *parent) : LabelledControl(parent, WithLabel | WithStepper)
{
    m_hasDefault = true;
    list_ = new QListWidget(this);
    setInner(list_, QStringLiteral("List1"));
    // Qt delivers an item view's mouse events to its viewport, so double clicks are noticed only
    // if that is watched too.
    watchPart(list_->viewport());
    // Code writes block the signal, so every change seen here is the user's.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { userChanged(list_); });
}

QVariant clistbox::innerValue() const
{
    const QListWidgetItem *item = list_->currentItem();
    // With no current row the value is an empty text.
    return item ? item->text() : QString();
}

QVariant clistbox::value() const
{
    const QVariant text = innerValue();
    return m_myType.isEmpty() ? text : stringToData(text.toString(), m_myType);
}

void clistbox::setValue(const QVariant &value)
{
    // When no row matches, the loop ends without a change and the earlier selection stays.
    const QString wanted = dataToString(value);
    for (int i = 0; i < list_->count(); ++i)
        if (sameItemText(list_->item(i)->text(), wanted)) {
            const QSignalBlocker blocker(list_);
            list_->setCurrentRow(i);
            list_->update();
            return;
        }
}

void clistbox::partFocusIn(QWidget *part, Qt::FocusReason)
{
    if (part == list_)
        showHelpText();
}

bool clistbox::partKeyPress(QWidget *part, QKeyEvent *event)
{
    if (part == list_)
        familyKeyPress(event, list_, false);
    return false;
}

void clistbox::partDoubleClicked(QWidget *part)
{
    if (part == list_ || part == list_->viewport())
        runHook(m_myDblClick, this, "myDblClick");
}

} // namespace karvo
