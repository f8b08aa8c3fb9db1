// The open catalog in the session: opening it appends its images with the catalog mark,
// closing it takes them out again; and the session's side of Move and Remove. The main
// window's commands, the thumbnails viewer and the editor all go through these.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "session/selection.h"
#include "session/session.h"

namespace ocelot::catalog {

// Shows a warning (caption "Warning", warning icon) over the window that runs the command.
using Warn = std::function<void(const std::string& text)>;

// Appends the open catalog's images that the session does not hold yet, with the catalog
// mark and their web addresses; records of missing files leave the catalog. False, after
// warning "There are no images in the catalog <name>.", when the catalog holds none.
bool AppendOpenCatalog(session::Session& session, const std::string& catalogs_folder, const Warn& warn);

// Close: every entry the open catalog holds leaves the session, the view and its info
// text are emptied, and no catalog is open. Nothing happens while none is open.
void CloseOpenCatalog(session::Session& session, const std::string& catalogs_folder);

// Open: the open catalog is closed and `name` opened and appended. When `name` holds no
// image, the catalog open before is opened again (unless it was `name`), or none stays
// open. True when `name` is open afterwards.
bool OpenCatalogInSession(session::Session& session, const std::string& catalogs_folder, const std::string& name,
                          const Warn& warn);

// Close and open the open catalog again, for a window that changed its files.
void ReopenOpenCatalog(session::Session& session, const std::string& catalogs_folder, const Warn& warn);

// Remove: the selected entries that the open catalog holds leave the catalog and the
// session (their image and note files stay). Returns how many left.
std::size_t RemoveFromOpenCatalog(session::Session& session, const std::vector<std::size_t>& selected,
                                  const std::string& catalogs_folder);

// Move, once the selection is checked and fits: selected entries the target already
// holds are deselected; every other one is recorded in the target (path and web
// address) and only then taken out of the catalog that held it, so a failed write loses
// nothing (such an entry is deselected and stays where it was). Moved entries take the
// catalog mark and leave the session unless the target is the open catalog. Returns the
// paths moved.
std::vector<std::string> MoveToCatalog(session::Session& session, session::Selection& selection,
                                       const std::string& catalogs_folder, const std::string& target);

// Import of one file into the target: its record (no web address) and, when the target
// is the open catalog, a session entry with the catalog mark. False when the record
// cannot be written.
bool ImportIntoCatalog(session::Session& session, const std::string& catalogs_folder, const std::string& target,
                       const std::string& path);

}  // namespace ocelot::catalog
