// What ocelot hands to inkwell for a PDF export: the list file "temppdf.txt" of the
// working folder (one bitmap path per line, ANSI, CR LF), the "pdf" bitmap names in it,
// and inkwell's command line. Both programs read the format from here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ocelot::output {

inline constexpr char kPdfListFileName[] = "temppdf.txt";
inline constexpr char kInkwellFileName[] = "inkwell.exe";
// The longest line inkwell takes as a path (the ANSI path limit, MAX_PATH less its NUL).
inline constexpr std::size_t kMaxListedPathLength = 259;

// Working folder + "\pdf" + the image's 0-based position in the session list + ".bmp".
std::string PdfBitmapPath(std::string_view working_folder, std::size_t position);
// The list file's bytes: every path followed by CR LF.
std::string PdfListText(const std::vector<std::string>& paths);

// The parameters inkwell is started with: the PDF path in double quotes, then " y" when
// the PDF is to be opened afterwards.
std::string InkwellParameters(std::string_view pdf_path, bool open_after_save);
// Whether inkwell's second parameter asks to open the PDF: exactly "y" or "Y".
bool OpensPdfAfterSave(std::string_view second_parameter);

// The paths of a list file as inkwell takes them, in order: blank lines, lines longer
// than kMaxListedPathLength or holding a NUL, and paths that are not files inside the
// working folder (another folder, "." or ".." steps, a relative path) are left out. Any
// line ending (CR LF, LF, CR or none at the end) ends a line.
std::vector<std::string> ListedBitmapPaths(std::string_view list_text, std::string_view working_folder);

}  // namespace ocelot::output
