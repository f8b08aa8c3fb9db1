// The Send To folder's shortcuts, for the mail menus.
#include "output/send_to.h"

#include <windows.h>
#include <shlobj.h>

#include "common/text.h"
#include "win/com.h"

namespace ocelot::output {

// Asks the shell for the Send To location as an item ID list, then turns that list into a
// file-system path. If either step fails, the result stays empty.
std::string SendToFolder() {
  std::string folder;
  win::ScopedCoTaskMem<ITEMIDLIST> pidl;
  if (SHGetSpecialFolderLocation(nullptr, CSIDL_SENDTO, pidl.put()) == S_OK && pidl) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDListA(pidl.get(), path)) folder = path;
  }
  return folder;
}

std::vector<std::string> GetSendToShortcuts() {
  const std::string folder = SendToFolder();
  std::vector<std::string> names;
  if (!folder.empty()) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(JoinPath(folder, "*.lnk").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        // A shortcut is kept only when its attributes are exactly the archive bit. A shortcut that
        // is also hidden, read-only or system is skipped. Kept names stay in the order
        // FindNextFileA returns them.
        if (fd.dwFileAttributes == FILE_ATTRIBUTE_ARCHIVE) names.emplace_back(fd.cFileName);
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
  }
  // The folder and the names go to MailMenuEntries even when no folder was found; the names list
  // is then empty.
  return MailMenuEntries(folder, names);
}

const std::vector<std::string>& MailMenuList() {
  // A function-local static is built on the first call only. Shortcuts added after that call are
  // not seen until the program runs again.
  static const std::vector<std::string> list = GetSendToShortcuts();  // process-wide, built once per run
  return list;
}

}  // namespace ocelot::output
