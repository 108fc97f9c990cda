// What the labelled controls share: the caption label Label1, one inner platform control, the
// hidden value stepper Incdec1, the value conversion through the stepper, focus tracking, key
// codes and stepping keys, defaults and the routing of the inner control's events to the hooks.
#pragma once

#include "framework/oxbase.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace karvo {

class incdec;

class LabelledControl : public oxbase {
    Q_OBJECT
    Q_PROPERTY(QVariant myDefault MEMBER m_myDefault)
    Q_PROPERTY(QString myIncDec MEMBER m_myIncDec)
    Q_PROPERTY(QVariant myKeypress MEMBER m_myKeypress)
    Q_PROPERTY(QString myMask MEMBER m_myMask)
    Q_PROPERTY(QString myDisplayMask MEMBER m_myDisplayMask)
    Q_PROPERTY(bool myselectallonfocus MEMBER m_myselectallonfocus)
    Q_PROPERTY(QString myDblClick MEMBER m_myDblClick)

public:
    enum Part { WithLabel = 1, WithStepper = 2 };

    LabelledControl(QWidget *parent, int parts, const QString &labelCaption = QStringLiteral("Label"));

    // The caption label Label1. Until something asks for it, the control paints its caption
    // itself; the label widget is made the first time it is asked for, and shows the caption
    // from then on.
    QLabel *label() const;
    // The label's wheel turns go to the wheel routing (the label class).
    void setLabelPassesWheel(bool passes) { labelPassesWheel_ = passes; }
    // Whether part is the label widget (without making it).
    bool isLabel(const QObject *part) const { return label_ && part == label_; }
    // Shows the caption; an empty caption hides it.
    void setCaption(const QString &caption);
    // The caption's text and whether it shows, with or without a label widget.
    QString captionText() const;
    void setCaptionText(const QString &text);
    void setCaptionShown(bool shown);
    bool captionShown() const { return labelShown(); }
    // A window's grid may fix the caption's width and the room between it and the control; -1
    // keeps the caption's own width and the usual room.
    void setCaptionRoom(int width, int spacing);
    // The frame around the parts (the edge lines).
    static QMargins partMargins() { return {1, 1, 1, 1}; }
    // The value stepper Incdec1, made the first time it steps or is asked for.
    incdec *stepper() const;
    QWidget *inner() const { return inner_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Label1 and Incdec1 by name, when a command text asks for them.
    QObject *lazyPart(const QString &name) override;

    // value := myDefault when hasDefault, as stored value text upper-cased, is "T".
    void setToDefault() override;
    bool defaultApplies() const;

    // The key code of a key press as the original platform numbered it (Tab 9, Shift+Tab 15,
    // Enter 13, a character its code).
    static int keyCode(const QKeyEvent *event);
    // Shift, Ctrl, Alt and the like pressed alone.
    static bool isModifierKey(const QKeyEvent *event);
    // Whether the focus that part just lost went away for a while (to a menu, a popup, another
    // window or window of the window area) rather than on to another control of its window.
    // Such a focus change, and the focus coming back, is no leave and no entry of the control.
    static bool focusGoesAway(const QWidget *part, Qt::FocusReason reason);
    // The reasons alone that say the focus went to a menu, a popup or another window (for
    // widgets that are no labelled control).
    static bool isSpuriousFocusChange(Qt::FocusReason reason)
    {
        return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason;
    }
    // The window a control belongs to for the focus: its window of the window area, or its
    // top-level window.
    static const QWidget *focusScope(const QWidget *widget);
    // Exact comparison of item texts as the program runs it: equal once trailing blanks go.
    static bool sameItemText(QStringView a, QStringView b);

    bool readPart(QObject *part, const QString &name, QVariant *out) const override;
    bool writePart(QObject *part, const QString &name, const QVariant &value) override;

protected:
    // Places the inner control beside the label and adopts it under name.
    void setInner(QWidget *inner, const QString &name);
    // Puts another inner control in the place of the present one, under the same name; the
    // caller deletes the old one.
    void replaceInner(QWidget *inner);
    // Adopts a further part whose events the control handles (options, buttons, viewport).
    void watchPart(QWidget *part);

    // The inner control's own value and its type letter.
    virtual QVariant innerValue() const { return QVariant(); }
    virtual void setInnerValue(const QVariant &) {}
    virtual QString innerType() const { return typeLetterOf(innerValue()); }

    // The family's conversions through Incdec1: reading gives myType (or the inner type),
    // writing gives the inner control's type.
    QVariant convertRead(const QVariant &inner) const;
    QVariant convertWrite(const QVariant &value) const;

    // Window property currentOXFormControl := this control's name.
    void trackFocus();
    // The family's first got-focus steps: the focus tracking (edit box and spinner), the help
    // text, then myGotFocus with the inner control running.
    void gotFocusSteps(QWidget *inner, bool track);
    // The edit box's and spinner's lost-focus steps: the undo snapshot goes, myLostFocus runs
    // and myDisplayMask becomes the inner control's format.
    void lostFocusSteps(QWidget *inner);
    // Selects the whole of the inner text when myselectallonfocus and the text is not empty.
    virtual void selectAllText() {}

    // Key handling of the family: the key code, the stepping keys (when stepping is true and
    // myIncDec is set) or myKCCommand. True when the key was taken by stepping.
    bool familyKeyPress(QKeyEvent *event, QObject *running, bool stepping);
    // Steps the inner value up or down by myIncDec; a programmatic change.
    virtual void stepInner(bool up);
    // A change of the inner value written by code.
    virtual void programmaticChange() {}

    // Events of the parts; the default does nothing. The focus events come only for an entry
    // and a leave (see focusGoesAway).
    virtual void partFocusIn(QWidget *, Qt::FocusReason) {}
    virtual void partFocusOut(QWidget *, Qt::FocusReason) {}
    virtual bool partKeyPress(QWidget *, QKeyEvent *) { return false; }
    virtual void partClicked(QWidget *) {}
    virtual void partDoubleClicked(QWidget *) {}
    virtual bool partContextMenu(QWidget *, const QPoint &) { return false; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    QVariant m_myDefault;
    QString m_myIncDec;
    QVariant m_myKeypress;
    QString m_myMask;
    QString m_myDisplayMask;
    bool m_myselectallonfocus = true;
    QString m_myDblClick;

private:
    void focusIn(QWidget *part, Qt::FocusReason reason);
    void focusOut(QWidget *part, Qt::FocusReason reason);
    // The leave of a control whose focus went away and never came back, once another control
    // of its window is entered.
    void finishAway();

    // The caption on the left, the inner control taking the rest of the width.
    void placeParts();
    // The parts changed: placed now, or when the control is shown.
    void partsMoved();
    bool labelShown() const;
    QSize partsSize(bool minimum) const;
    QSize paintedCaptionSize() const;
    bool onCaption(const QPoint &point) const;

    // The caption while the control paints it (no label widget yet).
    QString caption_;
    bool captionShown_ = false;
    QRect captionRect_;
    bool captionPressed_ = false;
    bool labelPassesWheel_ = false;
    int captionWidth_ = -1;
    int captionSpacing_ = -1;
    bool hasLabel_ = false;
    bool hasStepper_ = false;
    bool partsUnplaced_ = true;
    mutable QLabel *label_ = nullptr;
    // The part whose focus went away; null while the control has it or never had it.
    QPointer<QWidget> awayPart_;
    mutable incdec *stepper_ = nullptr;
    QWidget *inner_ = nullptr;
    bool labelPressed_ = false;
};

} // namespace karvo
