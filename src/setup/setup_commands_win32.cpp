// The commands over the settings dialogs.
#include "setup/setup_commands_win32.h"

#include "commands/command_ids.h"

namespace ocelot::setup {

void SetupCommands::AddTo(commands::CommandTable& table) {
  profiles_.AddTo(table);
}

}  // namespace ocelot::setup
