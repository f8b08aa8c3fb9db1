// The Hotkeys dialog.
#include "settings/frm_hot_keys.h"

#include <algorithm>
#include <array>
#include <vector>

#include "settings/hotkey_values.h"
#include "settings/hotkeys_resource.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"

namespace ocelot::settings {

namespace {
// The controls of one row, in the order of kHotkeySlots.
struct RowControls {
  // Control ids of one row: the key list, the three modifier boxes and the label for a refused
  // combination.
  int keys, ctrl, alt, shift, taken;
};
// Sized by kHotkeySlots, so row i and slot i describe the same capture method; the order of both
// must match.
constexpr std::array<RowControls, kHotkeySlots.size()> kRows{{
    {IDC_CBO_KEYS_GCK, IDC_CB_CONTROL_GCK, IDC_CB_ALT_GCK, IDC_CB_SHIFT_GCK, IDC_LBL_TAKEN_GCK},
    {IDC_CBO_KEYS_FS, IDC_CB_CONTROL_FS, IDC_CB_ALT_FS, IDC_CB_SHIFT_FS, IDC_LBL_TAKEN_FS},
    {IDC_CBO_KEYS_AW, IDC_CB_CONTROL_AW, IDC_CB_ALT_AW, IDC_CB_SHIFT_AW, IDC_LBL_TAKEN_AW},
    {IDC_CBO_KEYS_AC, IDC_CB_CONTROL_AC, IDC_CB_ALT_AC, IDC_CB_SHIFT_AC, IDC_LBL_TAKEN_AC},
    {IDC_CBO_KEYS_MSR, IDC_CB_CONTROL_MSR, IDC_CB_ALT_MSR, IDC_CB_SHIFT_MSR, IDC_LBL_TAKEN_MSR},
    {IDC_CBO_KEYS_UDR, IDC_CB_CONTROL_UDR, IDC_CB_ALT_UDR, IDC_CB_SHIFT_UDR, IDC_LBL_TAKEN_UDR},
    {IDC_CBO_KEYS_UDRR, IDC_CB_CONTROL_UDRR, IDC_CB_ALT_UDRR, IDC_CB_SHIFT_UDRR, IDC_LBL_TAKEN_UDRR},
    {IDC_CBO_KEYS_CIRCLE, IDC_CB_CONTROL_CIRCLE, IDC_CB_ALT_CIRCLE, IDC_CB_SHIFT_CIRCLE, IDC_LBL_TAKEN_CIRCLE},
    {IDC_CBO_KEYS_CR, IDC_CB_CONTROL_CR, IDC_CB_ALT_CR, IDC_CB_SHIFT_CR, IDC_LBL_TAKEN_CR},
    {IDC_CBO_KEYS_ZC, IDC_CB_CONTROL_ZC, IDC_CB_ALT_ZC, IDC_CB_SHIFT_ZC, IDC_LBL_TAKEN_ZC},
    {IDC_CBO_KEYS_WS, IDC_CB_CONTROL_WS, IDC_CB_ALT_WS, IDC_CB_SHIFT_WS, IDC_LBL_TAKEN_WS},
}};

// The row of a key list's id, or kRows.size().
std::size_t RowOfKeyList(int id) {
  // A linear search over the rows; the first row whose key list has this id wins.
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (kRows[i].keys == id) return i;
  // kRows.size() means the id is not a key list.
  return kRows.size();
}
}  // namespace

INT_PTR TfrmHotKeys::Run(HWND owner) { return ShowModal(owner, IDD_HOTKEYS); }

void TfrmHotKeys::OnInit() {
  // FormCreate fills the lists before FormShow selects from them; the other way round,
  // CB_SETCURSEL would act on empty lists.
  FormCreate();
  FormShow();
}

bool TfrmHotKeys::OnCommand(int id, int notification) {
  // Save acts on any notification from its button, not only on clicks.
  if (id == IDC_BTN_SAVE) {
    btnSaveClick();
    return true;
  }
  if (id == IDC_CB_HOTKEYS && notification == BN_CLICKED) {
    cbHotkeysClick();
    return true;
  }
  // Every notification from a key list is consumed here; only a selection change acts.
  if (const std::size_t row = RowOfKeyList(id); row < kRows.size()) {
    if (notification == CBN_SELCHANGE) cboKeysChange(row);
    return true;
  }
  return Dialog::OnCommand(id, notification);
}

void TfrmHotKeys::FormCreate() {
  for (const auto& row : kRows) {
    HWND list = Item(row.keys);
    for (const char* name : kHotkeyKeyNames) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // Each list starts on its first name until FormShow selects the stored key.
    SendMessageA(list, CB_SETCURSEL, 0, 0);
  }
}

void TfrmHotKeys::FormShow() {
  // The enable switch comes from the settings record; each row's combination from the INI capture
  // section, or kDefaultHotkeyValue when absent.
  SetChecked(IDC_CB_HOTKEYS, ReadSettings(WorkingFolder()).HotkeysEnabled == 1);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const RowControls& row = kRows[i];
    const HotkeyFields fields = ReadHotkeyFields(ReadIniString(kCaptureSection, kHotkeySlots[i].ini_key, kDefaultHotkeyValue));
    SetChecked(row.ctrl, fields.ctrl);
    SetChecked(row.alt, fields.alt);
    SetChecked(row.shift, fields.shift);
    if (fields.key.empty()) {
      // Print Screen: the list shows empty and the modifiers do not apply.
      SendMessageA(Item(row.keys), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      // The modifier boxes keep whatever the stored fields said, only disabled.
      for (int box : {row.ctrl, row.alt, row.shift}) EnableWindow(Item(box), FALSE);
    } else {
      // HotkeyKeyIndex gives the list position of the stored key name.
      SendMessageA(Item(row.keys), CB_SETCURSEL, static_cast<WPARAM>(HotkeyKeyIndex(fields.key)), 0);
    }
  }
  // The taken labels follow the host's last registration.
  ShowRefusedHotkeys();
}

void TfrmHotKeys::cboKeysChange(std::size_t row) {
  const RowControls& r = kRows[row];
  // Picking the Print Screen name clears and disables the modifiers; any other key enables them
  // and keeps their checks.
  const bool print_screen = KeyText(row) == kPrintScreenKeyName;
  for (int box : {r.ctrl, r.alt, r.shift}) {
    if (print_screen) SetChecked(box, false);
    EnableWindow(Item(box), print_screen ? FALSE : TRUE);
  }
}

// The switch takes effect at once, stored and registered, without waiting for Save.
void TfrmHotKeys::cbHotkeysClick() { ApplyHotkeysEnabled(Checked(IDC_CB_HOTKEYS)); }

void TfrmHotKeys::ApplyHotkeysEnabled(bool enabled) {
  // Only HotkeysEnabled is written; unsaved row edits stay out of the INI file, so registration
  // here uses the stored combinations.
  ChangeSettings(WorkingFolder(), [&](SettingsRecord& r) { r.HotkeysEnabled = enabled ? 1 : 0; });
  host_.ReregisterHotkeys();
  ShowRefusedHotkeys();
}

std::string TfrmHotKeys::BuildHotkeyText(std::size_t row) const {
  const RowControls& r = kRows[row];
  // The member delegates to the free function of the same name, qualified with settings:: so it
  // does not call itself.
  return settings::BuildHotkeyText(Checked(r.ctrl), Checked(r.alt), Checked(r.shift), KeyText(row));
}

void TfrmHotKeys::btnSaveClick() {
  const bool enabled = Checked(IDC_CB_HOTKEYS);
  // The enable flag and every row are written and flushed before the hotkeys are registered again.
  ChangeSettings(WorkingFolder(), [&](SettingsRecord& r) { r.HotkeysEnabled = enabled ? 1 : 0; });
  for (std::size_t i = 0; i < kRows.size(); ++i) WriteIniString(kCaptureSection, kHotkeySlots[i].ini_key, BuildHotkeyText(i));
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, IniPath().c_str());  // flush
  host_.ReregisterHotkeys();
  End(IDOK);
}

void TfrmHotKeys::ShowRefusedHotkeys() {
  const std::vector<int> refused = host_.RefusedHotkeys();
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    // A row is marked taken when its slot id is among the refused ids; every other row's label is
    // cleared.
    const bool taken = std::find(refused.begin(), refused.end(), kHotkeySlots[i].id) != refused.end();
    SetItemText(kRows[i].taken, taken ? kHotkeyTakenText : "");
  }
}

bool TfrmHotKeys::Checked(int id) const { return IsDlgButtonChecked(hwnd(), id) == BST_CHECKED; }

void TfrmHotKeys::SetChecked(int id, bool checked) const {
  CheckDlgButton(hwnd(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// No selection gives empty text, the same empty key that FormShow treats as Print Screen.
std::string TfrmHotKeys::KeyText(std::size_t row) const {
  HWND list = Item(kRows[row].keys);
  const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return "";
  const LRESULT n = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n == CB_ERR) return "";
  // One extra character for the terminator CB_GETLBTEXT writes; resize removes it.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

}  // namespace ocelot::settings
