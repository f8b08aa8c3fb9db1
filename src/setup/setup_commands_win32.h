// The commands over the settings dialogs: "&Setup" > "&Ocelot", "&Help" > "&About" and
// "&Profiles" > "&Open"/"&Save" (menus and the toolbar "Profiles" button).
#pragma once

#include "commands/command_context.h"
#include "commands/command_table.h"
#include "settings/frm_configure.h"
#include "settings/settings_host.h"

namespace ocelot::setup {

class SetupCommands {
 public:
  SetupCommands(commands::CommandContext context, settings::SettingsHost& host) : c_(context), host_(host) {}
  void AddTo(commands::CommandTable& table);

  // The doors of the Configuration dialog to the other settings dialogs.
  settings::ConfigureLinks Links();

 private:
  void AddConfigureRows(commands::CommandTable& table);
  void SetupOcelot1Click();
  void About1Click();

  commands::CommandContext c_;
  settings::SettingsHost& host_;
};

}  // namespace ocelot::setup
