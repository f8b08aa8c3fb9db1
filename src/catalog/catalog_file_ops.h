// Catalogs as whole files: created empty, renamed and deleted by the catalog dialogs.
// None of them ever replaces or loses another catalog's file.
#pragma once

#include <string>

namespace ocelot::catalog {

enum class CreateCatalogResult { Created, AlreadyThere, Failed };

// Creates the empty catalog file of the name; a file of that name already there (listed
// or not) is left as it is.
CreateCatalogResult CreateEmptyCatalog(const std::string& catalogs_folder, const std::string& name);

// Gives the catalog's file the new name; false, with both files as they were, when a file
// of the new name exists or the rename fails.
bool RenameCatalogFile(const std::string& catalogs_folder, const std::string& old_name, const std::string& new_name);

// Deletes the catalog's file (its images and notes stay); true when it is gone.
bool DeleteCatalogFile(const std::string& catalogs_folder, const std::string& name);

}  // namespace ocelot::catalog
