// The commands over the settings dialogs.
#include "setup/setup_commands_win32.h"

#include "commands/command_ids.h"
#include "settings/frm_hot_keys.h"
#include "setup/password_links_win32.h"

namespace ocelot::setup {

// The configure rows and the profile rows go into the same command table.
void SetupCommands::AddTo(commands::CommandTable& table) {
  AddConfigureRows(table);
  profiles_.AddTo(table);
}

settings::ConfigureLinks SetupCommands::Links() {
  settings::ConfigureLinks links;
  // The hot-key dialog is built for each use over host_ and captures `this`, so these links must
  // not outlive this SetupCommands.
  links.hotkeys = [this](HWND owner) { settings::TfrmHotKeys(host_).Run(owner); };
  // The other two links need only the owner window, so plain functions serve.
  links.email_settings = RunMessageSettings;
  links.password = RunPasswordProtection;
  return links;
}

}  // namespace ocelot::setup
