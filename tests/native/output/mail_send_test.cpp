/*
 * Tests how images are handed to a mail program. BuildArgumentText joins paths under the
 * kMaxArgumentText limit and counts how many fit, and a message reports when not all fit. The
 * tests also cover the DefMail file text and its parsing, the attach list text, and the check that
 * allows only a .lnk file directly inside the SendTo folder to be started.
 */
#include "output/mail_send.h"

#include <gtest/gtest.h>

using namespace ocelot::output;

namespace {
std::vector<std::string> PathsOfLength(std::size_t count, std::size_t length) {
  std::vector<std::string> paths;
  // Each path is "C:\" followed by length - 3 copies of one letter, so it is exactly length
  // characters long; the letter changes with the index.
  for (std::size_t i = 0; i < count; ++i) paths.push_back("C:\\" + std::string(length - 3, static_cast<char>('A' + i % 26)));
  return paths;
}
}  // namespace

TEST(MailArgumentText, ShortPathsAreJoinedByOneBlank) {
  const auto a = BuildArgumentText({"C:\\PIC1.BMP", "C:\\PROGRA~1\\PIC2.JPG"});
  EXPECT_EQ(a.text, "C:\\PIC1.BMP C:\\PROGRA~1\\PIC2.JPG");
  EXPECT_TRUE(a.Complete());
  EXPECT_EQ(a.fitting, 2u);
}

TEST(MailArgumentText, ExactlyTheRoomFitsAndOneMoreCharacterDoesNot) {
  // 4 paths of 255 characters and 3 blanks: 1023.
  const auto full = BuildArgumentText(PathsOfLength(4, 255));
  // By the arithmetic above, this equals 1023 when all four paths fit exactly.
  EXPECT_EQ(full.text.size(), kMaxArgumentText);
  EXPECT_TRUE(full.Complete());

  auto paths = PathsOfLength(4, 255);
  // The fourth path becomes 256 characters, which makes the total 1024, one too many.
  paths[3] += "X";
  const auto over = BuildArgumentText(paths);
  EXPECT_FALSE(over.Complete());
  // The first three still fit, at 3 * 255 + 2 = 767 characters, and the fourth is counted in total
  // but left out of the text.
  EXPECT_EQ(over.fitting, 3u);
  EXPECT_EQ(over.total, 4u);
  EXPECT_LE(over.text.size(), kMaxArgumentText);
}

TEST(MailArgumentText, CountsOnlyTheImagesFromTheFirstThatFit) {
  auto paths = PathsOfLength(10, 200);
  paths[9] = "C:\\A.BMP";  // short, but after the first that does not fit
  const auto a = BuildArgumentText(paths);
  EXPECT_EQ(a.fitting, 5u);  // 5 * 200 + 4 blanks = 1004; a sixth would pass 1023
  EXPECT_FALSE(a.Complete());
  const std::string message = ArgumentTextTooLongMessage(a.fitting, a.total);
  // The message names both counts; 510 checks the singular form for a single image.
  EXPECT_NE(message.find("10 selected images"), std::string::npos);
  EXPECT_NE(message.find("first 5 images fit"), std::string::npos);
  EXPECT_NE(ArgumentTextTooLongMessage(1, 3).find("first 1 image fits"), std::string::npos);
}

TEST(MailArgumentText, PathsTheSystemCouldNotShortenAddNothing) {
  // Empty paths add neither text nor a blank separator.
  const auto a = BuildArgumentText({"", "C:\\PIC1.BMP", ""});
  EXPECT_EQ(a.text, "C:\\PIC1.BMP");
  EXPECT_TRUE(a.Complete());
}

TEST(MailDefMail, WrittenAsOneDecimalLine) {
  EXPECT_EQ(DefMailText(0), "0\r\n");
  EXPECT_EQ(DefMailText(12), "12\r\n");
}

TEST(MailDefMail, FirstLineIsReadAsAnIndex) {
  const struct {
    const char* text;
    std::optional<std::size_t> index;
  } cases[] = {
      {"0\r\n", 0},      {"3", 3},          {" 7 \r\n9\r\n", 7}, {"20\n", 20},     {"", std::nullopt},
      {"\r\n3\r\n", std::nullopt},          {"-1\r\n", std::nullopt}, {"2x\r\n", std::nullopt},
      {"99999999999999999999", std::nullopt}, {"+1", std::nullopt},
  };
  // Only a first line of decimal digits, with blanks around it trimmed, gives an index; later
  // lines are ignored. An empty first line, a sign, trailing letters or a value too large for
  // size_t give nullopt.
  for (const auto& c : cases) EXPECT_EQ(ParseDefMail(c.text), c.index) << c.text;
}

TEST(MailAttachList, FullPathsOneALineWithCrLf) {
  EXPECT_EQ(AttachListText({"C:\\Work\\pic1.bmp", "C:\\My Pictures\\long name.png"}),
            "C:\\Work\\pic1.bmp\r\nC:\\My Pictures\\long name.png\r\n");
}

TEST(MailSendTo, OnlyAShortcutFileDirectlyInTheSendToFolderMayBeStarted) {
  const std::string folder = "C:\\users\\me\\SendTo";
  const struct {
    const char* path;
    bool allowed;
  } cases[] = {
      {"C:\\users\\me\\SendTo\\Outlook Express.lnk", true},
      {"c:\\USERS\\me\\sendto\\Mail.LNK", true},
      {"C:\\users\\me\\SendTo\\sub\\Mail.lnk", false},
      {"C:\\users\\me\\SendTo\\..\\evil.lnk", false},
      {"C:\\users\\me\\SendToo\\Mail.lnk", false},
      {"C:\\users\\me\\Mail.lnk", false},
      {"C:\\users\\me\\SendTo\\Mail.exe", false},
      {"C:\\users\\me\\SendTo\\Mail.lnk.exe", false},
      {"C:\\users\\me\\SendTo\\Desktop (create shortcut).lnk", false},
      {"C:\\users\\me\\SendTo\\.lnk", false},
      {"C:\\users\\me\\SendTo\\", false},
      {"Mail Recipient.MAPIFILE", false},
      {"\\\\server\\share\\Mail.lnk", false},
  };
  // Case is ignored. The file must be a direct child of the folder and end in ".lnk" with a
  // non-empty name. A subfolder, a "..", a prefix-sharing folder, another extension, the "(create
  // shortcut)" entry and a UNC path are all refused.
  for (const auto& c : cases) EXPECT_EQ(IsSendToShortcutPath(c.path, folder), c.allowed) << c.path;
  // A trailing backslash on the SendTo folder changes nothing, and an empty folder refuses even a
  // path that starts with a backslash.
  EXPECT_TRUE(IsSendToShortcutPath("C:\\users\\me\\SendTo\\Mail.lnk", folder + "\\"));
  EXPECT_FALSE(IsSendToShortcutPath("\\Mail.lnk", ""));
}
