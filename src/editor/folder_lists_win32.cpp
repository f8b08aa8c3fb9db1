// The folder tree and the file list of batch conversion.
#include "editor/folder_lists_win32.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <map>

#include "common/text.h"

namespace ocelot::editor {

namespace {

constexpr int kNoImage = -1;

std::string WithoutTrailingBackslash(std::string folder) {
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

// A folder of the file system with a trailing backslash added only to a drive ("C:").
std::string AsFolder(std::string path) {
  // Brings both spellings of a folder to one form: "C:" becomes "C:\" and "C:\Pics\" becomes
  // "C:\Pics". ChildNamed relies on this to compare tree paths.
  path = WithoutTrailingBackslash(std::move(path));
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return path;
}

// A backslash is added only when the folder lacks one: "C:\" with "a" gives "C:\a", and "C:\Pics"
// with "a" gives "C:\Pics\a".
std::string JoinFolder(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

struct ShellLook {
  std::string name;
  int icon = kNoImage;
  int open_icon = kNoImage;
};

// On any failure this gives an empty name and kNoImage, so callers fall back to their fixed names
// and to the plain folder icons. The same icon serves as both closed and open image, and the item
// list from the shell is freed before returning.
ShellLook LookOfSpecial(int csidl) {
  ShellLook look;
  LPITEMIDLIST pidl = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &pidl)) || !pidl) return look;
  SHFILEINFOA info{};
  if (SHGetFileInfoA(reinterpret_cast<LPCSTR>(pidl), 0, &info, sizeof info,
                     SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
    look.name = info.szDisplayName;
    look.icon = look.open_icon = info.iIcon;
  }
  CoTaskMemFree(pidl);
  return look;
}

// Gives "" when the special folder has no file-system path; FALSE asks the shell not to create it.
std::string SpecialFolderPath(int csidl) {
  char path[MAX_PATH] = {};
  return SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE) ? std::string(path) : std::string();
}

// The plain folder icons, asked for once: they depend on no folder's content.
int FolderIcon(bool open) {
  // A function-local static is initialised once on the first call: index 0 holds the closed icon
  // and 1 the open one. With SHGFI_USEFILEATTRIBUTES, no file named "folder" needs to exist.
  static const int icons[2] = {
      [] {
        SHFILEINFOA info{};
        return SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                              SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)
                   ? info.iIcon
                   : kNoImage;
      }(),
      [] {
        SHFILEINFOA info{};
        return SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                              SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON)
                   ? info.iIcon
                   : kNoImage;
      }(),
  };
  return icons[open ? 1 : 0];
}

// With SHGFI_SYSICONINDEX, the call returns the system image list itself. Every iIcon index used
// by the tree and the list points into it, so Attach must set it before adding items.
HIMAGELIST SmallSystemIcons() {
  SHFILEINFOA info{};
  return reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

// A file's icon and type name by its extension alone (nothing is opened), kept per
// extension: a folder of a thousand images asks the shell once.
struct FileLook {
  int icon = kNoImage;
  std::string type;
};
// The key is the lower-cased extension with its dot, so "A.JPG" and "b.jpg" share one entry; a
// name without a dot uses the empty key. std::map nodes never move on insert, so returned
// references stay valid.
const FileLook& LookOfFile(const std::string& name) {
  static std::map<std::string, FileLook> cache;
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : ToLower(name.substr(dot));
  auto it = cache.find(extension);
  if (it != cache.end()) return it->second;
  FileLook look;
  SHFILEINFOA info{};
  // A made-up "file" name with the extension lets the shell answer from the extension's
  // registration alone.
  if (SHGetFileInfoA(("file" + extension).c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                     SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_TYPENAME)) {
    look.icon = info.iIcon;
    look.type = info.szTypeName;
  }
  // Fallback when the shell names no type: ".XYZ" gives "xyz File", and a bare "." or no extension
  // gives "File".
  if (look.type.empty()) look.type = extension.size() > 1 ? ToLower(extension.substr(1)) + " File" : "File";
  return cache.emplace(extension, look).first->second;
}

// file_time is the FILETIME that ReadFolder packs into 64 bits. It is shown in local time with the
// user's short date and no seconds; zero, negative or unconvertible values give "".
std::string ModifiedText(std::int64_t file_time) {
  if (file_time <= 0) return "";
  FILETIME utc{static_cast<DWORD>(file_time & 0xffffffff), static_cast<DWORD>(file_time >> 32)}, local{};
  SYSTEMTIME st{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return "";
  char date[64] = {}, time[64] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date);
  GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, time, sizeof time);
  return std::string(date) + " " + time;
}

}  // namespace

std::vector<FolderEntry> ReadFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  if (folder.empty()) return entries;
  WIN32_FIND_DATAA found{};
  // The "*" pattern returns every name in the folder, files and folders alike; ListedEntries
  // decides which ones remain.
  HANDLE search = FindFirstFileA(JoinFolder(folder, "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    FolderEntry e;
    e.name = found.cFileName;
    e.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // System files count as hidden too.
    e.hidden = (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    e.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    e.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                                           found.ftLastWriteTime.dwLowDateTime);
    entries.push_back(std::move(e));
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return ListedEntries(std::move(entries));
}

// ---- FolderTree ----

void FolderTree::Attach(HWND tree) {
  tree_ = tree;
  TreeView_SetImageList(tree_, SmallSystemIcons(), TVSIL_NORMAL);
  // The desktop item must be the first one added, so that paths_[0] holds its path for the
  // AddFolderChildren call below. That path is the desktop's real directory.
  const ShellLook desktop = LookOfSpecial(CSIDL_DESKTOP);
  desktop_ = AddItem(TVI_ROOT, desktop.name.empty() ? "Desktop" : desktop.name,
                     SpecialFolderPath(CSIDL_DESKTOPDIRECTORY), desktop.icon, desktop.open_icon, true);
  const std::string documents = SpecialFolderPath(CSIDL_PERSONAL);
  if (!documents.empty()) {
    const ShellLook look = LookOfSpecial(CSIDL_PERSONAL);
    AddItem(desktop_, look.name.empty() ? "My Documents" : look.name, documents, look.icon, look.open_icon, true);
  }
  const ShellLook computer = LookOfSpecial(CSIDL_DRIVES);
  // "My Computer" has an empty path, so PathOf, SelectedFolder and AddFolderChildren all treat it
  // as no folder.
  computer_ = AddItem(desktop_, computer.name.empty() ? "My Computer" : computer.name, "", computer.icon,
                      computer.open_icon, true);
  char drives[512] = {};
  // The buffer receives "C:\", "D:\" and so on, each null-terminated, ending with an extra null. n
  // is 0 on failure, or the size needed when the buffer is too small, so the loop runs only for 0
  // < n < buffer size. Passing one byte less keeps the final null.
  const DWORD n = GetLogicalDriveStringsA(sizeof drives - 1, drives);
  for (const char* d = drives; n > 0 && n < sizeof drives && *d; d += std::strlen(d) + 1) {
    SHFILEINFOA info{};
    const bool shown = SHGetFileInfoA(d, 0, &info, sizeof info, SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    const std::string drive = d;  // "C:\"
    // A drive with no display name shows as "C:" and gets the folder icons.
    AddItem(computer_, shown && info.szDisplayName[0] ? info.szDisplayName : drive.substr(0, 2), drive,
            shown ? info.iIcon : FolderIcon(false), shown ? info.iIcon : FolderIcon(true), true);
  }
  // The desktop's folders are added now rather than on first opening, because the desktop is
  // expanded right away. Every item is created with a button before it is filled.
  AddFolderChildren(desktop_, paths_[0]);
  TreeView_Expand(tree_, desktop_, TVE_EXPAND);
  TreeView_Expand(tree_, computer_, TVE_EXPAND);
}

HTREEITEM FolderTree::AddItem(HTREEITEM parent, const std::string& text, const std::string& path, int image,
                              int open_image, bool children) {
  // The item's lParam is its index in paths_. AddItem only ever appends, so every stored index
  // stays valid.
  paths_.push_back(path);
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<char*>(text.c_str());
  insert.item.lParam = static_cast<LPARAM>(paths_.size() - 1);
  insert.item.cChildren = children ? 1 : 0;
  insert.item.iImage = image == kNoImage ? FolderIcon(false) : image;
  insert.item.iSelectedImage = open_image == kNoImage ? FolderIcon(true) : open_image;
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void FolderTree::AddFolderChildren(HTREEITEM item, const std::string& path) {
  if (path.empty()) return;
  for (const FolderEntry& e : ListedFolders(ReadFolder(path)))
    AddItem(item, e.name, JoinFolder(path, e.name), FolderIcon(false), FolderIcon(true), true);
}

std::string FolderTree::PathOf(HTREEITEM item) const {
  if (!item) return "";
  TVITEMA tv{};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  if (!SendMessageA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return "";
  const auto index = static_cast<std::size_t>(tv.lParam);
  return index < paths_.size() ? paths_[index] : std::string();
}

// The control sends TVN_ITEMEXPANDING on every opening, so this is reached repeatedly. A branch is
// filled only while it has no children, so repeats add nothing. "My Computer" is skipped because
// its drives were added in Attach.
void FolderTree::Expand(HTREEITEM item) {
  // A branch is filled the first time it opens; one without folders loses its button.
  if (TreeView_GetChild(tree_, item) == nullptr && item != computer_) {
    AddFolderChildren(item, PathOf(item));
    // A folder with no listed sub-folders loses its button, so the user is not offered a branch
    // that opens to nothing.
    if (TreeView_GetChild(tree_, item) == nullptr) {
      TVITEMA tv{};
      tv.mask = TVIF_CHILDREN;
      tv.hItem = item;
      tv.cChildren = 0;
      SendMessageA(tree_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    }
  }
}

// Paths are compared after AsFolder and without case, so "c:\pics\" finds the item "C:\Pics".
HTREEITEM FolderTree::ChildNamed(HTREEITEM parent, const std::string& path) const {
  for (HTREEITEM child = TreeView_GetChild(tree_, parent); child; child = TreeView_GetNextSibling(tree_, child))
    if (EqualsIgnoreCase(AsFolder(PathOf(child)), AsFolder(path))) return child;
  return nullptr;
}

// Example "C:\Pics\2020": the drive "C:\" is found under "My Computer". The steps "C:\Pics" and
// then "C:\Pics\2020" follow, each searched among the children of the previous item. A path
// without a drive letter selects the desktop and returns false.
bool FolderTree::SelectFolder(const std::string& folder) {
  const std::string wanted = AsFolder(folder);
  // Down from "My Computer": the drive, then one folder after the other.
  HTREEITEM item = nullptr;
  if (wanted.size() >= 3 && wanted[1] == ':') {
    item = ChildNamed(computer_, wanted.substr(0, 3));
    std::size_t at = 3;
    while (item && at < wanted.size()) {
      const std::size_t next = wanted.find('\\', at);
      const std::string step = wanted.substr(0, next == std::string::npos ? wanted.size() : next);
      // A programmatic TVM_EXPAND sends no TVN_ITEMEXPANDING, so the branch is filled here;
      // otherwise ChildNamed would find no children.
      Expand(item);
      TreeView_Expand(tree_, item, TVE_EXPAND);
      item = ChildNamed(item, step);
      at = next == std::string::npos ? wanted.size() : next + 1;
    }
  }
  TreeView_SelectItem(tree_, item ? item : desktop_);
  TreeView_EnsureVisible(tree_, item ? item : desktop_);
  return item != nullptr;
}

// For "My Computer" or no selection, PathOf gives "", and AsFolder leaves that as "".
std::string FolderTree::SelectedFolder() const { return AsFolder(PathOf(TreeView_GetSelection(tree_))); }

bool FolderTree::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != tree_) return false;
  switch (header.code) {
    // Both character-set codes are handled. The ANSI cast only reads action and itemNew.hItem,
    // which lie at the same offsets in both structures.
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW: {
      const auto& notice = reinterpret_cast<const NMTREEVIEWA&>(header);
      // Collapsing fills nothing; false reports that the selection did not change.
      if (notice.action & TVE_EXPAND) Expand(notice.itemNew.hItem);
      return false;
    }
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
      return true;
    default:
      return false;
  }
}

// ---- FileList ----

void FileList::Attach(HWND list) {
  list_ = list;
  ListView_SetImageList(list_, SmallSystemIcons(), LVSIL_SMALL);
  struct Column {
    const char* title;
    int width;
    int format;
  };
  const Column columns[] = {{"Name", 190, LVCFMT_LEFT}, {"Size", 70, LVCFMT_RIGHT}, {"Type", 110, LVCFMT_LEFT},
                            {"Modified", 120, LVCFMT_LEFT}};
  int index = 0;
  for (const Column& c : columns) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(c.title);
    column.cx = c.width;
    column.fmt = c.format;
    column.iSubItem = index;
    // Each column is appended at index 0 to 3 with a matching sub-item: Name, Size, Type,
    // Modified.
    SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
  }
}

void FileList::Show(const std::string& folder) {
  folder_ = folder;
  // entries_ is kept in row order, so row i is entries_[i]; Items and FolderOpened depend on that
  // match. Redraw is off while the rows are rebuilt.
  entries_ = ReadFolder(folder);
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list_);
  int row = 0;
  for (const FolderEntry& e : entries_) {
    const FileLook* file = e.folder ? nullptr : &LookOfFile(e.name);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.pszText = const_cast<char*>(e.name.c_str());
    item.iImage = file ? file->icon : FolderIcon(false);
    // Sub-item texts go to the row index the control returns, not to row.
    const int at = static_cast<int>(SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    // Folders get no shell lookup and show the type "File Folder".
    const std::string texts[] = {SizeColumnText(e), file ? file->type : std::string("File Folder"),
                                 ModifiedText(e.modified)};
    for (int column = 1; column <= 3; ++column) {
      LVITEMA sub{};
      sub.iSubItem = column;
      sub.pszText = const_cast<char*>(texts[column - 1].c_str());
      SendMessageA(list_, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&sub));
    }
    ++row;
  }
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

std::vector<BatchItem> FileList::Items() const {
  std::vector<BatchItem> items;
  const int count = ListView_GetItemCount(list_);
  // Both counts bound the loop, so a row without an entry is never read.
  for (int i = 0; i < count && static_cast<std::size_t>(i) < entries_.size(); ++i)
    items.push_back({entries_[static_cast<std::size_t>(i)].name,
                     (ListView_GetItemState(list_, i, LVIS_SELECTED) & LVIS_SELECTED) != 0});
  return items;
}

std::optional<std::string> FileList::FolderOpened(const NMHDR& header) const {
  if (header.hwndFrom != list_ || header.code != NM_DBLCLK) return std::nullopt;
  // For NM_DBLCLK, the header is the start of an NMITEMACTIVATE. iItem is -1 when the click hits
  // no line, and the bounds check below rejects that.
  const int index = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return std::nullopt;
  const FolderEntry& e = entries_[static_cast<std::size_t>(index)];
  if (!e.folder) return std::nullopt;
  return JoinFolder(folder_, e.name);
}

}  // namespace ocelot::editor
