// The open catalog in the session, and the session's side of Move, Remove and Import.
#include "catalog/catalog_session.h"

#include <algorithm>

#include "catalog/catalog_files.h"
#include "common/text.h"

namespace ocelot::catalog {

namespace {
using session::SessionImage;
using session::SessionMark;

// Removes the entries from the highest index down, so the others keep their indexes.
void RemoveEntries(session::Session& session, std::vector<std::size_t> indexes) {
  std::sort(indexes.begin(), indexes.end());
  // Dropping duplicates matters: after the first removal, a repeated index would remove a
  // different entry that had shifted into its place.
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) session.RemoveAt(*it);
}

bool IsOpenCatalog(const session::Session& session, const std::string& name) {
  // A closed catalog never matches, even when the stored name equals `name`.
  return session.Catalog().open && EqualsIgnoreCase(session.Catalog().name, name);
}

void AppendCatalogImage(session::Session& session, const std::string& path, const std::string& url) {
  // The entry shows the path's file name, keeps the full path and the web address, and carries the
  // catalog mark.
  session.Append(SessionImage{session::FileNameOf(path), path, url, SessionMark::Catalog});
}
}  // namespace

bool AppendOpenCatalog(session::Session& session, const std::string& catalogs_folder, const Warn& warn) {
  const std::string name = session.Catalog().name;
  // The predicate answers whether the session already holds a path, so reopening does not append
  // those images twice.
  const LoadedCatalog loaded = LoadOpenCatalog(catalogs_folder, name, [&session](const std::string& path) {
    return session.IndexOfPath(path).has_value();
  });
  for (const auto& record : loaded.entries) AppendCatalogImage(session, record.path, record.url);
  if (!loaded.IsEmpty()) return true;
  // The warning is optional: an empty Warn stays silent and only the false result reports the
  // empty catalog.
  if (warn) warn(NoImagesInCatalogMessage(name));
  return false;
}

void CloseOpenCatalog(session::Session& session, const std::string& catalogs_folder) {
  if (!session.Catalog().open) return;
  // The entries are looked up while the catalog still counts as open. CloseCatalog runs last,
  // after the removals and the clearing.
  RemoveEntries(session, SessionIndexesInOpenCatalog(catalogs_folder, session.Catalog(), session.Paths()));
  session.ClearBackup();
  session.ClearCurrent();
  session.SetStatusText("");
  session.CloseCatalog();
}

bool OpenCatalogInSession(session::Session& session, const std::string& catalogs_folder, const std::string& name,
                          const Warn& warn) {
  // The previous name is captured before closing, because CloseOpenCatalog leaves no catalog open.
  const std::string previous = session.Catalog().open ? session.Catalog().name : std::string();
  CloseOpenCatalog(session, catalogs_folder);
  session.OpenCatalogNamed(name);
  if (AppendOpenCatalog(session, catalogs_folder, warn)) return true;
  // Example: with "Trips" open, opening an empty "Spare" warns, then reopens "Trips" and still
  // returns false. If "Trips" is now empty too, a second warning follows and no catalog stays
  // open.
  if (!previous.empty() && !EqualsIgnoreCase(previous, name)) {
    session.OpenCatalogNamed(previous);
    if (AppendOpenCatalog(session, catalogs_folder, warn)) return false;
  }
  // This is reached when there was no previous catalog, when it was `name`, or when it held no
  // images either.
  session.CloseCatalog();
  return false;
}

void ReopenOpenCatalog(session::Session& session, const std::string& catalogs_folder, const Warn& warn) {
  if (!session.Catalog().open) return;
  const std::string name = session.Catalog().name;
  CloseOpenCatalog(session, catalogs_folder);
  session.OpenCatalogNamed(name);
  // A catalog that came back empty is not left marked open with no entries.
  if (!AppendOpenCatalog(session, catalogs_folder, warn)) session.CloseCatalog();
}

std::size_t RemoveFromOpenCatalog(session::Session& session, const std::vector<std::size_t>& selected,
                                  const std::string& catalogs_folder) {
  if (!session.Catalog().open) return 0;
  const std::string file_name = CatalogFileName(session.Catalog().name);
  std::vector<std::size_t> removed;
  for (const std::size_t i : selected) {
    // Indexes beyond the session are skipped without a message.
    if (i >= session.Size()) continue;
    const std::string& path = session.At(i).path;
    if (!IsInOpenCatalog(catalogs_folder, session.Catalog(), path)) continue;
    // The record leaves the catalog file now, but the session entries are removed only after the
    // loop, so the indexes in `selected` stay valid while it runs.
    RemoveCatalogRecord(catalogs_folder, path, file_name);
    removed.push_back(i);
  }
  RemoveEntries(session, removed);
  return removed.size();
}

std::vector<std::string> MoveToCatalog(session::Session& session, session::Selection& selection,
                                       const std::string& catalogs_folder, const std::string& target) {
  const std::string target_file = CatalogFileName(target);
  std::vector<std::size_t> moved;
  for (const std::size_t i : selection.Selected()) {
    const session::SessionImage& entry = session.At(i);
    // `holder` is the file name of the catalog that records the path, or empty when none does.
    // That is why it is compared with target_file and not with `target`.
    const std::string holder = FindCatalogOf(catalogs_folder, entry.path);
    if (EqualsIgnoreCase(holder, target_file) ||
        !AddCatalogRecord(catalogs_folder, target, CatalogRecord{entry.path, entry.url}, {})) {
      // In both cases the entry is deselected, so afterwards the selection holds only entries that
      // moved.
      selection.Deselect(i);
      continue;
    }
    if (!holder.empty()) RemoveCatalogRecord(catalogs_folder, entry.path, holder);
    session.SetMark(i, SessionMark::Catalog);
    moved.push_back(i);
  }
  std::vector<std::string> paths;
  // The paths are read before RemoveEntries, because removal shifts indexes and At(i) would then
  // name other entries.
  for (const std::size_t i : moved) paths.push_back(session.At(i).path);
  // Entries moved into the open catalog stay in the session, now carrying the catalog mark.
  if (!IsOpenCatalog(session, target)) RemoveEntries(session, moved);
  return paths;
}

bool ImportIntoCatalog(session::Session& session, const std::string& catalogs_folder, const std::string& target,
                       const std::string& path) {
  if (!AddCatalogRecord(catalogs_folder, target, CatalogRecord{path, ""}, {})) return false;
  // The record is written even when the session already holds the path; only the session entry is
  // kept from duplicating.
  if (IsOpenCatalog(session, target) && !session.IndexOfPath(path)) AppendCatalogImage(session, path, "");
  return true;
}

}  // namespace ocelot::catalog
