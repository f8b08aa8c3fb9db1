// zevavod.exe: ocelot's mailer. Started without arguments after ocelot wrote "attach.dat"
// into the working folder; hands the images, with the recipients and the subject of
// "email.ini", to the user's mail program through Simple MAPI. Without a MAPI mail program
// it writes the message as a ".eml" draft and opens that with the shell. It has no window
// of its own; only a failure shows a message box.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <exception>
#include <string>

#include "common/error.h"
#include "mailer/eml_draft.h"
#include "mailer/mail_job.h"
#include "mailer/mapi_send.h"

namespace {
constexpr char kCaption[] = "E-mail";

void Tell(const std::string& text, UINT icon) { MessageBoxA(nullptr, text.c_str(), kCaption, MB_OK | icon | MB_SETFOREGROUND); }

int Run() {
  using namespace ocelot::mailer;
  const std::string folder = MailerWorkingFolder();
  const MailJob job = ReadMailJob(folder);
  if (job.attachments.empty()) {
    Tell("There are no images to send: the list of images in \"" + folder +
             "\" is missing or names no existing file.",
         MB_ICONWARNING);
    return 1;
  }
  if (MapiMailProgramInstalled()) {
    const MapiResult r = SendThroughMapi(job);
    if (r != MapiResult::Failed) return 0;  // sent, or dropped by the user in the mail program
  }
  const std::string draft = WriteEmlDraft(job, folder);
  const auto opened = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", draft.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (opened > 32) return 0;
  Tell("No mail program could open the message.\rIt was saved as \"" + draft +
           "\".\rOpen that file with your mail program to send it.",
       MB_ICONWARNING);
  return 2;
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  int code = 1;
  try {
    code = Run();
  } catch (const ocelot::Error& e) {
    Tell(std::string("The images could not be sent.\r") + e.what(), MB_ICONERROR);
  } catch (const std::exception& e) {
    Tell(std::string("The images could not be sent.\r") + e.what(), MB_ICONERROR);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return code;
}
