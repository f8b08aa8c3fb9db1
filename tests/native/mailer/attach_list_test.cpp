/*
 * Tests the mailer's parsing of attachment lists, its cleaning of recipient addresses and
 * FileNameOf. The table fixes how line ends, blank or quoted lines, a byte order mark, repeats
 * that differ only in case, and lines holding control characters or a NUL are treated.
 */
#include "mailer/attach_list.h"

#include <gtest/gtest.h>

using namespace ocelot::mailer;
using Paths = std::vector<std::string>;

TEST(MailerAttachList, ReadsOnePathALine) {
  const struct {
    const char* name;
    std::string text;
    Paths paths;
  } cases[] = {
      {"crlf", "C:\\w\\pic1.bmp\r\nC:\\w\\pic2.jpg\r\n", {"C:\\w\\pic1.bmp", "C:\\w\\pic2.jpg"}},
      {"no last line end", "C:\\w\\pic1.bmp\r\nC:\\w\\pic2.jpg", {"C:\\w\\pic1.bmp", "C:\\w\\pic2.jpg"}},
      {"lone lf and cr", "C:\\a.bmp\nC:\\b.bmp\rC:\\c.bmp", {"C:\\a.bmp", "C:\\b.bmp", "C:\\c.bmp"}},
      {"blank lines", "\r\n\r\nC:\\a.bmp\r\n   \r\n\t\r\nC:\\b.bmp\r\n\r\n", {"C:\\a.bmp", "C:\\b.bmp"}},
      {"blanks around", "  C:\\My Pictures\\a b.bmp \t\r\n", {"C:\\My Pictures\\a b.bmp"}},
      {"quoted", "\"C:\\My Pictures\\a.bmp\"\r\n\"\"\r\n", {"C:\\My Pictures\\a.bmp"}},
      {"byte order mark", "\xEF\xBB\xBF" "C:\\a.bmp\r\n", {"C:\\a.bmp"}},
      {"repeat in other case", "C:\\a.bmp\r\nc:\\A.BMP\r\nC:\\b.bmp\r\n", {"C:\\a.bmp", "C:\\b.bmp"}},
      {"control characters", std::string("C:\\a\x01.bmp\r\nC:\\b.bmp\r\n"), {"C:\\b.bmp"}},
      {"nul inside", std::string("C:\\a.bmp\0junk\r\nC:\\b.bmp", 23), {"C:\\b.bmp"}},
      {"empty", "", {}},
      {"ansi letters", "C:\\w\\b\xE4r.bmp\r\n", {"C:\\w\\b\xE4r.bmp"}},
  };
  // In "nul inside" the explicit length of 23 keeps the NUL and what follows. A line containing a
  // control character or a NUL is dropped as a whole, while later lines are still read.
  for (const auto& c : cases) EXPECT_EQ(ParseAttachList(c.text), c.paths) << c.name;
}

TEST(MailerAttachList, OverlongLinesAreSkipped) {
  // The line is kMaxAttachLine + 3 characters, over the limit. It is skipped, and the line after
  // it is still read.
  const std::string text = "C:\\" + std::string(kMaxAttachLine, 'x') + "\r\nC:\\a.bmp\r\n";
  EXPECT_EQ(ParseAttachList(text), Paths{"C:\\a.bmp"});
}

TEST(MailerRecipients, TrimmedWithoutEmptiesRepeatsOrSmtpPrefix) {
  // Blanks and an "SMTP:" prefix in any case are removed before repeats are compared
  // case-insensitively. The first spelling is kept, so "ANN@..." is dropped in favour of
  // "ann@...".
  EXPECT_EQ(CleanRecipients({" ann@example.com ", "", "   ", "SMTP:bob@example.com", "ANN@example.com", "smtp: cy@x.org"}),
            (Paths{"ann@example.com", "bob@example.com", "cy@x.org"}));
  EXPECT_EQ(CleanRecipients({}), Paths{});
}

TEST(MailerFileName, IsThePartAfterTheLastSeparator) {
  EXPECT_EQ(FileNameOf("C:\\w\\pic1.bmp"), "pic1.bmp");
  EXPECT_EQ(FileNameOf("C:/w/p.png"), "p.png");
  EXPECT_EQ(FileNameOf("plain.gif"), "plain.gif");
}
