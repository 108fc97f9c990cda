// The About window.
#include "shell/aboutwindow.h"

#include "core/globals.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/cshape.h"
#include "framework/objecttree.h"
#include "framework/oxwebshape.h"
#include "framework/statusline.h"
#include "shell/oxabout.h"
#include "shell/pictures.h"
#include "shell/shell.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>

namespace karvo {

namespace {

// Builds a modeless window from a read-only text box, four borderless pictures and an Ok button,
// and ties it into the shell. install() stores a call of open() in the shell's laterWindows(), and
// open() builds, sizes and shows a window. Ok and Escape both end in close(), so closeEvent() is
// the common way out, where the status text is put back and the focus returned.
const QColor navy(0x1d, 0x3b, 0x6e);

// A credit badge of our own drawing: a framed name and what it does here.
QPixmap badge(const QString &name, const QString &role)
{
    QPixmap pixmap(150, 56);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(navy, 2));
    // The 2-pixel pen is centred on the outline, so the frame is inset by 1: it runs from 1 to 149
    // and its stroke from 0 to 150, just inside the pixmap.
    p.drawRoundedRect(QRectF(1, 1, 148, 54), 8, 8);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 13, QFont::Bold));
    p.drawText(QRectF(4, 4, 142, 26), Qt::AlignCenter, name);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    p.drawText(QRectF(4, 30, 142, 22), Qt::AlignCenter, role);
    return pixmap;
}

// Shape is oxwebshape for a picture with a link and cshape for a plain credit. The window becomes
// the parent, so Qt deletes the shape with it.
template <typename Shape>
Shape *picture(QWidget *window, const char *name, const QPixmap &pixmap, const QString &help)
{
    auto *shape = new Shape(window);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setProperty("myHelpText", help);
    shape->container()->setPixmap(pixmap);
    // Leaves two pixels more than the picture each way: a 150 x 56 badge gives a 152 x 58 shape.
    shape->setFixedSize(pixmap.size() + QSize(2, 2));
    shape->setFocusPolicy(Qt::NoFocus);
    for (int side = 0; side < oxedge::sides; ++side)
        shape->setEdgeShown(oxedge::Side(side), false); // borderless
    return shape;
}

} // namespace

QString AboutWindow::programAddress() { return QStringLiteral("https://karvo.example.com/"); }
QString AboutWindow::libraryAddress() { return QStringLiteral("https://curl.se/"); }

// Qt::Window keeps this a window of its own although it has a parent, and CustomizeWindowHint
// drops the default decorations, leaving the title and the close button.
AboutWindow::AboutWindow()
    : QWidget(Shell::instance().mainWindow(), Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                                  | Qt::CustomizeWindowHint)
{
    // Closing also deletes the window, so a pointer from open() must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("About the Karvo Program and components"));
    ObjectTree::adopt(nullptr, this);

    about_ = new ceditbox(this);
    about_->setObjectName(QStringLiteral("Ceditbox1"));
    about_->label()->hide();
    about_->setProperty("hasStorage", false);
    about_->setProperty("myHelpText", QStringLiteral("All about Karvo"));
    about_->setProperty("myselectallonfocus", false);
    about_->setMultiLine(true);
    about_->edit()->setReadOnly(true);
    about_->editWidget()->setFocusPolicy(Qt::NoFocus);
    // The inner editor is reached by a checked cast; if it is another class, these settings are
    // skipped. With both scroll bars off, lines have to wrap or their ends would be out of reach.
    if (auto *area = qobject_cast<QPlainTextEdit *>(about_->editWidget())) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    about_->editWidget()->setMinimumSize(440, 236);

    // The controller is handed about_, so the box has to be created first.
    controller_ = new oxabout(this, about_);

    // The project has no web site: the status line says that the address is a placeholder.
    programLink_ = picture<oxwebshape>(this, "Oxwebshape1", Pictures::icon().pixmap(64, 64),
                                       QStringLiteral("Karvo - its web address is a placeholder: there is no Karvo web site yet"));
    programLink_->setProperty("myURL", programAddress());
    libraryLink_ = picture<oxwebshape>(this, "Oxwebshape2", badge(QStringLiteral("libcurl"), QStringLiteral("internet transfers")),
                                       QStringLiteral("Internet transfers by libcurl - visit its web site"));
    libraryLink_->setProperty("myURL", libraryAddress());
    frameworkCredit_ = picture<cshape>(this, "Cshape1", badge(QStringLiteral("Qt"), QStringLiteral("windows and printing")),
                                       QStringLiteral("Windows, controls and printing by the Qt framework"));
    printCredit_ = picture<cshape>(this, "Cshape2", badge(QStringLiteral("Liberation"), QStringLiteral("fonts of the printouts")),
                                   QStringLiteral("Printouts set in the Liberation fonts"));

    ok_ = new ccmndbtn(this);
    ok_->setObjectName(QStringLiteral("okBtn"));
    ok_->label()->hide();
    ok_->button()->setText(QStringLiteral("&Ok"));
    ok_->button()->setDefault(true);
    ok_->setProperty("hasStorage", false);
    ok_->setProperty("myHelpText", QStringLiteral("Close the Karvo About Box"));
    // The command names the "release" operation registered just below; rename both together or Ok
    // no longer closes the window.
    ok_->setProperty("myKCCommand", QStringLiteral("thisform.release()"));
    // close() deletes through deleteLater(), so the window still exists when the lambda returns
    // its result.
    CommandRunner::registerOperation(this, QStringLiteral("release"), [this](const QVariantList &) {
        close();
        return CommandResult::success();
    });

    // Escape leaves the window as Ok does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto *layout = new QGridLayout(this);
    layout->addWidget(programLink_, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    // Spans rows 0 to 2 beside the program picture and the two credits; row 3 holds the library
    // link and Ok.
    layout->addWidget(about_, 0, 1, 3, 1);
    layout->addWidget(frameworkCredit_, 1, 0, Qt::AlignHCenter);
    layout->addWidget(printCredit_, 2, 0, Qt::AlignHCenter);
    layout->addWidget(libraryLink_, 3, 0, Qt::AlignHCenter);
    layout->addWidget(ok_, 3, 1, Qt::AlignRight | Qt::AlignBottom);
}

AboutWindow *AboutWindow::open()
{
    auto *window = new AboutWindow;
    oxform::openWindow(window, {});
    // Fits the window to its layout before it is shown; the text box's 440 x 236 minimum counts in
    // that size.
    window->adjustSize();
    Shell::instance().showOwnWindow(window, window->ok_->button());
    return window;
}

void AboutWindow::install()
{
    // Until this has run, the Help command finds the entry empty and shows its "not part of this
    // build" message instead.
    Shell::instance().laterWindows().about = [] { open(); };
}

void AboutWindow::enterEvent(QEnterEvent *event)
{
    StatusLine::current()->setText(windowStatusText());
    QWidget::enterEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    // Replaces the text that enterEvent() wrote, which would otherwise stay on the status line
    // after the window is gone.
    Shell::instance().setStatusText(globals().mainmessagetext);
    Shell::instance().takeBackFocus(this);
    event->accept();
}

} // namespace karvo
