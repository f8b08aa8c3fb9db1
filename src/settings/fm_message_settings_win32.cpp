// "Message Settings".
#include "settings/fm_message_settings.h"

#include "common/file_io.h"
#include "settings/blank_text.h"
#include "settings/message_recipients.h"
#include "settings/message_settings_file.h"
#include "settings/message_settings_resource.h"
#include "win/message_box.h"

namespace ocelot::settings {
namespace {
// The edits hold whatever an odd file holds, well past the default 30000 characters.
constexpr WPARAM kEditLimit = 0x7FFFFFFE;
}  // namespace

// OnOK goes to btnSaveClick, and only a successful save ends the dialog with IDOK, so Run is true
// only after the file was written.
bool TfmMessageSettings::Run(HWND owner) { return ShowModal(owner, IDD_MESSAGE_SETTINGS) == IDOK; }

void TfmMessageSettings::FormShow() {
  SendMessageA(Item(IDC_EDT_TO), EM_LIMITTEXT, kEditLimit, 0);
  SendMessageA(Item(IDC_EDT_SUBJECT), EM_LIMITTEXT, kEditLimit, 0);
  // Without the file, both edits stay empty. A subject is shown only when the file holds one.
  if (!FileExists(ini_path_)) return;
  const MessageSettings s = ReadMessageSettings(ini_path_);
  SetItemText(IDC_EDT_TO, JoinRecipients(s.recipients));
  if (s.subject) SetItemText(IDC_EDT_SUBJECT, *s.subject);
}

void TfmMessageSettings::btnSaveClick() {
  const std::string to = ItemText(IDC_EDT_TO);
  // Any text made only of characters at or below a space, control characters included, is refused.
  // The dialog stays open.
  if (IsBlank(to)) {
    win::ShowMessage(hwnd(), "To field cannot be blank.", "Error", MB_OK | MB_ICONERROR);
    return;
  }
  // The recipients are split from the untrimmed To text. The subject loses blanks at both ends
  // before it is written; the confirmation follows, then the dialog closes with IDOK.
  WriteMessageSettings(ini_path_, SplitRecipients(to), TrimBlanks(ItemText(IDC_EDT_SUBJECT)));
  win::ShowMessage(hwnd(), "Email settings have been saved.", "Settings", MB_OK | MB_ICONINFORMATION);
  End(IDOK);
}

}  // namespace ocelot::settings
