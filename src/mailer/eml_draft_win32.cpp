// Writing the ".eml" draft.
#include "mailer/eml_draft.h"

#include <windows.h>

#include <cstdio>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "mailer/attach_list.h"
#include "mailer/mime_message.h"

namespace ocelot::mailer {

namespace {
constexpr char kBodyText[] = "The attached images were sent from Ocelot.";

std::string AnsiToUtf8(const std::string& ansi) {
  // Returns early because the conversion calls fail on zero-length input.
  if (ansi.empty()) return {};
  // Converts in two steps through UTF-16; each conversion is first called with no buffer to learn
  // the length it needs.
  const int wide_len = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  // If either conversion fails, the ANSI text is returned unchanged.
  if (wide_len <= 0) return ansi;
  std::wstring wide(static_cast<std::size_t>(wide_len), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), wide_len);
  const int len = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_len, nullptr, 0, nullptr, nullptr);
  if (len <= 0) return ansi;
  std::string utf8(static_cast<std::size_t>(len), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_len, utf8.data(), len, nullptr, nullptr);
  return utf8;
}

MailDate Now() {
  SYSTEMTIME utc{}, local{};
  GetSystemTime(&utc);
  // If the time zone conversion fails, local time is taken as UTC, giving an offset of 0.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
  FILETIME fu{}, fl{};
  SystemTimeToFileTime(&utc, &fu);
  SystemTimeToFileTime(&local, &fl);
  const auto ticks = [](const FILETIME& f) {
    // Joins the two 32-bit halves of a FILETIME into one count of 100-ns ticks.
    return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
  };
  MailDate d;
  d.year = local.wYear;
  d.month = local.wMonth;
  d.day = local.wDay;
  d.day_of_week = local.wDayOfWeek;
  d.hour = local.wHour;
  d.minute = local.wMinute;
  d.second = local.wSecond;
  // Whole minutes between local time and UTC (100-ns ticks).
  const long long diff = ticks(fl) - ticks(fu);
  // One minute is 600000000 ticks; half a minute is added away from zero before the truncating
  // division, so the result rounds to the nearest minute. For UTC−5, diff = −180000000000, which
  // becomes −180300000000 / 600000000 = −300.5, truncated to −300.
  d.utc_offset_minutes = static_cast<int>((diff + (diff < 0 ? -300000000LL : 300000000LL)) / 600000000LL);
  return d;
}

std::string Boundary() {
  char buf[64];
  // The process id and tick count, each as 8 hex digits, make the boundary; the whole string fits
  // within the 64-byte buffer.
  std::snprintf(buf, sizeof buf, "----=_Ocelot_%08lX_%08lX", GetCurrentProcessId(), GetTickCount());
  return buf;
}

std::string FreeDraftPath(const std::string& folder) {
  // Tries mail1.eml, mail2.eml and so on, and takes the first name for which no file attributes
  // can be read.
  for (int n = 1;; ++n) {
    const std::string path = JoinPath(folder, "mail" + std::to_string(n) + ".eml");
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return path;
    if (n == 100000) throw Error("No free file name for the message in \"" + folder + "\".");
  }
}
}  // namespace

std::string WriteEmlDraft(const MailJob& job, const std::string& folder) {
  MailDraft draft;
  // Each recipient and the subject are converted from the ANSI code page to UTF-8 for the MIME
  // builder.
  for (const auto& to : job.to) draft.to.push_back(AnsiToUtf8(to));
  draft.subject = AnsiToUtf8(job.subject);
  draft.body = kBodyText;
  draft.date = Now();
  draft.boundary = Boundary();
  for (const auto& path : job.attachments)
    draft.attachments.push_back({AnsiToUtf8(FileNameOf(path)), ReadFileBytes(path)});
  const std::string text = BuildEml(draft);
  const std::string path = FreeDraftPath(folder);
  // Written beside and renamed, so a mail program never opens half a message.
  ReplaceFileContents(path, path + ".tmp",
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  return path;
}

}  // namespace ocelot::mailer
