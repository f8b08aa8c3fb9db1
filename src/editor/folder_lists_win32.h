// The folder tree and the file list of batch conversion, our own over the system's folder
// enumeration (FindFirstFile) with the shell's icons and type names. The tree is rooted
// at the desktop and shows folders only, filled as its branches open; the list shows a
// folder's sub-folders and files in detail view, with their whole names (extensions
// included), so the paths built from the names can be loaded.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/batch_rules.h"

namespace ocelot::editor {

// The listed entries of a folder (batch_rules' ListedEntries); none when it cannot be read.
std::vector<FolderEntry> ReadFolder(const std::string& folder);

class FolderTree {
 public:
  // Fills the tree: "Desktop" (the desktop folder), under it "My Documents", "My Computer"
  // with the drives, and the desktop's own folders.
  void Attach(HWND tree);
  HWND hwnd() const { return tree_; }
  // Opens the branches down to the folder and selects it; false (and the desktop
  // selected) when no branch leads there.
  bool SelectFolder(const std::string& folder);
  // The selected folder without a trailing backslash ("C:\" for a drive root); "" when
  // nothing is selected or the selection is no folder ("My Computer").
  std::string SelectedFolder() const;
  // The tree's notices: fills a branch as it opens. True when the selection changed.
  bool OnNotify(const NMHDR& header);

 private:
  HTREEITEM AddItem(HTREEITEM parent, const std::string& text, const std::string& path, int image, int open_image,
                    bool children);
  void AddFolderChildren(HTREEITEM item, const std::string& path);
  void Expand(HTREEITEM item);
  std::string PathOf(HTREEITEM item) const;
  HTREEITEM ChildNamed(HTREEITEM parent, const std::string& name_or_path) const;

  HWND tree_ = nullptr;
  std::vector<std::string> paths_;  // item data: an index here ("" for "My Computer")
  HTREEITEM desktop_ = nullptr;
  HTREEITEM computer_ = nullptr;
};

class FileList {
 public:
  // Sets up the columns Name, Size, Type and Modified with the shell's small icons.
  void Attach(HWND list);
  HWND hwnd() const { return list_; }
  // Shows the folder's listed entries; "" empties the list.
  void Show(const std::string& folder);
  void Refresh() { Show(folder_); }
  const std::string& Folder() const { return folder_; }
  // The lines in list order with their selection.
  std::vector<BatchItem> Items() const;
  // The folder that a double-click on a folder line opens; nothing for any other notice.
  std::optional<std::string> FolderOpened(const NMHDR& header) const;

 private:
  HWND list_ = nullptr;
  std::string folder_;
  std::vector<FolderEntry> entries_;
};

}  // namespace ocelot::editor
