/*
 * Tests the MIME message builder: base64, encoded words in headers, dates, content types and whole
 * .eml drafts. Helpers parse the built text back. SplitHeaders unfolds headers, BoundaryOf and
 * PartsOf cut the multipart body into parts, DecodeWords and Base64Decode recover text and bytes,
 * and WellFormedLines checks CR LF line ends and the 76-character limit. SampleDraft gives one
 * fixed draft that tests copy and vary.
 */
#include "mailer/mime_message.h"

#include <gtest/gtest.h>

#include <map>

#include "common/text.h"
#include "support/base64_decode.h"

using namespace ocelot::mailer;

namespace {
using ocelot::test::Base64Decode;
// A view over the string's bytes, with no copy, so the string must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// The text of the encoded words of a header value, decoded and joined.
std::string DecodeWords(std::string_view value) {
  std::string out;
  // 10 is the length of "=?UTF-8?B?"; each word's base64 lies between that prefix and the next
  // "?=".
  for (std::size_t at = value.find("=?UTF-8?B?"); at != std::string_view::npos; at = value.find("=?UTF-8?B?", at)) {
    const std::size_t end = value.find("?=", at + 10);
    const auto bytes = Base64Decode(value.substr(at + 10, end - at - 10));
    out.append(bytes.begin(), bytes.end());
    at = end + 2;
  }
  return out;
}

bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
    // 11110xxx is 4. For example 0xE2 >> 4 is 14, so 3 bytes. A continuation byte used as a lead
    // gives 0 and fails.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Every line ends with CR LF (no bare CR or LF) and is at most 76 characters long.
::testing::AssertionResult WellFormedLines(const std::string& text) {
  std::size_t start = 0, number = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // i - start is the line's length without its CR LF, so exactly 76 characters still passes.
      if (i - start > kMimeLineLength)
        return ::testing::AssertionFailure() << "line " << number << " has " << (i - start) << " characters: "
                                             << text.substr(start, i - start);
      start = i + 2;
      ++i;
      ++number;
    } else if (text[i] == '\r' || text[i] == '\n') {
      return ::testing::AssertionFailure() << "bare line end in line " << number;
    }
  }
  // A last line without CR LF fails; empty text passes.
  if (start != text.size()) return ::testing::AssertionFailure() << "the last line has no CR LF";
  return ::testing::AssertionSuccess();
}

// A parsed message: unfolded headers (names lower-cased) and the parts between the
// boundaries, each with its own headers and body.
struct Part {
  std::map<std::string, std::string> headers;
  std::string body;
};
std::pair<std::map<std::string, std::string>, std::string> SplitHeaders(const std::string& text) {
  std::map<std::string, std::string> headers;
  const std::size_t end = text.find("\r\n\r\n");
  std::string last;
  for (const auto& line : ocelot::SplitLines(text.substr(0, end))) {
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      // A folded line is appended to the header before it together with its leading blank.
      headers[last] += line;  // unfolding keeps the blank
      continue;
    }
    const auto colon = line.find(':');
    last = ocelot::ToLower(line.substr(0, colon));
    // colon + 2 skips ": ", so each header is expected to have exactly one blank after its colon.
    headers[last] = line.substr(colon + 2);
  }
  // The body is everything after the first blank line; a message without one gets an empty body.
  return {headers, end == std::string::npos ? std::string() : text.substr(end + 4)};
}
std::string BoundaryOf(const std::string& content_type) {
  const auto at = content_type.find("boundary=\"");
  return content_type.substr(at + 10, content_type.find('"', at + 10) - at - 10);
}
std::vector<Part> PartsOf(const std::string& body, const std::string& boundary) {
  std::vector<Part> parts;
  const std::string delimiter = "\r\n--" + boundary;
  std::size_t at = body.find(delimiter);
  // Each delimiter is CR LF, "--" and the boundary. The loop stops at the closing one, which is
  // followed by "--". Any preamble before the first delimiter is skipped, and each part loses the
  // CR LF that belongs to the next delimiter.
  while (at != std::string::npos && body.compare(at + delimiter.size(), 2, "--") != 0) {
    // The + 2 steps over the CR LF that ends the delimiter line.
    const std::size_t start = at + delimiter.size() + 2;
    const std::size_t next = body.find(delimiter, start);
    auto [headers, content] = SplitHeaders(body.substr(start, next - start));
    parts.push_back({headers, content});
    at = next;
  }
  return parts;
}

MailDraft SampleDraft() {
  MailDraft d;
  d.to = {"ann@example.com", "bob@example.org"};
  d.subject = "Screen shots";
  d.body = "The attached images were sent from Ocelot.";
  // The fields read as year, month, day, weekday (Sunday 0), hour, minute, second and offset in
  // minutes, so 60 formats as +0100 and -330 as -0530.
  d.date = {2024, 3, 5, 2, 14, 7, 9, 60};
  d.boundary = "----=_Ocelot_0000002A_00001234";
  std::vector<std::uint8_t> all(256);
  // All 256 byte values, so the round trip covers every byte.
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  // The zero-length attachment checks that an empty file still gets a well-formed part.
  d.attachments = {{"pic1.bmp", all}, {"shot.png", {0x89, 'P', 'N', 'G'}}, {"empty.jpg", {}}};
  return d;
}
}  // namespace

TEST(MimeBase64, KnownVectors) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  // One leftover byte gives two "=" and two leftover bytes give one; whole groups of three get no
  // padding.
  for (const auto& c : cases) EXPECT_EQ(Base64Encode(Bytes(c.in)), c.out) << c.in;
  const std::uint8_t high[] = {0xFB, 0xFF, 0xBF};
  // FB FF BF splits into the six-bit groups 62, 63, 62, 63, the two highest digits, "+" and "/".
  EXPECT_EQ(Base64Encode(high), "+/+/");
}

TEST(MimeBase64, LinesBreakAfterTheLengthAndDecodeBack) {
  std::vector<std::uint8_t> bytes(1000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  const std::string text = Base64Encode(bytes, kMimeLineLength);
  const auto lines = ocelot::SplitLines(text);
  // 1000 bytes make 334 groups of 4, which is 1336 characters. 1336 / 76 gives 17 full lines and
  // 44 characters left, so 18 lines.
  ASSERT_EQ(lines.size(), 18u);  // 1336 characters
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), kMimeLineLength);
  EXPECT_EQ(lines.back().size(), 1336u - 17 * 76);
  EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "==");  // no line end after the last line
  EXPECT_EQ(Base64Decode(text), bytes);
  // Exactly one line's worth gets no line end.
  EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>(57, 0), kMimeLineLength).size(), 76u);
}

TEST(MimeHeader, AsciiStaysAndOtherTextBecomesEncodedWords) {
  EXPECT_EQ(EncodeHeaderText("Screen shots"), "Screen shots");
  EXPECT_EQ(EncodeHeaderText("Gr\xC3\xBC\xC3\x9F" "e"), "=?UTF-8?B?R3LDvMOfZQ==?=");
  // A tab is a control character, so even plain ASCII text is encoded when it holds one.
  EXPECT_EQ(EncodeHeaderText("tab\there"), "=?UTF-8?B?dGFiCWhlcmU=?=");
}

TEST(MimeHeader, LongTextIsSplitIntoShortWordsBetweenCharacters) {
  std::string text;
  // Each repetition is 3 + 1 + 2 = 6 bytes, 240 bytes in all, far over one encoded word.
  for (int i = 0; i < 40; ++i) text += "\xE2\x82\xAC \xC3\xA9";  // euro sign, blank, e acute
  const std::string encoded = EncodeHeaderText(text);
  EXPECT_EQ(DecodeWords(encoded), text);
  std::size_t words = 0;
  for (std::size_t at = encoded.find("=?"); at != std::string::npos; at = encoded.find("=?", at + 2)) {
    const std::size_t end = encoded.find("?=", at + 10) + 2;
    // Each encoded word, with its "=?" and "?=", stays within 75 characters.
    EXPECT_LE(end - at, 75u);
    // end - at - 12 drops the 10-character prefix and the 2-character "?=".
    const auto decoded = Base64Decode(encoded.substr(at + 10, end - at - 12));
    // Words are split between characters, never inside one, so each decodes to valid UTF-8 on its
    // own.
    EXPECT_TRUE(ValidUtf8(std::string(decoded.begin(), decoded.end()))) << "word " << words;
    ++words;
  }
  EXPECT_GT(words, 3u);
  // The "Subject: " prefix is included so that folding is checked on the line as the message would
  // carry it.
  EXPECT_TRUE(WellFormedLines("Subject: " + encoded + "\r\n"));
}

TEST(MimeDate, Rfc5322Form) {
  EXPECT_EQ(FormatMailDate({2024, 3, 5, 2, 14, 7, 9, 60}), "Tue, 05 Mar 2024 14:07:09 +0100");
  EXPECT_EQ(FormatMailDate({1999, 12, 31, 5, 23, 59, 59, -330}), "Fri, 31 Dec 1999 23:59:59 -0530");
  EXPECT_EQ(FormatMailDate({2024, 1, 1, 1, 0, 0, 0, 0}), "Mon, 01 Jan 2024 00:00:00 +0000");
}

TEST(MimeContentType, ByExtension) {
  const struct {
    const char* name;
    const char* type;
  } cases[] = {{"a.bmp", "image/bmp"},  {"a.JPG", "image/jpeg"}, {"a.jpeg", "image/jpeg"}, {"a.png", "image/png"},
               {"a.gif", "image/gif"},  {"a.tif", "image/tiff"}, {"a.pcx", "image/x-pcx"}, {"a.tga", "image/x-tga"},
               {"a", "application/octet-stream"}, {"a.dat", "application/octet-stream"}};
  for (const auto& c : cases) EXPECT_EQ(ContentTypeFor(c.name), c.type) << c.name;
}

TEST(MimeEml, HeadersPartsAndAttachmentsByteForByte) {
  const MailDraft draft = SampleDraft();
  const std::string eml = BuildEml(draft);
  ASSERT_TRUE(WellFormedLines(eml));
  const auto [headers, body] = SplitHeaders(eml);
  // The draft has no From header and is marked as unsent with X-Unsent: 1.
  EXPECT_EQ(headers.count("from"), 0u);
  EXPECT_EQ(headers.at("to"), "ann@example.com, bob@example.org");
  EXPECT_EQ(headers.at("subject"), "Screen shots");
  EXPECT_EQ(headers.at("date"), "Tue, 05 Mar 2024 14:07:09 +0100");
  EXPECT_EQ(headers.at("mime-version"), "1.0");
  EXPECT_EQ(headers.at("x-unsent"), "1");
  ASSERT_EQ(headers.at("content-type").rfind("multipart/mixed;", 0), 0u);
  EXPECT_EQ(BoundaryOf(headers.at("content-type")), draft.boundary);

  const auto parts = PartsOf(body, draft.boundary);
  // One text part plus one part per attachment.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].headers.at("content-type"), "text/plain; charset=us-ascii");
  // The extra CR LF is the text part's own line end; PartsOf already removed the CR LF of the
  // delimiter.
  EXPECT_EQ(parts[0].body, draft.body + "\r\n");
  const char* types[] = {"image/bmp", "image/png", "image/jpeg"};
  for (std::size_t i = 0; i < 3; ++i) {
    const Part& p = parts[i + 1];
    const auto& a = draft.attachments[i];
    EXPECT_EQ(p.headers.at("content-type"), std::string(types[i]) + "; name=\"" + a.file_name + "\"");
    EXPECT_EQ(p.headers.at("content-transfer-encoding"), "base64");
    EXPECT_EQ(p.headers.at("content-disposition"), "attachment; filename=\"" + a.file_name + "\"");
    EXPECT_EQ(Base64Decode(p.body), a.bytes) << a.file_name;
  }
  // The closing delimiter is "--", the boundary, "--" and CR LF, which is boundary.size() + 6
  // characters at the very end.
  EXPECT_EQ(eml.substr(eml.size() - draft.boundary.size() - 6), "--" + draft.boundary + "--\r\n");
}

TEST(MimeEml, EveryLineStaysWithin76Characters) {
  const std::string long_name(90, 'n');
  const struct {
    const char* name;
    std::vector<std::string> to;
    std::string subject;
    std::string file_name;
  } cases[] = {
      {"long subject with blanks", {"a@b.c"}, std::string(30, 'x') + " " + std::string(30, 'y') + " " + std::string(30, 'z'), "a.bmp"},
      {"long subject without blanks", {"a@b.c"}, std::string(120, 's'), "a.bmp"},
      {"non-ascii subject", {"a@b.c"}, "Bildschirmfotos f\xC3\xBCr die Pr\xC3\xBC" "fung " + std::string(60, 'q'), "a.bmp"},
      {"many recipients", std::vector<std::string>(12, "someone.with.a.long.name@example.com"), "s", "a.bmp"},
      {"long file name", {"a@b.c"}, "s", long_name + ".png"},
      {"non-ascii file name", {"a@b.c"}, "s", "Fr\xC3\xBChling " + std::string(70, 'w') + ".jpg"},
      {"quote in file name", {"a@b.c"}, "s", "say \"cheese\".gif"},
      {"no recipients, empty subject", {}, "", "a.bmp"},
  };
  for (const auto& c : cases) {
    MailDraft d = SampleDraft();
    d.to = c.to;
    d.subject = c.subject;
    // 300 bytes encode to 400 characters: 5 full lines of 76 and one of 20.
    d.attachments = {{c.file_name, std::vector<std::uint8_t>(300, 7)}};
    const std::string eml = BuildEml(d);
    EXPECT_TRUE(WellFormedLines(eml)) << c.name;
    const auto [headers, body] = SplitHeaders(eml);
    const std::string& subject = headers.at("subject");
    // A plain subject must come back unchanged, and an encoded one must decode to the original.
    if (subject.find("=?UTF-8?B?") != std::string::npos)
      EXPECT_EQ(DecodeWords(subject), c.subject) << c.name;
    else
      EXPECT_EQ(subject, c.subject) << c.name;
    const auto parts = PartsOf(body, d.boundary);
    ASSERT_EQ(parts.size(), 2u) << c.name;
    EXPECT_EQ(Base64Decode(parts[1].body), d.attachments[0].bytes) << c.name;
  }
}

TEST(MimeEml, FileNamesThatCannotBeQuotedUseRfc2231Pieces) {
  MailDraft d = SampleDraft();
  d.attachments = {{"Fr\xC3\xBChling.jpg", {1, 2, 3}}};
  const auto [headers, body] = SplitHeaders(BuildEml(d));
  const auto parts = PartsOf(body, d.boundary);
  ASSERT_EQ(parts.size(), 2u);
  // A name with non-ASCII bytes is given in RFC 2231 form: those bytes are percent-encoded and the
  // ASCII is kept, in both Content-Disposition and Content-Type.
  EXPECT_EQ(parts[1].headers.at("content-disposition"), "attachment; filename*0*=UTF-8''Fr%C3%BChling.jpg");
  EXPECT_EQ(parts[1].headers.at("content-type"), "image/jpeg; name*0*=UTF-8''Fr%C3%BChling.jpg");
}
