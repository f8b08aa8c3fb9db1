// "thumbview.dat" and "quality.dat", and how each command opening the viewer uses them.
#include "catalog/thumb_files.h"

#include <charconv>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"

namespace ocelot::catalog {

namespace {

// Only the first line counts, trimmed of spaces and tabs, and the whole of it must be a decimal
// int. For example, " 2\t" gives 2, "2x" gives nothing and "-1" gives -1, so callers check the
// range.
std::optional<int> ParseNumber(std::string_view text) {
  const auto lines = SplitLines(text);
  if (lines.empty()) return std::nullopt;
  std::string_view line = lines.front();
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (ec != std::errc() || end != line.data() + line.size() || line.empty()) return std::nullopt;
  return value;
}

// A missing file, or a read that throws Error, gives nothing. The caller then falls back to its
// default instead of failing.
std::optional<std::string> FileText(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  try {
    const auto bytes = ReadFileBytes(path, 4096);
    return std::string(bytes.begin(), bytes.end());
  } catch (const Error&) {
    return std::nullopt;
  }
}

// An Error from WriteFileBytes passes on to the caller.
void WriteLine(const std::string& path, const std::string& line) {
  const std::string text = JoinLines({line});
  WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace

std::optional<ThumbSize> ParseThumbSize(std::string_view text) {
  const auto n = ParseNumber(text);
  return n ? ThumbSizeOf(*n) : std::nullopt;
}

std::optional<int> ParseThumbQuality(std::string_view text) {
  const auto n = ParseNumber(text);
  // Values 0 to kMaxQuality are accepted. For example, 7 or -1 give nothing.
  if (!n || *n < 0 || *n > kMaxQuality) return std::nullopt;
  return n;
}

std::optional<ThumbSize> ReadThumbSize(const std::string& working_folder) {
  const auto text = FileText(JoinPath(working_folder, kThumbViewFileName));
  return text ? ParseThumbSize(*text) : std::nullopt;
}

std::optional<int> ReadThumbQuality(const std::string& working_folder) {
  const auto text = FileText(JoinPath(working_folder, kQualityFileName));
  return text ? ParseThumbQuality(*text) : std::nullopt;
}

bool ThumbSizeFileExists(const std::string& working_folder) {
  return FileExists(JoinPath(working_folder, kThumbViewFileName));
}

void WriteThumbSize(const std::string& working_folder, ThumbSize size) {
  WriteLine(JoinPath(working_folder, kThumbViewFileName), std::to_string(ThumbSizeValue(size)));
}

void WriteThumbQuality(const std::string& working_folder, int quality) {
  WriteLine(JoinPath(working_folder, kQualityFileName), std::to_string(quality));
}

// thumbview.dat is written with Small only when it is missing. A bad value in either file falls
// back to Small or kDefaultQuality without rewriting that file. A failed write throws to the
// caller.
ThumbOpening OpenFromToolbar(const std::string& working_folder) {
  if (!ThumbSizeFileExists(working_folder)) WriteThumbSize(working_folder, ThumbSize::Small);
  ThumbOpening opening;
  opening.size = ReadThumbSize(working_folder).value_or(ThumbSize::Small);
  opening.quality = ReadThumbQuality(working_folder).value_or(kDefaultQuality);
  return opening;
}

// quality.dat is written before thumbview.dat. If the second write throws, the quality has already
// changed on disk.
ThumbOpening ApplyChoice(const std::string& working_folder, ThumbChoice choice) {
  const int quality = choice.high_quality ? kHighQuality : kLowQuality;
  WriteThumbQuality(working_folder, quality);
  WriteThumbSize(working_folder, choice.size);
  return {choice.size, quality};
}

// Any quality other than kLowQuality stands for High. For example, the toolbar's default 4 shows
// as High.
ThumbChoice ChoiceOf(ThumbSize size, int quality) { return {quality != kLowQuality, size}; }

}  // namespace ocelot::catalog
