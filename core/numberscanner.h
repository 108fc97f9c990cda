// The number scanner behind verifyNumber and its score verifyNumeric: one rule for the window
// controllers of the framework and for the statement's widget-free model.
#pragma once

#include <QStringView>

namespace karvo {

class NumberScanner {
public:
    // Position (from 1) of the character at which the scan of the number ended (the length plus
    // 1 when the whole text was taken), negated when the text is no number.
    static int scan(QStringView text);
    // 0 a complete number, 1 incomplete or followed by more text, 2 in error.
    static int score(QStringView text);
};

} // namespace karvo
