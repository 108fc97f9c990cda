// The chapter-file reader: a chapter file is a memo record table whose records are chapters of
// key=value lines (an identification record "inifileid", form chapters, control-list chapters
// and control-detail chapters). The reader reads through the memo record object beside it in the
// same window controller and keeps no lines of its own; it stores what it reads in its
// properties and runs nothing: setupcode, codesource and codedest are kept as text only.
//
// Every operation sets lasterrorcode: 0, or the code of the check that failed.
#pragma once

#include "framework/oxbase.h"

#include <QStringList>
#include <QVariantList>

namespace karvo {

class memorecords;

class chapteraccess : public oxbase {
    Q_OBJECT
    Q_PROPERTY(bool isfileopen READ isfileopen)
    Q_PROPERTY(int lasterrorcode READ lasterrorcode)
    Q_PROPERTY(QString parseleft READ parseleft)
    Q_PROPERTY(QString parseright READ parseright)
    Q_PROPERTY(QString inifilename READ inifilename)
    Q_PROPERTY(int numchapters READ numchapters)
    Q_PROPERTY(QStringList chapterlist READ chapterlist)
    Q_PROPERTY(QString controllistchapter READ controllistchapter)
    Q_PROPERTY(QString formpath READ formpath)
    Q_PROPERTY(QString formmenuchapter READ formmenuchapter)
    Q_PROPERTY(QString formpropertychapter READ formpropertychapter)
    Q_PROPERTY(QString formcontextmenu READ formcontextmenu)
    Q_PROPERTY(QString readcustomlater READ readcustomlater)
    Q_PROPERTY(bool setuppropertys READ setuppropertys)
    Q_PROPERTY(QString listsource READ listsource)
    Q_PROPERTY(QString listroot READ listroot)
    Q_PROPERTY(QStringList controllist READ controllist)
    Q_PROPERTY(int numcontrols READ numcontrols)
    Q_PROPERTY(QString controltype READ controltype)
    Q_PROPERTY(QString controlname READ controlname)
    Q_PROPERTY(QString controlpath READ controlpath)
    Q_PROPERTY(QString codesource READ codesource)
    Q_PROPERTY(QString codedest READ codedest)
    Q_PROPERTY(QString contextmenu READ contextmenu)
    Q_PROPERTY(QString createmethod READ createmethod)
    Q_PROPERTY(QString createtime READ createtime)
    // The detail key "setup"; the C++ member is named apart from the control base's setup().
    Q_PROPERTY(QString setup READ setupValue)
    Q_PROPERTY(QString setupcode READ setupcode)
    Q_PROPERTY(QStringList proplist READ proplist)
    Q_PROPERTY(int numprops READ numprops)

public:
    // records: the memo record object the reader reads through (not owned; the window
    // controller's Memorecords). While a chapter file is open, that object belongs to the reader.
    explicit chapteraccess(memorecords *records, QWidget *parent = nullptr);

    void openfile(const QVariantList &args);
    void openfile(const QString &file) { openfile(QVariantList{file}); }
    void closefile();
    void parseonchar(const QVariantList &args);
    void parseonchar(const QString &text, const QString &separator) { parseonchar(QVariantList{text, separator}); }
    void openform(const QVariantList &args);
    void openform(const QString &name) { openform(QVariantList{name}); }
    void opencontrollist(const QVariantList &args);
    void opencontrollist(const QString &name) { opencontrollist(QVariantList{name}); }
    void opencontroldetail(const QVariantList &args);
    void opencontroldetail(const QString &name) { opencontroldetail(QVariantList{name}); }

    bool isfileopen() const { return open_; }
    int lasterrorcode() const { return code_; }
    QString parseleft() const { return parseleft_; }
    QString parseright() const { return parseright_; }
    QString inifilename() const { return inifilename_; }
    int numchapters() const { return numchapters_; }
    QStringList chapterlist() const { return chapterlist_; }
    QString controllistchapter() const { return controllistchapter_; }
    QString formpath() const { return formpath_; }
    QString formmenuchapter() const { return formmenuchapter_; }
    QString formpropertychapter() const { return formpropertychapter_; }
    QString formcontextmenu() const { return formcontextmenu_; }
    QString readcustomlater() const { return readcustomlater_; }
    bool setuppropertys() const { return setuppropertys_; }
    QString listsource() const { return listsource_; }
    QString listroot() const { return listroot_; }
    QStringList controllist() const { return controllist_; }
    int numcontrols() const { return int(controllist_.size()); }
    QString controltype() const { return controltype_; }
    QString controlname() const { return controlname_; }
    QString controlpath() const { return controlpath_; }
    QString codesource() const { return codesource_; }
    QString codedest() const { return codedest_; }
    QString contextmenu() const { return contextmenu_; }
    QString createmethod() const { return createmethod_; }
    QString createtime() const { return createtime_; }
    QString setupValue() const { return setup_; }
    QString setupcode() const { return setupcode_; }
    QStringList proplist() const { return proplist_; }
    int numprops() const { return int(proplist_.size()); }

private:
    // The codes of one chapter reader's head checks, in the order of the checks.
    struct HeadCodes {
        int notOpen, argCount, notText, empty, searchFailed, noChapter, moveFailed, line1Unreadable, line1Wrong,
            noLine2, line2Unreadable, line2Wrong, noBody;
    };
    // Checks the argument, finds the chapter and reads its two head lines; true with the line
    // pointer on the first body line.
    bool openChapter(const QVariantList &args, const char *type, const HeadCodes &codes);
    // The split of parseonchar without touching lasterrorcode; false when the separator is missing.
    bool split(const QString &text, const QString &separator = QStringLiteral("="));
    // Steps to the next line; false at the last line.
    bool nextLine();
    bool fail(int code);
    void handToController(const QString &value);

    memorecords *records_;
    bool open_ = false;
    int code_ = 0;
    QString parseleft_, parseright_;
    QString inifilename_;
    int numchapters_ = 0;
    QStringList chapterlist_;
    QString controllistchapter_, formpath_, formmenuchapter_, formpropertychapter_, formcontextmenu_, readcustomlater_;
    bool setuppropertys_ = false;
    QString listsource_, listroot_;
    QStringList controllist_;
    QString controltype_, controlname_, controlpath_, codesource_, codedest_, contextmenu_, createmethod_, createtime_,
        setup_, setupcode_;
    QStringList proplist_;
};

} // namespace karvo
