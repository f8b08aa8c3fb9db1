// inkwell.exe: turns the bitmaps listed in "temppdf.txt" of the working folder into the
// PDF named by its first parameter, opens it with the shell when the second parameter is
// "y" or "Y", and ends about a second after the pages. It shows no window and no message;
// its exit code tells a caller what happened (0 written, 1 nothing to write, 2 failed).
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <new>
#include <string>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "inkwell/inkwell_system.h"
#include "inkwell/pdf_export_run.h"
#include "output/pdf_export_request.h"
#include "win/com.h"

namespace {

constexpr UINT kEndDelayMs = 1000;

// Waits for the end timer, handling whatever the shell's opening sends this thread.
void WaitForEndTimer() {
  const UINT_PTR timer = SetTimer(nullptr, 0, kEndDelayMs, nullptr);
  if (!timer) {
    Sleep(kEndDelayMs);
    return;
  }
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == timer) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  KillTimer(nullptr, timer);
}

int Run(int argc, char** argv) {
  using namespace ocelot;
  using namespace ocelot::inkwell;
  const ScreenPixels screen = ScreenSize();  // read once
  const std::string working_folder = FindWorkingFolderReadOnly();
  if (argc < 2 || !argv[1][0]) return 1;

  PdfExportRun run;
  run.pdf_path = argv[1];
  run.working_folder = working_folder;
  run.screen_width = screen.width;
  run.screen_height = screen.height;
  run.page = PageSize(DefaultPrinterPaper());
  if (!FileExists(JoinPath(working_folder, output::kPdfListFileName))) return 1;
  run.temp_path = TemporaryFileBeside(run.pdf_path);
  if (run.temp_path.empty()) return 2;

  PdfExportResult result;
  try {
    result = WritePdfFromList(run);
  } catch (const Error&) {
    RemoveFile(run.temp_path);
    return 2;
  } catch (const std::bad_alloc&) {
    RemoveFile(run.temp_path);
    return 2;
  }
  if (result.pages == 0) {
    RemoveFile(run.temp_path);
    return 1;
  }
  if (argc >= 3 && output::OpensPdfAfterSave(argv[2]))
    ShellExecuteA(nullptr, nullptr, run.pdf_path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const ocelot::win::ScopedComInit com;  // the shell's opening may use COM
  int code = 2;
  try {
    code = Run(__argc, __argv);
  } catch (...) {
    code = 2;  // no message of our own, whatever happened
  }
  WaitForEndTimer();
  return code;
}
