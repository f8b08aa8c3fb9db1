// Writing a message as MIME text.
#include "mailer/mime_message.h"

#include <cstdio>

#include "common/text.h"

namespace ocelot::mailer {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Encoded words are kept short enough that "Subject: " and one of them fit on a line.
constexpr std::size_t kMaxEncodedWord = 66;
constexpr char kWordStart[] = "=?UTF-8?B?";
constexpr char kWordEnd[] = "?=";
// Bytes of text per encoded word: its base64 must fit beside the start and the end.
constexpr std::size_t kWordBytes = (kMaxEncodedWord - (sizeof kWordStart - 1) - (sizeof kWordEnd - 1)) / 4 * 3;

bool IsPlainAscii(std::string_view s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) return false;
  }
  return true;
}

std::span<const std::uint8_t> BytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A quoted parameter value: quotes and backslashes escaped.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// RFC 2231 percent-encoding of a UTF-8 value.
std::string PercentEncoded(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '.' ||
                       c == '-' || c == '_';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

// Breaks each line longer than 76 characters before its last blank that keeps it within
// them (the blank starts the next line, as RFC 5322 folding does); false when a line has
// no such blank.
bool FoldAtBlanks(std::string& text, std::size_t keep) {
  bool ok = true;
  std::string out;
  std::size_t line_start = 0;
  while (line_start <= text.size()) {
    const std::size_t end = std::min(text.find("\r\n", line_start), text.size());
    std::string line = text.substr(line_start, end - line_start);
    std::string folded;
    while (line.size() > kMimeLineLength) {
      const std::size_t blank = line.find_last_of(' ', kMimeLineLength);
      if (blank == std::string::npos || blank <= keep) {
        ok = false;
        break;
      }
      folded += line.substr(0, blank) + "\r\n";
      line = line.substr(blank);
    }
    out += folded + line;
    if (end >= text.size()) break;
    out += "\r\n";
    line_start = end + 2;
    keep = 0;
  }
  text = out;
  return ok;
}

// Adds one header field ("Name: value", the value possibly folded already) and folds what
// is still too long at its blanks.
void AddHeader(std::string& out, std::string_view name, std::string_view value) {
  std::string field = std::string(name) + ": " + std::string(value);
  FoldAtBlanks(field, name.size() + 1);
  out += field + "\r\n";
}

// A text header value: plain when it is ASCII and folds within the line length, encoded
// words otherwise.
std::string TextValue(std::string_view name, std::string_view text) {
  if (IsPlainAscii(text)) {
    std::string field = std::string(name) + ": " + std::string(text);
    if (FoldAtBlanks(field, name.size() + 1)) return std::string(text);
  }
  std::string encoded;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.size(), at + kWordBytes);
    // Back up to the start of a character: continuation bytes are 10xxxxxx.
    while (end < text.size() && end > at + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    if (!encoded.empty()) encoded += "\r\n ";
    encoded += kWordStart + Base64Encode(BytesOf(text.substr(at, end - at))) + kWordEnd;
    at = end;
  }
  return encoded;
}

// The recipients, separated by commas, folded onto further lines as needed.
std::string AddressList(const std::vector<std::string>& to) {
  std::string out;
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (i > 0) out += ", ";
    out += IsPlainAscii(to[i]) ? to[i] : EncodeHeaderText(to[i]);
  }
  return out;
}

// A parameter of a part header (";" CR LF " name=value"): quoted when it is short ASCII,
// otherwise in RFC 2231 pieces ("name*0*=UTF-8''...", "name*1*=..."), a line each.
std::string Parameter(std::string_view name, std::string_view value) {
  const std::string quoted = Quoted(value);
  if (IsPlainAscii(value) && 1 + name.size() + 1 + quoted.size() + 1 <= kMimeLineLength)
    return ";\r\n " + std::string(name) + "=" + quoted;
  const std::string encoded = PercentEncoded(value);
  std::string out;
  constexpr std::size_t kPiece = 48;  // leaves room for " filename*NN*=UTF-8''" and ";"
  std::size_t at = 0;
  for (int k = 0; at < encoded.size() || k == 0; ++k) {
    std::size_t end = std::min(encoded.size(), at + kPiece);
    // Never split a "%XX" triplet.
    if (end < encoded.size() && end >= at + 1 && encoded[end - 1] == '%') end -= 1;
    else if (end < encoded.size() && end >= at + 2 && encoded[end - 2] == '%') end -= 2;
    out += ";\r\n " + std::string(name) + "*" + std::to_string(k) + "*=" + (k == 0 ? "UTF-8''" : "") +
           encoded.substr(at, end - at);
    at = end;
  }
  return out;
}
}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes, std::size_t line_length) {
  std::string out;
  out.reserve(bytes.size() / 3 * 4 + 4 + (line_length ? bytes.size() / line_length * 2 + 2 : 0));
  std::size_t on_line = 0;
  auto put = [&](char c) {
    if (line_length && on_line == line_length) {
      out += "\r\n";
      on_line = 0;
    }
    out += c;
    ++on_line;
  };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    put(kAlphabet[v >> 18 & 63]);
    put(kAlphabet[v >> 12 & 63]);
    put(kAlphabet[v >> 6 & 63]);
    put(kAlphabet[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16 | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
    put(kAlphabet[v >> 18 & 63]);
    put(kAlphabet[v >> 12 & 63]);
    put(rest == 2 ? kAlphabet[v >> 6 & 63] : '=');
    put('=');
  }
  return out;
}

std::string EncodeHeaderText(std::string_view utf8) {
  if (IsPlainAscii(utf8)) return std::string(utf8);
  return TextValue("", utf8);
}

std::string ContentTypeFor(std::string_view file_name) {
  const auto dot = file_name.find_last_of('.');
  const std::string ext = dot == std::string_view::npos ? std::string() : ToLower(file_name.substr(dot + 1));
  if (ext == "bmp") return "image/bmp";
  if (ext == "jpg" || ext == "jpeg" || ext == "jpe") return "image/jpeg";
  if (ext == "png") return "image/png";
  if (ext == "gif") return "image/gif";
  if (ext == "tif" || ext == "tiff") return "image/tiff";
  if (ext == "pcx") return "image/x-pcx";
  if (ext == "tga") return "image/x-tga";
  return "application/octet-stream";
}

std::string FormatMailDate(const MailDate& d) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int offset = d.utc_offset_minutes < 0 ? -d.utc_offset_minutes : d.utc_offset_minutes;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", kDays[(d.day_of_week % 7 + 7) % 7],
                d.day, kMonths[(d.month - 1 + 12) % 12], d.year, d.hour, d.minute, d.second,
                d.utc_offset_minutes < 0 ? '-' : '+', offset / 60 % 100, offset % 60);
  return buf;
}

std::string BuildEml(const MailDraft& draft) {
  std::string out;
  AddHeader(out, "To", AddressList(draft.to));
  AddHeader(out, "Subject", TextValue("Subject", draft.subject));
  AddHeader(out, "Date", FormatMailDate(draft.date));
  AddHeader(out, "MIME-Version", "1.0");
  AddHeader(out, "X-Unsent", "1");
  AddHeader(out, "Content-Type", "multipart/mixed;\r\n boundary=" + Quoted(draft.boundary));
  out += "\r\nThis is a multi-part message in MIME format.\r\n";

  const std::string delimiter = "--" + draft.boundary;
  out += "\r\n" + delimiter + "\r\n";
  AddHeader(out, "Content-Type", "text/plain; charset=us-ascii");
  AddHeader(out, "Content-Transfer-Encoding", "7bit");
  out += "\r\n";
  for (const auto& line : SplitLines(draft.body)) out += line.substr(0, kMimeLineLength) + "\r\n";

  for (const auto& a : draft.attachments) {
    out += "\r\n" + delimiter + "\r\n";
    AddHeader(out, "Content-Type", ContentTypeFor(a.file_name) + Parameter("name", a.file_name));
    AddHeader(out, "Content-Transfer-Encoding", "base64");
    AddHeader(out, "Content-Disposition", "attachment" + Parameter("filename", a.file_name));
    out += "\r\n" + Base64Encode(a.bytes, kMimeLineLength) + "\r\n";
  }
  out += "\r\n" + delimiter + "--\r\n";
  return out;
}

}  // namespace ocelot::mailer
