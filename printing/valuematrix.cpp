// The value matrix.
#include "printing/valuematrix.h"

namespace karvo::printing {

// Scans linearly; the pointer returned goes into rows_, so a later append() or clear() can
// invalidate it.
const MatrixRow *ValueMatrix::find(const QString &name) const
{
    for (const MatrixRow &row : rows_) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

} // namespace karvo::printing
