// The About window's controller oxForm1: on opening it reads the about lines of Inis/about.dbf
// into the window's text box.
#pragma once

#include "framework/oxform.h"

namespace karvo {

class ceditbox;

class oxabout : public oxform {
    Q_OBJECT

public:
    oxabout(QWidget *window, ceditbox *aboutText);

    void formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4,
                  const QVariant &p5) override;

    // The about text of a table: "messagelines" lines "messageline1".., each ended by a carriage
    // return; "" when the table or the count is missing.
    static QString aboutText(const QString &table);

private:
    ceditbox *aboutText_;
};

} // namespace karvo
