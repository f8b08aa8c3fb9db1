// The print commands: the "&Print" layouts of both menus and the toolbar, "&Setup" >
// "&Printer", and the printing of a capture.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "commands/command_context.h"
#include "commands/command_table.h"

namespace ocelot::output {

class PrintCommands {
 public:
  enum class Layout { Pages, CaptionAbove, CaptionBelow, CaptionDateAbove, CaptionDateBelow, Fitted, Many, Thumbnails };
  // The print menu commands and their layouts.
  static const std::vector<std::pair<int, Layout>>& LayoutCommands();

  // The thumbnails viewer's print: its selection in selection order, every layout needing
  // a selection. "&Image(s)" prints an image taller than 1024 pixels in pages and any
  // other fitted (stretched to the page when the print option says so); "Stretch to Full
  // Page" refuses an image taller than 1024 pixels with the print error dialog. The
  // progress count follows the images.
  struct ViewerRun {
    std::vector<std::size_t> entries;
    std::function<void(std::size_t done, std::size_t total)> progress;
  };
  void PrintFromViewer(Layout layout, const ViewerRun& run);

  explicit PrintCommands(commands::CommandContext context) : c_(context) {}
  void AddTo(commands::CommandTable& table);

  // Loads "PrinterSetup.cfg" of the working folder: the printer of the last setup.
  static void LoadPrinterSetup();

  // The capture printing rules, on the current image; a SuperScroll image is printed in
  // strips over as many pages as it needs.
  void PrintAfterCapture(bool super_scroll);

 private:
  void PrintMenuClick(Layout layout);
  // The layout over the entries, the view put back afterwards.
  void PrintEntries(Layout layout, const std::vector<std::size_t>& entries, bool viewer,
                    const std::function<void(std::size_t, std::size_t)>& progress);
  void PrinterSetup1Click();

  commands::CommandContext c_;
};

}  // namespace ocelot::output
