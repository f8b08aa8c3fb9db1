// Catalogs as whole files, on Windows.
#include "catalog/catalog_file_ops.h"

#include <windows.h>

#include "catalog/catalog_files.h"
#include "common/file_io.h"
#include "common/text.h"

namespace ocelot::catalog {

namespace {
std::string PathOf(const std::string& catalogs_folder, const std::string& name) {
  return JoinPath(catalogs_folder, CatalogFileName(name));
}
}  // namespace

CreateCatalogResult CreateEmptyCatalog(const std::string& catalogs_folder, const std::string& name) {
  const std::string path = PathOf(catalogs_folder, name);
  // CREATE_NEW fails when the file exists, so an existing catalog is never truncated; the handle
  // is closed at once, which leaves an empty file.
  const HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  // Both existing-file error codes are read as AlreadyThere; any other failure is reported as
  // Failed.
  if (file == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS
               ? CreateCatalogResult::AlreadyThere
               : CreateCatalogResult::Failed;
  CloseHandle(file);
  return CreateCatalogResult::Created;
}

bool RenameCatalogFile(const std::string& catalogs_folder, const std::string& old_name, const std::string& new_name) {
  // Without MOVEFILE_REPLACE_EXISTING a file of the new name is never replaced.
  return MoveFileExA(PathOf(catalogs_folder, old_name).c_str(), PathOf(catalogs_folder, new_name).c_str(), 0) != 0;
}

bool DeleteCatalogFile(const std::string& catalogs_folder, const std::string& name) {
  const std::string path = PathOf(catalogs_folder, name);
  // A file that is already absent counts as deleted; otherwise the result is whether the removal
  // succeeded.
  return !FileExists(path) || RemoveFile(path);
}

}  // namespace ocelot::catalog
