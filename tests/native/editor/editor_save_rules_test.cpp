/*
 * Checks the editor's text and save rules as plain string functions. These cover the caption and
 * status line, the image information text, the temporary marker built from the temp folder, and
 * when a save must ask for a name. They also cover where the save dialog starts, which Save As
 * targets are refused and with what message, the catalog messages, and how an external editor is
 * launched. The PrintTo overloads let gtest print the editor's result structs when an EXPECT_EQ
 * fails. Each table row pairs one input with its exact output, including the case, separator and
 * extension handling.
 */
#include "editor/editor_save_rules.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ocelot::editor;

namespace ocelot::editor {
// gtest finds these overloads by argument-dependent lookup, so they must sit in the editor's
// namespace. The icon enum is cast to int so it can be printed.
void PrintTo(const EditorMessage& m, std::ostream* os) {
  *os << "{\"" << m.text << "\", \"" << m.caption << "\", icon " << static_cast<int>(m.icon) << "}";
}
void PrintTo(const SaveDialogStart& s, std::ostream* os) {
  *os << "{\"" << s.file_name << "\", \"" << s.folder << "\", " << s.type << "}";
}
void PrintTo(const ExternalEditorLaunch& l, std::ostream* os) {
  *os << "{" << l.program << " | " << l.parameters << "}";
}
}  // namespace ocelot::editor

namespace {
// The expected marker for the temp folder used below: lower case, no trailing separator, with one
// more component appended.
const char kMarker[] = "c:\\users\\me\\appdata\\local\\temp\\ocelot";
}

TEST(EditorSaveRules, CaptionAndStatusLine) {
  EXPECT_EQ(EditorCaption(""), "Ocelot Editor");
  EXPECT_EQ(EditorCaption("C:\\Pics\\a.bmp"), "Ocelot Editor - C:\\Pics\\a.bmp");
  EXPECT_EQ(SizeStatusText(640, 480), "640 x 480 Pixels");
  // A zero size gives an empty status line, not "0 x 0 Pixels".
  EXPECT_EQ(SizeStatusText(0, 0), "");
}

TEST(EditorSaveRules, ImageInfoText) {
  struct Case {
    const char* file;
    int width, height, bits;
    const char* text;
  };
  // Lines are joined with a bare CR. A .gif file in any case gets the "Bit count: 8-bit" line
  // whatever bits are passed. The last row shows that ".gif" in a folder name does not count,
  // because only the file name's extension is checked.
  const Case cases[] = {
      {"", 640, 480, 24, "Dimensions: 640x480 Pixels\rBit Count: 24"},  // pasted: no file line
      {"C:\\Pics\\a.bmp", 10, 20, 1, "C:\\Pics\\a.bmp\rDimensions: 10x20 Pixels\rBit Count: 1"},
      {"C:\\Pics\\a.gif", 10, 20, 24, "C:\\Pics\\a.gif\rDimensions: 10x20 Pixels\rBit count: 8-bit"},
      {"C:\\Pics\\B.GIF", 3, 4, 4, "C:\\Pics\\B.GIF\rDimensions: 3x4 Pixels\rBit count: 8-bit"},
      {"C:\\Pics.gif\\shot", 3, 4, 8, "C:\\Pics.gif\\shot\rDimensions: 3x4 Pixels\rBit Count: 8"},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageInfoText(c.file, c.width, c.height, c.bits), c.text) << c.file;
}

TEST(EditorSaveRules, TemporaryMarkerIsTheTempFolderWithOcelotInLowerCase) {
  // A trailing separator or its absence gives the same marker.
  EXPECT_EQ(TemporaryMarkerPath("C:\\Users\\Me\\AppData\\Local\\Temp\\"), kMarker);
  EXPECT_EQ(TemporaryMarkerPath("C:\\Users\\Me\\AppData\\Local\\Temp"), kMarker);
  // An empty temp folder gives an empty marker, which the later rules treat as no temporary
  // folder.
  EXPECT_EQ(TemporaryMarkerPath(""), "");
}

TEST(EditorSaveRules, SaveNeedsANameWithoutAFileOrForATemporaryFile) {
  struct Case {
    const char* file;
    const char* marker;
    bool needs_name;
  };
  // Both paths that need a name begin with the marker when case is ignored, one through a file
  // name prefix and one through a folder. other.bmp in the same temp folder does not need one.
  const Case cases[] = {
      {"", kMarker, true},
      {"C:\\Users\\Me\\AppData\\Local\\Temp\\Ocelot3.bmp", kMarker, true},
      {"C:\\USERS\\ME\\APPDATA\\LOCAL\\TEMP\\OCELOT\\pic1.jpg", kMarker, true},
      {"C:\\Pics\\a.bmp", kMarker, false},
      {"C:\\Users\\Me\\AppData\\Local\\Temp\\other.bmp", kMarker, false},
      {"C:\\Pics\\a.bmp", "", false},  // an unknown temporary folder marks nothing
  };
  for (const Case& c : cases) EXPECT_EQ(SaveNeedsName(c.file, c.marker), c.needs_name) << c.file;
}

TEST(EditorSaveRules, SaveDialogStartsFromTheFile) {
  struct Case {
    const char* file;
    SaveDialogStart start;
  };
  // The type number follows the extension, ignoring case: BMP 1, GIF 2, JPG 3, PNG 5, TIF 7. An
  // extension outside the table, such as jpeg, gives 0. A file under the marker keeps its name but
  // gets no starting folder.
  const Case cases[] = {
      {"", {}},
      {"C:\\Pics\\Shot.BMP", {"Shot.BMP", "C:\\Pics", 1}},
      {"C:\\Pics\\shot.gif", {"shot.gif", "C:\\Pics", 2}},
      {"D:\\a\\b\\c.JPG", {"c.JPG", "D:\\a\\b", 3}},
      {"C:\\Pics\\shot.tif", {"shot.tif", "C:\\Pics", 7}},
      {"C:\\Pics\\shot.jpeg", {"shot.jpeg", "C:\\Pics", 0}},  // the dialog keeps its type
      {"C:\\Users\\Me\\AppData\\Local\\Temp\\ocelot1.png", {"ocelot1.png", "", 5}},  // no temporary folder
  };
  for (const Case& c : cases) EXPECT_EQ(SaveDialogStartFor(c.file, kMarker), c.start) << c.file;
}

TEST(EditorSaveRules, SaveAsRefusals) {
  // The folder refusal uses the Warning icon, while both extension refusals use Error.
  const EditorMessage reserved{
      "This folder is reserved for program or temporary files only. Please select another folder.", "Error",
      ocelot::output::MessageIcon::Warning};
  const EditorMessage no_extension{
      "Please enter the proper image extension (.bmp, .gif, .jpg, .pcx, .png, .tga, or .tif).", "Error",
      ocelot::output::MessageIcon::Error};
  const EditorMessage bad_extension{"Valid formats are:\rBMP, GIF, JPG, PCX, PNG, TGA, and TIF", "Error",
                                    ocelot::output::MessageIcon::Error};
  struct Case {
    const char* chosen;
    const char* program_folder;
    std::optional<EditorMessage> refusal;
  };
  // The program folder matches with or without a trailing separator and in any case, but a sibling
  // folder that only shares its prefix is allowed. Paths under the temporary marker are refused
  // too. A trailing dot, or a dot only in a folder name, counts as no extension. Only the seven
  // listed extensions pass, so jpeg is refused.
  const Case cases[] = {
      {"C:\\Program Files\\Ocelot\\a.bmp", "C:\\Program Files\\Ocelot", reserved},
      {"c:\\program files\\ocelot\\sub\\a.bmp", "C:\\Program Files\\Ocelot\\", reserved},
      {"C:\\Program Files\\Ocelot\\noext", "C:\\Program Files\\Ocelot", reserved},  // the folder comes first
      {"C:\\Program Files\\Ocelot Pictures\\a.bmp", "C:\\Program Files\\Ocelot", std::nullopt},  // a sibling
      {"C:\\Users\\Me\\AppData\\Local\\Temp\\Ocelot\\a.bmp", "C:\\Program Files\\Ocelot", reserved},
      {"C:\\Users\\Me\\AppData\\Local\\Temp\\ocelot2.png", "C:\\Program Files\\Ocelot", reserved},
      {"C:\\Pics\\a", "C:\\Program Files\\Ocelot", no_extension},
      {"C:\\Pics\\a.", "C:\\Program Files\\Ocelot", no_extension},
      {"C:\\Pics.d\\a", "C:\\Program Files\\Ocelot", no_extension},
      {"C:\\Pics\\a.doc", "C:\\Program Files\\Ocelot", bad_extension},
      {"C:\\Pics\\a.jpeg", "C:\\Program Files\\Ocelot", bad_extension},
      {"C:\\Pics\\a.JPG", "C:\\Program Files\\Ocelot", std::nullopt},
      {"C:\\Pics\\a.tga", "", std::nullopt},  // an unknown program folder refuses nothing
  };
  for (const Case& c : cases) EXPECT_EQ(SaveAsRefusal(c.chosen, c.program_folder, kMarker), c.refusal) << c.chosen;
}

TEST(EditorSaveRules, CatalogConflictMessages) {
  struct Case {
    bool catalog_mode;
    bool catalog_open;
    const char* open_name;
    EditorMessage message;
  };
  // Outside catalog mode the message is a Warning with no icon. In catalog mode the open name
  // matches the holding catalog's file without case or its .alb extension, so TRIP matches
  // trip.alb.
  const Case cases[] = {
      {false, true, "home",
       {"a.bmp is already in trip.alb catalog.\rPlease use a different file name.", "Warning", ocelot::output::MessageIcon::None}},
      // Catalog mode names the open catalog when it is not the one holding the file...
      {true, true, "home",
       {"a.bmp is already in catalog home. Please save using a different file name.", "Error", ocelot::output::MessageIcon::Error}},
      // ...and the holding catalog's file when it is the open one or none is open.
      {true, true, "TRIP",
       {"a.bmp is already in catalog trip.alb. Please save using a different file name.", "Error",
        ocelot::output::MessageIcon::Error}},
      {true, false, "",
       {"a.bmp is already in catalog trip.alb. Please save using a different file name.", "Error",
        ocelot::output::MessageIcon::Error}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CatalogConflictMessage(c.catalog_mode, "C:\\Pics\\a.bmp", "trip.alb", c.catalog_open, c.open_name),
              c.message);
}

TEST(EditorSaveRules, FullCatalog) {
  EXPECT_EQ(CatalogFullMessage("trip"),
            "trip catalog contains the maximum number of images (255).\rPlease select another catalog or create a "
            "new catalog.");
  // The limit is 255 images, so 255 and anything above count as full.
  EXPECT_FALSE(CatalogIsFull(0));
  EXPECT_FALSE(CatalogIsFull(254));
  EXPECT_TRUE(CatalogIsFull(255));
  EXPECT_TRUE(CatalogIsFull(300));
}

TEST(EditorSaveRules, ExternalEditorLaunchPerCaller) {
  struct Case {
    const char* editor_dat;
    const char* image;
    EditorCaller caller;
    std::optional<ExternalEditorLaunch> launch;
  };
  // Only the first line of the editor file names the program, cut at its CR or CRLF. A blank first
  // line gives no launch even when a later line holds a path. The main window quotes both program
  // and image. The viewer passes the program's file name alone and quotes the image only when it
  // contains a blank.
  const Case cases[] = {
      {"C:\\Tools\\Paint It\\paint.exe\r\nsecond line\r\n", "C:\\Pics\\a.bmp", EditorCaller::MainWindow,
       ExternalEditorLaunch{"\"C:\\Tools\\Paint It\\paint.exe\"", "\"C:\\Pics\\a.bmp\""}},
      {"C:\\Tools\\Paint It\\paint.exe\r\nsecond line\r\n", "C:\\Pics\\a.bmp", EditorCaller::ThumbnailsViewer,
       ExternalEditorLaunch{"paint.exe", "C:\\Pics\\a.bmp"}},
      // A bare path with a blank would reach the editor in pieces.
      {"C:\\Tools\\paint.exe", "C:\\My Pics\\a.bmp", EditorCaller::ThumbnailsViewer,
       ExternalEditorLaunch{"paint.exe", "\"C:\\My Pics\\a.bmp\""}},
      {"C:\\Tools\\paint.exe\r", "C:\\My Pics\\a.bmp", EditorCaller::MainWindow,
       ExternalEditorLaunch{"\"C:\\Tools\\paint.exe\"", "\"C:\\My Pics\\a.bmp\""}},
      {"", "C:\\Pics\\a.bmp", EditorCaller::MainWindow, std::nullopt},
      {"\r\nC:\\Tools\\paint.exe\r\n", "C:\\Pics\\a.bmp", EditorCaller::MainWindow, std::nullopt},
      {"\r\n", "C:\\Pics\\a.bmp", EditorCaller::ThumbnailsViewer, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExternalEditorLaunchFor(c.editor_dat, c.image, c.caller), c.launch) << c.editor_dat;
}
