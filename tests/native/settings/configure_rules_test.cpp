/*
 * Tests the settings rules as pure functions on strings and numbers, so no file or window is
 * touched. The cases fix case-insensitive prefix matching for reserved folders, the value stored
 * for a blank or overlong save folder, how a configuration folder is derived from a picked one,
 * and how hidden list values map between stored numbers and item positions.
 */
#include "settings/configure_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace ocelot::settings {
namespace {

// A candidate is reserved when, ignoring letter case, it equals the working folder or a leading
// part of its path, even one ending mid-name as "C:\U" shows. A three-character drive root is
// exempt, and a folder below the working folder is not reserved.
TEST(IsReservedDefaultFolder, RefusesTheWorkingFolderAndWhatHoldsItButNotADriveRoot) {
  const std::string working = "C:\\Users\\kim\\Documents\\Ocelot";
  struct Case {
    const char* text;
    bool reserved;
  } cases[] = {
      {"C:\\Users\\kim\\Documents\\Ocelot", true},
      {"c:\\users\\KIM\\documents", true},  // the parent, in another letter case
      {"C:\\Users", true},
      {"c:\\", false},                   // three characters: always accepted
      {"C:\\U", true},                   // four characters inside the path
      {"D:\\Shots", false},
      {"C:\\Users\\kim\\Documents\\Ocelot\\Shots", false},  // below it is not inside the path
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReservedDefaultFolder(c.text, working), c.reserved) << c.text;
}

// Blank text, spaces and tabs included, stores the C drive root. Text longer than 255 characters
// keeps only its first 255, so the 303-character input loses everything from character 255 on.
TEST(DefaultSaveFolderToStore, BlankGivesCapitalCRootAndLongTextIsCut) {
  EXPECT_EQ(DefaultSaveFolderToStore(""), "C:\\");
  EXPECT_EQ(DefaultSaveFolderToStore("   \t "), "C:\\");
  EXPECT_EQ(DefaultSaveFolderToStore("D:\\Shots"), "D:\\Shots");
  const std::string long_text = "D:\\" + std::string(300, 'x');
  EXPECT_EQ(DefaultSaveFolderToStore(long_text), long_text.substr(0, 255));
}

// The first path must begin with the whole Windows folder, so "C:\Win" is outside it. An empty
// Windows folder matches nothing rather than every path.
TEST(IsInsideWindowsFolder, RefusesAnyPathHoldingTheWindowsFolderWhateverItsCase) {
  EXPECT_TRUE(IsInsideWindowsFolder("C:\\WINDOWS\\Ocelot", "C:\\windows"));
  EXPECT_TRUE(IsInsideWindowsFolder("c:\\windows", "C:\\Windows"));
  EXPECT_FALSE(IsInsideWindowsFolder("C:\\Data\\Ocelot", "C:\\Windows"));
  EXPECT_FALSE(IsInsideWindowsFolder("C:\\Win", "C:\\Windows"));
  EXPECT_FALSE(IsInsideWindowsFolder("C:\\Data", ""));  // no Windows folder known
}

// A picked folder is kept when the program's folder name appears anywhere in it, in any case;
// otherwise that name is appended, with no doubled backslash after a drive root.
TEST(ConfigurationFolderFor, KeepsAnOcelotFolderAndAddsOneOtherwise) {
  struct Case {
    const char* picked;
    const char* folder;
  } cases[] = {
      {"D:\\Data", "D:\\Data\\Ocelot"},
      {"D:\\Data\\Ocelot", "D:\\Data\\Ocelot"},
      {"D:\\ocelot stuff\\x", "D:\\ocelot stuff\\x"},  // "OCELOT" anywhere counts
      {"D:\\", "D:\\Ocelot"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigurationFolderFor(c.picked), c.folder) << c.picked;
}

TEST(WorkingFolderFromTyped, DropsTrailingBackslashesButKeepsADriveRoot) {
  EXPECT_EQ(WorkingFolderFromTyped("D:\\Data\\Ocelot\\"), "D:\\Data\\Ocelot");
  EXPECT_EQ(WorkingFolderFromTyped("D:\\Data\\Ocelot\\\\"), "D:\\Data\\Ocelot");
  EXPECT_EQ(WorkingFolderFromTyped("D:\\Data"), "D:\\Data");
  EXPECT_EQ(WorkingFolderFromTyped("D:\\"), "D:\\");
}

// A stored value outside a list's range, such as 6 against the five output items, selects nothing.
// With nothing selected, the stored value is written back unchanged. A chosen item maps to its
// position, so "TIFF" gives 6 whatever was stored.
TEST(HiddenLists, CarryEveryStoredValueThroughAndSelectNothingOutsideTheList) {
  EXPECT_EQ(CaptureListItems().size(), 13u);
  EXPECT_EQ(OutputListItems().size(), 5u);
  EXPECT_EQ(FormatListItems().size(), 7u);
  EXPECT_EQ(HiddenListSelection(12, CaptureListItems()), 12);
  EXPECT_EQ(HiddenListSelection(6, OutputListItems()), std::nullopt);  // "MS PowerPoint"
  EXPECT_EQ(HiddenListSelection(-1, FormatListItems()), std::nullopt);

  // Nothing selected: the value read is stored back, so a 5 or 6 survives.
  EXPECT_EQ(HiddenListValue(6, std::nullopt, OutputListItems()), 6);
  EXPECT_EQ(HiddenListValue(6, std::string("Print Only"), OutputListItems()), 1);
  EXPECT_EQ(HiddenListValue(0, std::string("SuperScroll"), CaptureListItems()), 12);
  EXPECT_EQ(HiddenListValue(3, std::string("TIFF"), FormatListItems()), 6);
}

// Only a zero minor number is padded to two digits; 1 and 10 appear as written.
TEST(AboutVersionText, ShowsAZeroMinorAsTwoDigits) {
  EXPECT_EQ(AboutVersionText(3, 0, 1, 7), "Ocelot Summit v:3.00.1.7");
  EXPECT_EQ(AboutVersionText(0, 1, 0, 0), "Ocelot Summit v:0.1.0.0");
  EXPECT_EQ(AboutVersionText(2, 10, 0, 12), "Ocelot Summit v:2.10.0.12");
}

TEST(IsBlank, OnlyBlanksAreBlank) {
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank(" \t"));
  EXPECT_FALSE(IsBlank(" x "));
}

}  // namespace
}  // namespace ocelot::settings
