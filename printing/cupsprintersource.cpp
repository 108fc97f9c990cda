// CUPS destinations as installed printers.
#include "printing/cupsprintersource.h"

#include <QPageSize>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

#include "printing/cupsapi.h"

#include <cmath>
#include <optional>

namespace karvo::printing {

namespace {

// The printer family's numbers (Windows device settings).
enum Setting { Orientation = 1, PaperSize, PaperLength, PaperWidth, Scale, Copies, PaperSource, Quality, Colour,
               // The numbers run on from Orientation = 1, so the order is the value: Duplex is 10
               // and Collate is 13. A name put in between would shift all the later ones.
               Duplex, YResolution, TrueType, Collate };
constexpr int portrait = 1;
constexpr int landscape = 2;
constexpr int letter = 1;
constexpr int userSize = 256; // a size of the printer's own
constexpr int automaticSource = 7;
constexpr int otherSource = 15;

// An absent option, a blank one and a missing CUPS library all give an empty string, so callers
// need only test for empty.
QString option(const cups_dest_t &dest, const char *name)
{
    const CupsApi *cups = CupsApi::get();
    const char *value = cups ? cups->getOption(name, dest.num_options, dest.options) : nullptr;
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

// On failure *out keeps its value, so callers set their default first. An empty text fails too.
bool readInt(const QString &text, int *out)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        *out = n;
    return ok;
}

int orientationOf(const cups_dest_t &dest)
{
    int requested = 0;
    // A readable number settles it: 4 and 5 are the two landscape directions of IPP, and every
    // other number gives portrait.
    if (readInt(option(dest, "orientation-requested"), &requested))
        return requested == 4 || requested == 5 ? landscape : portrait;
    const QString flag = option(dest, "landscape").toLower();
    const CupsApi *cups = CupsApi::get();
    // Asked of CUPS directly, because option() cannot tell an absent "landscape" from one with an
    // empty value; the empty one counts as landscape here.
    if (cups && cups->getOption("landscape", dest.num_options, dest.options) && flag != QLatin1String("false")
        && flag != QLatin1String("no") && flag != QLatin1String("off"))
        return landscape;
    return portrait;
}

// Tries the three ways CUPS names a size, the PWG name first. The entry belongs to CUPS and is not
// freed here; nullptr means the name is no known size, which the caller uses to tell sizes from
// sources.
const pwg_media_t *mediaNamed(const QString &name)
{
    const CupsApi *cups = CupsApi::get();
    if (!cups)
        return nullptr;
    const QByteArray n = name.toUtf8();
    if (const pwg_media_t *m = cups->mediaForPWG(n.constData()))
        return m;
    if (const pwg_media_t *m = cups->mediaForLegacy(n.constData()))
        return m;
    return cups->mediaForPPD(n.constData());
}

// Media sizes are in hundredths of a millimetre; the Windows code comes from Qt's page sizes.
struct Paper {
    int code;
    int lengthTenthsMm;
    int widthTenthsMm;
};

// Width comes first here, but length comes first in Paper. For A4, 21000 by 29700 becomes 210 by
// 297 mm and gives code 9, length 2970 and width 2100.
Paper paperOf(int width, int length)
{
    const QPageSize size(QSizeF(width / 100.0, length / 100.0), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    const int id = size.isValid() && size.id() != QPageSize::Custom ? size.windowsId() : 0;
    // Sizes without a code from 1 to 41 are reported as the printer's own size; the length and
    // width beside it then carry the real measure.
    return {id >= 1 && id <= 41 ? id : userSize, static_cast<int>(std::lround(length / 10.0)),
            static_cast<int>(std::lround(width / 10.0))};
}

// "media" may hold a size and a source ("A4,Upper"); the PPD option PageSize is the older form.
// No size named: Letter, the paper of this form and of US installs.
Paper paperAndSourceText(const cups_dest_t &dest, QString *sourceText)
{
    QStringList parts = option(dest, "media").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Added last, so a size named in "media" wins over PageSize.
    parts.append(option(dest, "PageSize"));
    std::optional<Paper> paper;
    for (const QString &part : parts) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        // In "A4,Upper", A4 is found and sets the paper; Upper is then kept as the source text.
        const pwg_media_t *m = paper ? nullptr : mediaNamed(name);
        if (m)
            paper = paperOf(m->width, m->length);
        else if (sourceText->isEmpty())
            *sourceText = name;
    }
    // Letter in tenths of a millimetre: 11 inches are 2794 and 8.5 inches are 2159.
    return paper.value_or(Paper{letter, 2794, 2159});
}

int sourceCode(const QString &keyword)
{
    // Keys must be lower case without hyphens, underscores or spaces, because the keyword is
    // reduced to that form before comparing: "Manual-Feed" becomes "manualfeed" and gives 4.
    static const QList<std::pair<const char *, int>> codes = {
        {"upper", 1}, {"top", 1}, {"onlyone", 1}, {"lower", 2}, {"bottom", 2}, {"middle", 3},
        {"manual", 4}, {"manualfeed", 4}, {"bypasstray", 4}, {"bypass", 4}, {"envelope", 5},
        {"manualenvelope", 6}, {"envmanual", 6}, {"auto", 7}, {"automatic", 7}, {"autoselect", 7},
        {"default", 7}, {"tractor", 8}, {"smallformat", 9}, {"largeformat", 10}, {"largecapacity", 11},
        {"cassette", 14},
    };
    QString word = keyword.toLower();
    word.remove(QLatin1Char('-'));
    word.remove(QLatin1Char('_'));
    word.remove(QLatin1Char(' '));
    for (const auto &[name, code] : codes) {
        if (word == QLatin1String(name))
            return code;
    }
    // A source that is named but not in the table; a printer that names none gets automaticSource
    // from sourceOf().
    return otherSource;
}

int sourceOf(const cups_dest_t &dest, const QString &fromMedia)
{
    // The first option with a value decides, even if its keyword is unknown; the name found in
    // "media" counts only when both are empty.
    for (const char *name : {"media-source", "InputSlot"}) {
        const QString value = option(dest, name);
        if (!value.isEmpty())
            return sourceCode(value);
    }
    return fromMedia.isEmpty() ? automaticSource : sourceCode(fromMedia);
}

// "600dpi", "600x1200dpi", "236dpcm": the horizontal and vertical dots per inch.
bool resolutionOf(const cups_dest_t &dest, int *x, int *y)
{
    // Anchored at both ends, so extra text makes the whole value unreadable. The second number is
    // optional.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)(?:x(\\d+))?(dpi|dpcm)$"));
    const QRegularExpressionMatch m = pattern.match(option(dest, "printer-resolution").toLower());
    if (!m.hasMatch())
        return false;
    // Dots per centimetre times 2.54 give dots per inch: 236dpcm becomes 599.44, rounded to 599.
    const double scale = m.captured(3) == QLatin1String("dpcm") ? 2.54 : 1.0;
    *x = static_cast<int>(std::lround(m.captured(1).toInt() * scale));
    *y = static_cast<int>(std::lround((m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).toInt() * scale));
    // A zero, or a number too large for an int, which toInt() reads as 0, makes the resolution
    // unusable. Both outputs are already overwritten by then, so callers must not use them after
    // false.
    return *x > 0 && *y > 0;
}

int qualityOf(const cups_dest_t &dest)
{
    int quality = 0;
    // A stated print quality wins over the resolution. The result is either a negative quality
    // level or a positive horizontal dpi: "600x1200dpi" alone gives 600.
    if (readInt(option(dest, "print-quality"), &quality)) {
        switch (quality) {
        case 3: return -4; // draft
        case 5: return -1; // high
        default: return -2; // normal
        }
    }
    int x = 0, y = 0;
    return resolutionOf(dest, &x, &y) ? x : -2;
}

int colourOf(const cups_dest_t &dest)
{
    const QString mode = option(dest, "print-color-mode").toLower();
    if (mode.contains(QLatin1String("monochrome")) || mode == QLatin1String("bi-level"))
        return 1;
    if (mode.contains(QLatin1String("color")))
        return 2;
    // No colour mode that decides, so the printer's capability bits do; without a readable
    // printer-type the 0 stays and the answer is 1.
    int type = 0;
    readInt(option(dest, "printer-type"), &type);
    return (type & CUPS_PRINTER_COLOR) ? 2 : 1;
}

int duplexOf(const cups_dest_t &dest)
{
    const QString sides = option(dest, "sides").toLower();
    if (sides == QLatin1String("two-sided-long-edge"))
        return 2;
    if (sides == QLatin1String("two-sided-short-edge"))
        return 3;
    // The PPD option uses other words for the same thing: "no tumble" is the long edge, "tumble"
    // the short edge.
    const QString ppd = option(dest, "Duplex").toLower();
    if (ppd == QLatin1String("duplexnotumble"))
        return 2;
    if (ppd == QLatin1String("duplextumble"))
        return 3;
    return 1;
}

int collateOf(const cups_dest_t &dest)
{
    const QString handling = option(dest, "multiple-document-handling").toLower();
    if (handling == QLatin1String("separate-documents-collated-copies"))
        return 1;
    // A stated handling settles the matter, so "collate" is read only when there is none.
    if (!handling.isEmpty())
        return 0;
    const QString collate = option(dest, "collate").toLower();
    return collate == QLatin1String("true") || collate == QLatin1String("yes") ? 1 : 0;
}

} // namespace

CupsPrinterSource::CupsPrinterSource()
    : getDests_([](cups_dest_s **dests) {
          const CupsApi *cups = CupsApi::get();
          // Without CUPS the count is 0 and *dests stays null, so printers() returns an empty
          // list.
          return cups ? cups->getDests2(CUPS_HTTP_DEFAULT, dests) : 0;
      })
{
}

CupsPrinterSource::CupsPrinterSource(GetDests getDests) : getDests_(std::move(getDests)) {}

PrinterList CupsPrinterSource::printers() const
{
    PrinterList list;
    cups_dest_t *dests = nullptr;
    // An empty function is allowed and means no printers.
    const int count = getDests_ ? getDests_(&dests) : 0;
    for (int i = 0; i < count; ++i)
        list.append(fromDestination(dests[i]));
    // Freed only after the loop: fromDestination() reads the destinations' strings and options and
    // makes QStrings of its own from them.
    if (const CupsApi *cups = CupsApi::get(); dests && cups)
        cups->freeDests(count, dests);
    return list;
}

PlatformPrinter CupsPrinterSource::fromDestination(const cups_dest_s &dest)
{
    PlatformPrinter p;
    p.name = QString::fromUtf8(dest.name);
    // A named instance is joined in CUPS's own form, "printer/instance", which keeps several
    // instances of one printer apart.
    if (dest.instance && *dest.instance)
        p.name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    p.port = option(dest, "device-uri");
    if (p.port.isEmpty())
        p.port = option(dest, "printer-uri-supported");
    p.driver = option(dest, "printer-make-and-model");
    p.comment = option(dest, "printer-info");
    p.location = option(dest, "printer-location");

    QString sourceFromMedia;
    const Paper paper = paperAndSourceText(dest, &sourceFromMedia);
    int copies = 1;
    // Unreadable text leaves the 1, but a readable "0" or "-2" overwrites it, hence the second
    // test.
    if (!readInt(option(dest, "copies"), &copies) || copies < 1)
        copies = 1;
    int x = 0, y = -1;
    // Set again because resolutionOf() may have written y before failing, as with "0dpi". Here x
    // is not used; qualityOf() reads the horizontal value itself.
    if (!resolutionOf(dest, &x, &y))
        y = -1;

    p.setSetting(Orientation, orientationOf(dest));
    p.setSetting(PaperSize, paper.code);
    p.setSetting(PaperLength, paper.lengthTenthsMm);
    p.setSetting(PaperWidth, paper.widthTenthsMm);
    p.setSetting(Scale, 100);
    p.setSetting(Copies, copies);
    // Needs sourceFromMedia, which paperAndSourceText() fills above, so the paper must be worked
    // out first.
    p.setSetting(PaperSource, sourceOf(dest, sourceFromMedia));
    p.setSetting(Quality, qualityOf(dest));
    p.setSetting(Colour, colourOf(dest));
    p.setSetting(Duplex, duplexOf(dest));
    p.setSetting(YResolution, y);
    p.setSetting(TrueType, 2); // the printout reaches the printer as a PDF with its fonts
    p.setSetting(Collate, collateOf(dest));
    return p;
}

} // namespace karvo::printing
