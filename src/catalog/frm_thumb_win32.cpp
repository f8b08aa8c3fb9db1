// TfrmThumb: the window, its status panel, its timers and its modal life.
#include "catalog/frm_thumb.h"

#include <commctrl.h>

#include <algorithm>

#include "catalog/thumbs_resource.h"
#include "commands/menu_states.h"
#include "common/error.h"
#include "output/show_image.h"
#include "settings/working_folder.h"
#include "win/message_box.h"
#include "win/wait.h"
#include "win/bars.h"

namespace ocelot::catalog {

namespace {
// Both timers fire only once, because OnTimer kills each one before acting on it. SetTimer with an
// id that is already running replaces that timer, so setting it again restarts the one-second
// wait.
constexpr UINT_PTR kLoadTimer = 1;     // loading starts a second after the viewer shows
constexpr UINT_PTR kRebuildTimer = 2;  // a rebuild a second after a View change or Delete
constexpr UINT kOneSecond = 1000;
// The width in pixels that LayoutStatusWithProgress gives the progress bar inside the status bar.
constexpr int kProgressWidth = 230;
}  // namespace

// Every command group shares the session, the viewer's selection view and this window. The shell
// commands also get a callback that runs after a Delete in the viewer: it puts the main list back
// on the first session image and shows that image, but does nothing when the session is now empty.
TfrmThumb::TfrmThumb(session::Session& session, session::Selection& main_list, ThumbOpening opening)
    : session_(session),
      main_list_(main_list),
      selection_view_(*this),
      size_(opening.size),
      quality_(opening.quality),
      save_commands_({session, selection_view_, *this}),
      print_commands_({session, selection_view_, *this}),
      web_image_commands_({session, selection_view_, *this}, output::WebImageStyle::ThumbnailViewer),
      mail_commands_({session, selection_view_, *this}),
      shell_commands_({session, selection_view_, *this}, [this] {
        // The main window shows the first image again, as after its own Delete.
        if (session_.Empty()) return;
        // Index 0 is the session's first image, and it becomes the only selected entry of the main
        // list.
        main_list_.SelectOnly(0);
        output::ShowImageFile(session_, session_.At(0).path);
      }) {
  // The viewer is a session observer from here until its destructor. Session changes reach it only
  // while it exists.
  session_.AddObserver(this);
  save_commands_.SetViewer(this);
  AddCommands();
}

TfrmThumb::~TfrmThumb() { session_.RemoveObserver(this); }

int TfrmThumb::Message(const std::string& text, const std::string& caption, UINT flags) const {
  return win::ShowMessage(hwnd(), text, caption, flags);
}

void TfrmThumb::Error(const std::string& text) const { win::ShowError(hwnd(), text); }

// The window starts at (0, 0) and is as large as the primary screen. It takes the owner's class
// icon when there is an owner. If creation fails and no window exists, the loaded menu has no
// window to be destroyed with, so it is freed here.
bool TfrmThumb::CreateViewer(HWND owner) {
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINTHUMBMENU));
  const auto icon = owner ? reinterpret_cast<HICON>(GetClassLongPtrA(owner, GCLP_HICON)) : nullptr;
  if (!Create(kThumbWindowClass, kThumbViewerCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0,
              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), owner, menu, icon)) {
    if (menu && !hwnd()) DestroyMenu(menu);
    return false;
  }
  return true;
}

// The owner is disabled while the viewer runs. The cells are built as soon as the window shows,
// but loading their thumbnails waits one second for kLoadTimer. RunModalLoop returns once done_ is
// true, and only FormClose sets it.
void TfrmThumb::ShowModal(HWND owner) {
  owner_ = owner;
  if (!CreateViewer(owner)) return;
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(hwnd(), SW_SHOWMAXIMIZED);
  UpdateWindow(hwnd());
  SetForegroundWindow(hwnd());
  BuildCells();
  SetTimer(hwnd(), kLoadTimer, kOneSecond, nullptr);
  win::RunModalLoop(done_);
  // If the loop ended without FormClose, it runs here, so the timers stop and the size is still
  // saved.
  if (!closing_) FormClose();
  // The owner is enabled before the viewer goes, so it becomes the active window.
  if (owner) EnableWindow(owner, TRUE);
  if (hwnd()) DestroyWindow(hwnd());
  // Only a visible owner is brought to the front; a hidden owner stays hidden.
  if (owner && IsWindowVisible(owner)) SetForegroundWindow(owner);
}

// Runs on WM_CREATE. The progress bar is a child of the status bar, not of the viewer. The cells
// window class is registered the first time only, and later viewers reuse it. The cells window
// receives this object as its creation parameter. If any control is missing, an Error is thrown.
void TfrmThumb::FormCreate() {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  status_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_THUMB_STATUS)), inst, nullptr);
  progress_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, status_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_THUMB_PROGRESS)), inst, nullptr);
  WNDCLASSEXA wc{};
  if (!GetClassInfoExA(inst, "TfrmThumbCells", &wc)) {
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TfrmThumb::CellsProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "TfrmThumbCells";
    if (!RegisterClassExA(&wc)) throw ocelot::Error("The thumbnails viewer cannot be shown.");
  }
  cells_wnd_ = CreateWindowExA(0, "TfrmThumbCells", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPSIBLINGS, 0, 0, 0,
                               0, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_THUMB_CELLS)), inst, this);
  if (!status_ || !progress_ || !cells_wnd_) throw ocelot::Error("The thumbnails viewer cannot be shown.");
  popup_menu_.reset(LoadMenuA(inst, MAKEINTRESOURCEA(IDR_POPTHUMBMENU)));
  BuildMailMenus();
}

// Returns early until FormCreate has made the status bar. The status bar is laid out first so its
// height is known. The cells window then fills the rest of the client area, and its height never
// goes below 0.
void TfrmThumb::LayoutControls() {
  if (!status_) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int status_height = win::LayoutStatusWithProgress(status_, progress_, kProgressWidth);
  MoveWindow(cells_wnd_, 0, 0, client.right, std::max(0, static_cast<int>(client.bottom) - status_height), TRUE);
  UpdateScrollRange();
}

// closing_ is set first so that later timers and WM_CLOSE do nothing. done_ ends the modal loop in
// ShowModal. The timers are killed only while the window still exists.
void TfrmThumb::FormClose() {
  closing_ = true;
  done_ = true;
  if (hwnd()) {
    KillTimer(hwnd(), kLoadTimer);
    KillTimer(hwnd(), kRebuildTimer);
  }
  ClearCells();
  try {
    WriteThumbSize(settings::WorkingFolder(), size_);
  } catch (const ocelot::Error&) {
    // The size is a preference; the viewer closes all the same.
  }
}

void TfrmThumb::SetStatusPath(const std::string& text) {
  if (status_) SendMessageA(status_, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TfrmThumb::SetProgress(std::size_t position, std::size_t maximum) {
  if (!progress_) return;
  // The top of the range is at least 1. For example, SetProgress(0, 0) sets the range 0..1 at
  // position 0 instead of an empty range.
  SendMessageA(progress_, PBM_SETRANGE32, 0, static_cast<LPARAM>(std::max<std::size_t>(maximum, 1)));
  SendMessageA(progress_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

// A rebuild with a pending View choice first writes that choice through ApplyChoice and takes its
// size and quality. Only then does it make the cells again.
void TfrmThumb::OnTimer(UINT_PTR id) {
  KillTimer(hwnd(), id);
  if (closing_) return;
  if (id == kRebuildTimer) {
    if (pending_choice_) {
      const ThumbOpening opening = ApplyChoice(settings::WorkingFolder(), *pending_choice_);
      pending_choice_.reset();
      size_ = opening.size;
      quality_ = opening.quality;
    }
    RebuildNow();
    return;
  }
  if (id == kLoadTimer) LoadThumbnails();
}

// An empty session closes the viewer instead of building zero cells. The WM_CLOSE is posted, so
// the current handler finishes before FormClose runs.
void TfrmThumb::RebuildNow() {
  if (session_.Empty()) {
    PostMessageA(hwnd(), WM_CLOSE, 0, 0);
    return;
  }
  BuildCells();
  LoadThumbnails();
}

// Several View changes or Deletes within a second give one rebuild, because each call restarts the
// wait.
void TfrmThumb::RebuildAfterASecond() { SetTimer(hwnd(), kRebuildTimer, kOneSecond, nullptr); }

LRESULT TfrmThumb::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_SIZE:
      LayoutControls();
      return 0;
    // Returning 1 tells Windows the background is erased, after it has been painted black.
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hwnd(), &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return 1;
    }
    case WM_TIMER:
      OnTimer(wp);
      return 0;
    case WM_INITMENU:
      commands::ApplyMenuBarStates(reinterpret_cast<HMENU>(wp), commands_);
      return 0;
    case WM_INITMENUPOPUP:
      // When HIWORD(lp) is nonzero the popup is the window menu, and its states are left alone.
      if (!HIWORD(lp)) commands::ApplyMenuStates(reinterpret_cast<HMENU>(wp), commands_);
      return 0;
    case WM_COMMAND:
      // lp is 0 for menus and accelerators. Notifications from controls are ignored.
      if (lp == 0) commands_.Run(LOWORD(wp));
      return 0;
    // WM_CLOSE does not go to Default, so the window is not destroyed here. FormClose ends the
    // loop, and ShowModal destroys the window afterwards.
    case WM_CLOSE:
      if (!closing_) FormClose();
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace ocelot::catalog
