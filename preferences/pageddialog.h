// What the two dialogs of this folder share: the properties of a framework window, a page set
// whose pages hold the dialog's controls in their order, the buttons below the pages, closing
// through the frame of the window area, and the dialog's own access keys.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace karvo {
class ccmndbtn;
class oxbase;
class oxpageframe;
class oxpageset;
} // namespace karvo

namespace karvo::preferences {

class PagedDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool imDirty MEMBER imDirty_)
    Q_PROPERTY(int myPcount MEMBER myPcount_)
    Q_PROPERTY(QVariant myP1 MEMBER myP1_)
    Q_PROPERTY(QVariant myP2 MEMBER myP2_)
    Q_PROPERTY(QVariant myP3 MEMBER myP3_)
    Q_PROPERTY(QVariant myP4 MEMBER myP4_)
    Q_PROPERTY(QVariant myP5 MEMBER myP5_)
    Q_PROPERTY(QString ans MEMBER ans_)
    Q_PROPERTY(QString currentOXFormControl MEMBER currentOXFormControl_)

public:
    oxpageframe *pageFrame() const { return frame_; }
    // The controls of page object n (1-based) in the page's order.
    const QList<oxbase *> &pageControls(int page) const;
    // A control of a page by name; nullptr when the page has none.
    oxbase *control(int page, const QString &name) const;
    // A button below the pages by name.
    ccmndbtn *button(const QString &name) const;

    // Closes the dialog (its frame in the window area).
    void closeDialog();

protected:
    PagedDialog();

    // The page set with its tabbed frame of count pages; the dialog watches the mouse moves
    // over the frame, its tabs and its pages.
    oxpageset *buildPageSet(int count);
    // The pages in their tab order.
    QList<QWidget *> pageList() const;
    QList<oxbase *> &controlsOf(int page) { return pages_[page - 1]; }
    void addButton(ccmndbtn *button) { buttons_.append(button); }
    const QList<ccmndbtn *> &buttons() const { return buttons_; }

private:
    bool imDirty_ = false;
    int myPcount_ = 0;
    QVariant myP1_, myP2_, myP3_, myP4_, myP5_;
    QString ans_;
    QString currentOXFormControl_;

    oxpageframe *frame_ = nullptr;
    QList<QList<oxbase *>> pages_;
    QList<ccmndbtn *> buttons_;
};

} // namespace karvo::preferences
