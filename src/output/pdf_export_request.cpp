// The list file and command line between ocelot and inkwell.
#include "output/pdf_export_request.h"

#include "common/text.h"

namespace ocelot::output {

namespace {

// Both slash kinds end a step.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A file below the folder, reached without "." or ".." steps and not the folder itself.
bool IsFileInside(std::string_view path, std::string_view folder) {
  while (!folder.empty() && IsSeparator(folder.back())) folder.remove_suffix(1);
  // The path must be longer than the folder plus one separator: folder "C:\w" (4) needs a path of
  // at least 6 characters, such as "C:\w\a".
  if (folder.empty() || path.size() <= folder.size() + 1) return false;
  // The prefix matches ignoring case, and the next character must be a backslash, so "C:\wx\a" is
  // not inside "C:\w".
  if (!EqualsIgnoreCase(path.substr(0, folder.size()), folder) || path[folder.size()] != '\\') return false;
  std::string_view rest = path.substr(folder.size() + 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\\/");
    const std::string_view step = rest.substr(0, end);
    // An empty step comes from doubled separators; a colon in any step (a drive or stream) also
    // refuses the path.
    if (step.empty() || step == "." || step == ".." || step.find(':') != std::string_view::npos) return false;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    if (rest.empty()) return false;  // a trailing separator names a folder
  }
  return true;
}

}  // namespace

std::string PdfBitmapPath(std::string_view working_folder, std::size_t position) {
  // The folder is used as given: "C:\w" and position 3 give "C:\w\pdf3.bmp".
  return std::string(working_folder) + "\\pdf" + std::to_string(position) + ".bmp";
}

std::string PdfListText(const std::vector<std::string>& paths) { return JoinLines(paths); }

std::string InkwellParameters(std::string_view pdf_path, bool open_after_save) {
  std::string parameters = "\"" + std::string(pdf_path) + "\"";
  // For example "C:\a b.pdf" with opening gives "\"C:\a b.pdf\" y".
  if (open_after_save) parameters += " y";
  return parameters;
}

bool OpensPdfAfterSave(std::string_view second_parameter) {
  return second_parameter == "y" || second_parameter == "Y";
}

std::vector<std::string> ListedBitmapPaths(std::string_view list_text, std::string_view working_folder) {
  std::vector<std::string> paths;
  for (std::string& line : SplitLines(list_text)) {
    // Lines over the limit are dropped whole, never shortened.
    if (line.empty() || line.size() > kMaxListedPathLength) continue;
    if (line.find('\0') != std::string::npos) continue;
    if (!IsFileInside(line, working_folder)) continue;
    paths.push_back(std::move(line));
  }
  return paths;
}

}  // namespace ocelot::output
