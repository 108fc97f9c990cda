// The program's numbered errors: one list, giving each error its number, its constant and
// the two texts that the error table Inis/kvoerrors.dbf is generated from.
#pragma once

#include <QString>

#include <span>
#include <string_view>

// X(name, number, title, explanation). Number 0 holds the texts shown for any number that
// has no entry of its own. The numbers 3, 4, 5, 16 and 21 are fixed; the others are ours.
#define KARVO_ERROR_LIST(X)                                                                       \
    X(UNKNOWN_ERROR, 0, "Unknown error",                                                          \
      "The program met an error it has no explanation for. Note what you were doing and call "    \
      "support.")                                                                                 \
    X(OUT_OF_TABLE_SPACE, 1, "Too many tables open",                                              \
      "Too many tables are open at once, so this one could not be opened. Close a window or two " \
      "and try again.")                                                                           \
    X(FILE_NOT_FOUND_ERROR, 2, "File not found",                                                  \
      "A file that this step needs could not be found. Check that the program's folder is "       \
      "complete.")                                                                                \
    X(STATEMENT_FILE_NOT_FOUND, 3, "Statement file not found",                                    \
      "The statement file to open does not exist. It may have been moved, renamed or deleted.")   \
    X(NO_WINDOW_OPEN, 4, "No window open",                                                        \
      "This command works on an open window, and no window is open.")                             \
    X(NOT_A_STATEMENT_WINDOW, 5, "Not a statement window",                                        \
      "This command works on a settlement statement. Click a statement window and try again.")    \
    X(NO_SEARCH_TERM, 6, "Nothing to search for", "Type the text to search for and try again.")   \
    X(UNSEARCHABLE_FORM, 7, "Window cannot be searched",                                          \
      "This window has no fields that can be searched.")                                          \
    X(SEARCH_TERM_NOT_FOUND, 8, "Text not found",                                                 \
      "The text you searched for is not in this statement.")                                      \
    X(MUST_START_SEARCH, 9, "No search to repeat",                                                \
      "Use Find first. Find Again repeats the last search that found something.")                 \
    X(NON_NUMERIC_CHARACTER, 10, "Not a number",                                                  \
      "A percentage may hold digits only. The value was set so that the pair adds up to 100.")    \
    X(SPINNER_OUT_OF_RANGE, 11, "Percentage out of range",                                        \
      "A percentage must lie between 0 and 100. The value was set so that the pair adds up to "   \
      "100.")                                                                                     \
    X(PRINTER_NO_PRINTERS, 12, "No printer installed",                                            \
      "No printer is installed on this computer. Install a printer to print reports.")            \
    X(SELECT_FILE, 13, "No statement chosen", "Choose the statement to print first.")             \
    X(PRINT_NO_TEMP_FILE, 14, "Cannot create the print file",                                     \
      "The print job file could not be created in the temporary folder. Check that the disk has " \
      "free space.")                                                                              \
    X(REPORT_STYLE_NOT_KNOWN, 15, "Unknown report page",                                          \
      "The report names a kind of page that the program does not know, so it cannot be "         \
      "printed.")                                                                                 \
    X(NO_TABLE_SLOT_AT_START, 16, "Too many tables open at start-up",                             \
      "The saved field scripts could not be restored because no table could be opened. Karvo "   \
      "will close; please start it again.")                                                       \
    X(PRINTER_ERROR_NO_DATA_FILE, 17, "Statement file not found",                                 \
      "The statement file to print does not exist. It may have been moved, renamed or deleted.")  \
    X(PRINTER_NO_PARAMETER, 18, "No statement named",                                             \
      "No statement was named for the report, so there are no values to print.")                 \
    X(PRINTER_NO_FILE, 19, "Statement file not found",                                            \
      "The statement file named for the report does not exist.")                                 \
    X(PRINTER_NO_FORM, 20, "Window not found", "No open window has the caption that was given.")  \
    X(NO_WINDOW_WITH_CAPTION, 21, "Window not found",                                             \
      "The window chosen in the Window menu is no longer open.")                                  \
    X(PRINTER_NO_DATA, 22, "Report has no fields",                                                \
      "The report's field list is empty, so there is nothing to print.")                          \
    X(PRINT_DATA_ERRORS_MATRIX, 23, "Report field list damaged",                                  \
      "The report's field list is missing, or some of its fields have no name.")                  \
    X(NO_ASSOCIATED_REVIEW_FORM, 24, "Nothing to review",                                         \
      "The review window was opened without a statement to show. Close it and try again.")        \
    X(CANNOT_OPEN_PREVIEW_DATA_FILE, 25, "Cannot read the statement",                             \
      "The statement to review could not be read.")                                               \
    X(CANNOT_OPEN_CHAPTER_FILE, 26, "Cannot open the layout file",                                \
      "The layout file of the review window could not be opened.")                                \
    X(CANNOT_OPEN_FORM_CHAPTER, 27, "Layout file damaged",                                        \
      "The window part of the layout file could not be read.")                                    \
    X(CANNOT_OPEN_CONROL_LIST_CHAPTER, 28, "Layout file damaged",                                 \
      "The list of controls in the layout file could not be read.")                               \
    X(CANNOT_OPEN_CONTROL_DETAIL, 29, "Layout file damaged",                                      \
      "A control described in the layout file could not be read.")                               \
    X(CANNOT_OPEN_CONTROL_PROPERTYS, 30, "Layout file damaged",                                   \
      "The settings of a control in the layout file could not be read.")                          \
    X(PREVIEW_FORM_SORT_ERROR, 31, "Cannot order the review",                                     \
      "The fields of the review window could not be put in order.")                               \
    X(REVIEW_FORM_NOT_OPENED, 32, "Statement window not found",                                   \
      "The statement window for this review is not open and could not be opened.")               \
    X(NO_INTERNET_CONNECT, 33, "No internet connection",                                          \
      "Karvo could not connect to the internet. Check the connection and try again.")             \
    X(RESOURCE_NOT_FOUND, 34, "Update file not found",                                            \
      "The update server could not be reached, or it does not have the file asked for.")         \
    X(RESOURCE_NOT_SAVED, 35, "Update file not saved",                                            \
      "A file fetched from the update server could not be saved. Check that the disk has free "   \
      "space.")                                                                                   \
    X(RESOURCE_LENGTH_ERROR, 36, "Update file incomplete",                                        \
      "A file fetched from the update server is not as long as the server said. Try again later.") \
    X(SETTINGS_TABLE_MISSING, 37, "Settings file missing",                                        \
      "The settings file Inis/karvo.dbf is missing or damaged, so the settings were not saved. "  \
      "The program keeps the settings it had.")                                                   \
    X(SCRIPT_TABLE_MISSING, 38, "Script table missing",                                           \
      "The field-script table could not be found or read, so this script cannot be saved. "      \
      "Nothing was written.")                                                                     \
    X(SCRIPT_KEY_MISSING, 39, "Script not found",                                                 \
      "The field-script table has no entry for this line, so this script cannot be saved. "      \
      "Nothing was written.")                                                                     \
    X(RESOURCE_CHECKSUM_ERROR, 40, "Update file check failed",                                    \
      "A file fetched from the update server does not match its published checksum. The update "  \
      "was stopped.")                                                                             \
    X(RESOURCE_DESTINATION_REFUSED, 41, "Update destination refused",                             \
      "The update names a place outside the folders it may write to. The update was stopped.")    \
    X(PRINT_DRIVER_NOT_STARTED, 42, "Print driver not started",                                   \
      "The print driver KarvoPrintDriver could not be found or started, so nothing was printed. " \
      "Check the print driver path in the preferences, or reinstall Karvo.")                     \
    X(PRINTER_FILE_UNREADABLE, 43, "Statement file cannot be read",                               \
      "The statement file named for the report could not be read as a statement, so nothing "   \
      "was printed.")                                                                             \
    X(BLANK_STATEMENT_MISSING, 44, "Blank statement missing",                                     \
      "The blank statement Kvoforms/default.dbf is missing or damaged, so the preferences were "  \
      "not saved. The program keeps the settings it had.")                                      \
    X(PROGRAM_TABLE_NOT_STATEMENT, 45, "Not a statement file",                                    \
      "This file is one of Karvo's own tables in its Inis folder, not a statement. Open a "       \
      "statement from your statements folder instead.")                                         \
    X(NO_FURTHER_HITS, 46, "No further hits",                                                     \
      "The text is not in this statement again after the last place found. Use Find to search "  \
      "from the start.")

namespace karvo::errors {

// Makes named integer constants out of the error list and declares the records and lookups for the
// texts that belong to them. The list is a macro that applies its argument X to each row, so the
// constants here and the array behind list() and find() come from the same rows and cannot drift
// apart. A new error goes at the end of the list with the next free number, here 47, since the
// build stops unless numbers run 0, 1, 2 in list order. Its constant, its texts and the value of
// highest() then follow without further edits.
#define KARVO_ERROR_CONSTANT(name, number, title, explanation) inline constexpr int name = number;
// Each row becomes one definition: the row of number 6 turns into "inline constexpr int
// NO_SEARCH_TERM = 6;". The macro supplies the semicolon, so the rows need no separator and none
// follows this line. The two texts are accepted and dropped, because X must take all four
// arguments. Being inline, the constants can be defined in every source file that includes this
// header without clashing at link time. Using a name twice in the list is a compile error, as it
// would define the same constant again.
KARVO_ERROR_LIST(KARVO_ERROR_CONSTANT)
#undef KARVO_ERROR_CONSTANT

struct Entry {
    // Equal to the entry's position in the array, which is what lets find() index directly: 6
    // leads to the seventh entry, while -1 and 47 lead to null. The four members are filled by
    // position from the list macro, so their order here must match the order used there. Swapping
    // the three texts would still compile, as they share one type, and would put titles where
    // explanations belong.
    int number;
    // The constant's own spelling, produced by the preprocessor from the row, for example
    // "NO_SEARCH_TERM". Renaming an error therefore changes this text along with the constant.
    // Like the other two views it points into a string literal, which lives as long as the
    // program, so an Entry may be copied freely and owns nothing.
    std::string_view name;
    // The short text that numberText() puts after the number. It may take up to 242 bytes, because
    // the build check adds 12 to its size and allows 254. Titles are not unique: numbers 3, 17 and
    // 19 share "Statement file not found", and 27 to 30 share "Layout file damaged". Code that has
    // to tell errors apart must compare numbers, not titles. numberText() decodes it as UTF-8.
    std::string_view title;
    // The longer text, limited to 254 bytes with nothing added, so one byte more stops the build.
    // In the list it is often split over several literals that the compiler joins; the limit
    // applies to the joined text, and the space between two pieces must be written inside one of
    // them, as in "and call " followed by "support.". Commas inside the quotes do not split the
    // macro's arguments, but a comma between two pieces would make a fifth argument and break the
    // expansion.
    std::string_view explanation;
};

// Every entry, ordered by number, entry 0 first.
std::span<const Entry> list();

// The entry of a number; nullptr when it has none.
const Entry *find(int number);

// The highest number that has texts ("totalErrors" of the error table).
int highest();

// The number line of the error window: "Error 6: Nothing to search for".
QString numberText(const Entry &entry);

} // namespace karvo::errors
