/*
 * Tests where the message settings file lives, how WriteMessageSettings and ReadMessageSettings
 * carry recipients and a subject through an INI file, and how reading copes with malformed
 * content. Each test works in its own TempFolder. Written values are checked back through the
 * Win32 profile API, independently of the reader under test.
 */
#include "settings/message_settings_file.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "documents_folder_override.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::settings;
using Items = std::vector<std::string>;

namespace {
// Writes the text byte for byte, so missing or unusual line endings reach the file exactly as
// given.
void WriteText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}
std::string Value(const std::string& ini, const char* section, const char* key) {
  char buf[256] = {};
  GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, ini.c_str());
  return buf;
}
}  // namespace

TEST(MessageSettingsFile, LivesInOcelotOfTheDocumentsFolder) {
  TempFolder docs;
  // Redirects the documents folder to the temporary folder while override is in scope.
  DocumentsFolderOverride override(docs.path());
  EXPECT_TRUE(EqualsIgnoreCase(MessageSettingsPath(), docs.path() + "\\Ocelot\\email.ini")) << MessageSettingsPath();
}

TEST(MessageSettingsFile, WritesRecipientsInOrderAndKeepsTheKeysOfALongerList) {
  TempFolder dir;
  const std::string ini = JoinPath(dir.path(), "email.ini");
  WriteMessageSettings(ini, {"a@x.org", "Jane Doe", "c@z.org"}, "First");
  // One recipient over three replaces only TO1; TO2 and TO3 survive from the first write, so
  // reading yields all three.
  WriteMessageSettings(ini, {"solo@x.org"}, "");
  EXPECT_EQ(Value(ini, "Recipients", "TO1"), "solo@x.org");
  EXPECT_EQ(Value(ini, "Recipients", "TO2"), "Jane Doe");
  EXPECT_EQ(Value(ini, "Recipients", "TO3"), "c@z.org");
  EXPECT_EQ(Value(ini, "Subject", "Line"), "");
  const MessageSettings s = ReadMessageSettings(ini);
  EXPECT_EQ(s.recipients, (Items{"solo@x.org", "Jane Doe", "c@z.org"}));
  EXPECT_EQ(s.subject, "");
}

struct OddIniCase {
  const char* name;
  std::string content;
  Items recipients;
  // std::nullopt means the reader found no subject entry, which differs from an empty subject.
  std::optional<std::string> subject;
};

class MessageSettingsOddFile : public ::testing::TestWithParam<OddIniCase> {};

TEST_P(MessageSettingsOddFile, ReadsWhatIsThere) {
  TempFolder dir;
  const std::string ini = JoinPath(dir.path(), "email.ini");
  WriteText(ini, GetParam().content);
  const MessageSettings s = ReadMessageSettings(ini);
  EXPECT_EQ(s.recipients, GetParam().recipients);
  EXPECT_EQ(s.subject, GetParam().subject);
}

// Each case's name field becomes the test name, so it must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    MessageSettingsFile, MessageSettingsOddFile,
    ::testing::Values(
        OddIniCase{"Empty", "", {}, std::nullopt},
        OddIniCase{"NoSections", "TO1=a@x.org\r\n", {}, std::nullopt},
        OddIniCase{"OnlySubject", "[Subject]\r\nLine=Hello\r\n", {}, "Hello"},
        OddIniCase{"NoLineEndAtAll", "[Recipients]\r\nTO1=a@x.org", {"a@x.org"}, std::nullopt},
        OddIniCase{"FileOrderNotKeyOrder", "[Recipients]\r\nTO2=b\r\nTO1=a\r\nCC=c\r\n", {"b", "a", "c"},
                   std::nullopt},
        OddIniCase{"LinesWithoutEqualsAreNoEntries", "[Recipients]\r\njunk\r\nTO1=a\r\n[Subject]\r\nxyz\r\n", {"a"},
                   std::nullopt},
        OddIniCase{"FirstSubjectEntryWhateverItsKey", "[Subject]\r\nOther=One\r\nLine=Two\r\n", {}, "One"},
        OddIniCase{"EmptySubjectSection", "[Subject]\r\n[Recipients]\r\nTO1=a\r\n", {"a"}, std::nullopt},
        OddIniCase{"OverlongValue", "[Recipients]\r\nTO1=" + std::string(100000, 'x') + "\r\nTO2=b\r\n",
                   {std::string(100000, 'x'), "b"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The write does not create the missing Ocelot subfolder, so it throws Error.
TEST(MessageSettingsFile, WriteIntoAMissingFolderThrows) {
  TempFolder dir;
  EXPECT_THROW(WriteMessageSettings(JoinPath(dir.path(), "Ocelot\\email.ini"), {"a@x.org"}, "s"), Error);
}
