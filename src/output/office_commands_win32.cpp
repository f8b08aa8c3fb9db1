// Pasting the main view's image into MS Word or MS PowerPoint.
#include "output/office_commands_win32.h"

#include "commands/command_ids.h"
#include "common/error.h"
#include "output/office_paste_win32.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "win/dib.h"
#include "win/wait.h"

namespace ocelot::output {

namespace {

constexpr char kWordFailure[] =
    "You cannot use this function because MS Word 97 or MS Word 2000\ris not installed on your PC.";
constexpr char kPowerPointFailure[] =
    "You must have PowerPoint installed on your PC and a slide open in a\rPowerPoint presentation in order to "
    "paste this image into a slide.";

// The stored output mode; an unreadable settings file counts as no Office mode.
settings::OutputMode StoredOutputMode() {
  try {
    return settings::ReadTypedSettings(settings::WorkingFolder()).output_mode;
  } catch (const Error&) {
    return settings::OutputMode::PrintAndCapture;
  }
}

}  // namespace

void OfficeCommands::AddTo(commands::CommandTable& table) {
  table.Add(IDM_PASTEWORD, [this] { CopytoMSWord97or20001Click(); });
  table.Add(IDM_PASTEPOWERPOINT, [this] { PowerPoint1Click(); });
}

void OfficeCommands::CopytoMSWord97or20001Click() { PasteViewImage(Target::Word); }

void OfficeCommands::PowerPoint1Click() { PasteViewImage(Target::PowerPoint); }

void OfficeCommands::PasteViewImage(Target target) {
  const settings::OutputMode delivering =
      target == Target::Word ? settings::OutputMode::MsWord : settings::OutputMode::MsPowerPoint;
  if (StoredOutputMode() != delivering) {
    if (c_.session.Empty()) return;
    if (!c_.RequireSelection() || !c_.RequireOneSelected()) return;
  }
  if (c_.session.Current().Empty()) return;
  // A clipboard held open by another program would leave its old content to be pasted.
  if (!win::PutImageOnClipboard(c_.window.Owner(), c_.session.Current())) {
    c_.window.Error("The clipboard is in use by another program. Please try again.");
    return;
  }
  win::PumpMessages();
  const bool pasted = target == Target::Word ? PasteIntoWord(c_.window) : PasteIntoPowerPoint(c_.window);
  if (pasted)
    c_.session.ClearCurrent();
  else
    c_.window.Message(target == Target::Word ? kWordFailure : kPowerPointFailure, "Error", MB_OK | MB_ICONERROR);
}

}  // namespace ocelot::output
