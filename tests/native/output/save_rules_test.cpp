/*
 * Tests the save rules: the dialog filter, the seven save types numbered 1 to 7 in format order
 * with their extensions and writers, and the user messages. They also cover refusal of targets in
 * the program or working folders, dropping entries overwritten by a save, the catalog messages,
 * the JPEG settings file, the compression slider mapping and the last-save-folder file.
 * File-backed tests write into a TempFolder and compare the bytes read back.
 */
#include "output/save_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/file_io.h"
#include "common/text.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::output;

namespace {
std::string TextOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
void WriteText(const std::string& path, std::string_view text) {
  // Writes the text's bytes with no terminator, so an empty view makes an empty file.
  WriteFileBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
}  // namespace

TEST(SaveDialogFilter, SevenTypesInFormatOrder_AsTheDialogReadsThem) {
  EXPECT_EQ(SaveDialogFilter(),
            "Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|PaintBrush (*.pcx)|*.pcx|"
            "Portable Network Graphic (*.png)|*.png|Targa (*.tga)|*.tga|TIFF (*.tif)|*.tif");
  // The dialog form turns each "|" into a NUL and ends with a double NUL.
  const std::string nul = SaveDialogFilterForDialog();
  EXPECT_EQ(nul.find('|'), std::string::npos);
  ASSERT_GE(nul.size(), 2u);
  EXPECT_EQ(nul.substr(nul.size() - 2), std::string("\0\0", 2));
  EXPECT_EQ(std::count(nul.begin(), nul.end(), '\0'), 15);  // 14 separators + the closing one
}

TEST(SaveTypeOfPath, ExtensionPicksTypeInLowerCase_OthersKeepThePreviousType) {
  // 0 means no recognised extension. Only the last extension counts (a.png.bmp is 1), ".tiff" and
  // ".jpeg" are not recognised, and a dot in a folder name is not an extension.
  const struct { const char* path; int type; } cases[] = {
      {"pic1.bmp", 1}, {"pic1.GIF", 2}, {"C:\\a\\b.Jpg", 3}, {"x.pcx", 4}, {"x.png", 5},
      {"x.tga", 6},    {"x.tif", 7},    {"x.tiff", 0},       {"x.jpeg", 0}, {"x", 0},
      {"x.", 0},       {"C:\\my.dir\\x", 0}, {"a.png.bmp", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveTypeOfPath(c.path), c.type) << c.path;
}

TEST(SaveTypes, NumberedOneToSevenInFormatOrder) {
  const char* ext[] = {".bmp", ".gif", ".jpg", ".pcx", ".png", ".tga", ".tif"};
  for (int type = 1; type <= kSaveTypeCount; ++type) {
    const auto format = ImageFormatOfSaveType(type);
    ASSERT_TRUE(format.has_value()) << type;
    // The stored settings value is zero-based, one less than the save type.
    EXPECT_EQ(settings::StoredValue(*format), type - 1);
    EXPECT_EQ(SaveTypeOf(*format), type);
    EXPECT_STREQ(SaveTypeExtension(type), ext[type - 1]);
    EXPECT_EQ(SaveTypeOfPath(std::string("x") + ext[type - 1]), type);
  }
  // Types outside 1 to 7 give no format and an empty extension.
  for (const int bad : {0, 8, -1}) {
    EXPECT_EQ(ImageFormatOfSaveType(bad), std::nullopt) << bad;
    EXPECT_STREQ(SaveTypeExtension(bad), "") << bad;
  }
}

TEST(WithTypeExtension, NameFollowsTheChosenType) {
  const struct { const char* name; int type; const char* expected; } cases[] = {
      {"pic1.bmp", 3, "pic1.jpg"},
      {"shot", 5, "shot.png"},
      {"my.shot.gif", 7, "my.shot.tif"},
      {"C:\\my.dir\\shot", 2, "C:\\my.dir\\shot.gif"},
      {"C:\\my.dir\\shot.pcx", 6, "C:\\my.dir\\shot.tga"},
      {"name.", 1, "name.bmp"},
  };
  // Only the file name's last extension is replaced; one is appended when there is none. A
  // trailing dot is replaced as well, and a dot in the folder is left alone.
  for (const auto& c : cases) EXPECT_EQ(WithTypeExtension(c.name, c.type), c.expected) << c.name;
}

TEST(WriterForSavePath, ExtensionChoosesWriterOrMessage) {
  const struct { const char* path; SaveWriter writer; } cases[] = {
      {"C:\\out\\a.gif", SaveWriter::Gif},
      {"C:\\out\\a.JPG", SaveWriter::Jpeg},
      {"C:\\out\\a.bmp", SaveWriter::ByExtension},
      {"C:\\out\\a.pcx", SaveWriter::ByExtension},
      {"C:\\out\\a.png", SaveWriter::ByExtension},
      {"C:\\out\\a.tga", SaveWriter::ByExtension},
      {"C:\\out\\a.TIF", SaveWriter::ByExtension},
      {"C:\\out\\a", SaveWriter::MissingExtension},
      {"C:\\out\\a.", SaveWriter::MissingExtension},
      {"C:\\my.dir\\a", SaveWriter::MissingExtension},
      {"C:\\out\\a.xyz", SaveWriter::UnknownExtension},
      {"C:\\out\\a.jpeg", SaveWriter::UnknownExtension},
  };
  // GIF and JPEG get their own writers and the other five go by extension. No extension or a bare
  // trailing dot is MissingExtension, and any other extension, ".jpeg" included, is
  // UnknownExtension.
  for (const auto& c : cases) EXPECT_EQ(WriterForSavePath(c.path), c.writer) << c.path;
}

TEST(SaveMessages, TextsAsTheUserSeesThem) {
  // "\r" breaks the line in the message box; both texts are pinned character for character.
  EXPECT_STREQ(kValidFormatsMessage, "Valid formats are:\rBMP, GIF, JPG, PCX, PNG, TGA, and TIF");
  EXPECT_STREQ(kMissingExtensionMessage,
               "Please enter the proper image extension (.bmp, .gif, .jpg, .pcx, .png, .tga,or .tif).");
}

TEST(IsReservedSaveTarget, ProgramAndWorkingFoldersAndBelow_LongOrShort) {
  // The long and short forms of the program folder, then of the working folder, given with and
  // without a trailing backslash.
  const ReservedFolders reserved{"C:\\Program Files\\Ocelot\\", "C:\\PROGRA~1\\Ocelot\\",
                                 "C:\\Users\\me\\Documents\\Ocelot", "C:\\Users\\me\\DOCUME~1\\Ocelot"};
  const struct { const char* chosen; const char* chosen_short; bool refused; } cases[] = {
      {"C:\\Program Files\\Ocelot\\a.bmp", "C:\\PROGRA~1\\Ocelot\\a.bmp", true},
      {"c:\\program files\\ocelot\\sub\\a.bmp", "", true},
      {"C:\\Users\\me\\Documents\\Ocelot\\a.bmp", "", true},
      {"C:\\USERS\\ME\\DOCUMENTS\\OCELOT\\Catalogs\\a.bmp", "", true},
      // Typed in short form: only the short comparison sees it.
      {"C:\\PROGRA~1\\Ocelot\\a.bmp", "C:\\PROGRA~1\\Ocelot\\a.bmp", true},
      {"C:\\Users\\me\\DOCUME~1\\Ocelot\\a.bmp", "C:\\Users\\me\\DOCUME~1\\Ocelot\\a.bmp", true},
      // Siblings whose names start like a reserved folder are ordinary folders.
      {"C:\\Users\\me\\Documents\\Ocelot Pictures\\a.bmp", "C:\\Users\\me\\DOCUME~1\\OCELOT~1\\a.bmp", false},
      {"C:\\Program Files\\Ocelot2\\a.bmp", "C:\\PROGRA~1\\Ocelot2\\a.bmp", false},
      {"C:\\Users\\me\\Pictures\\a.bmp", "C:\\Users\\me\\PICTUR~1\\a.bmp", false},
      {"D:\\a.bmp", "", false},
  };
  // A target is refused when the chosen path or its short form lies in a reserved folder or below
  // it. The match ignores case and must end at a folder boundary, so "Ocelot2" and "Ocelot
  // Pictures" pass.
  for (const auto& c : cases) EXPECT_EQ(IsReservedSaveTarget(reserved, c.chosen, c.chosen_short), c.refused) << c.chosen;
}

TEST(IsReservedSaveTarget, ShortFormsTheSystemCouldNotGive_RefuseNothing) {
  const ReservedFolders reserved{"C:\\Ocelot\\", "", "C:\\Work", ""};
  // An empty reserved short form must match nothing, even though an empty string is a prefix of
  // every path.
  EXPECT_FALSE(IsReservedSaveTarget(reserved, "D:\\pics\\a.bmp", ""));
  EXPECT_FALSE(IsReservedSaveTarget(reserved, "D:\\pics\\a.bmp", "D:\\pics\\a.bmp"));
  EXPECT_TRUE(IsReservedSaveTarget(reserved, "C:\\Work\\a.bmp", ""));
}

TEST(IsReservedQuickSaveFolder, ProgramFileOrWorkingFolderAndBelow) {
  const char* working = "C:\\Users\\me\\Documents\\Ocelot";
  const struct { const char* folder; bool holds_program; bool refused; } cases[] = {
      {"C:\\Users\\me\\Documents\\Ocelot", false, true},
      {"c:\\users\\me\\documents\\ocelot\\", false, true},
      {"C:\\Users\\me\\Documents\\Ocelot\\Profiles", false, true},
      {"C:\\Users\\me\\Documents\\Ocelot Pictures", false, false},
      {"C:\\Users\\me\\Documents", false, false},
      {"C:\\", false, false},
      {"C:\\Program Files\\Ocelot", true, true},
  };
  // holds_program refuses the folder whatever its path; otherwise the working folder and
  // everything below it are refused.
  for (const auto& c : cases)
    EXPECT_EQ(IsReservedQuickSaveFolder(c.folder, working, c.holds_program), c.refused) << c.folder;
}

TEST(IsReservedViewerQuickSaveFolder, ProgramFileTheOcelotFolderBelowWorkingAndTheWorkingFolderItself) {
  const char* working = "C:\\Users\\me\\Documents\\Ocelot";
  const struct { const char* folder; bool holds_program; bool refused; } cases[] = {
      {"C:\\Users\\me\\Documents\\Ocelot\\Ocelot", false, true},
      {"c:\\users\\me\\documents\\ocelot\\ocelot\\old", false, true},
      // The working folder's files go at the end of the run: never a Quick Save target.
      {"C:\\Users\\me\\Documents\\Ocelot", false, true},
      {"C:\\Users\\me\\Documents\\Ocelot\\Profiles", false, true},
      {"C:\\Users\\me\\Documents\\Ocelot Pictures", false, false},
      {"D:\\", false, false},
      {"D:\\", true, true},
  };
  // The viewer form also refuses the working folder and its "Ocelot" subfolder, and any folder,
  // such as D:\, that holds the program.
  for (const auto& c : cases)
    EXPECT_EQ(IsReservedViewerQuickSaveFolder(c.folder, working, c.holds_program), c.refused) << c.folder;
}

TEST(SameFolder, IgnoresCaseAndTrailingBackslash) {
  // A trailing backslash is dropped before the case-insensitive compare, so "C:\" equals "c:"; a
  // longer name such as Pics2 is a different folder.
  EXPECT_TRUE(SameFolder("C:\\", "c:"));
  EXPECT_TRUE(SameFolder("C:\\Pics\\", "c:\\pics"));
  EXPECT_FALSE(SameFolder("C:\\Pics", "C:\\Pics2"));
}

TEST(EntryOverwrittenBySave, AnotherEntrysPathIsDropped_OwnPathIsNot) {
  const std::vector<std::string> paths = {"C:\\w\\pic1.bmp", "D:\\out\\a.png", "D:\\out\\b.png", "D:\\out\\a.png"};
  const struct { std::size_t saved; const char* chosen; std::optional<std::size_t> dropped; } cases[] = {
      {0, "d:\\OUT\\a.png", 1},        // first other entry with that path
      {0, "D:\\out\\c.png", std::nullopt},
      {1, "D:\\OUT\\A.PNG", std::nullopt},  // its own file, whatever the case
      {2, "D:\\out\\a.png", 1},
      {3, "D:\\out\\b.png", 2},
  };
  // The result is the first other entry with the chosen path, ignoring case. When the chosen path
  // is the saved entry's own path, nothing is dropped, even though entry 3 shares that path.
  for (const auto& c : cases) EXPECT_EQ(EntryOverwrittenBySave(paths, c.saved, c.chosen), c.dropped) << c.chosen;
}

TEST(RemovalOrder, EachIndexOnceHighestFirst) {
  // Repeats are removed and indexes sorted highest first, so that removing one entry does not
  // shift the indexes still to be removed.
  EXPECT_EQ(RemovalOrder({2, 5, 2, 0}), (std::vector<std::size_t>{5, 2, 0}));
  EXPECT_TRUE(RemovalOrder({}).empty());
}

TEST(CatalogCheck, FormAndIconByCallerAndOpenCatalog) {
  const std::string a = "shot.png is already in catalog Trips.\rPlease save using a different file name.";
  const std::string b = "shot.png is already in the Trips catalog.\rPlease save using a different file name.";
  const struct {
    bool catalog_mode, viewer_open;
    const char* open_name;
    bool open;
    const std::string* text;
    bool error_icon, over_viewer;
  } cases[] = {
      {false, false, "", false, &a, false, false},     // main window
      {false, false, "Trips", true, &a, false, false},  // the open catalog does not matter here
      {false, true, "", false, &b, true, true},        // over the thumbnails viewer
      {true, false, "trips", true, &b, true, false},    // catalog mode, held by the open catalog
      {true, false, "Other", true, &a, true, false},    // catalog mode, another catalog
      {true, false, "Trips", false, &a, true, false},   // a name without the open flag
  };
  for (const auto& c : cases) {
    // The arguments are the catalog mode flag, the viewer flag, the file name, the catalog holding
    // it, the open catalog's name and the open flag. Form b is used over the viewer, or in catalog
    // mode when the holding catalog is the open one, compared without case. The error icon shows
    // in catalog mode or over the viewer.
    const auto m = CatalogCheck(c.catalog_mode, c.viewer_open, "shot.png", "Trips", c.open_name, c.open);
    EXPECT_EQ(m.text, *c.text);
    EXPECT_EQ(m.error_icon, c.error_icon);
    EXPECT_EQ(m.over_viewer, c.over_viewer);
  }
}

TEST(NoteQuestion, NamesFileAndCatalog) {
  EXPECT_EQ(NoteQuestion("a.png", "Trips"),
            "a.png is linked to a URL and is being recorded in Trips.\rWould you like to add a note?");
}

TEST(ParseJpegConfig, QualityAndProgressive_BadQualityFallsBackToBestBaseline) {
  // The first line, trimmed, must be a whole number from 0 to 100, or the whole result falls back
  // to {100, false} even when the second line is "1". The second line is progressive only when it
  // is exactly "1", and a missing second line means baseline.
  const struct { const char* text; JpegSettings expected; } cases[] = {
      {"70\r\n1\r\n", {70, true}},
      {"70\r\n0\r\n", {70, false}},
      {"0\r\n1\r\n", {0, true}},
      {"100\r\n", {100, false}},
      {"75\r\nyes\r\n", {75, false}},  // only "1" means progressive
      {" 40 \r\n1", {40, true}},
      {"", {100, false}},
      {"abc\r\n1\r\n", {100, false}},
      {"70x\r\n1\r\n", {100, false}},
      {"101\r\n1\r\n", {100, false}},
      {"-10\r\n1\r\n", {100, false}},
      {"99999999999999999999\r\n1\r\n", {100, false}},
      {"\r\n1\r\n", {100, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseJpegConfig(c.text), c.expected) << c.text;
}

TEST(JpegConfigFile, WrittenAsTwoCrLfLines_MissingGivesBestBaseline) {
  TempFolder work;
  // With no jpeg.cfg the best baseline is read; a write always gives two CR LF lines, quality then
  // 1 or 0.
  EXPECT_EQ(ReadJpegConfig(work.path()), (JpegSettings{100, false}));
  WriteJpegConfig(work.path(), {60, true});
  EXPECT_EQ(TextOf(ReadFileBytes(JoinPath(work.path(), "jpeg.cfg"))), "60\r\n1\r\n");
  EXPECT_EQ(ReadJpegConfig(work.path()), (JpegSettings{60, true}));
  WriteJpegConfig(work.path(), {100, false});
  EXPECT_EQ(TextOf(ReadFileBytes(JoinPath(work.path(), "jpeg.cfg"))), "100\r\n0\r\n");
}

TEST(CompressionPosition, QualityIsHundredLessTenPerStep) {
  // Quality is 100 - 10 * position, and position maps back the other way.
  const struct { int position, quality; } steps[] = {{0, 100}, {1, 90}, {5, 50}, {10, 0}};
  for (const auto& s : steps) {
    EXPECT_EQ(QualityOfPosition(s.position), s.quality);
    EXPECT_EQ(PositionOfQuality(s.quality), s.position);
  }
  EXPECT_EQ(PositionOfQuality(75), 2);  // (100 - 75) / 10, truncated
  // (100 - 5) / 10 is 9.5, truncated to 9.
  EXPECT_EQ(PositionOfQuality(5), 9);
}

TEST(LastSaveFolder, FirstLineKept_MissingOrEmptyGivesNothing) {
  TempFolder work;
  // A missing or empty lastsave.dat gives nullopt; only its first line is used, and the write adds
  // CR LF.
  EXPECT_EQ(ReadLastSaveFolder(work.path()), std::nullopt);
  WriteLastSaveFolder(work.path(), "D:\\Shots");
  EXPECT_EQ(TextOf(ReadFileBytes(JoinPath(work.path(), "lastsave.dat"))), "D:\\Shots\r\n");
  EXPECT_EQ(ReadLastSaveFolder(work.path()), "D:\\Shots");
  WriteText(JoinPath(work.path(), "lastsave.dat"), "C:\\\r\nD:\\Other\r\n");
  EXPECT_EQ(ReadLastSaveFolder(work.path()), "C:\\");
  WriteText(JoinPath(work.path(), "lastsave.dat"), "");
  EXPECT_EQ(ReadLastSaveFolder(work.path()), std::nullopt);
}

TEST(QuickSaveTitle, StartFolderFollowsTheWords) {
  EXPECT_EQ(QuickSaveTitle("D:\\Shots"), "Save Selected Images To D:\\Shots");
}
