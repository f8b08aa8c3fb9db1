// The commands over the settings dialogs.
#include "setup/setup_commands_win32.h"

#include "commands/command_ids.h"

namespace ocelot::setup {

void SetupCommands::AddTo(commands::CommandTable& table) { AddConfigureRows(table); }

settings::ConfigureLinks SetupCommands::Links() {
  settings::ConfigureLinks links;
  return links;
}

}  // namespace ocelot::setup
