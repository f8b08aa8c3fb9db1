// The profile commands: "&Profiles" > "&Open" and "&Save", the toolbar "Profiles" button
// and its drop-down menu.
#pragma once

#include <optional>
#include <string>

#include "commands/command_context.h"
#include "commands/command_table.h"
#include "settings/settings_host.h"

namespace ocelot::setup {

class ProfileCommands {
 public:
  ProfileCommands(commands::CommandContext context, settings::SettingsHost& host) : c_(context), host_(host) {}
  void AddTo(commands::CommandTable& table);

  void profileOpenClick();
  void profileSaveClick();

 private:
  // The chosen archive, or nothing when the dialog was cancelled.
  std::optional<std::string> ShowProfileDialog(bool open);

  commands::CommandContext c_;
  settings::SettingsHost& host_;  // not owned: the main window
};

}  // namespace ocelot::setup
