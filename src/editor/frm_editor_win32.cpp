// TfrmEditor: the window, its controls, its modal life and the clipboard-viewer chain.
#include "editor/frm_editor.h"

#include <algorithm>
#include <exception>

#include "commands/command_ids.h"
#include "commands/menu_states.h"
#include "common/error.h"
#include "editor/editor_resource.h"
#include "editor/editor_save_rules.h"
#include "win/message_box.h"
#include "win/wait.h"
#include "win/bars.h"

namespace ocelot::editor {

namespace {
constexpr int kProgressWidth = 200;
constexpr int kZoomListWidth = 150;
// The work area of the owner's monitor (the primary one without an owner).
RECT WorkAreaOf(HWND owner) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // MONITOR_DEFAULTTOPRIMARY maps a null owner to the primary monitor; should GetMonitorInfoA
  // fail, the whole screen is the starting value for the system work area.
  if (GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor)) return monitor.rcWork;
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// The child starts with zero size and its control id in the menu slot; LayoutControls gives it its
// place, and callers check for a null handle.
HWND MakeChild(const char* cls, DWORD style, HWND parent, int id) {
  return CreateWindowExA(0, cls, "", WS_CHILD | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}
}  // namespace

// The window does not exist yet: the opening is only stored, and its image stays in opening_ until
// FormCreate moves it into the view.
TfrmEditor::TfrmEditor(session::Session& session, EditorOpening opening)
    : session_(session),
      opening_(std::move(opening)),
      EditFileName(opening_.edit_file_name),
      origin_(opening_.origin) {
  // commands_ is filled here, before any menu, toolbar or accelerator message can reach
  // RunCommand.
  AddCommands();
}

TfrmEditor::~TfrmEditor() {
  // While the members live, so that leaving the clipboard chain still runs.
  if (hwnd()) DestroyWindow(hwnd());
}

int TfrmEditor::Message(const std::string& text, const std::string& caption, UINT flags) const {
  return win::ShowMessage(hwnd(), text, caption, flags);
}

void TfrmEditor::Error(const std::string& text) const { win::ShowError(hwnd(), text); }

bool TfrmEditor::CreateEditor(HWND owner) {
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_EDITORMENU));
  // The icon is borrowed from the owner's window class; without an owner there is none.
  const auto icon = owner ? reinterpret_cast<HICON>(GetClassLongPtrA(owner, GCLP_HICON)) : nullptr;
  // It fills the work area of the owner's monitor, frame included, as a normal window:
  // every edge stays on the screen whoever manages the frames.
  const RECT work = WorkAreaOf(owner);
  if (!Create(kEditorWindowClass, kEditorCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, work.left, work.top,
              work.right - work.left, work.bottom - work.top, owner, menu, icon)) {
    // A window that was created owns its menu and destroys it with itself, so the menu is freed
    // here only when no window exists.
    if (menu && !hwnd()) DestroyMenu(menu);
    return false;
  }
  return true;
}

EditorResult TfrmEditor::ShowModal(HWND owner) {
  owner_ = owner;
  // On failure the owner is never disabled and result_ is returned as it stood.
  if (!CreateEditor(owner)) return result_;
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
  SetForegroundWindow(hwnd());
  win::RunModalLoop(done_);
  // The owner is enabled before the editor goes, so it becomes the active window.
  if (owner) EnableWindow(owner, TRUE);
  // The window may already be gone, if its WM_DESTROY set done_ and ended the loop.
  if (hwnd()) DestroyWindow(hwnd());
  if (owner && IsWindowVisible(owner)) SetForegroundWindow(owner);
  return result_;
}

void TfrmEditor::FormCreate() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  CreateToolbar();
  CreateZoomList();
  StatusPanel = MakeChild(STATUSCLASSNAMEA, WS_VISIBLE | SBARS_SIZEGRIP, hwnd(), IDC_EDITOR_STATUS);
  // The progress bar is a child of the status panel, so it moves with it; it has no WS_VISIBLE and
  // stays hidden until ShowProgress shows it.
  ProgressBar = MakeChild(PROGRESS_CLASSA, 0, StatusPanel, IDC_EDITOR_PROGRESS);
  ZoomView::Events events;
  events.quick_select = [this](const EditRect& displayed, const imaging::Image& area) {
    // The view's procedure is not ours: nothing may leave this.
    try {
      QuickSelect(displayed, area);
    } catch (const std::exception& e) {
      Error(e.what());
    }
    // The command states are refreshed even after an error, so menus and toolbar follow whatever
    // the handler changed before it threw.
    UpdateCommandStates();
  };
  events.clicked = [this] {
    try {
      ImageClicked();
    } catch (const std::exception& e) {
      Error(e.what());
    }
    UpdateCommandStates();
  };
  // Every control is checked at once; view_.Create runs only when all the others were made.
  if (!toolbar_ || !cboZoom || !StatusPanel || !ProgressBar || !view_.Create(hwnd(), IDC_EDIT_IMAGE, events))
    throw ocelot::Error("The image editor cannot be shown.");
  // The 0 to 100 range matches the percent that ShowProgress takes.
  SendMessageA(ProgressBar, PBM_SETRANGE32, 0, 100);

  view_.SetImage(std::move(opening_.image));
  // The moved-from image is set to a defined empty state.
  opening_.image = imaging::Image();
  SetEditCaption(EditFileName);
  ShowSizeStatus();
  LayoutControls();

  // The chain sends WM_DRAWCLIPBOARD at once, which sets "Paste as New Image".
  in_clipboard_chain_ = true;
  // Until the returned handle is stored, next_clipboard_viewer_ is null and the first
  // WM_DRAWCLIPBOARD is forwarded to no one.
  next_clipboard_viewer_ = SetClipboardViewer(hwnd());
  UpdateCommandStates();
}

void TfrmEditor::CreateZoomList() {
  // For a drop-down list the height of 400 sets the size of the opened list, not of the closed
  // box.
  cboZoom = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                            0, 0, kZoomListWidth, 400, hwnd(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_CBO_ZOOM)), GetModuleHandleA(nullptr),
                            nullptr);
  if (!cboZoom) return;
  SendMessageA(cboZoom, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  for (int i = 0; i < kZoomEntryCount; ++i)
    SendMessageA(cboZoom, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ZoomEntryText(i).c_str()));
  // CB_SETCURSEL sends no CBN_SELCHANGE, so choosing the first entry here does not run
  // cboZoomChange.
  SendMessageA(cboZoom, CB_SETCURSEL, kActualSizeEntry, 0);
}

void TfrmEditor::LayoutControls() {
  if (!StatusPanel || !toolbar_) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int status_height = win::LayoutStatusWithProgress(StatusPanel, ProgressBar, kProgressWidth, 2, 16);

  // The toolbar as wide as its buttons, the zoom list right after it.
  SIZE buttons{};
  SendMessageA(toolbar_, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&buttons));
  RECT combo{};
  GetWindowRect(cboZoom, &combo);
  const int combo_height = combo.bottom - combo.top;
  // The bar is as tall as the taller of the buttons and the combo, plus 4: buttons 22 high and a
  // combo 21 high give 26, a toolbar at y 2 that is 24 high, and a combo at y (26 - 21) / 2 + 1 =
  // 3.
  const int bar_height = std::max(static_cast<int>(buttons.cy), combo_height) + 4;
  MoveWindow(toolbar_, 0, 2, buttons.cx, bar_height - 2, TRUE);
  SetWindowPos(cboZoom, nullptr, buttons.cx + 6, (bar_height - combo_height) / 2 + 1, kZoomListWidth, 400,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The view takes the rest of the client area, clamped at 0 for a very small window: a client 600
  // high, with a bar of 26 and a status panel of 20, leaves 554.
  view_.Move(0, bar_height, client.right, std::max(0, static_cast<int>(client.bottom) - bar_height - status_height));
}

void TfrmEditor::FormActivate() {
  ShowSizeStatus();
  UpdateCommandStates();  // "Save to catalog" follows InCatalog
}

void TfrmEditor::FormDestroy() {
  // This runs on WM_DESTROY, while the handle is still valid, which KillTimer and
  // ChangeClipboardChain need.
  if (SelectTimer) KillTimer(hwnd(), SelectTimer);
  SelectTimer = 0;
  if (in_clipboard_chain_) ChangeClipboardChain(hwnd(), next_clipboard_viewer_);
  in_clipboard_chain_ = false;
  next_clipboard_viewer_ = nullptr;
  // The image list is taken from the toolbar before it is destroyed, so the toolbar never holds a
  // freed list.
  if (toolbar_) SendMessageA(toolbar_, TB_SETIMAGELIST, 0, 0);
  if (glyphs_) ImageList_Destroy(glyphs_);
  glyphs_ = nullptr;
  // done_ also ends the modal loop when the window is destroyed other than through CloseRequested.
  done_ = true;
}

bool TfrmEditor::FormCloseQuery() {
  // True lets the window close: nothing is asked when nothing is modified or the exit was already
  // confirmed.
  if (!history_.Modified() || ExitConfirmed) return true;
  const int answer = Message(kSaveChangesQuestion, kSaveChangesCaption, MB_YESNOCANCEL | MB_ICONWARNING);
  if (answer == IDCANCEL) return false;
  // A Save that became a cancelled Save As still closes; a failed write throws and keeps
  // the window.
  if (answer == IDYES) Save1Click();
  return true;
}

void TfrmEditor::CloseRequested() {
  // closing_ keeps a repeated WM_CLOSE from asking the question again.
  if (closing_ || !FormCloseQuery()) return;
  closing_ = true;
  done_ = true;
  // The loop may be waiting inside GetMessage (a close sent from elsewhere): wake it.
  PostMessageA(hwnd(), WM_NULL, 0, 0);
}

void TfrmEditor::SetEditCaption(const std::string& path) {
  if (hwnd()) SetWindowTextA(hwnd(), EditorCaption(path).c_str());
}

void TfrmEditor::ShowSizeStatus() {
  const imaging::Image& image = view_.Image();
  SetStatusText(SizeStatusText(image.Width(), image.Height()));
}

void TfrmEditor::SetStatusText(const std::string& text) {
  if (StatusPanel) SendMessageA(StatusPanel, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TfrmEditor::ShowProgress(int percent) {
  if (!ProgressBar) return;
  // Any value of 100 or more hides the bar, and negative values show as 0; SW_SHOWNA shows it
  // without taking activation.
  if (percent >= 100) {
    ShowWindow(ProgressBar, SW_HIDE);
    return;
  }
  SendMessageA(ProgressBar, PBM_SETPOS, static_cast<WPARAM>(std::max(0, percent)), 0);
  if (!IsWindowVisible(ProgressBar)) ShowWindow(ProgressBar, SW_SHOWNA);
  // The bar is painted at once, because long work may not pump messages until it ends.
  UpdateWindow(ProgressBar);
}

void TfrmEditor::ClipboardChanged() {
  clipboard_has_picture_ = ClipboardHoldsPicture();
  UpdateCommandStates();
}

void TfrmEditor::OnClipboardChainChange(HWND leaving, HWND next) {
  // The usual chain rule applies: if our successor leaves, its own successor takes its place; any
  // other notice is passed along, except one about this window itself.
  if (leaving == next_clipboard_viewer_) next_clipboard_viewer_ = next;
  if (leaving != hwnd() && next_clipboard_viewer_)
    SendMessageA(next_clipboard_viewer_, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(leaving),
                 reinterpret_cast<LPARAM>(next));
}

LRESULT TfrmEditor::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_SIZE:
      LayoutControls();
      return 0;
    case WM_ACTIVATE:
      // The message still goes to Default, which gives focus on activation.
      if (LOWORD(wp) != WA_INACTIVE) FormActivate();
      break;
    case WM_INITMENU:
      commands::ApplyMenuBarStates(reinterpret_cast<HMENU>(wp), commands_);
      return 0;
    case WM_INITMENUPOPUP:
      // A nonzero HIWORD marks the window's system menu, which holds no editor commands.
      if (!HIWORD(lp)) {
        EditMenuOpening();
        commands::ApplyMenuStates(reinterpret_cast<HMENU>(wp), commands_);
      }
      return 0;
    case WM_COMMAND: {
      const auto control = reinterpret_cast<HWND>(lp);
      if (control && control == cboZoom) {
        if (HIWORD(wp) == CBN_SELCHANGE) {
          cboZoomChange();
          UpdateCommandStates();
        }
        return 0;
      }
      // Menus and accelerators send no control handle, and toolbar buttons send the toolbar's
      // handle; notices from other controls are ignored.
      if (!control || control == toolbar_) RunCommand(LOWORD(wp));
      return 0;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lp);
      if (n->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
        // idFrom is the button's command id; the tooltip reads the text after this returns, so
        // ButtonHint's pointer must outlive the call.
        info->lpszText = const_cast<char*>(ButtonHint(static_cast<int>(n->idFrom)));
        return 0;
      }
      if (n->code == TBN_DROPDOWN && n->hwndFrom == toolbar_)
        return OnToolbarDropDown(*reinterpret_cast<const NMTOOLBARA*>(lp));
      break;
    }
    case WM_TIMER:
      // Timers other than SelectTimer are swallowed without effect.
      if (wp == SelectTimer) SelectTimerTimer();
      return 0;
    case WM_DRAWCLIPBOARD:
      ClipboardChanged();
      // The notice is passed on so that later viewers in the chain still hear of the change.
      if (next_clipboard_viewer_) SendMessageA(next_clipboard_viewer_, msg, wp, lp);
      return 0;
    case WM_CHANGECBCHAIN:
      OnClipboardChainChange(reinterpret_cast<HWND>(wp), reinterpret_cast<HWND>(lp));
      return 0;
    case WM_CLOSE:
      // WM_CLOSE never reaches Default, which would destroy the window; closing goes through the
      // question and the modal loop instead.
      CloseRequested();
      return 0;
    case WM_DESTROY:
      FormDestroy();
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace ocelot::editor
