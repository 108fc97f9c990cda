// The file-name rules of saving a statement: the blank template, the ".dbf" extension, blanks
// in new file names and the remembered folder.
#pragma once

#include <QString>

namespace karvo::statement {

class StatementPaths {
public:
    // The blank template's file name; a statement window never writes a file of this name.
    static constexpr const char *blankTemplateName = "default.dbf";

    // True when the path's file name is "default.dbf" in any letter case (and only then:
    // "mydefault.dbf" is a statement of its own).
    static bool isBlankTemplate(const QString &path);
    // The text after its last slash or backslash.
    static QString bareFileName(const QString &path);
    // The path with ".dbf" appended unless it ends in ".dbf" in any letter case.
    static QString withDbfExtension(const QString &path);
    // A path chosen for Save As: ".dbf" appended when missing, every blank of the file name
    // (not of its folder) turned into "_".
    static QString saveAsPath(const QString &chosen);
    // The path Save As writes when the file dialog was cancelled and the user goes on: the
    // start folder followed by the caption's bare file name, as a Save As path.
    static QString cancelledSavePath(const QString &startFolder, const QString &caption);
    // The remembered folder of a saved file as it is kept: below cwd "\" and the relative
    // part with a trailing backslash ("\Statements\"), elsewhere the folder with a trailing "/".
    static QString rememberedFolder(const QString &filePath);
};

} // namespace karvo::statement
