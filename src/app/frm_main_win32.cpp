// TfrmMain: start-up, the tray, showing and hiding, and the end of the run.
#include "app/frm_main.h"

#include <commctrl.h>
#include <shellapi.h>

#include "app/dpi_scale.h"
#include "app/frm_main_parts.h"
#include "app/resource.h"
#include "capture/hotkey_registration.h"
#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/scope_exit.h"
#include "common/text.h"
#include "settings/frm_check_pw.h"
#include "settings/session_files.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "settings/working_folder_rules.h"
#include "shell/session_recovery.h"
#include "win/dib.h"
#include "win/gdi.h"
#include "win/message_box.h"
#include "win/wait.h"

namespace ocelot::app {

namespace {
// These ids are kept distinct from the timer ids in frm_main_parts.h (2, 3 and 4), because
// WM_TIMER is dispatched on the id alone.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT kShowTimerMs = 2000;
}  // namespace

// Each command object is built over the same session, list and this window. The lambdas give some
// of them a way back into window actions, such as a list click or setting the zoom. Each object
// then registers its commands in commands_, followed by the window's own commands, so OnCommand
// can run any menu, toolbar or tray id through commands_.Run.
TfrmMain::TfrmMain()
    : list_(session_),
      save_commands_({session_, list_, *this}),
      catalog_commands_({session_, list_, *this}, save_commands_),
      print_commands_({session_, list_, *this}),
      clipboard_commands_({session_, list_, *this}),
      pdf_export_commands_({session_, list_, *this}),
      office_commands_({session_, list_, *this}),
      mail_commands_({session_, list_, *this}),
      web_image_commands_({session_, list_, *this}),
      shell_commands_({session_, list_, *this}, [this] { lbPicNamesClick(); }),
      setup_commands_({session_, list_, *this}, *this),
      thumb_commands_({session_, list_, *this}),
      editor_commands_({session_, list_, *this},
                       [this] {
                         // The editor starts from the image as it is in its file.
                         SendMessageA(cboViewPercent, CB_SETCURSEL, kZoom100Index, 0);
                         // CB_SETCURSEL sends no CBN_SELCHANGE, so the zoom change is applied by
                         // calling the handler directly.
                         cboViewPercentClick();
                       }),
      auto_capture_({session_, list_, *this}, kCapTimer),
      capture_({session_, list_, *this}, *this, print_commands_, auto_capture_,
               {[this] { mail_commands_.tbEmailClick(); }, [this] { office_commands_.CopytoMSWord97or20001Click(); },
                [this] { office_commands_.PowerPoint1Click(); }}) {
  // The destructor removes this observer, so the session never keeps a pointer to a destroyed
  // window.
  session_.AddObserver(this);
  save_commands_.AddTo(commands_);
  catalog_commands_.AddTo(commands_);
  print_commands_.AddTo(commands_);
  clipboard_commands_.AddTo(commands_);
  pdf_export_commands_.AddTo(commands_);
  office_commands_.AddTo(commands_);
  mail_commands_.AddTo(commands_);
  web_image_commands_.AddTo(commands_);
  shell_commands_.AddTo(commands_);
  setup_commands_.AddTo(commands_);
  thumb_commands_.AddTo(commands_);
  editor_commands_.AddTo(commands_);
  auto_capture_.AddTo(commands_);
  AddWindowCommands();
}

TfrmMain::~TfrmMain() { session_.RemoveObserver(this); }

void TfrmMain::AddWindowCommands() {
  commands_.Add(IDM_EXIT, [this] { Exit1Click(); });
  commands_.Add(IDM_SHOWOCELOTWINDOW, [this] { ShowOcelotWindow1Click(); });
  commands_.Add(IDM_TRAYEXIT, [this] { TrayExit1Click(); });
}

const std::string& TfrmMain::WorkingFolder() const { return settings::WorkingFolder(); }

int TfrmMain::Message(const std::string& text, const std::string& caption, UINT flags) const {
  return win::ShowMessage(hwnd(), text, caption, flags);
}

void TfrmMain::Error(const std::string& text) const { win::ShowError(hwnd(), text); }

// Only a visible window that is not already minimized is minimized, so a window hidden to the tray
// stays hidden.
void TfrmMain::MinimizeApplication() {
  if (IsWindowVisible(hwnd()) && !IsIconic(hwnd())) ShowWindow(hwnd(), SW_MINIMIZE);
}

void TfrmMain::StatusTextChanged() {
  SendMessageA(status_bar_, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(session_.StatusText().c_str()));
}

void TfrmMain::CatalogChanged() {
  const std::string text = session_.Catalog().StatusText();
  SendMessageA(status_bar_, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(text.c_str()));
}

void TfrmMain::CurrentImageChanged() {
  main_image_.Show(&session_.Current());
  if (palette_display_) main_image_.RealizeImagePalette();
}

// Centres the window on the work area: a work area 1280 wide with a window 800 wide gives x = 240.
// Without WS_VISIBLE the window starts hidden; ShowTimerTimer shows it later.
bool TfrmMain::CreateHidden() {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  icon_.reset(static_cast<HICON>(LoadImageA(inst, MAKEINTRESOURCEA(IDI_OCELOT), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + (work.right - work.left - kMainWindowWidth) / 2;
  const int y = work.top + (work.bottom - work.top - kMainWindowHeight) / 2;
  HMENU menu = LoadMenuA(inst, MAKEINTRESOURCEA(IDR_MAINMENU));
  return Create(kMainWindowClass, kMainWindowCaption, WS_OVERLAPPEDWINDOW, 0, x, y, kMainWindowWidth,
                kMainWindowHeight, nullptr, menu, icon_.get());
}

// Runs from WM_CREATE. The working folder is resolved first, and this throws when none is usable.
// Then come printer setup, the list mark bitmaps, the controls, recovered images, settings, the
// menus, command states and the tray icon. Last, a two-second timer decides whether the window is
// shown.
void TfrmMain::FormCreate() {
  ExitAllowed = false;
  SessionEnding = false;
  session_.SetViewerOpen(false);
  FitToWindowActive = false;

  const std::string folder = StartInWorkingFolder();
  output::PrintCommands::LoadPrinterSetup();
  HINSTANCE inst = GetModuleHandleA(nullptr);
  DiskBitmap.reset(static_cast<HBITMAP>(LoadImageA(inst, "DISK", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  CatalogBitmap.reset(static_cast<HBITMAP>(LoadImageA(inst, "CATALOG", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  CreateControls();

  win::EmptyTheClipboard(hwnd());
  shell::RecoverSessionImages(folder, session_);

  win::PumpMessages();
  session_.ClearBackup();
  ApplySettings();
  win::PumpMessages();
  // CB_SETCURSEL sends no notification, so this only preselects 100% in the list.
  SendMessageA(cboViewPercent, CB_SETCURSEL, kZoom100Index, 0);

  // The image menu must be loaded before BuildMailMenus, which searches its first pop-up for the
  // mail submenu.
  image_menu_.reset(LoadMenuA(inst, MAKEINTRESOURCEA(IDR_IMAGEMENU)));
  BuildMailMenus();
  // This comes after every command object has registered and the menus are built, so every toolbar
  // button gets its state.
  UpdateCommandStates();
  tray_ = std::make_unique<TrayIcon>(hwnd(), WM_TRAYICON, icon_.get(), kApplicationTitle);
  SetTimer(hwnd(), kShowTimer, kShowTimerMs, nullptr);
}

std::string TfrmMain::StartInWorkingFolder() {
  const settings::WorkingFolderStart start = settings::StartWorkingFolder();
  // Ends a non-empty reason with a full stop unless it already has one: "access denied" becomes
  // "access denied.".
  const auto sentence = [](std::string reason) {
    if (!reason.empty() && reason.back() != '.') reason += '.';
    return reason;
  };
  // Without a working folder there is nowhere to keep captures: the window is not made
  // and the program ends (the single-instance mutex goes with the process).
  if (start.folder.empty())
    throw ocelot::Error("Ocelot cannot start: its working folder \"" + start.fallback +
                "\" cannot be used: " + sentence(start.problem));
  // The configured folder failed but a fallback works. The warning has no owner because the window
  // is not yet shown.
  if (!start.configured_problem.empty())
    win::ShowMessage(nullptr,
                     "The working folder \"" + start.configured + "\" named in OCL.INI cannot be used: " +
                         sentence(start.configured_problem) + "\rOcelot uses \"" + start.folder +
                         "\" for this session.",
                     "Warning", MB_OK | MB_ICONWARNING);
  return start.folder;
}

void TfrmMain::ApplySettings() {
  const std::string& folder = settings::WorkingFolder();
  CreateFolder(folder);
  CreateFolder(JoinPath(folder, settings::kCatalogsFolderName));
  settings::EnsureSettings(folder);
  // A number outside a list (a foreign or hand-edited record) shows its default.
  const settings::Settings record = settings::ReadTypedSettings(folder);
  // A record number outside its table shows the default entry. CB_SETCURSEL sends no
  // CBN_SELCHANGE, so these selections do not reach capture_'s handlers.
  SendMessageA(cboCapSelection, CB_SETCURSEL, settings::TableIndex(record.capture_mode), 0);
  SendMessageA(cboPrintSelection, CB_SETCURSEL, settings::TableIndex(record.output_mode), 0);
  SendMessageA(cboDefaultFormat, CB_SETCURSEL, settings::TableIndex(record.capture_format), 0);
  settings::SetCurrentSaveFolder(record.default_save_folder);
  capture_.RegisterHotkeys();
}

void TfrmMain::ReregisterHotkeys() { capture_.RegisterHotkeys(); }

std::vector<int> TfrmMain::RefusedHotkeys() const { return capture_.RefusedHotkeys(); }

void TfrmMain::WorkingFolderChanged() {
  // The current capture mode is applied before the new folder's settings are read into the lists.
  capture_.cboCapSelectionClick(static_cast<int>(SendMessageA(cboCapSelection, CB_GETCURSEL, 0, 0)));
  ApplySettings();
}

void TfrmMain::SelectZoom100() {
  SendMessageA(cboViewPercent, CB_SETCURSEL, kZoom100Index, 0);
  // The view is set directly because CB_SETCURSEL does not notify.
  main_image_.SetZoom(100);
}

void TfrmMain::ShowMainWindow() {
  if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  SetForegroundWindow(hwnd());
}

void TfrmMain::HideToTray() { ShowWindow(hwnd(), SW_HIDE); }

void TfrmMain::ShowTimerTimer() {
  // A one-shot timer: it is killed before anything else so it fires only once.
  KillTimer(hwnd(), kShowTimer);
  settings::EnsureSettings(settings::WorkingFolder());
  // The settings file is ensured first, so start_minimized is read from an existing record.
  if (!settings::ReadTypedSettings(settings::WorkingFolder()).start_minimized) ShowMainWindow();
}

bool TfrmMain::TrayUnlocked() {
  if (!settings::ReadTypedSettings(settings::WorkingFolder()).tray_password) return true;
  // The tray still answers while the prompt is open; one prompt at a time.
  if (password_prompt_open_) return false;
  password_prompt_open_ = true;
  // ScopeExit clears the flag on every way out of this function, including an exception.
  ScopeExit closed([this] { password_prompt_open_ = false; });
  settings::TfrmCheckPW prompt(settings::WorkingFolder());
  return !prompt.Run(hwnd()).cancelled;
}

void TfrmMain::ShowOcelotWindow1Click() {
  if (TrayUnlocked()) ShowMainWindow();
}

void TfrmMain::TrayExit1Click() {
  if (TrayUnlocked()) Exit1Click();
}

void TfrmMain::Exit1Click() {
  if (!shell_commands_.ConfirmExit(true)) return;
  // ExitAllowed makes OnClose destroy the window instead of hiding it to the tray.
  ExitAllowed = true;
  SendMessageA(hwnd(), WM_CLOSE, 0, 0);
}

void TfrmMain::OnCommand(int id, int notification, HWND control) {
  // Child-control notifications whose ids are IDC_CBO_CAP_SELECTION or above go to the list and
  // combo handlers. Every other id, including accelerators and menus (control null), runs through
  // the command table.
  if (control && id != IDC_TB_MAIN && GetParent(control) == hwnd() && id >= IDC_CBO_CAP_SELECTION) {
    if (id == IDC_LB_PIC_NAMES) {
      if (notification == LBN_SELCHANGE) {
        lbPicNamesClick();
        // Commands may depend on the selection, so their states are refreshed after every
        // selection change.
        UpdateCommandStates();
      }
      return;
    }
    // Other combo notifications, such as opening or focus changes, are ignored.
    if (notification != CBN_SELCHANGE) return;
    const auto index = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
    switch (id) {
      case IDC_CBO_CAP_SELECTION: capture_.cboCapSelectionClick(index); return;
      case IDC_CBO_PRINT_SELECTION: capture_.cboPrintSelectionClick(index); return;
      case IDC_CBO_DEFAULT_FORMAT: capture_.cboDefaultFormatClick(index); return;
      case IDC_CBO_VIEW_PERCENT: cboViewPercentClick(); return;
      default: return;
    }
  }
  commands_.Run(id);
  // A command can change what is selected or stored, so the menus and buttons are refreshed after
  // it runs.
  UpdateCommandStates();
}

// A double click arrives as button-up, double-click, then button-up. The first up starts the
// timer, and the double click kills it, shows the window and sets the flag. The second up only
// clears the flag, so no menu appears.
void TfrmMain::OnTrayIcon(LPARAM mouse_message) {
  if (tray_clicks_ignored_) return;
  switch (mouse_message) {
    case WM_LBUTTONUP:
      // A left click opens the menu only once it cannot become a double click.
      if (tray_double_click_) {
        tray_double_click_ = false;  // the button-up that ends a double click
        break;
      }
      // If no double click follows within the system's double-click time, WM_TIMER opens the tray
      // menu.
      SetTimer(hwnd(), kTrayClickTimer, GetDoubleClickTime(), nullptr);
      break;
    case WM_LBUTTONDBLCLK:
      KillTimer(hwnd(), kTrayClickTimer);
      tray_double_click_ = true;
      ShowOcelotWindow1Click();
      break;
    case WM_RBUTTONUP:
      // The right button opens the menu at once and cancels a pending left-click menu.
      KillTimer(hwnd(), kTrayClickTimer);
      ShowTrayMenu();
      break;
    default: break;
  }
}

void TfrmMain::ShowTrayMenu() {
  // The menu is loaded on each call and freed by ScopedMenu. Its states are set before it is
  // shown.
  win::ScopedMenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAYMENU)));
  HMENU popup = GetSubMenu(menu.get(), 0);
  UpdateMenuStates(popup);
  if (const int cmd = tray_->TrackMenu(popup)) OnCommand(cmd, 0, nullptr);
}

bool TfrmMain::OnClose() {
  // WM_QUERYENDSESSION sets this flag, and it is cleared after the one confirmation.
  if (SessionEnding) {
    // Windows is ending the session: ask once, delete nothing here, close whatever the
    // answer (destruction removes the session files).
    SessionEnding = false;
    shell_commands_.ConfirmExit(false);
    return true;
  }
  if (ExitAllowed) return true;
  // A plain close hides the window to the tray and keeps the program running.
  HideToTray();
  return false;
}

void TfrmMain::OnDestroy() {
  KillTimer(hwnd(), kShowTimer);
  KillTimer(hwnd(), kCapTimer);
  KillTimer(hwnd(), kTrayClickTimer);
  capture::UnregisterCaptureHotkeys(hwnd());
  tray_.reset();
  session_.ClearBackup();
  if (glyphs_) ImageList_Destroy(glyphs_);
  glyphs_ = nullptr;
  // Session files are deleted only when a working folder is known; StartInWorkingFolder throws
  // before one exists.
  if (!settings::WorkingFolder().empty()) settings::DeleteSessionFiles(settings::WorkingFolder());
  // Posting the quit message ends the message loop and with it the run.
  PostQuitMessage(0);
}

void TfrmMain::OnActivate() {
  // At 120 logical pixels per inch the layout is scaled by 1.25, once per run.
  if (scaled_for_dpi_) return;
  scaled_for_dpi_ = true;
  const int dpi = GetDeviceCaps(win::WindowDC(nullptr).get(), LOGPIXELSX);
  if (dpi != 120) return;
  RECT r;
  GetWindowRect(hwnd(), &r);
  const auto scale = [](LONG v) { return ScaleBy125(v); };
  // The window keeps its position and only its size grows; 800 by 600 becomes about 1000 by 750.
  SetWindowPos(hwnd(), nullptr, 0, 0, scale(r.right - r.left), scale(r.bottom - r.top),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TfrmMain::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_TIMER:
      // Each timer id is checked on its own. Every handler except the capture timer kills its
      // timer, making it one-shot.
      if (wp == kShowTimer) ShowTimerTimer();
      if (wp == kCapTimer) auto_capture_.Tick();
      if (wp == kTrayClickTimer) {
        KillTimer(hwnd(), kTrayClickTimer);
        ShowTrayMenu();
      }
      if (wp == kGlyphTimer) {
        KillTimer(hwnd(), kGlyphTimer);
        RefreshToolbarGlyphs();
      }
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return 0;
    case WM_SIZE:
      LayoutControls();
      return 0;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (m->CtlType == ODT_LISTBOX) {
        // The picture list is the only owner-drawn list, and every line gets the same fixed
        // height.
        m->itemHeight = kListLineHeight;
        return TRUE;
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (d->CtlType == ODT_LISTBOX) {
        OnDrawItem(*d);
        return TRUE;
      }
      break;
    }
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wp), POINT{GET_X_LPARAM_(lp), GET_Y_LPARAM_(lp)});
      return 0;
    case WM_INITMENUPOPUP:
      // A nonzero HIWORD marks the window menu, whose items are not in the command table.
      if (!HIWORD(lp)) UpdateMenuStates(reinterpret_cast<HMENU>(wp));
      break;
    case WM_PAINT:
      // Painting still falls through to Default; this only schedules the glyph refresh.
      if (palette_display_) OnPaletteDisplayPaint();
      break;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lp);
      if (n->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
        // ToolTipFor returns string literals, so the tip can keep the pointer without a copy.
        info->lpszText = const_cast<char*>(ToolTipFor(static_cast<int>(n->idFrom)));
        return 0;
      }
      if (n->code == TBN_DROPDOWN && n->hwndFrom == toolbar_)
        return OnToolbarDropDown(*reinterpret_cast<const NMTOOLBARA*>(lp));
      break;
    }
    case WM_TRAYICON:
      OnTrayIcon(lp);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) OnActivate();
      break;
    case WM_HOTKEY:
      capture_.OnHotkey(static_cast<int>(wp));
      UpdateCommandStates();
      return 0;
    case WM_QUERYNEWPALETTE:
      // Returns TRUE only when the image palette was realized, as WM_QUERYNEWPALETTE expects.
      return main_image_.RealizeImagePalette() ? TRUE : FALSE;
    case WM_PALETTECHANGED:
      // Palette changes made by this window or its view are skipped, so realizing a palette does
      // not start an endless loop of notifications.
      if (reinterpret_cast<HWND>(wp) != hwnd() && reinterpret_cast<HWND>(wp) != main_image_.hwnd())
        main_image_.RealizeImagePalette();
      return 0;
    case WM_CLOSE:
      if (OnClose()) DestroyWindow(hwnd());
      return 0;
    case WM_QUERYENDSESSION:
      // ExitAllowed and SessionEnding let the coming WM_CLOSE destroy the window after one
      // confirmation.
      ExitAllowed = true;
      SessionEnding = true;
      return TRUE;
    case WM_ENDSESSION:
      // wp is nonzero only when the session really ends; a cancelled shutdown leaves the window
      // running.
      if (wp) SendMessageA(hwnd(), WM_CLOSE, 0, 0);
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      // Explorer sends the registered TaskbarCreated message when the taskbar is recreated.
      // Restore puts the tray icon back.
      if (msg == TrayIcon::TaskbarCreatedMessage() && tray_) {
        tray_->Restore();
        return 0;
      }
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace ocelot::app
