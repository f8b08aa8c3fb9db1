// Simple MAPI: the message with its recipients and attachments, shown by the mail program.
#include "mailer/mapi_send.h"

#include <windows.h>
#include <mapi.h>

#include "mailer/attach_list.h"

namespace ocelot::mailer {

bool MapiMailProgramInstalled() {
  HKEY key = nullptr;
  // A missing Clients\Mail key means no mail program is installed.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char name[512] = {};
  // The size given is one byte less than the buffer, so the zeroed last byte still ends the string
  // even if the value fills the rest.
  DWORD size = sizeof name - 1, type = 0;
  const LONG r = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(name), &size);
  RegCloseKey(key);
  // The key's default value must be a string type and non-empty.
  return r == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && name[0] != '\0';
}

MapiResult SendThroughMapi(const MailJob& job) {
  // The library is loaded on each call and freed at the end, whatever the result.
  HMODULE mapi = LoadLibraryA("mapi32.dll");
  if (!mapi) return MapiResult::Failed;
  MapiResult result = MapiResult::Failed;
  auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(mapi, "MAPISendMail")));
  if (send) {
    // The mail program resolves the names; each address goes as the name and "SMTP:" form.
    std::vector<std::string> names = job.to, addresses, file_names;
    for (const auto& to : job.to) addresses.push_back("SMTP:" + to);
    for (const auto& path : job.attachments) file_names.push_back(FileNameOf(path));
    std::vector<MapiRecipDesc> recipients(job.to.size());
    for (std::size_t i = 0; i < recipients.size(); ++i) {
      recipients[i].ulRecipClass = MAPI_TO;
      recipients[i].lpszName = names[i].data();
      recipients[i].lpszAddress = addresses[i].data();
    }
    std::vector<std::string> paths = job.attachments;
    std::vector<MapiFileDesc> files(paths.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      // A position of -1 leaves each attachment unplaced in the body text.
      files[i].nPosition = static_cast<ULONG>(-1);
      files[i].lpszPathName = paths[i].data();
      files[i].lpszFileName = file_names[i].data();
    }
    std::string subject = job.subject;
    MapiMessage message{};
    message.lpszSubject = subject.data();
    message.nRecipCount = static_cast<ULONG>(recipients.size());
    // An empty list is passed as a null pointer with a count of 0.
    message.lpRecips = recipients.empty() ? nullptr : recipients.data();
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.empty() ? nullptr : files.data();
    // MAPI_DIALOG makes the mail program show the message for the user to send, and MAPI_LOGON_UI
    // lets it ask for a logon; no session or parent window is given.
    const ULONG r = send(0, 0, &message, MAPI_DIALOG | MAPI_LOGON_UI, 0);
    result = r == SUCCESS_SUCCESS ? MapiResult::Handed : r == MAPI_USER_ABORT ? MapiResult::Cancelled : MapiResult::Failed;
  }
  FreeLibrary(mapi);
  return result;
}

}  // namespace ocelot::mailer
