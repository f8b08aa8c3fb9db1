// The rules of filing session images and files into a catalog: its capacity, which
// entries "Save to catalog" and "Move Image(s)" keep, and which files "Import Image(s)"
// takes, with the messages that explain a refusal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ocelot::catalog {

inline constexpr std::size_t kCatalogCapacity = 255;

// The capacity messages (caption "Warning"), with the target's name in front: when the
// catalog already counts 255 or more records, or when fewer places are free than images
// are asked for. Nothing when the images fit.
std::optional<std::string> CapacityMessage(std::string_view catalog, std::size_t count, std::size_t asked);

// Save to catalog: the entry's file is already held by a catalog.
std::string AlreadyInCatalogMessage(std::string_view file_name, std::string_view catalog);
// Move: the entry is a capture that still lives only in the working folder.
std::string UnsavedImageMessage(std::string_view path);
// A record holds at most 255 characters of a path; a longer one would name another file.
std::string PathTooLongMessage(std::string_view path);

// Whether the path lies in the working folder (or below it), compared ignoring case, in
// long form or, when the short forms are known (non-empty), in short form. The folder is
// matched with its separator, so "Ocelot Pictures" is not inside "Ocelot".
bool IsInWorkingFolder(std::string_view path, std::string_view working_folder, std::string_view short_path = {},
                       std::string_view short_working_folder = {});

// Import, for each chosen file in order: what becomes of it.
enum class ImportOutcome {
  Import,    // the record is added
  Skip,      // its message, then the next file
  StopHere,  // its message, and the remaining files are left alone
};
struct ImportVerdict {
  ImportOutcome outcome = ImportOutcome::Import;
  std::string message;  // caption "Error"
};

// What Import needs to know of one file; asked in the order of the checks and only as
// far as needed (reading the image is the costly one).
class ImportFacts {
 public:
  virtual ~ImportFacts() = default;
  virtual bool InWorkingFolder() const = 0;
  virtual bool InAnyCatalog() const = 0;
  virtual bool InSession() const = 0;
  virtual bool Readable() const = 0;
};

// The checks of one chosen file, in order: in the working folder (stop), held by a
// catalog (stop), a session image (stop), a path too long for a record (skip), not
// readable as an image (skip).
ImportVerdict JudgeImport(const std::string& path, const ImportFacts& facts);

inline constexpr char kImportFromWorkingFolderMessage[] = "You cannot import images from the Ocelot temp folder";
inline constexpr char kImportFromCatalogMessage[] =
    "You cannot import images from one catalog to another.\rUse \"Move Image(s)\" to move images from one catalog to "
    "another catalog.";
inline constexpr char kImportSessionImageMessage[] =
    "You cannot import images saved during the current session.\rUse \"Move Image(s)\" to move them to a catalog.";

// The refusal of a file that cannot be read as an image: a TIFF keeps the old wording
// (an unsupported compression is the usual cause); any other file says it plainly.
std::string UnreadableImportMessage(std::string_view path);

}  // namespace ocelot::catalog
