// Filing images into catalogs: capacity and the refusals.
#include "catalog/catalog_filing.h"

#include "catalog/catalog_record.h"
#include "common/text.h"
#include "session/session.h"

namespace ocelot::catalog {

namespace {
// Searches, ignoring case, for the folder plus a trailing backslash anywhere in the path:
// "C:\Ocelot" becomes "c:\ocelot\", which "c:\ocelot pictures\a.bmp" does not contain; an empty
// folder or path never matches.
bool ContainsFolder(std::string_view path, std::string_view folder) {
  if (folder.empty() || path.empty()) return false;
  std::string needle = ToLower(folder);
  if (needle.back() != '\\') needle += '\\';
  return ToLower(path).find(needle) != std::string::npos;
}
}  // namespace

std::optional<std::string> CapacityMessage(std::string_view catalog, std::size_t count, std::size_t asked) {
  const std::string name(catalog);
  // A full catalog is reported first, which also keeps the subtraction below from going under
  // zero.
  if (count >= kCatalogCapacity)
    return name + " catalog contains the maximum number of images (255).\rPlease select another catalog or create a "
                  "new catalog.";
  const std::size_t free = kCatalogCapacity - count;
  // A count of 250 leaves 5 places free; asking for 8 gives the message, while asking for 5 or 0
  // gives nothing.
  if (free < asked)
    return name + " catalog can hold only " + std::to_string(free) + " more images. You selected\r" +
           std::to_string(asked) + " images." + " Please reselect your images.";
  return std::nullopt;
}

std::string AlreadyInCatalogMessage(std::string_view file_name, std::string_view catalog) {
  return std::string(file_name) + " is already in catalog " + std::string(catalog) +
         ". Use \"Move Image(s)\"\rto move images saved in one catalog to another catalog.";
}

std::string UnsavedImageMessage(std::string_view path) {
  return std::string(path) + " is an unsaved image.\rPlease use \"Save to catalog.\"";
}

std::string PathTooLongMessage(std::string_view path) {
  return std::string(path) + " cannot be kept in a catalog: its path is longer than " + std::to_string(kFieldSize) +
         " characters.";
}

bool IsInWorkingFolder(std::string_view path, std::string_view working_folder, std::string_view short_path,
                       std::string_view short_working_folder) {
  // Empty short forms make the second test false, so only the long form decides.
  return ContainsFolder(path, working_folder) || ContainsFolder(short_path, short_working_folder);
}

// The order decides both the message and the cost: Readable, which reads the image, is asked last,
// and the default verdict is Import with an empty message.
ImportVerdict JudgeImport(const std::string& path, const ImportFacts& facts) {
  if (facts.InWorkingFolder()) return {ImportOutcome::StopHere, kImportFromWorkingFolderMessage};
  if (facts.InAnyCatalog()) return {ImportOutcome::StopHere, kImportFromCatalogMessage};
  if (facts.InSession()) return {ImportOutcome::StopHere, kImportSessionImageMessage};
  if (path.size() > kFieldSize) return {ImportOutcome::Skip, PathTooLongMessage(path)};
  if (!facts.Readable()) return {ImportOutcome::Skip, UnreadableImportMessage(path)};
  return {};
}

std::string UnreadableImportMessage(std::string_view path) {
  const std::string name = session::FileNameOf(path);
  const std::string lower = ToLower(name);
  // The extension is compared in lower case, so "SCAN.TIFF" also gets the TIFF wording.
  if (lower.ends_with(".tif") || lower.ends_with(".tiff"))
    return name + " is a compressed TIFF (not supported in Ocelot) and cannot be imported.";
  return name + " is not an image Ocelot can read and cannot be imported.";
}

}  // namespace ocelot::catalog
