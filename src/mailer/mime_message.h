// The message as a MIME file (".eml", RFC 5322 and 2045-2047): what the mailer writes when
// no MAPI mail program takes it, and every common mail program opens as a draft.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ocelot::mailer {

// Lines of a MIME body or header: at most 76 characters, ended by CR LF.
inline constexpr std::size_t kMimeLineLength = 76;

// Base64 (RFC 4648, with padding); a line break (CR LF) after every `line_length`
// characters when it is not 0.
std::string Base64Encode(std::span<const std::uint8_t> bytes, std::size_t line_length = 0);

// A header value: ASCII text without control characters stays as it is; any other text
// (UTF-8) becomes RFC 2047 encoded words ("=?UTF-8?B?...?="), each at most 75 characters
// and never splitting a character, separated by CR LF and a blank (a folded line).
std::string EncodeHeaderText(std::string_view utf8);

// The MIME type of an image file, by its extension.
std::string ContentTypeFor(std::string_view file_name);

// A date as RFC 5322 writes it: "Tue, 05 Mar 2024 14:07:09 +0100".
struct MailDate {
  int year = 1970, month = 1, day = 1, day_of_week = 4;  // day_of_week 0 = Sunday
  int hour = 0, minute = 0, second = 0;
  int utc_offset_minutes = 0;  // local time minus UTC
};
std::string FormatMailDate(const MailDate& date);

struct MailAttachment {
  std::string file_name;  // UTF-8
  std::vector<std::uint8_t> bytes;
};

struct MailDraft {
  std::vector<std::string> to;  // addresses, UTF-8
  std::string subject;          // UTF-8
  std::string body;             // ASCII text of the first part
  MailDate date;
  std::vector<MailAttachment> attachments;
  std::string boundary;  // a token no part can hold (base64 and plain text never hold "=_")
};

// The whole message: headers (no "From", "X-Unsent: 1"), a text part and one base64 part
// per attachment; every line at most 76 characters, CR LF.
std::string BuildEml(const MailDraft& draft);

}  // namespace ocelot::mailer
