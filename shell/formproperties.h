// The file-properties window "formProperties" of File > Properties: the statement window's
// caption, the file it was last opened from or saved to, that file's creation, last-write and
// last-access times in local time, and the window's editing time. Filled once when it opens;
// nothing in it is stored. It has no controller.
#pragma once

#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

namespace karvo {

class ccmndbtn;
class ceditbox;
class filedatesandtimes;

class FormProperties : public QWidget {
    Q_OBJECT

public:
    // Opens a new window for the statement window (found by the caption when none is given)
    // and returns at once.
    static FormProperties *open(const QString &caption, QMdiSubWindow *window = nullptr);
    // Makes File > Properties open it.
    static void install();

    // "Tuesday, March 7, 2006 at 14:5:9" for a FILETIME hex text, in local time; "" when the
    // text names no time.
    static QString dateText(const QString &filetimeHex);

    ceditbox *fileFormNameBox() const { return boxes_[0]; }
    ceditbox *pathnameBox() const { return boxes_[1]; }
    ceditbox *dateCreatedBox() const { return boxes_[2]; }
    ceditbox *dateModifiedBox() const { return boxes_[3]; }
    ceditbox *dateAccessedBox() const { return boxes_[4]; }
    ceditbox *totalEditingTimeBox() const { return boxes_[5]; }
    ccmndbtn *closeBtn() const { return close_; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    FormProperties();
    void fill(const QString &caption, QMdiSubWindow *window);

    ceditbox *boxes_[6];
    ccmndbtn *close_;
    filedatesandtimes *dates_;
};

} // namespace karvo
