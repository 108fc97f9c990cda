// The number check of the amount boxes: scores a text as a complete number, an incomplete one or
// an error, and gives the colours the box's editing area takes for the score.
#pragma once

#include <QString>

namespace karvo::stmtmodel {

struct BoxColours
{
    struct Rgb {
        int red, green, blue;
        friend bool operator==(const Rgb &, const Rgb &) = default;
    };
    Rgb text;
    Rgb background;
    friend bool operator==(const BoxColours &, const BoxColours &) = default;
};

class NumberCheck
{
public:
    // Position (from 1) where the scan of the number ended, negated when the text is no number.
    static int verifyNumber(const QString &text);
    // 0 a complete number, 1 incomplete or followed by more text, 2 in error; thousands
    // separators in their places count as no characters.
    static int verifyNumeric(const QString &text);
    static BoxColours coloursForScore(int score);
    static BoxColours coloursFor(const QString &text) { return coloursForScore(verifyNumeric(text)); }
};

} // namespace karvo::stmtmodel
