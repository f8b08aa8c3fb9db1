/*
 * Pure rules for batch conversion: captions and messages, the source and target paths built from a
 * folder and a list name, which folder entries are listed and in what order, the size column text,
 * and RunBatch, which walks a request and calls a BatchSteps in a fixed order. The sequence for
 * each item is StopRequested, Progress, and then, for a selected item only, Load, TargetExists,
 * ConfirmOverwrite when the target exists, and Write. Any std::exception thrown by those steps is
 * counted and reported through ReportFailure. No state is kept between calls.
 */
#include "editor/batch_rules.h"

#include <algorithm>
#include <exception>

#include "common/text.h"

namespace ocelot::editor {

namespace {

// Removes every trailing '\' or '/', so "C:\" becomes "C:" and the caller's single "\" gives
// "C:\name".
std::string_view WithoutTrailingBackslashes(std::string_view folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
  return folder;
}

bool IsDotEntry(std::string_view name) { return name == "." || name == ".."; }

// Folders sort before files. Names then compare case-insensitively, and the exact comparison
// breaks ties, so "Pic" sorts before "pic" because 'P' < 'p'.
bool ListedBefore(const FolderEntry& a, const FolderEntry& b) {
  if (a.folder != b.folder) return a.folder;
  const std::string la = ToLower(a.name), lb = ToLower(b.name);
  if (la != lb) return la < lb;
  return a.name < b.name;  // names differing only in case keep one order
}

}  // namespace

std::string OverwriteQuestion(std::string_view target_path) {
  return std::string(target_path) + " already exists.\rDo you want to overwrite it?";
}

std::string FromCaption(std::string_view folder) {
  return folder.empty() ? std::string("From:") : "From: " + std::string(folder);
}

std::string ToCaption(std::string_view folder) {
  return folder.empty() ? std::string("To:") : "To: " + std::string(folder);
}

std::string BatchSourcePath(std::string_view folder, std::string_view item_name) {
  return std::string(WithoutTrailingBackslashes(folder)) + "\\" + std::string(item_name);
}

std::string BatchTargetPath(std::string_view folder, std::string_view item_name, std::string_view format_text) {
  // The extension starts at the last dot, so "a.b.bmp" keeps the stem "a.b". A name beginning with
  // its only dot, such as ".cfg", leaves an empty stem and gives "\.JPG".
  const std::size_t dot = item_name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? item_name : item_name.substr(0, dot);
  // A drive root is known as "C:\"; its files are "C:\name", never "C:\\name".
  return std::string(WithoutTrailingBackslashes(folder)) + "\\" + std::string(stem) + std::string(format_text);
}

std::vector<FolderEntry> ListedEntries(std::vector<FolderEntry> entries) {
  // Filtering happens before sorting, so the comparator never sees hidden, empty or "." and ".."
  // entries.
  std::erase_if(entries, [](const FolderEntry& e) { return e.hidden || e.name.empty() || IsDotEntry(e.name); });
  std::sort(entries.begin(), entries.end(), ListedBefore);
  return entries;
}

std::vector<FolderEntry> ListedFolders(std::vector<FolderEntry> entries) {
  std::erase_if(entries, [](const FolderEntry& e) { return !e.folder; });
  return ListedEntries(std::move(entries));
}

std::string SizeColumnText(const FolderEntry& entry) {
  if (entry.folder) return "";
  // Sizes round up to whole kilobytes: 0 gives 0, 1 and 1024 give 1, and 1025 gives 2.
  const std::uint64_t kb = entry.size / 1024 + (entry.size % 1024 != 0 ? 1 : 0);
  std::string digits = std::to_string(kb);
  // Commas are inserted from the right in steps of three. For "1234567" they go in at 4 and then
  // at 1, giving "1,234,567". The loop stops at 0, so no comma ever leads.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits + " KB";
}

bool CanConvert(const BatchRequest& request) {
  if (request.source_folder.empty() || request.target_folder.empty()) return false;
  // An empty item list gives false.
  return std::any_of(request.items.begin(), request.items.end(), [](const BatchItem& i) { return i.selected; });
}

BatchOutcome RunBatch(const BatchRequest& request, BatchSteps& steps) {
  BatchOutcome outcome;
  // Nothing is called on steps; the outcome stays all zero.
  if (!CanConvert(request)) return outcome;
  for (std::size_t index = 0; index < request.items.size(); ++index) {
    const BatchItem& item = request.items[index];
    // The stop check runs before every item, the first included. The current item and every
    // selected item after it count as not reached.
    if (steps.StopRequested()) {
      outcome.not_reached += static_cast<int>(
          std::count_if(request.items.begin() + static_cast<std::ptrdiff_t>(index), request.items.end(),
                        [](const BatchItem& i) { return i.selected; }));
      break;
    }
    // Progress is reported for unselected items too, so the index follows the list position.
    steps.Progress(static_cast<int>(index));
    if (!item.selected) continue;
    const std::string source = BatchSourcePath(request.source_folder, item.name);
    const std::string target = BatchTargetPath(request.target_folder, item.name, request.format_text);
    try {
      // The load happens before the existence check, so an unreadable source fails without asking
      // the overwrite question.
      steps.Load(source);
      if (steps.TargetExists(target) && !steps.ConfirmOverwrite(OverwriteQuestion(target))) {
        ++outcome.skipped;
        continue;
      }
      steps.Write(target);
      ++outcome.converted;
    } catch (const std::exception&) {
      // Whatever went wrong with this file (not an image, truncated, a folder, a read-only
      // target, no memory left) stays with this file.
      ++outcome.failed;
      // An exception that does not derive from std::exception is not caught here and leaves
      // RunBatch.
      steps.ReportFailure(source);
    }
  }
  return outcome;
}

}  // namespace ocelot::editor
