// Steps through the chapters and picks each control's "TOP" and "HEIGHT" lines.
#include "printing/previewlayout.h"

#include "core/errorlist.h"
#include "framework/chapteraccess.h"
#include "framework/propertydecoder.h"

#include <algorithm>

namespace karvo::printing {

namespace {

// "TOP" or ".TOP" (any letter case) on the left of a property line.
bool names(const QString &left, QLatin1String property)
{
    QString name = left.trimmed().toUpper();
    // One leading dot is dropped, so ".Top" and "top" both become "TOP".
    if (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name == property;
}

} // namespace

PreviewLayout::Failure PreviewLayout::read(chapteraccess &reader, const QString &file, const QString &formChapter)
{
    // Emptied first, so that a second read does not add to the rows of the first.
    rows_.clear();
    reader.openfile(file);
    if (reader.lasterrorcode() != 0)
        return Failure::ChapterFile;
    // Used for failures after the file was opened, so that none of them leaves the reader open.
    auto fail = [&reader](Failure failure) {
        reader.closefile();
        return failure;
    };
    reader.openform(formChapter);
    if (reader.lasterrorcode() != 0)
        return fail(Failure::FormChapter);
    controlList_ = reader.controllistchapter();
    reader.opencontrollist(controlList_);
    if (reader.lasterrorcode() != 0)
        return fail(Failure::ControlList);
    // A copy, because the loop moves the reader on to other chapters.
    const QStringList details = reader.controllist();
    for (const QString &detail : details) {
        reader.opencontroldetail(detail);
        if (reader.lasterrorcode() != 0)
            return fail(Failure::ControlDetail);
        // Set anew for each control: one without a TOP or HEIGHT line gets 0 for it, and a
        // repeated line overrides the earlier one.
        double top = 0;
        double height = 0;
        for (const QString &line : reader.proplist()) {
            reader.parseonchar(line, QStringLiteral("="));
            // Code 16 does not stop the reading; every other non-zero code does.
            if (reader.lasterrorcode() != 0 && reader.lasterrorcode() != 16)
                return fail(Failure::ControlProperties);
            if (names(reader.parseleft(), QLatin1String("TOP")))
                top = PropertyDecoder::toNumber(reader.parseright());
            else if (names(reader.parseleft(), QLatin1String("HEIGHT")))
                height = PropertyDecoder::toNumber(reader.parseright());
        }
        // A top of 120 and a height of 30 give a bottom of 150.
        rows_.append({detail, top, top + height});
    }
    // Stable, so controls with the same top keep the order of the control list. Row numbers used
    // by the viewport are positions in this sorted list.
    std::stable_sort(rows_.begin(), rows_.end(), [](const LayoutRow &a, const LayoutRow &b) { return a.top < b.top; });
    return Failure::None;
}

double PreviewLayout::extent() const
{
    // All rows are searched because the order is by top: a tall control early in the list can
    // reach lower than the last one. An empty layout gives 0.
    double bottom = 0;
    for (const LayoutRow &row : rows_)
        bottom = std::max(bottom, row.bottom);
    return bottom;
}

int PreviewLayout::errorNumber(Failure failure)
{
    switch (failure) {
    case Failure::None: return 0;
    case Failure::ChapterFile: return errors::CANNOT_OPEN_CHAPTER_FILE;
    case Failure::FormChapter: return errors::CANNOT_OPEN_FORM_CHAPTER;
    case Failure::ControlList: return errors::CANNOT_OPEN_CONROL_LIST_CHAPTER;
    case Failure::ControlDetail: return errors::CANNOT_OPEN_CONTROL_DETAIL;
    case Failure::ControlProperties: return errors::CANNOT_OPEN_CONTROL_PROPERTYS;
    }
    return 0;
}

} // namespace karvo::printing
