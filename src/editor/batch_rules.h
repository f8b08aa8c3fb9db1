// Batch conversion's rules that need no window: the "New Format" list, the source and
// target paths of an item, which folder entries the file lists show and in what order,
// the messages, and the sequence of decisions for each item of a conversion.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ocelot::editor {

inline constexpr char kBatchCaption[] = "Batch Conversion";
// The "New Format" list; the editor opens the dialog on the first.
inline constexpr std::array<const char*, 7> kBatchFormats = {".BMP", ".GIF", ".JPG", ".PCX", ".PNG", ".TGA", ".TIF"};
inline constexpr char kBatchJpegFormat[] = ".JPG";

inline constexpr char kBatchUnsupportedMessage[] = "Batch Convert may have encountered an unsupported image format.";
inline constexpr char kBatchDoneMessage[] = "Done";
inline constexpr char kBatchDoneCaption[] = "Conversion";
inline constexpr char kOverwriteCaption[] = "Overwrite";
// "<target> already exists.\rDo you want to overwrite it?"
std::string OverwriteQuestion(std::string_view target_path);

// The caption strips: "From: " / "To: " and the folder; only "From:" / "To:" before a
// folder is known.
std::string FromCaption(std::string_view folder);
std::string ToCaption(std::string_view folder);

// The folder without trailing backslashes, then "\" and the item's name as the list shows it.
std::string BatchSourcePath(std::string_view folder, std::string_view item_name);
// The target folder, "\", and the item's name with its extension (from the last ".")
// replaced by the format's text, which keeps its upper case: "pic1.bmp" gives "pic1.JPG";
// a name without an extension gets one.
std::string BatchTargetPath(std::string_view folder, std::string_view item_name, std::string_view format_text);

// One entry of a folder as the system enumerates it.
struct FolderEntry {
  std::string name;
  bool folder = false;
  bool hidden = false;  // hidden or system: not shown, as the shell does by default
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // a file time of the system (100 ns units), 0 when unknown
};
// What a file list shows: no "." or "..", nothing hidden; folders first, then files, each
// by name ignoring case. The names are the whole names, extensions included, so the
// paths built from them can be loaded.
std::vector<FolderEntry> ListedEntries(std::vector<FolderEntry> entries);
// What a folder tree shows below a folder: the listed folders only.
std::vector<FolderEntry> ListedFolders(std::vector<FolderEntry> entries);
// The size column: "0 KB" for an empty file, otherwise kilobytes rounded up, with
// thousands separated by ","; "" for a folder.
std::string SizeColumnText(const FolderEntry& entry);

// One line of the source list.
struct BatchItem {
  std::string name;
  bool selected = false;
};
struct BatchRequest {
  std::string source_folder;
  std::string target_folder;
  std::vector<BatchItem> items;  // in list order
  std::string format_text;       // an entry of kBatchFormats
};
// Convert acts only with at least one selected item and both folders known.
bool CanConvert(const BatchRequest& request);

// What each step of a conversion does; the dialog shows the question and the messages,
// the converter loads and writes.
class BatchSteps {
 public:
  virtual ~BatchSteps() = default;
  virtual void Progress(int index) = 0;
  // Both throw on failure (an Error, or bad_alloc when memory runs out).
  virtual void Load(const std::string& source_path) = 0;
  virtual void Write(const std::string& target_path) = 0;
  virtual bool TargetExists(const std::string& target_path) = 0;
  // The overwrite question; true for Yes.
  virtual bool ConfirmOverwrite(const std::string& question) = 0;
  virtual void ReportFailure(const std::string& source_path) = 0;
  // Asked before each item: true ends the conversion there.
  virtual bool StopRequested() { return false; }
};

struct BatchOutcome {
  int converted = 0;
  int skipped = 0;  // the overwrite question answered No
  int failed = 0;
  int not_reached = 0;  // selected items left when the conversion was stopped
};
// For each item in list order: the progress at its index; for a selected one, load, the
// overwrite question when the target exists (No skips it), write. A failure to load or
// write reports it and goes on with the next item; nothing ends the run but a stop.
BatchOutcome RunBatch(const BatchRequest& request, BatchSteps& steps);

}  // namespace ocelot::editor
