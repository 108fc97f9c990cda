// The paper size and source numbers of the Windows printer device settings, with their sizes
// and their PWG names for CUPS.
#include "printdriver/papersetup.h"

#include "printdriver/job/jobsettings.h"

#include <algorithm>
#include <iterator>

namespace karvo::printdriver {

namespace {

// Turns a job's paper, source and orientation codes into a page layout and CUPS names by way of
// two tables. PaperSetup::fromSettings looks up the paper, stores its size upright and keeps the
// turn in the orientation, and looks up the source; pageLayout later joins size and orientation.
// An unknown code never stops the job: a default takes its place, with a note if the caller passed
// a list.
struct Paper {
    int code;
    double width;
    double height;
    QPageSize::Unit unit;
    const char *media;
};

constexpr auto in = QPageSize::Inch;
constexpr auto mm = QPageSize::Millimeter;

// Width and height are the sheet as it lies in portrait orientation, so a few rows are wider than
// high, such as 4 (17 x 11 in). The media name is the same for both ways round: 3 and 4 share one.
const Paper papers[] = {
    {1, 8.5, 11, in, "na_letter_8.5x11in"},
    {2, 8.5, 11, in, "na_letter_8.5x11in"},
    {3, 11, 17, in, "na_ledger_11x17in"},
    {4, 17, 11, in, "na_ledger_11x17in"},
    {5, 8.5, 14, in, "na_legal_8.5x14in"},
    {6, 5.5, 8.5, in, "na_invoice_5.5x8.5in"},
    {7, 7.25, 10.5, in, "na_executive_7.25x10.5in"},
    {8, 297, 420, mm, "iso_a3_297x420mm"},
    {9, 210, 297, mm, "iso_a4_210x297mm"},
    {10, 210, 297, mm, "iso_a4_210x297mm"},
    {11, 148, 210, mm, "iso_a5_148x210mm"},
    {12, 250, 354, mm, "iso_b4_250x353mm"},
    {13, 182, 257, mm, "jis_b5_182x257mm"},
    {14, 8.5, 13, in, "na_foolscap_8.5x13in"},
    {15, 215, 275, mm, "na_quarto_8.5x10.83in"},
    {16, 10, 14, in, "na_10x14_10x14in"},
    {17, 11, 17, in, "na_ledger_11x17in"},
    {18, 8.5, 11, in, "na_letter_8.5x11in"},
    {19, 3.875, 8.875, in, "na_number-9_3.875x8.875in"},
    {20, 4.125, 9.5, in, "na_number-10_4.125x9.5in"},
    {21, 4.5, 10.375, in, "na_number-11_4.5x10.375in"},
    {22, 4.5, 11, in, "na_number-12_4.75x11in"},
    {23, 5, 11.5, in, "na_number-14_5x11.5in"},
    {24, 17, 22, in, "na_c_17x22in"},
    {25, 22, 34, in, "na_d_22x34in"},
    {26, 34, 44, in, "na_e_34x44in"},
    {27, 110, 220, mm, "iso_dl_110x220mm"},
    {28, 162, 229, mm, "iso_c5_162x229mm"},
    {29, 324, 458, mm, "iso_c3_324x458mm"},
    {30, 229, 324, mm, "iso_c4_229x324mm"},
    {31, 114, 162, mm, "iso_c6_114x162mm"},
    {32, 114, 229, mm, "iso_c6c5_114x229mm"},
    {33, 250, 353, mm, "iso_b4_250x353mm"},
    {34, 176, 250, mm, "iso_b5_176x250mm"},
    {35, 176, 125, mm, "iso_b6_125x176mm"},
    {36, 110, 230, mm, "om_italian_110x230mm"},
    {37, 3.875, 7.5, in, "na_monarch_3.875x7.5in"},
    {38, 3.625, 6.5, in, "na_personal_3.625x6.5in"},
    {39, 14.875, 11, in, "na_fanfold-us_11x14.875in"},
    {40, 8.5, 12, in, "na_fanfold-eur_8.5x12in"},
    {41, 8.5, 13, in, "na_foolscap_8.5x13in"},
};

// Codes may share a keyword: 4 and 6 both give "manual".
struct Source {
    int code;
    const char *keyword; // IPP "media-source"
};

// The bins without an IPP counterpart (tractor, small and large format, form source) are left
// to the printer.
const Source sources[] = {
    {1, "top"}, {2, "bottom"}, {3, "middle"}, {4, "manual"}, {5, "envelope"},
    {6, "manual"}, {7, "auto"}, {11, "large-capacity"}, {14, "main"},
};

// nullptr for a code without a row. 0 has none either, so the caller must translate it first.
const Paper *findPaper(int code)
{
    for (const Paper &paper : papers) {
        if (paper.code == code)
            return &paper;
    }
    return nullptr;
}

void addNote(QStringList *notes, const QString &text)
{
    if (notes)
        notes->append(text);
}

} // namespace

QPageLayout PaperSetup::pageLayout() const
{
    // pageSize is always upright; QPageLayout swaps the sides for Landscape. Ledger, 11 x 17 in,
    // turned becomes 1224 x 792 points.
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

PaperSetup PaperSetup::fromSettings(const printjob::JobSettings &settings, QStringList *notes)
{
    PaperSetup setup;
    // 0 is a valid request for the default, so it becomes Letter without a note.
    const Paper *paper = findPaper(settings.paperSize == 0 ? 1 : settings.paperSize);
    if (!paper) {
        addNote(notes, QStringLiteral("paper size %1 is not known: Letter is used").arg(settings.paperSize));
        // Row 1 must stay in the table, because this result is used without another check.
        paper = findPaper(1);
    }
    // A page size is portrait; a sheet that is wider than high (Ledger) is a turned one.
    const bool wide = paper->width > paper->height;
    const QSizeF size = wide ? QSizeF(paper->height, paper->width) : QSizeF(paper->width, paper->height);
    // ExactMatch keeps the table's size from being replaced by a standard size that is merely
    // close.
    setup.pageSize = QPageSize(size, paper->unit, QString(), QPageSize::ExactMatch);
    setup.media = QString::fromLatin1(paper->media);

    // For 0 mediaSource stays empty and no note is made.
    if (settings.paperSource != 0) {
        const auto source = std::find_if(std::begin(sources), std::end(sources),
                                         [&](const Source &s) { return s.code == settings.paperSource; });
        if (source != std::end(sources))
            setup.mediaSource = QString::fromLatin1(source->keyword);
        else
            addNote(notes, QStringLiteral("paper source %1 has no CUPS name: the printer chooses")
                               .arg(settings.paperSource));
    }

    bool landscape = settings.orientation == 2;
    // landscape is already false for such a code, so the note is all that is left to do.
    if (settings.orientation != 0 && settings.orientation != 1 && settings.orientation != 2)
        addNote(notes, QStringLiteral("orientation %1 is not known: portrait is used").arg(settings.orientation));
    // The turn is flipped, not set: code 4 with orientation 1 gives a 17 x 11 in landscape sheet,
    // and with orientation 2 the same sheet upright, 11 x 17.
    if (wide)
        landscape = !landscape;
    setup.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return setup;
}

} // namespace karvo::printdriver
