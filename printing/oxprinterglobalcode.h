// Printer setting texts: the value of a printer setting as a sentence for people ("Landscape",
// "Legal, 8 1/2 x 14 in", "Print resolution:        600 DPI"). Every printer object holds one.
#pragma once

#include "classes/codebase.h"

namespace karvo::printing {

class oxprinterglobalcode : public codebase {
    Q_OBJECT
    Q_PROPERTY(QString realpropertydescription MEMBER m_realpropertydescription)
    Q_PROPERTY(QVariant realproperty MEMBER m_realproperty)
    Q_PROPERTY(QVariant realpropertynumber MEMBER m_realpropertynumber)

public:
    explicit oxprinterglobalcode(QObject *parent = nullptr);

    // Setting numbers 1 to 13 are the printer's device settings (a number each); 14 port,
    // 15 comment and 16 location take a text. Sets realpropertydescription, or leaves the last
    // description with PRINTERS_ERROR_INVALID_REAL_SETTINGS for a number outside 1 to 16 or a
    // value of the wrong kind. Given other than two arguments, realproperty and
    // realpropertynumber are used.
    void printerpropertydescription(const QVariantList &args);
    Q_INVOKABLE void printerpropertydescription() { printerpropertydescription(QVariantList()); }
    Q_INVOKABLE void printerpropertydescription(const QVariant &value, const QVariant &number)
    {
        printerpropertydescription(QVariantList{value, number});
    }

    QString realpropertydescription() const { return m_realpropertydescription; }

    // The text of one setting's value ("Unknown Property Or Value" where no row fits).
    static QString describe(int number, const QVariant &value);

private:
    QString m_realpropertydescription;
    QVariant m_realproperty;
    QVariant m_realpropertynumber;
};

} // namespace karvo::printing
