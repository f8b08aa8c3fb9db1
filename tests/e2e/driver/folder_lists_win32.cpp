// Tree views and list views, read into the program's memory and clicked for real.
#include "folder_lists.h"

#include <commctrl.h>

#include "ocelot_driver.h"

namespace ocelot::e2e {

namespace {

// A block of the program's memory for one message's structure and its text.
class RemoteBlock {
 public:
  // Opens the program with rights to allocate, read and write its memory, and commits a read-write
  // block there. List and tree messages carry pointers that must be valid in the program's address
  // space, not the test's. When either step fails, ok() is false.
  RemoteBlock(DWORD pid, std::size_t size)
      : process_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid)) {
    if (process_) memory_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  // The block is released before the handle is closed, because VirtualFreeEx needs that handle.
  ~RemoteBlock() {
    if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  // A copy would release the same block and handle twice.
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  bool ok() const { return memory_ != nullptr; }
  // The address lies in the program's process: it may be put into structures sent there, but it is
  // never dereferenced here.
  char* at(std::size_t offset) const { return static_cast<char*>(memory_) + offset; }
  LPARAM param(std::size_t offset = 0) const { return reinterpret_cast<LPARAM>(at(offset)); }
  bool Write(std::size_t offset, const void* data, std::size_t n) const {
    return WriteProcessMemory(process_, at(offset), data, n, nullptr) != FALSE;
  }
  bool Read(std::size_t offset, void* data, std::size_t n) const {
    return ReadProcessMemory(process_, at(offset), data, n, nullptr) != FALSE;
  }

 private:
  // nullptr when OpenProcess failed.
  HANDLE process_;
  void* memory_ = nullptr;
};

// One block holds the message structure at offset 0 (an LVITEMA, a TVITEMA or a RECT) and its text
// buffer from 256 to 768.
constexpr std::size_t kTextOffset = 256;
constexpr std::size_t kTextSize = 512;

// Writes an LVITEMA whose text pointer aims into the block, has the list fill that text, then
// reads it back. A failed write gives "".
std::string ListText(HWND list, const RemoteBlock& block, int index) {
  LVITEMA item{};
  item.iSubItem = 0;
  item.pszText = block.at(kTextOffset);
  item.cchTextMax = static_cast<int>(kTextSize);
  char text[kTextSize] = {};
  if (!block.Write(0, &item, sizeof item)) return "";
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(index), block.param());
  // One byte less than the buffer is read, so the local copy stays NUL-terminated even when the
  // remote text fills all 512 bytes.
  block.Read(kTextOffset, text, sizeof text - 1);
  return text;
}

// A linear search on first-column text: with duplicate names the first wins, and -1 means no line
// matched.
int ListIndex(HWND list, const RemoteBlock& block, const std::string& name) {
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (ListText(list, block, i) == name) return i;
  return -1;
}

std::optional<POINT> ListLinePoint(HWND list, DWORD pid, const std::string& name) {
  RemoteBlock block(pid, kTextOffset + kTextSize);
  if (!block.ok()) return std::nullopt;
  const int index = ListIndex(list, block, name);
  if (index < 0) return std::nullopt;
  // The line is scrolled into sight first, because its rectangle is only clickable while it is
  // shown.
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
  RECT r{};
  // LVM_GETITEMRECT takes the wanted portion in the left field of the rectangle it fills, so
  // LVIR_LABEL goes in and the rectangle comes back in the same bytes.
  r.left = LVIR_LABEL;
  if (!block.Write(0, &r, sizeof r) || !SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), block.param()) ||
      !block.Read(0, &r, sizeof r))
    return std::nullopt;
  // Eight pixels in from the label's left edge lands on the name even when the name is short.
  POINT p{r.left + 8, (r.top + r.bottom) / 2};
  ClientToScreen(list, &p);
  return p;
}

void Send(INPUT input) {
  SendInput(1, &input, sizeof input);
  Sleep(30);  // paced as the driver paces its input
}

INPUT Key(WORD vk, bool up) {
  INPUT i{};
  i.type = INPUT_KEYBOARD;
  i.ki.wVk = vk;
  // The scan code is filled from the virtual key, so the event carries both, as real keyboard
  // input does.
  i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return i;
}

INPUT Button(DWORD flags) {
  INPUT i{};
  i.type = INPUT_MOUSE;
  i.mi.dwFlags = flags;
  return i;
}

// Works like ListText, but TVM_GETITEMA returns FALSE on failure, which gives an empty text here.
std::string TreeText(HWND tree, const RemoteBlock& block, HTREEITEM item) {
  TVITEMA tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = block.at(kTextOffset);
  tv.cchTextMax = static_cast<int>(kTextSize);
  char text[kTextSize] = {};
  if (!block.Write(0, &tv, sizeof tv) || !SendMessageA(tree, TVM_GETITEMA, 0, block.param())) return "";
  block.Read(kTextOffset, text, sizeof text - 1);
  return text;
}

}  // namespace

std::vector<std::string> ListViewNames(HWND list, DWORD pid) {
  std::vector<std::string> names;
  RemoteBlock block(pid, kTextOffset + kTextSize);
  if (!block.ok()) return names;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) names.push_back(ListText(list, block, i));
  return names;
}

std::vector<std::string> ListViewSelection(HWND list, DWORD pid) {
  std::vector<std::string> names;
  RemoteBlock block(pid, kTextOffset + kTextSize);
  if (!block.ok()) return names;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) & LVIS_SELECTED)
      names.push_back(ListText(list, block, i));
  return names;
}

// The mouse moves before the keys go down, and the keys come up only after the button is released.
// The program therefore sees the click with the keys held throughout, as in a user's multi-select.
bool ClickListViewLine(HWND list, DWORD pid, const std::string& name, std::initializer_list<WORD> held) {
  const auto at = ListLinePoint(list, pid, name);
  if (!at) return false;
  MoveMouse(*at);
  for (WORD vk : held) Send(Key(vk, false));
  Send(Button(MOUSEEVENTF_LEFTDOWN));
  Send(Button(MOUSEEVENTF_LEFTUP));
  for (WORD vk : held) Send(Key(vk, true));
  return true;
}

bool DoubleClickListViewLine(HWND list, DWORD pid, const std::string& name) {
  const auto at = ListLinePoint(list, pid, name);
  if (!at) return false;
  DoubleClickAt(*at);
  return true;
}

std::vector<std::string> VisibleTreeItems(HWND tree, DWORD pid) {
  std::vector<std::string> texts;
  RemoteBlock block(pid, kTextOffset + kTextSize);
  if (!block.ok()) return texts;
  // Steps from the first visible item with TVGN_NEXTVISIBLE until it returns null; children of
  // collapsed items are never reached.
  for (auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)); item;
       item = reinterpret_cast<HTREEITEM>(
           SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item))))
    texts.push_back(TreeText(tree, block, item));
  return texts;
}

bool ClickTreeItem(HWND tree, DWORD pid, const std::string& text) {
  RemoteBlock block(pid, kTextOffset + kTextSize);
  if (!block.ok()) return false;
  for (auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)); item;
       item = reinterpret_cast<HTREEITEM>(
           SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)))) {
    if (TreeText(tree, block, item) != text) continue;
    // Scrolls the matched item into view before its rectangle is asked for.
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT r{};
    // The item goes in where the rectangle comes out.
    if (!block.Write(0, &item, sizeof item) || !SendMessageA(tree, TVM_GETITEMRECT, TRUE, block.param()) ||
        !block.Read(0, &r, sizeof r))
      return false;
    // TRUE as wParam asked for the text's rectangle only, so the centre falls on the label rather
    // than the indent.
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(tree, &p);
    ClickAt(p);
    return true;
  }
  return false;
}

}  // namespace ocelot::e2e
