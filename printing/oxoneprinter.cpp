// One printer of the printer list and the checks of its settings.
#include "printing/oxoneprinter.h"

#include "classes/conversions.h"
#include "printing/oxprinterglobalcode.h"

#include <algorithm>

namespace karvo::printing {

namespace {

using Check = bool (*)(const QVariant &);

// Keeps one printer's settings behind a table that gives each setting its matching fragment, name,
// write check, default, read check and fallback. setting and setSetting use the number minus one
// as index into both the table and m_settings, and report through lasterrorcode. getprinterinfo
// copies settings 1 to 13 from the shared printer list through setSetting, so a name must be set
// first. printerproperty finds a setting by word, reads it through setting and lets the helper
// object put it into words.
bool number(const QVariant &v) { return isNumberValue(v); }
double num(const QVariant &v) { return v.toDouble(); }
bool anyNumber(const QVariant &v) { return number(v); }
bool positive(const QVariant &v) { return number(v) && num(v) > 0; }
bool nonEmptyText(const QVariant &v) { return isTextValue(v) && !v.toString().isEmpty(); }
bool text(const QVariant &v) { return isTextValue(v); }
template <int Low, int High>
bool between(const QVariant &v)
{
    return number(v) && num(v) >= Low && num(v) <= High;
}
// Portrait (1) and landscape (2) are both kept; the other values are the platform's "none".
bool orientationValue(const QVariant &v) { return between<-1, 2>(v); }
// A paper size of 0 or less counts as none, as does a size of the printer's own (above 41).
bool standardPaperSize(const QVariant &v) { return between<1, 41>(v); }
// Zero is refused; negative values down to -4 and all positive numbers pass. The description code
// shows a positive quality as a resolution in DPI.
bool qualityValue(const QVariant &v) { return number(v) && num(v) >= -4 && num(v) != 0; }
bool resolutionValue(const QVariant &v) { return number(v) && (num(v) > 0 || num(v) == -1); }

// The write and read checks may differ. A papersize of 256 can be stored, but setting(2) then
// answers the fallback 0 with the warning code, while m_settings still holds 256.
struct Row {
    const char *fragment;
    const char *name;
    Check accepts;      // null: anything, and the code is left as it was
    QVariant byDefault; // invalid: no value
    Check readable;     // null: the value as stored
    QVariant fallback;
};

const std::array<Row, 17> &rows()
{
    // A row's position is its setting number minus one. The loops over the first 13 settings, the
    // port and driver constants and the description numbers all rely on this order, so a row
    // cannot be moved or inserted alone.
    static const std::array<Row, 17> table{{
        {"ori", "orientation", orientationValue, 0, orientationValue, 0},
        {"siz", "papersize", anyNumber, 1, standardPaperSize, 0},
        {"len", "paperlength", positive, QVariant(), positive, 0},
        {"wid", "paperwidth", positive, QVariant(), positive, 0},
        {"scal", "scale", positive, QVariant(), positive, 1},
        {"cop", "copies", positive, 1, positive, 1},
        {"sou", "source", between<1, 15>, 15, between<1, 15>, 15},
        {"qua", "quality", qualityValue, -2, qualityValue, 0},
        {"colo", "color", between<1, 2>, 1, between<1, 2>, 1},
        {"dup", "duplex", between<1, 3>, 1, between<1, 2>, 1},
        {"res", "yresolution", resolutionValue, -1, positive, -1},
        {"typ", "trutypeoption", between<1, 3>, 1, between<1, 3>, 1},
        {"coll", "collate", between<0, 1>, 0, between<0, 1>, 0},
        {"port", "printerport", nullptr, QVariant(), nullptr, QVariant()},
        {"driv", "printerdriver", nonEmptyText, QVariant(), text, QString()},
        {"comm", "printercomment", nonEmptyText, QVariant(), text, QString()},
        {"loc", "location", nonEmptyText, QVariant(), text, QString()},
    }};
    return table;
}

constexpr int portSetting = 14;
constexpr int driverSetting = 15;

// The description object numbers port, comment and location 14 to 16 and has no driver.
int descriptionNumber(int setting)
{
    // Port stays 14, driver 15 gives 0 for no description, comment 16 becomes 15 and location 17
    // becomes 16.
    if (setting <= portSetting)
        return setting;
    return setting == driverSetting ? 0 : setting - 1;
}

} // namespace

oxoneprinter::oxoneprinter(std::shared_ptr<const PrinterList> installed, QObject *parent)
    : oxprintersbase(parent), installed_(std::move(installed)), m_globalcode(new oxprinterglobalcode(this))
{
    setOxclass(QStringLiteral("oxprinters.oxoneprinter"));
    setErrorLine(QStringLiteral("oxOnePrinter"));
    setbusyoff();
    settodefault();
}

int oxoneprinter::settingNumber(const QString &word)
{
    // The first matching row wins, so a word with several fragments gets the lowest number:
    // "sourcequality" gives 7, not 8. An empty word matches nothing and gives 0.
    for (size_t i = 0; i < rows().size(); ++i) {
        if (word.contains(QLatin1String(rows()[i].fragment), Qt::CaseInsensitive))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

QString oxoneprinter::settingName(int n)
{
    return n >= 1 && n <= 17 ? QString::fromLatin1(rows()[static_cast<size_t>(n - 1)].name) : QString();
}

QVariant oxoneprinter::ptr_name()
{
    // Only a failure touches the code here; a good name leaves lasterrorcode as an earlier call
    // set it.
    if (!nonEmptyText(m_name)) {
        setLasterrorcode(ox::PRINTERS_WARNING_PROPERTY_ERROR);
        return QString();
    }
    return m_name;
}

void oxoneprinter::setPtr_name(const QVariant &name)
{
    if (!nonEmptyText(name)) {
        setLasterrorcode(ox::PRINTERS_NAME_NOT_SET);
        return;
    }
    if (!installed_ || installed_->isEmpty()) {
        setLasterrorcode(ox::PRINTERS_NO_PRINTERS_FOUND);
        return;
    }
    const QString wanted = name.toString().toUpper();
    const bool listed = std::any_of(installed_->begin(), installed_->end(),
                                    [&wanted](const PlatformPrinter &p) { return p.name.toUpper() == wanted; });
    // The name is stored as the caller spelled it, not as the list does, and also when it is not
    // listed. The code alone tells the two cases apart.
    m_name = name;
    setLasterrorcode(listed ? ox::PRINTERS_ERROR_NO_ERROR : ox::PRINTERS_PRINTER_NOT_FOUND_IN_LIST);
}

QVariant oxoneprinter::setting(int n)
{
    if (n < 1 || n > 17)
        return QVariant();
    const Row &row = rows()[static_cast<size_t>(n - 1)];
    const QVariant &stored = m_settings[static_cast<size_t>(n - 1)];
    if (!row.readable)
        return stored;
    if (!row.readable(stored)) {
        setLasterrorcode(ox::PRINTERS_WARNING_PROPERTY_ERROR);
        return row.fallback;
    }
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
    return stored;
}

void oxoneprinter::setSetting(int n, const QVariant &value)
{
    if (n < 1 || n > 17)
        return;
    const Row &row = rows()[static_cast<size_t>(n - 1)];
    if (!row.accepts) {
        m_settings[static_cast<size_t>(n - 1)] = value;
        return;
    }
    if (!row.accepts(value)) {
        setLasterrorcode(ox::PRINTERS_WARNING_PROPERTY_ERROR);
        return;
    }
    m_settings[static_cast<size_t>(n - 1)] = value;
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
}

void oxoneprinter::printerproperty(const QVariant &word)
{
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
    const int n = settingNumber(word.toString());
    if (n == 0) {
        m_realpropertynumber = 0;
        m_realpropertyname.clear();
        m_realproperty = 0;
        m_realpropertystring.clear();
        setLasterrorcode(ox::PRINTERS_ERROR_PROPERTY_NAME_NOT_FOUND);
    } else {
        m_realproperty = setting(n);
        m_realpropertynumber = n;
        m_realpropertyname = settingName(n);
        m_realpropertystring = dataToString(m_realproperty);
    }
    // The code from the lookup, possibly a read warning, is kept here and set again at the end, so
    // the caller sees the lookup's result whatever the description step does.
    const int code = lasterrorcode();
    // An unknown word left number 0, which descriptionNumber passes through as 0, so its
    // description is cleared just as for the driver.
    const int described = descriptionNumber(m_realpropertynumber);
    if (described > 0) {
        m_globalcode->printerpropertydescription(m_realproperty, described);
        m_realpropertyasdescription = m_globalcode->realpropertydescription();
    } else {
        m_realpropertyasdescription.clear();
    }
    setLasterrorcode(code);
}

void oxoneprinter::getprinterinfo()
{
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
    const QVariant name = m_name;
    if (!nonEmptyText(name))
        return;
    // Assigning the name again repeats the check against the installed list; the code it leaves
    // decides whether there is a device to read.
    setPtr_name(name);
    if (lasterrorcode() == ox::PRINTERS_NO_PRINTERS_FOUND || lasterrorcode() == ox::PRINTERS_PRINTER_NOT_FOUND_IN_LIST) {
        // settodefault also resets the code, so a name that is not listed ends with default
        // settings and no error code.
        settodefault();
        return;
    }
    const PlatformPrinter *platform = nullptr;
    for (const PlatformPrinter &p : *installed_) {
        // An exact spelling beats an earlier match that differs in letter case. With "Office" and
        // "OFFICE" listed in that order, the name "OFFICE" takes the second entry.
        if (p.name == name.toString()) {
            platform = &p;
            break;
        }
        if (!platform && p.name.toUpper() == name.toString().toUpper())
            platform = &p;
    }
    if (!platform)
        return;
    // Rows 1 to 13 all have a write check, so setSetting sets the code anew on each call and the
    // test below cannot see an older warning.
    auto take = [this, platform](int n) {
        setSetting(n, platform->setting(n));
        return lasterrorcode() != ox::PRINTERS_WARNING_PROPERTY_ERROR;
    };
    if (!take(1) || !take(2))
        return;
    // Index 1 is setting 2, the paper size just stored. Size 9 goes straight on to setting 5,
    // while 256 has no standard dimensions and needs length and width as well.
    if (!standardPaperSize(m_settings[1])) {
        take(3);
        if (!take(4))
            return;
    }
    for (int n = 5; n <= 13; ++n) {
        if (!take(n))
            return;
    }
}

void oxoneprinter::settodefault()
{
    // Port, driver, comment and location are left out: they were assigned before getprinterinfo
    // runs and must survive when it falls back to the defaults.
    for (size_t i = 0; i < 13; ++i)
        m_settings[i] = rows()[i].byDefault;
    m_realproperty = 0;
    m_realpropertyname.clear();
    setLasterrorcode(ox::PRINTERS_ERROR_NO_ERROR);
}

} // namespace karvo::printing
