// The number scanner: reads the text from the left, one character at a time.
#include "core/numberscanner.h"

namespace karvo {

int NumberScanner::scan(QStringView text)
{
    bool begun = false, inExponent = false, pointTaken = false;
    bool mantissaDigit = false, exponentMark = false, exponentDigit = false, illegal = false;
    bool afterMark = false;
    int blanks = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool justAfterMark = afterMark;
        afterMark = false;
        if (c == u' ') {
            ++blanks;
            if (begun)
                break;
            continue;
        }
        if (c == u'+' || c == u'-') {
            if (begun && !justAfterMark)
                break;
        } else if (c >= u'0' && c <= u'9') {
            (inExponent ? exponentDigit : mantissaDigit) = true;
        } else if (c == u'.') {
            if (inExponent || pointTaken)
                break;
            pointTaken = true;
        } else if (c == u'e' || c == u'E' || c == u'd' || c == u'D') {
            // an exponent mark belongs to a mantissa: before a sign, point or digit it ends the scan
            if (inExponent || !begun)
                break;
            inExponent = exponentMark = afterMark = true;
        } else {
            illegal = true;
            break;
        }
        begun = true;
    }
    const int position = static_cast<int>(i) + 1;
    // Every blank met counts, the one that ended the scan too, against all the characters before the
    // end, leading blanks included: "  12" is a number, a single digit followed by a blank is not.
    const bool number = mantissaDigit && (!exponentMark || exponentDigit) && !illegal && blanks < position - 1;
    return number ? position : -position;
}

int NumberScanner::score(QStringView text)
{
    const int length = static_cast<int>(text.size());
    const int r = scan(text);
    if (r < 0)
        return -r - 1 == length ? 1 : 2;
    return r - 1 == length ? 0 : 1;
}

} // namespace karvo
