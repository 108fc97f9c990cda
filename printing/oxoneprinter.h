// One installed printer of the printer list: its name, port, driver, comment and location, and
// thirteen device settings, each checked when it is assigned and when it is read. Failures are
// codes of the printer family in lasterrorcode; answers are empty then.
//
// Settings by number (the words' fragments in brackets, matched anywhere, letter case ignored):
//  1 orientation (ori)   2 papersize (siz)     3 paperlength (len)   4 paperwidth (wid)
//  5 scale (scal)        6 copies (cop)        7 source (sou)        8 quality (qua)
//  9 color (colo)       10 duplex (dup)       11 yresolution (res)  12 trutypeoption (typ)
// 13 collate (coll)     14 printerport (port) 15 printerdriver (driv)
// 16 printercomment (comm)                    17 location (loc)
#pragma once

#include "classes/oxprintersbase.h"
#include "printing/printersource.h"

#include <array>
#include <memory>

namespace karvo::printing {

class oxprinterglobalcode;

class oxoneprinter : public oxprintersbase {
    Q_OBJECT
    Q_PROPERTY(QVariant ptr_name READ ptr_name WRITE setPtr_name)
    Q_PROPERTY(int realpropertynumber READ realpropertynumber)
    Q_PROPERTY(QString realpropertyname READ realpropertyname)
    Q_PROPERTY(QVariant realproperty READ realproperty)
    Q_PROPERTY(QString realpropertystring READ realpropertystring)
    Q_PROPERTY(QString realpropertyasdescription READ realpropertyasdescription)
    Q_PROPERTY(QVariant myname MEMBER m_myname)
    Q_PROPERTY(QVariant imset MEMBER m_imset)

public:
    // installed: the list's one reading of the platform, which the name check consults.
    explicit oxoneprinter(std::shared_ptr<const PrinterList> installed, QObject *parent = nullptr);

    // The name: a value that is no text or is empty is refused (PRINTERS_NAME_NOT_SET); with no
    // printer installed it is refused (PRINTERS_NO_PRINTERS_FOUND); a name no installed printer
    // has (compared in upper case) is kept with PRINTERS_PRINTER_NOT_FOUND_IN_LIST.
    QVariant ptr_name();
    void setPtr_name(const QVariant &name);

    // Setting number 1 to 17: the value through its read check (the fallback and
    // PRINTERS_WARNING_PROPERTY_ERROR when the check refuses it); an assignment the check
    // refuses keeps the old value and sets PRINTERS_WARNING_PROPERTY_ERROR.
    QVariant setting(int number);
    void setSetting(int number, const QVariant &value);

    // The setting whose fragment occurs in the word, into the realproperty group; an unknown
    // word gives number 0, an empty name, 0 and "" with PRINTERS_ERROR_PROPERTY_NAME_NOT_FOUND.
    Q_INVOKABLE void printerproperty(const QVariant &word);
    // Reads settings 1 to 13 of the printer ptr_name names from the platform's list. A standard
    // paper size (1 to 41) skips length and width; a refused value stops the reading there.
    Q_INVOKABLE void getprinterinfo();
    Q_INVOKABLE void Refresh() { getprinterinfo(); }
    // The table's defaults into the device settings; realproperty 0, realpropertyname "", code 0.
    Q_INVOKABLE void settodefault();

    int realpropertynumber() const { return m_realpropertynumber; }
    QString realpropertyname() const { return m_realpropertyname; }
    QVariant realproperty() const { return m_realproperty; }
    QString realpropertystring() const { return m_realpropertystring; }
    QString realpropertyasdescription() const { return m_realpropertyasdescription; }

    oxprinterglobalcode *Oxprinterglobalcode1() const { return m_globalcode; }

    // The setting number a word names (0 when none) and a setting's name ("papersize").
    static int settingNumber(const QString &word);
    static QString settingName(int number);

private:
    std::shared_ptr<const PrinterList> installed_;
    QVariant m_name;
    std::array<QVariant, 17> m_settings;
    int m_realpropertynumber = 0;
    QString m_realpropertyname;
    QVariant m_realproperty = 0;
    QString m_realpropertystring;
    QString m_realpropertyasdescription;
    QVariant m_myname;
    QVariant m_imset;
    oxprinterglobalcode *m_globalcode;
};

} // namespace karvo::printing
