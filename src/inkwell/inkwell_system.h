// What inkwell asks of the system at start-up: the screen's size, the default printer's
// paper and the working folder, found through "OCL.INI" as ocelot finds it but without
// ever writing to it.
#pragma once

#include <optional>
#include <string>

#include "inkwell/page_layout.h"

namespace ocelot::inkwell {

struct ScreenPixels {
  double width = 0;
  double height = 0;
};
// HORZRES and VERTRES of the screen.
ScreenPixels ScreenSize();

// The whole sheet of the default printer's paper; nothing when there is no default
// printer or it tells no size.
std::optional<SizeInches> DefaultPrinterPaper();

// "WORKINGPATH"/"PATH" of "OCL.INI" with "%username%" expanded; when that is empty or
// names no folder, "Ocelot" in the documents folder, created with its parents if missing.
std::string FindWorkingFolderReadOnly();

// A new empty file in the folder of path, to be renamed over it; "" when none can be made.
std::string TemporaryFileBeside(const std::string& path);

}  // namespace ocelot::inkwell
