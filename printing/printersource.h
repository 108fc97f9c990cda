// Where the printer list gets the installed printers from: the platform's printers (CUPS in the
// program, a fixed list in tests) and our own "Karvo PDF" entry, which always comes last.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

namespace karvo::printing {

// One installed printer as the platform lists it.
struct PlatformPrinter {
    QString name;
    QString port;
    QString driver;
    QString comment;
    QString location;
    // Device settings 1 to 13 (orientation, paper size, paper length, paper width, scale, copies,
    // default paper source, print quality, colour, duplex, vertical resolution, TrueType
    // option, collation) in the printer family's numbering; slot 0 is setting 1. An invalid
    // value is a setting the printer does not offer.
    std::array<QVariant, 13> settings;

    QVariant setting(int number) const
    {
        return number >= 1 && number <= 13 ? settings[static_cast<size_t>(number - 1)] : QVariant();
    }
    void setSetting(int number, const QVariant &value)
    {
        if (number >= 1 && number <= 13)
            settings[static_cast<size_t>(number - 1)] = value;
    }
};

using PrinterList = QList<PlatformPrinter>;

// The platform's printers. Reading them may take a while (CUPS may wait for printers on the
// network), so a list object asks once.
class PrinterSource {
public:
    virtual ~PrinterSource() = default;
    virtual PrinterList printers() const = 0;

    // The source that printer lists use when none is given: CUPS, unless a test installed
    // another factory (an empty function restores CUPS).
    using Factory = std::function<std::unique_ptr<PrinterSource>()>;
    static std::unique_ptr<PrinterSource> makeDefault();
    static void setDefaultFactory(Factory factory);
};

// A source over a fixed list; with no printers it stands for a machine without any (or without
// a CUPS server).
class FixedPrinterSource : public PrinterSource {
public:
    explicit FixedPrinterSource(PrinterList printers = {}) : printers_(std::move(printers)) {}
    PrinterList printers() const override { return printers_; }

private:
    PrinterList printers_;
};

// The name of our own print-to-PDF entry.
QString karvoPdfName();

// Our own entry: Letter, automatic paper source, portrait.
PlatformPrinter karvoPdfPrinter();

// The platform's printers in their order (a platform printer that takes our entry's name is
// left out) followed by "Karvo PDF".
PrinterList installedPrinters(const PrinterSource &source);

} // namespace karvo::printing
