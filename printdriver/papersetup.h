// The sheet a job asks for: its paper size, source and orientation codes (Windows device
// setting numbers) turned into a page layout for the PDF and into the options a CUPS printer
// takes. A code of 0 means the default: Letter, automatic source, portrait.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace karvo::printjob {
struct JobSettings;
}

namespace karvo::printdriver {

struct PaperSetup {
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString media;       // CUPS "media": a PWG size name
    QString mediaSource; // CUPS "media-source"; empty: the printer chooses

    // The page as laid out: the size in points, turned for landscape; no margins.
    QPageLayout pageLayout() const;

    // Unknown codes fall back to the defaults, each with a note.
    static PaperSetup fromSettings(const printjob::JobSettings &settings, QStringList *notes = nullptr);
};

} // namespace karvo::printdriver
