// "&Setup" > "&Ocelot" and "&Help" > "&About".
#include "commands/command_ids.h"
#include "settings/frm_about.h"
#include "settings/frm_configure.h"
#include "setup/setup_commands_win32.h"

namespace ocelot::setup {

void SetupCommands::AddConfigureRows(commands::CommandTable& table) {
  table.Add(IDM_SETUPOCELOT, [this] { SetupOcelot1Click(); });
  table.Add(IDM_ABOUT, [this] { About1Click(); });
}

void SetupCommands::SetupOcelot1Click() {
  // However the dialog ends, the main window takes the settings up again.
  try {
    settings::TfrmConfigure dialog(host_, Links());
    dialog.Run(host_.Owner());
  } catch (...) {
    host_.ApplySettings();
    throw;
  }
  host_.ApplySettings();
}

void SetupCommands::About1Click() {
  settings::TfrmAbout dialog;
  dialog.Run(host_.Owner());
}

}  // namespace ocelot::setup
