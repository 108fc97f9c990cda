// A check box of the field-script dialog's Finally page: after the framework's own focus
// handling, its top and bottom edge lines turn cyan while it has the focus and black after.
#pragma once

#include "framework/ccheckbox.h"

namespace karvo::preferences {

class FocusMarkCheckBox : public ccheckbox {
    Q_OBJECT

public:
    explicit FocusMarkCheckBox(QWidget *parent = nullptr) : ccheckbox(parent) {}

    static QColor focusedEdge() { return QColor(0, 255, 255); }
    static QColor leftEdge() { return QColor(0, 0, 0); }
    // The colour the top (and bottom) edge line shows.
    QColor edgeColor() const;

protected:
    void partFocusIn(QWidget *part, Qt::FocusReason reason) override;
    void partFocusOut(QWidget *part, Qt::FocusReason reason) override;

private:
    void setEdges(const QColor &color);
};

} // namespace karvo::preferences
