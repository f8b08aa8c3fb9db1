// The doors to "Password Protection" and "Message Settings".
#include "setup/password_links_win32.h"

#include "settings/fm_message_settings.h"
#include "settings/frm_password.h"
#include "settings/message_settings_file.h"
#include "settings/working_folder.h"

namespace ocelot::setup {

// The dialog is built on every call over the working folder as it is at that moment.
void RunPasswordProtection(HWND owner) {
  settings::TfrmPassword dialog(settings::WorkingFolder());
  dialog.Run(owner);
}

// Built on every call, so a changed message-settings path is picked up the next time.
void RunMessageSettings(HWND owner) {
  settings::TfmMessageSettings dialog(settings::MessageSettingsPath());
  dialog.Run(owner);
}

}  // namespace ocelot::setup
