// inkwell's questions to the system, through GDI, the print spooler and the profile
// functions.
#include "inkwell/inkwell_system.h"

#include <windows.h>

#include "common/file_io.h"
#include "settings/working_folder.h"
#include "settings/working_folder_rules.h"
#include "win/gdi.h"

namespace ocelot::inkwell {

ScreenPixels ScreenSize() {
  // A screen DC that cannot be had gives a zero size, and DrawnSize then gives no picture size.
  const win::WindowDC screen(nullptr);
  if (!screen) return {};
  return {static_cast<double>(GetDeviceCaps(screen.get(), HORZRES)),
          static_cast<double>(GetDeviceCaps(screen.get(), VERTRES))};
}

std::optional<SizeInches> DefaultPrinterPaper() {
  char name[1024] = {};
  DWORD size = sizeof name;
  // The call fails when there is no default printer or its name does not fit the 1024 bytes.
  // Either way there is no paper, and PageSize falls back to Letter.
  if (!GetDefaultPrinterA(name, &size) || !name[0]) return std::nullopt;
  const win::ScopedDC printer(CreateDCA("WINSPOOL", name, nullptr, nullptr));
  if (!printer) return std::nullopt;
  // Device caps of 0 are passed on, and PaperSize turns them into no paper.
  return PaperSize(GetDeviceCaps(printer.get(), PHYSICALWIDTH), GetDeviceCaps(printer.get(), PHYSICALHEIGHT),
                   GetDeviceCaps(printer.get(), LOGPIXELSX), GetDeviceCaps(printer.get(), LOGPIXELSY));
}

std::string FindWorkingFolderReadOnly() {
  const std::string named = settings::ExpandUserName(
      settings::ReadIniString(settings::kWorkingPathSection, settings::kWorkingPathKey, ""));
  // A missing key reads as the empty default, and a named folder that does not exist is ignored.
  // In both cases the default folder is used.
  if (!named.empty() && FolderExists(named)) return named;
  const std::string folder = settings::DefaultWorkingFolder(settings::GetDocumentsFolder());
  CreateFolders(folder);
  return folder;
}

std::string TemporaryFileBeside(const std::string& path) {
  char full[MAX_PATH * 2] = {};
  char* name = nullptr;
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
  // Zero means failure, and n at least the buffer size means the full path did not fit. A null
  // file-name part means the path names no file.
  if (n == 0 || n >= sizeof full || !name) return {};
  // The folder is the full path up to its file name, with the separator included.
  const std::string folder(full, name);
  char temp[MAX_PATH] = {};
  // With 0 as the unique number, GetTempFileNameA creates the file itself, so the name is taken
  // before it is returned.
  if (!GetTempFileNameA(folder.c_str(), "ink", 0, temp)) return {};
  return temp;
}

}  // namespace ocelot::inkwell
