// The help file.
#include "win/help_file.h"

#include <shellapi.h>

#include <string>

#include "common/text.h"
#include "win/message_box.h"
#include "win/system_info.h"

namespace ocelot::win {

void OpenHelpFile(HWND owner) {
  const std::string help = JoinPath(ProgramFolder(), "ochelp.chm");
  const auto rc =
      reinterpret_cast<INT_PTR>(ShellExecuteA(owner, nullptr, help.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteA signals success with a value above 32, so a missing file or no handler for
  // ".chm" shows the error box.
  if (rc <= 32) ShowError(owner, "Cannot open the help file \"" + help + "\".");
}

}  // namespace ocelot::win
