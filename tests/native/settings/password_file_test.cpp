/*
 * Tests the single-line password file kept in a folder, and the checks made when a password is
 * changed or entered. Writing folds A to Z to lower case and ends the line with CR LF. Reading
 * takes the first line as written, so a file in any state is read without error. Comparisons
 * ignore letter case for A to Z only, and each check reports the first rule that fails.
 */
#include "settings/password_file.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/text.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::settings;

namespace {
// Reads the whole file and keeps every byte, zeros included, in the string.
std::string FileText(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}
void WriteText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}
}  // namespace

TEST(PasswordFile, MissingFileIsNoPassword) {
  TempFolder dir;
  EXPECT_FALSE(PasswordFileExists(dir.path()));
  EXPECT_EQ(ReadStoredPassword(dir.path()), std::nullopt);
}

// Each write replaces the previous content rather than appending to it, and leaves no temporary
// file named iconpw.tmp beside it.
TEST(PasswordFile, WriteStoresOneLowerCasedLine) {
  TempFolder dir;
  WriteStoredPassword(dir.path(), "MiXed Case 9\xC4");
  EXPECT_TRUE(PasswordFileExists(dir.path()));
  // Only A to Z fold; the code page's other letters stay as typed.
  EXPECT_EQ(FileText(PasswordPath(dir.path())), "mixed case 9\xC4\r\n");
  EXPECT_EQ(ReadStoredPassword(dir.path()), "mixed case 9\xC4");
  WriteStoredPassword(dir.path(), "x");
  EXPECT_EQ(FileText(PasswordPath(dir.path())), "x\r\n");
  EXPECT_FALSE(FileExists(JoinPath(dir.path(), "iconpw.tmp")));
}

struct OddFileCase {
  const char* name;
  std::string content;
  std::string first_line;
};

class PasswordFileOddContent : public ::testing::TestWithParam<OddFileCase> {};

TEST_P(PasswordFileOddContent, ReadsTheFirstLineWithoutFailing) {
  TempFolder dir;
  WriteText(PasswordPath(dir.path()), GetParam().content);
  EXPECT_EQ(ReadStoredPassword(dir.path()), GetParam().first_line);
}

// Reading stops at CR LF or a lone LF, keeps zero and high bytes, and leaves letter case
// untouched. A line with no ending is cut to its first 4096 characters. An empty file reads as an
// empty password rather than as no password.
INSTANTIATE_TEST_SUITE_P(
    PasswordFile, PasswordFileOddContent,
    ::testing::Values(OddFileCase{"Empty", "", ""},
                      OddFileCase{"NoLineEnd", "secret", "secret"},
                      OddFileCase{"LoneLf", "secret\nmore\n", "secret"},
                      OddFileCase{"EmptyFirstLine", "\r\nsecret\r\n", ""},
                      OddFileCase{"KeptAsWritten", "SeCrEt\r\n", "SeCrEt"},
                      OddFileCase{"Binary", std::string("\0\x01\xFF\r\nx", 6), std::string("\0\x01\xFF", 3)},
                      OddFileCase{"OverlongLineIsCut", std::string(100000, 'a'), std::string(4096, 'a')}),
    [](const auto& info) { return std::string(info.param.name); });

// Folding covers only A to Z, so the high-byte pair stays distinct, and a trailing blank makes two
// passwords differ.
TEST(PasswordFile, PasswordsCompareWithoutLetterCase) {
  EXPECT_TRUE(PasswordsMatch("secret", "SECRET"));
  EXPECT_TRUE(PasswordsMatch("MiXeD", "mixed"));
  EXPECT_FALSE(PasswordsMatch("secret", "secret "));
  EXPECT_FALSE(PasswordsMatch("\xE4", "\xC4"));
}

// The stored field is the file's text, empty when there is no file; the other three are the typed
// fields.
struct ChangeCase {
  const char* name;
  const char* stored;
  const char* old_password;
  const char* new_password;
  const char* confirm;
  PasswordChange expected;
};

class PasswordChangeCases : public ::testing::TestWithParam<ChangeCase> {};

// The old password is checked first, unless nothing is stored or the stored value is the
// lower-case placeholder. Next, the new password and its confirmation must match, ignoring case.
// Last, the new password must not be blank, so " " against "  " reports a mismatch, not a blank.
TEST_P(PasswordChangeCases, ChecksInOrder) {
  const auto& c = GetParam();
  EXPECT_EQ(CheckPasswordChange(c.stored, c.old_password, c.new_password, c.confirm), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PasswordFile, PasswordChangeCases,
    ::testing::Values(
        ChangeCase{"NoFileNeedsNoOldPassword", "", "", "new", "new", PasswordChange::Accepted},
        ChangeCase{"OldPasswordInOtherCase", "secret", "SeCReT", "new", "new", PasswordChange::Accepted},
        ChangeCase{"WrongOldPassword", "secret", "guess", "new", "new", PasswordChange::WrongOldPassword},
        ChangeCase{"OldPasswordLeftEmpty", "secret", "", "new", "new", PasswordChange::WrongOldPassword},
        ChangeCase{"PlaceholderTakesAnyOldPassword", "quillpen", "anything", "new", "new", PasswordChange::Accepted},
        ChangeCase{"PlaceholderOnlyInLowerCase", "QuillPen", "anything", "new", "new",
                   PasswordChange::WrongOldPassword},
        ChangeCase{"OldCheckedBeforeNew", "secret", "guess", "a", "b", PasswordChange::WrongOldPassword},
        ChangeCase{"NewAndConfirmDiffer", "", "", "new", "newer", PasswordChange::NewPasswordsDiffer},
        ChangeCase{"ConfirmInOtherCase", "", "", "New", "nEW", PasswordChange::Accepted},
        ChangeCase{"EmptyNew", "", "", "", "", PasswordChange::NewPasswordBlank},
        ChangeCase{"TwentyBlanks", "", "", "                    ", "                    ",
                   PasswordChange::NewPasswordBlank},
        ChangeCase{"DifferBeforeBlank", "", "", " ", "  ", PasswordChange::NewPasswordsDiffer}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored field is nullopt when the file is missing, which is distinct from an empty file's
// text.
struct EntryCase {
  const char* name;
  std::optional<std::string> stored;
  const char* typed;
  PasswordEntry expected;
};

class PasswordEntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PasswordEntryCases, Checks) {
  EXPECT_EQ(CheckPasswordEntry(GetParam().stored, GetParam().typed), GetParam().expected);
}

// A missing file is reported before the typed text is looked at. When the file exists, an empty
// entry is Blank, but blanks are compared as a password, and an empty stored password rejects any
// non-empty entry.
INSTANTIATE_TEST_SUITE_P(
    PasswordFile, PasswordEntryCases,
    ::testing::Values(EntryCase{"Right", "secret", "secret", PasswordEntry::Accepted},
                      EntryCase{"RightInCapitals", "secret", "SECRET", PasswordEntry::Accepted},
                      EntryCase{"Wrong", "secret", "secreT1", PasswordEntry::Incorrect},
                      EntryCase{"NothingTyped", "secret", "", PasswordEntry::Blank},
                      EntryCase{"BlanksAreCompared", "secret", "  ", PasswordEntry::Incorrect},
                      EntryCase{"FileMissingComesFirst", std::nullopt, "", PasswordEntry::FileMissing},
                      EntryCase{"EmptyFileMatchesNothing", "", "x", PasswordEntry::Incorrect}),
    [](const auto& info) { return std::string(info.param.name); });
