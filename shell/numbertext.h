// Numbers as the settings table holds them: read from the start of a text, written ten wide.
#pragma once

#include <QString>

namespace karvo {

// The whole number at the start of the text after blanks (0 when it does not begin with one);
// a fraction is cut off.
long long leadingNumber(const QString &text);
// Right-aligned in ten characters.
QString tenWide(long long number);

} // namespace karvo
