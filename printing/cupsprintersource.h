// The installed printers from CUPS: each destination's name, device URI (the port), make and
// model (the driver), info (the comment) and location, and its default options turned into the
// printer family's device settings (a PWG media name becomes a paper size code, and so on).
#pragma once

#include "printing/printersource.h"

#include <functional>

struct cups_dest_s;

namespace karvo::printing {

class CupsPrinterSource : public PrinterSource {
public:
    // Fills *dests and gives their number, as cupsGetDests2 does; the source frees them with
    // cupsFreeDests. Tests hand in destinations built with cupsAddDest and cupsAddOption.
    using GetDests = std::function<int(cups_dest_s **dests)>;

    // Reads the destinations from the CUPS server of this machine (none when there is no
    // server).
    CupsPrinterSource();
    explicit CupsPrinterSource(GetDests getDests);

    PrinterList printers() const override;

    // One destination's entry.
    static PlatformPrinter fromDestination(const cups_dest_s &dest);

private:
    GetDests getDests_;
};

} // namespace karvo::printing
