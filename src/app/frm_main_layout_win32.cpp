// TfrmMain: the toolbar panel, the mode lists, the list, the view and the status bar.
#include <windows.h>
#include <commctrl.h>

#include <array>

#include "app/frm_main.h"
#include "app/frm_main_parts.h"
#include "app/resource.h"
#include "capture/capture_modes.h"
#include "capture/output_modes.h"
#include "commands/command_ids.h"
#include "imaging/convert.h"
#include "output/image_formats.h"
#include "output/send_to.h"
#include "win/dib.h"
#include "win/gdi.h"
#include "win/system_info.h"

namespace ocelot::app {

namespace {

// One toolbar button: the command id it sends, the bitmap resource loaded as its glyph and its
// tool-tip text. A button's position in kToolButtons is also its glyph's index in the image list.
struct ToolButton {
  int command;
  int bitmap;
  // ToolTipFor returns this pointer as it is; it points to a string literal, so it stays valid for
  // the whole run.
  const char* tip;
  int dropdown_menu = 0;  // a menu resource: the button gets an arrow that opens it
};

// Each button shares its command's id with the menu items of the same action; its state
// comes from the command table.
constexpr std::array<ToolButton, 10> kToolButtons = {{
    {IDM_SAVEAS, IDB_TB_SAVE, "Save"},
    {IDM_DELETE, IDB_TB_DELETE, "Delete"},
    {IDM_PRINTIMAGES, IDB_TB_PRINT, "Print"},
    {IDM_EMAIL, IDB_TB_EMAIL, "E-mail"},
    {IDM_COPY, IDB_TB_COPY, "Copy"},
    {IDM_PASTEWORD, IDB_TB_PASTE, "MS Paste", IDR_PASTEMENU},
    {IDM_THUMBS, IDB_TB_THUMBS, "Thumbs"},
    {IDM_IMAGEEDITOR, IDB_TB_EDITOR, "Editor"},
    {IDM_CATALOGOPEN, IDB_TB_CATALOG, "Catalog"},
    {IDM_PROFILEOPEN, IDB_TB_PROFILES, "Profiles", IDR_PROFILESMENU},
}};

// The buttons whose glyphs are refreshed on displays of 256 colours or fewer.
constexpr std::array<int, 8> kRefreshedButtons = {IDM_SAVEAS, IDM_DELETE, IDM_PRINTIMAGES, IDM_EMAIL,
                                                  IDM_THUMBS, IDM_COPY,   IDM_PASTEWORD,   IDM_IMAGEEDITOR};

// Creates a drop-down-list combo box placed just below the toolbar row, at kToolButtonHeight + 4.
// For this style the height of 300 includes the opened list. The id lets OnCommand route its
// CBN_SELCHANGE notifications.
HWND MakeCombo(HWND parent, int id, int x, int width) {
  return CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x,
                         kToolButtonHeight + 4, width, 300, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

// The list texts of a descriptor table, in its order.
void AddItems(HWND combo, const auto& table) {
  // Takes any table whose rows have a list_text member. Without CBS_SORT, CB_ADDSTRING appends, so
  // an item's combo index equals its row's position in the table. CB_SETCURSEL and the selection
  // handlers work with these indexes.
  for (const auto& row : table) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.list_text));
}
}  // namespace

// Linear search by command id. A command that is not in the table, or a button without an arrow,
// gives 0, and OnToolbarDropDown then shows no menu. For example, IDM_PASTEWORD gives
// IDR_PASTEMENU.
int DropDownMenuFor(int command) {
  for (const auto& b : kToolButtons)
    if (b.command == command) return b.dropdown_menu;
  return 0;
}

// Toolbar buttons are matched first, then the four mode lists. Any other id gets an empty string,
// so the tool tip shows no text.
const char* ToolTipFor(int control_id) {
  for (const auto& b : kToolButtons)
    if (b.command == control_id) return b.tip;
  switch (control_id) {
    case IDC_CBO_CAP_SELECTION: return "Capture Method";
    case IDC_CBO_PRINT_SELECTION: return "Capture and/or Print";
    case IDC_CBO_DEFAULT_FORMAT: return "Capture Image Format";
    case IDC_CBO_VIEW_PERCENT: return "Zoom";
    default: return "";
  }
}

int ZoomPercentOfEntry(int index) {
  // "Fit To Window", 10, 25, 50, 75, 100, then every 25 up to 500.
  static constexpr std::array<int, 6> kFirst = {0, 10, 25, 50, 75, 100};
  // A negative index, such as CB_GETCURSEL's CB_ERR when nothing is selected, falls back to 100%.
  if (index < 0) return 100;
  if (index < static_cast<int>(kFirst.size())) return kFirst[static_cast<std::size_t>(index)];
  // Past the first six entries each step adds 25: index 6 gives 125, and index 21 gives 100 + 16 *
  // 25 = 500.
  return 100 + (index - 5) * 25;
}

// The font is made first because the lists use it. LayoutControls does nothing until status_bar_
// exists, so the status bar is created after the list and the view. The final LayoutControls call
// then sizes every control to the client area.
void TfrmMain::CreateControls() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  HINSTANCE inst = GetModuleHandleA(nullptr);
  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = sizeof ncm;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  // The system's message font becomes the font of the picture list, the mode lists and the
  // owner-drawn item text; list_font_ holds it.
  list_font_.reset(CreateFontIndirectA(&ncm.lfMessageFont));

  CreateToolbar();
  CreateModeLists();

  // A fixed-height owner-drawn list that keeps its strings. WM_MEASUREITEM gives each line
  // kListLineHeight and OnDrawItem paints it. LBS_EXTENDEDSEL allows several pictures to be
  // selected. The starting height of 100 is replaced by LayoutControls.
  lbPicNames = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTBOXA, "",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                   LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                               0, kToolbarPanelHeight, kListWidth, 100, hwnd(),
                               reinterpret_cast<HMENU>(IDC_LB_PIC_NAMES), inst, nullptr);
  SendMessageA(lbPicNames, WM_SETFONT, reinterpret_cast<WPARAM>(list_font_.get()), FALSE);
  list_.Attach(lbPicNames);

  main_image_.CreateChild(hwnd(), IDC_MAIN_IMAGE);

  status_bar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, hwnd(),
                                reinterpret_cast<HMENU>(IDC_STATUS_BAR), inst, nullptr);
  SendMessageA(status_bar_, SB_SETMINHEIGHT, kStatusBarHeight, 0);

  // The palette mode is decided once, from the display's colour depth. When it is on, each
  // WM_PAINT schedules a glyph refresh and each image change realizes the image palette.
  palette_display_ = output::IsPaletteDisplay(output::ScreenColorCount(win::DisplayColourBits(), 1));
  main_image_.SetPaletteDisplay(palette_display_);
  LayoutControls();
}

void TfrmMain::CreateToolbar() {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  // CCS_NORESIZE and CCS_NOPARENTALIGN make the toolbar keep the rectangle given here and in
  // LayoutControls instead of docking itself. This leaves the lower part of the panel free for the
  // mode lists.
  toolbar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NODIVIDER |
                                 CCS_NOPARENTALIGN,
                             0, 0, kMainWindowWidth, kToolButtonHeight + 2, hwnd(), reinterpret_cast<HMENU>(IDC_TB_MAIN),
                             inst, nullptr);
  // The toolbar must be told the TBBUTTON size before any buttons are added.
  SendMessageA(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  glyphs_ = ImageList_Create(32, 32, ILC_COLOR24 | ILC_MASK, static_cast<int>(kToolButtons.size()), 0);
  std::array<TBBUTTON, kToolButtons.size()> buttons{};
  for (std::size_t i = 0; i < kToolButtons.size(); ++i) {
    // The image list keeps its own copy of each added bitmap, so the loaded bitmap can be released
    // at the end of each pass.
    const win::ScopedBitmap bmp(static_cast<HBITMAP>(
        LoadImageA(inst, MAKEINTRESOURCEA(kToolButtons[i].bitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    // Magenta pixels of each glyph become transparent.
    ImageList_AddMasked(glyphs_, bmp.get(), RGB(255, 0, 255));
    if (i == 0) {
      // The "Save" glyph's colours make the palette realized on 256-colour displays.
      if (auto img = win::ImageFromBitmap(bmp.get()))
        save_glyph_palette_.reset(win::CreatePaletteForImage(imaging::To256Colours(*img)));
    }
    buttons[i].iBitmap = static_cast<int>(i);
    buttons[i].idCommand = kToolButtons[i].command;
    buttons[i].fsState = 0;  // enabled from the command table
    // Only buttons with a drop-down menu get BTNS_DROPDOWN. Their arrow sends TBN_DROPDOWN, which
    // HandleMessage passes to OnToolbarDropDown.
    buttons[i].fsStyle = BTNS_BUTTON | (kToolButtons[i].dropdown_menu ? BTNS_DROPDOWN : 0);
  }
  // With TBSTYLE_EX_DRAWDDARROWS the arrow is drawn as a separate part, so clicking the button
  // body still runs the command.
  SendMessageA(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  SendMessageA(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(glyphs_));
  SendMessageA(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(32, 32));
  SendMessageA(toolbar_, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageA(toolbar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(kToolButtonWidth, kToolButtonHeight));
}

void TfrmMain::CreateModeLists() {
  // Each list starts 4 pixels after the one before it ends: 4 + 186 + 4 = 194, 194 + 128 + 4 =
  // 326, and 326 + 156 + 4 = 486.
  cboCapSelection = MakeCombo(hwnd(), IDC_CBO_CAP_SELECTION, 4, 186);
  cboPrintSelection = MakeCombo(hwnd(), IDC_CBO_PRINT_SELECTION, 194, 128);
  cboDefaultFormat = MakeCombo(hwnd(), IDC_CBO_DEFAULT_FORMAT, 326, 156);
  cboViewPercent = MakeCombo(hwnd(), IDC_CBO_VIEW_PERCENT, 486, 110);
  AddItems(cboCapSelection, capture::CaptureModes());
  AddItems(cboPrintSelection, capture::OutputModes());
  AddItems(cboDefaultFormat, output::ImageFormats());
  // 22 entries run from index 0 ("Fit To Window") to index 21 ("View 500%"). Each label comes from
  // ZoomPercentOfEntry, so an entry's text and the percentage returned for its index always agree.
  for (int i = 0; i < 22; ++i) {
    const int pct = ZoomPercentOfEntry(i);
    const std::string text = pct == 0 ? "Fit To Window" : "View " + std::to_string(pct) + "%";
    SendMessageA(cboViewPercent, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }

  // The toolbar buttons get their tips from TBSTYLE_TOOLTIPS; this separate tool tip window serves
  // only the four mode lists.
  tooltips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr, GetModuleHandleA(nullptr),
                              nullptr);
  for (HWND combo : {cboCapSelection, cboPrintSelection, cboDefaultFormat, cboViewPercent}) {
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(list_font_.get()), FALSE);
    TOOLINFOA ti{};
    // The version-1 structure size covers every field set here.
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    // uId is the combo's window handle, and TTF_SUBCLASS lets the tool tip watch the combo's mouse
    // messages itself. LPSTR_TEXTCALLBACK makes it ask the main window for text through
    // TTN_GETDISPINFO each time it appears.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(combo);
    ti.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tooltips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

void TfrmMain::LayoutControls() {
  // WM_SIZE can arrive before CreateControls has made the status bar. Until then there is nothing
  // to place.
  if (!status_bar_) return;
  RECT rc;
  GetClientRect(hwnd(), &rc);
  // Forwarding WM_SIZE lets the status bar dock itself to the new bottom edge before its height is
  // read.
  SendMessageA(status_bar_, WM_SIZE, 0, 0);
  RECT sb;
  GetWindowRect(status_bar_, &sb);
  const int status_height = sb.bottom - sb.top;
  // Part 0 ends 200 pixels short of the right edge, and part 1 (-1) runs to the edge. With a
  // client area 800 pixels wide, part 0 spans 0 to 600. StatusTextChanged writes part 0 and
  // CatalogChanged writes part 1.
  const int parts[2] = {std::max(0, static_cast<int>(rc.right) - 200), -1};
  SendMessageA(status_bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  // The body is what remains between the toolbar panel and the status bar, clamped at 0 for very
  // short windows.
  const int body_height = std::max(0, static_cast<int>(rc.bottom) - kToolbarPanelHeight - status_height);
  MoveWindow(toolbar_, 0, 0, rc.right, kToolButtonHeight + 2, TRUE);
  MoveWindow(lbPicNames, 0, kToolbarPanelHeight, kListWidth, body_height, TRUE);
  MoveWindow(main_image_.hwnd(), kListWidth, kToolbarPanelHeight, std::max(0, static_cast<int>(rc.right) - kListWidth),
             body_height, TRUE);
}

void TfrmMain::OnDrawItem(const DRAWITEMSTRUCT& d) {
  // An item id of -1 comes with an empty list; nothing is painted then.
  if (d.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (d.itemState & ODS_SELECTED) != 0;
  FillRect(d.hDC, &d.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // Text and glyph are drawn only when the item has a matching session image.
  if (d.itemID < session_.Size()) {
    const session::SessionImage& img = session_.At(d.itemID);
    // Marks other than Disk and Catalog get no glyph, but the name still starts 29 pixels in, so
    // the names line up.
    HGDIOBJ glyph = img.mark == session::SessionMark::Disk      ? DiskBitmap.get()
                    : img.mark == session::SessionMark::Catalog ? CatalogBitmap.get()
                                                                 : nullptr;
    if (glyph) {
      win::MemoryDC src(d.hDC);
      win::SelectedObject selected_glyph(src.get(), glyph);
      BITMAP bm{};
      GetObjectA(glyph, sizeof bm, &bm);
      // The glyph is drawn at its own size, 2 pixels in from the line's corner. Its pure red
      // pixels are left out.
      TransparentBlt(d.hDC, d.rcItem.left + 2, d.rcItem.top + 2, bm.bmWidth, bm.bmHeight, src.get(), 0, 0, bm.bmWidth,
                     bm.bmHeight, RGB(255, 0, 0));
    }
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    win::SelectedObject font(d.hDC, list_font_.get());
    TextOutA(d.hDC, d.rcItem.left + 29, d.rcItem.top + 4, img.name.c_str(), static_cast<int>(img.name.size()));
  }
  // The focus rectangle is drawn last, over the background and text.
  if (d.itemState & ODS_FOCUS) DrawFocusRect(d.hDC, &d.rcItem);
}

// Called for every WM_PAINT on a palette display. The pending flag merges all paints within the
// one-second delay into a single timer. When kGlyphTimer fires, HandleMessage kills it and calls
// RefreshToolbarGlyphs, which clears the flag.
void TfrmMain::OnPaletteDisplayPaint() {
  // The glyphs' colours are put right once the paint has settled.
  if (!glyph_refresh_pending_) {
    glyph_refresh_pending_ = true;
    SetTimer(hwnd(), kGlyphTimer, 1000, nullptr);
  }
}

void TfrmMain::RefreshToolbarGlyphs() {
  // The flag is cleared first so the next paint can schedule another refresh.
  glyph_refresh_pending_ = false;
  main_image_.Repaint();
  // The palette built from the Save glyph is realized in the toolbar's DC before the buttons are
  // invalidated, so they redraw with it.
  if (save_glyph_palette_) {
    win::WindowDC dc(toolbar_);
    win::SelectedPalette palette(dc.get(), save_glyph_palette_.get());
    RealizePalette(dc.get());
  }
  for (int id : kRefreshedButtons) {
    RECT r;
    // TB_GETRECT returns zero for a command that is not on the toolbar; such ids are skipped.
    if (SendMessageA(toolbar_, TB_GETRECT, id, reinterpret_cast<LPARAM>(&r))) InvalidateRect(toolbar_, &r, TRUE);
  }
}

// Fills both the menu bar's E-mail menu and the image pop-up's "Send &Mail To" submenu with the
// same items. The first item has a fixed caption; each later one is built from the file-name part
// of its entry. Ids run upward from IDM_MAILFIRST. Every item starts greyed, and UpdateMenuStates
// sets its real state when the menu opens.
void TfrmMain::BuildMailMenus() {
  // The list is built once per run; the items take their state from the mail rows.
  const std::vector<std::string>& mail_entries = output::MailMenuList();
  HMENU menus[2] = {GetSubMenu(GetMenu(hwnd()), kMailMenuPosition), nullptr};
  HMENU popup = GetSubMenu(image_menu_.get(), 0);
  // The submenu is found by its caption text. If it is missing, menus[1] stays null and is skipped
  // below.
  for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
    char text[64] = {};
    GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (std::string(text) == "Send &Mail To") menus[1] = GetSubMenu(popup, i);
  }
  for (int m = 0; m < 2; ++m) {
    if (!menus[m]) continue;
    while (GetMenuItemCount(menus[m]) > 0) DeleteMenu(menus[m], 0, MF_BYPOSITION);
    for (std::size_t i = 0; i < mail_entries.size() && i < output::kMaxMailMenuItems; ++i) {
      const std::string caption =
          i == 0 ? std::string(output::kMailRecipientCaption)
                 : output::MailMenuCaption(mail_entries[i].substr(mail_entries[i].find_last_of('\\') + 1));
      AppendMenuA(menus[m], MF_STRING | MF_GRAYED, IDM_MAILFIRST + i, caption.c_str());
    }
  }
}

}  // namespace ocelot::app
