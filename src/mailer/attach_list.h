// What the mailer reads: the image list "attach.dat" and the recipients of "email.ini",
// made clean for the mail program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ocelot::mailer {

inline constexpr char kAttachFileName[] = "attach.dat";
// A line longer than this is no path of ours.
inline constexpr std::size_t kMaxAttachLine = 32767;

// The paths of "attach.dat", one a line (CR LF, a lone LF or CR too): blanks and tabs
// around a path, surrounding double quotes and an initial UTF-8 byte order mark are
// dropped; blank lines, lines holding control characters and overlong lines are skipped;
// a path listed twice is attached once.
std::vector<std::string> ParseAttachList(std::string_view text);

// The recipients as stored, trimmed; empty ones and repeats (ignoring case) left out; a
// stored "SMTP:" prefix is dropped, the mail program is given it afresh.
std::vector<std::string> CleanRecipients(const std::vector<std::string>& stored);

// The file name part of a path (after the last "\" or "/").
std::string FileNameOf(std::string_view path);

}  // namespace ocelot::mailer
