// mapi_standin.dll: a Simple MAPI provider standing in for a mail program. Registered as
// the default mail client of the test prefix (HKLM\Software\Clients\Mail), it is what
// Wine's mapi32.dll hands MAPISendMail to. It writes the message it receives (the flags,
// the subject, each recipient and each file) to the file named by the environment
// variable OCELOT_MAPI_RECORD (or "mapi_record.txt" beside itself) and reports success.
#include <windows.h>
#include <mapi.h>

#include <string>

namespace {
HMODULE g_module = nullptr;

std::string RecordPath() {
  char path[MAX_PATH] = {};
  if (GetEnvironmentVariableA("OCELOT_MAPI_RECORD", path, MAX_PATH)) return path;
  GetModuleFileNameA(g_module, path, MAX_PATH);
  std::string beside = path;
  return beside.substr(0, beside.find_last_of('\\') + 1) + "mapi_record.txt";
}

std::string Text(const char* s) { return s ? s : "(null)"; }
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = module;
  return TRUE;
}

extern "C" ULONG WINAPI MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS flags, ULONG) {
  if (!message) return MAPI_E_FAILURE;
  std::string record = "flags=" + std::to_string(flags) + "\r\n";
  record += "subject=" + Text(message->lpszSubject) + "\r\n";
  for (ULONG i = 0; i < message->nRecipCount; ++i) {
    const MapiRecipDesc& r = message->lpRecips[i];
    record += "to=" + std::to_string(r.ulRecipClass) + "|" + Text(r.lpszName) + "|" + Text(r.lpszAddress) + "\r\n";
  }
  for (ULONG i = 0; i < message->nFileCount; ++i) {
    const MapiFileDesc& f = message->lpFiles[i];
    record += "file=" + Text(f.lpszPathName) + "|" + Text(f.lpszFileName) + "\r\n";
  }
  record += "end\r\n";
  HANDLE file = CreateFileA(RecordPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return MAPI_E_FAILURE;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
  return ok ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}
