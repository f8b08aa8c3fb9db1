// "Export To PD&F" (main menu "&File") and "E&xport to PDF" (the list's pop-up menu): the
// selected session images become BMP files of the working folder listed in "temppdf.txt",
// and inkwell.exe makes the PDF from them.
#pragma once

#include <optional>
#include <string>

#include "commands/command_context.h"
#include "commands/command_table.h"

namespace ocelot::output {

class PdfExportCommands {
 public:
  explicit PdfExportCommands(commands::CommandContext context) : c_(context) {}
  void AddTo(commands::CommandTable& table);

  void mnuExportToPDFClick();

 private:
  // The save dialog; nothing on Cancel.
  std::optional<std::string> pdfSaveDlg() const;

  commands::CommandContext c_;
};

}  // namespace ocelot::output
