/*
 * Tests the catalog-name rules. CheckNewCatalogName judges a new name against the listed names.
 * CheckPickerCatalogName judges a name with no list to compare against. CheckRename weighs a typed
 * answer against the selected name and the list, and the result depends on whether a catalog is
 * open. Further cases fix TrimCatalogName and the user messages for each outcome. The rows also
 * pin the order of the checks: a name that is both too long and full of refused characters reports
 * TooLong.
 */
#include "catalog/catalog_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ocelot::catalog;

namespace {
// Every check here compares with these two names, ignoring letter case, so "trips" and "FAMILY"
// both count as taken.
const std::vector<std::string> kListed = {"Trips", "Family"};
}  // namespace

// A 50-character name is the longest accepted; one more character gives TooLong.
TEST(CatalogNameChecks, CreateChecksInTheirOrder) {
  const struct {
    std::string name;
    NewNameCheck expected;
  } cases[] = {
      {std::string(50, 'a'), NewNameCheck::Accepted},
      {std::string(51, 'a'), NewNameCheck::TooLong},
      {"Summer-2004", NewNameCheck::Accepted},
      {"Summer 2004", NewNameCheck::Accepted},
      {"Summer_2004", NewNameCheck::Accepted},
      {"Caf\xE9 ~ [old] {x}; a;b", NewNameCheck::Accepted},  // only the refused characters are refused
      {"trips", NewNameCheck::AlreadyExists},                  // a listed name in any letter case
      {"FAMILY", NewNameCheck::AlreadyExists},
      {"Trips2", NewNameCheck::Accepted},
      // Already existing comes first, then the length, then the characters.
      {std::string(51, '.'), NewNameCheck::TooLong},
      // Names Windows would take for a device, a stream or a path.
      {"a:b", NewNameCheck::BadCharacters},
      {"a|b", NewNameCheck::BadCharacters},
      {"a\tb", NewNameCheck::BadCharacters},
      {"name.", NewNameCheck::BadCharacters},
      {"name ", NewNameCheck::BadCharacters},
  };
  // Streaming the name labels the failing row, because several rows share an expected result.
  for (const auto& c : cases) EXPECT_EQ(CheckNewCatalogName(c.name, kListed), c.expected) << c.name;
}

// The refused set holds exactly 22 characters. Each code is tried at the start, the middle and the
// end of a name, so a refused character counts wherever it sits.
TEST(CatalogNameChecks, EachOfTheTwentyTwoCharactersIsRefused) {
  ASSERT_EQ(kRefusedNameCharacters.size(), 22u);
  for (const int code : {46, 44, 42, 47, 92, 39, 34, 94, 38, 36, 35, 60, 62, 63, 37, 33, 96, 64, 40, 41, 43, 61}) {
    // The codes are plain ints cast to char so that the list stays a single braced list.
    const char c = static_cast<char>(code);
    EXPECT_NE(kRefusedNameCharacters.find(c), std::string::npos) << code;
    for (const std::string& name : {std::string(1, c) + "abc", "ab" + std::string(1, c) + "c", "abc" + std::string(1, c)})
      EXPECT_EQ(CheckNewCatalogName(name, kListed), NewNameCheck::BadCharacters) << name;
  }
}

// A device name is refused whole and in any case. COM and LPT count only with one digit from 1 to
// 9. Names that merely begin with a device name, or add a digit to CON, NUL or AUX, pass.
TEST(CatalogNameChecks, DeviceNamesInAnyCaseAreRefused) {
  for (const char* name : {"CON", "con", "Prn", "aux", "NUL", "COM1", "com5", "Com9", "LPT1", "lpt9"})
    EXPECT_EQ(CheckNewCatalogName(name, kListed), NewNameCheck::BadCharacters) << name;
  for (const char* name : {"COM0", "COM10", "LPT", "CONSOLE", "Contacts", "NULL", "AUX1"})
    EXPECT_EQ(CheckNewCatalogName(name, kListed), NewNameCheck::Accepted) << name;
}

// Only the ends are trimmed: inner blanks stay, and a name of blanks and line breaks alone becomes
// empty.
TEST(CatalogNameChecks, TrimDropsBlanksAndControlCharactersAtTheEnds) {
  EXPECT_EQ(TrimCatalogName("  Trips \t"), "Trips");
  EXPECT_EQ(TrimCatalogName("a  b"), "a  b");
  EXPECT_EQ(TrimCatalogName(" \r\n "), "");
}

// The already-exists text carries the name as given. Accepted yields an empty string. There are
// two wordings for a taken name.
TEST(CatalogNameChecks, Messages) {
  EXPECT_EQ(NewNameMessage(NewNameCheck::AlreadyExists, "trips"),
            "The catalog trips already exists. Please use another name.");
  EXPECT_EQ(NewNameMessage(NewNameCheck::TooLong, "x"), "Please keep the name under 50 characters.");
  EXPECT_EQ(NewNameMessage(NewNameCheck::BadCharacters, "x"),
            "Please use only A through Z, 0 through 9, hyphen, space.");
  EXPECT_EQ(NewNameMessage(NewNameCheck::Accepted, "x"), "");
  EXPECT_EQ(CatalogExistsChooseAnotherMessage("Family"),
            "The catalog Family already exists, please choose another name.");
  // The picker message is a C string constant, so it is compared with EXPECT_STREQ.
  EXPECT_STREQ(kPickerNameCharactersMessage, "Please use only A to Z and 0 to 9 for catalog name.");
}

// The picker keeps the same 50-character limit and the same character and device rules, but never
// reports AlreadyExists.
TEST(CatalogNameChecks, PickerChecksLengthThenCharacters) {
  EXPECT_EQ(CheckPickerCatalogName(std::string(50, 'z')), NewNameCheck::Accepted);
  EXPECT_EQ(CheckPickerCatalogName(std::string(51, 'z')), NewNameCheck::TooLong);
  EXPECT_EQ(CheckPickerCatalogName("a,b"), NewNameCheck::BadCharacters);
  EXPECT_EQ(CheckPickerCatalogName("lpt3"), NewNameCheck::BadCharacters);
  EXPECT_EQ(CheckPickerCatalogName("Trips"), NewNameCheck::Accepted);  // no list to compare with
}

// Each row renames the selected catalog "Trips". "  Holidays  " is trimmed and renamed. The
// selected name in any case is Unchanged while none is open and AlreadyExists while one is. An
// answer of blanks only is Unchanged rather than BadCharacters.
TEST(CatalogNameChecks, RenameWithAndWithoutAnOpenCatalog) {
  const struct {
    const char* answer;
    bool open;
    RenameCheck expected;
  } cases[] = {
      {"Holidays", false, RenameCheck::Rename},
      {"Holidays", true, RenameCheck::Rename},
      {"  Holidays  ", false, RenameCheck::Rename},
      // The selected name: nothing to do while none is open, taken while one is.
      {"Trips", false, RenameCheck::Unchanged},
      {"TRIPS", false, RenameCheck::Unchanged},
      {"trips", true, RenameCheck::AlreadyExists},
      // Another listed name, in the wording of each branch.
      {"family", false, RenameCheck::AlreadyExistsChooseAnother},
      {"family", true, RenameCheck::AlreadyExists},
      // Characters are judged on the answer as typed, before the blanks are trimmed.
      {"Hol.idays", false, RenameCheck::BadCharacters},
      {"Hol/idays", true, RenameCheck::BadCharacters},
      {"PRN", false, RenameCheck::BadCharacters},
      {" nul ", true, RenameCheck::BadCharacters},
      {"a:b", false, RenameCheck::BadCharacters},
      {"   ", false, RenameCheck::Unchanged},
  };
  // The open flag is streamed as well because the same answer expects different results per
  // branch.
  for (const auto& c : cases)
    EXPECT_EQ(CheckRename("Trips", c.answer, kListed, c.open), c.expected) << c.answer << " open " << c.open;
}
