// The bar buttons and button bars.
#include "framework/oxbuttons.h"

#include <QBoxLayout>
#include <QLabel>

namespace karvo {

// Each bar button is a command button whose constructor hands a caption, a handler name and a help
// text to setUp, which builds a command text aimed at the form's oxForm1. No handler is called
// directly here, so a name must match the operation registered under it on the controller. The two
// bars only create their buttons and lay them out through fillBar.
oxbtnbarbtn::oxbtnbarbtn(QWidget *parent) : ccmndbtn(parent)
{
    m_hasStorage = false;
    setCaption(QString());
}

void oxbtnbarbtn::setUp(const QString &caption, const QString &handler, const QString &help)
{
    if (!caption.isEmpty())
        button()->setText(caption);
    // The handler name newBtnClick gives thisform.oxForm1.newBtnClick(.F.), so the text hands the
    // handler a false show flag.
    m_myKCCommand = QStringLiteral("thisform.oxForm1.") + handler + QStringLiteral("(.F.)");
    m_myHelpText = help;
}

oxbtnnewbtn::oxbtnnewbtn(QWidget *parent) : oxbtnbarbtn(parent)
{
    setUp(QStringLiteral("&New"), QStringLiteral("newBtnClick"), QStringLiteral("Create a new file"));
}

oxbtnopenbtn::oxbtnopenbtn(QWidget *parent) : oxbtnbarbtn(parent)
{
    setUp(QStringLiteral("&Open"), QStringLiteral("openBtnClick"), QStringLiteral("Open a file in this window or form"));
}

oxbtnsavebtn::oxbtnsavebtn(QWidget *parent) : oxbtnbarbtn(parent)
{
    setUp(QStringLiteral("&Save"), QStringLiteral("saveBtnClick"), QStringLiteral("Save the current file"));
}

oxbtnsaveasbtn::oxbtnsaveasbtn(QWidget *parent) : oxbtnbarbtn(parent)
{
    setUp(QStringLiteral("Save &As"), QStringLiteral("saveAsBtnClick"),
          QStringLiteral("Save the current file under a new name"));
}

oxbtnprintbtn::oxbtnprintbtn(QWidget *parent) : oxbtnbarbtn(parent)
{
    setUp(QString(), QStringLiteral("printBtnClick"), QStringLiteral("Print the current form in a report"));
}

oxbtnprintpreviewbtn::oxbtnprintpreviewbtn(QWidget *parent) : oxbtnbarbtn(parent)
{
    setUp(QString(), QStringLiteral("printPreviewBtnClick"),
          QStringLiteral("See what a printed version of this form looks like"));
}

oxbtnexitbtn::oxbtnexitbtn(QWidget *parent) : oxbtnbarbtn(parent)
{
    setUp(QStringLiteral("E&xit"), QStringLiteral("exitBtnClick"),
          QStringLiteral("Exit this form or window and save changes"));
}

namespace {
// The comma fold runs strictly left to right, so the order of the template arguments is the order
// on screen. Each button gets the bar as its parent, which owns and deletes it.
template <typename... Buttons>
void fillBar(oxbase *bar, QBoxLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    (layout->addWidget(new Buttons(bar)), ...);
}
} // namespace

oxbtnbarnosaehori::oxbtnbarnosaehori(QWidget *parent) : oxbase(parent)
{
    m_hasStorage = false;
    fillBar<oxbtnexitbtn, oxbtnnewbtn, oxbtnsavebtn, oxbtnsaveasbtn, oxbtnopenbtn>(this, new QHBoxLayout(this));
}

oxbtnbarnosaevert::oxbtnbarnosaevert(QWidget *parent) : oxbase(parent)
{
    m_hasStorage = false;
    fillBar<oxbtnnewbtn, oxbtnopenbtn, oxbtnsavebtn, oxbtnsaveasbtn, oxbtnexitbtn>(this, new QVBoxLayout(this));
}

} // namespace karvo
