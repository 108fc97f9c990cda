// The print job language shared with the print driver: the command words, the two line forms
// and the encoding that keeps every field value on one line.
//
// Header and page lines are the word, "=" and the value with no blanks ("papersize=1"); field
// lines are the word, " = " and the value ("fieldName = line101"), the value possibly empty.
// A value is written in the multi-line encoding: "/" becomes "//", CR "/m" and LF "/j", so no
// value can add a line to the job. The driver splits a line at its exact prefix and decodes.
#pragma once

#include <QString>
#include <QStringView>

namespace karvo::printing::job {

inline constexpr char startjob[] = "startjob";
inline constexpr char printername[] = "printername=";
inline constexpr char fontname[] = "myfontname=Times New Roman";
inline constexpr char fontsize[] = "myfontsize=10";
inline constexpr char papersize[] = "papersize=";
inline constexpr char papersource[] = "papersource=";
inline constexpr char pageorientation[] = "pageorientation=";
inline constexpr char newpage[] = "newpage";
inline constexpr char page[] = "page=";
inline constexpr char pagetype[] = "pagetype=";
inline constexpr char fieldclear[] = "fieldclear";
inline constexpr char backgroundImage[] = "backgroundImage=";
inline constexpr char fieldName[] = "fieldName = ";
inline constexpr char fieldType[] = "fieldType = ";
inline constexpr char fieldHeight[] = "fieldHeight = ";
inline constexpr char fieldWidth[] = "fieldWidth = ";
inline constexpr char fieldCoordY[] = "fieldCoordY = ";
inline constexpr char fieldCoordX[] = "fieldCoordX = ";
inline constexpr char fieldExtraValue[] = "fieldExtraValue = ";
inline constexpr char fieldAdd[] = "fieldAdd";
inline constexpr char fieldValue[] = "fieldValue = ";
inline constexpr char fieldSetValue[] = "fieldSetValue";
inline constexpr char endpage[] = "endpage";
inline constexpr char printpage[] = "printpage";
inline constexpr char endjob[] = "endjob";

// The multi-line encoding of a value, in one pass.
QString encodeValue(QStringView value);

// True when the text holds a character that would end a job line (CR or LF).
bool breaksLine(QStringView text);

} // namespace karvo::printing::job
