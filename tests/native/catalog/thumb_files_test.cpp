/*
 * Tests the two one-line settings files in a folder: thumbview.dat holds the thumbnail size and
 * quality.dat the quality. Opening from the toolbar reads both. It creates a missing size file
 * holding Small, and falls back to defaults for a missing or bad value. A menu choice writes both
 * files as a number followed by CRLF.
 */
#include "catalog/thumb_files.h"

#include <gtest/gtest.h>

#include <string>

#include "common/file_io.h"
#include "common/text.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::catalog;

namespace {
// Returns the file's exact bytes, so the expectations can check the CRLF ending.
std::string Text(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  return {bytes.begin(), bytes.end()};
}
// Writes the text as given, adding no line ending.
void Put(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}
}  // namespace

// The missing size file is created as "1\r\n", which is Small. A missing quality gives 4 without
// creating quality.dat.
TEST(ThumbFiles, TheToolbarCreatesAMissingSizeFileWithSmallAndDefaultsTheQualityToFour) {
  TempFolder dir;
  const ThumbOpening opening = OpenFromToolbar(dir.path());
  EXPECT_EQ(opening.size, ThumbSize::Small);
  EXPECT_EQ(opening.quality, 4);
  EXPECT_EQ(Text(JoinPath(dir.path(), "thumbview.dat")), "1\r\n");
  EXPECT_FALSE(FileExists(JoinPath(dir.path(), "quality.dat")));  // read, never written here
}

// Existing files are used as written, and the size file is not rewritten.
TEST(ThumbFiles, TheToolbarTakesBothFilesAsTheyAre) {
  TempFolder dir;
  Put(JoinPath(dir.path(), "thumbview.dat"), "3\r\n");
  Put(JoinPath(dir.path(), "quality.dat"), "5\r\n");
  const ThumbOpening opening = OpenFromToolbar(dir.path());
  EXPECT_EQ(opening.size, ThumbSize::Large);
  EXPECT_EQ(opening.quality, 5);
  EXPECT_EQ(Text(JoinPath(dir.path(), "thumbview.dat")), "3\r\n");
}

// Surrounding blanks and CRLF are tolerated, while trailing text such as "2x" and an empty file
// are refused. The size accepts 2 but not 0 or 4, and the quality accepts 0, 2 and 4 but not 7 or
// -1.
TEST(ThumbFiles, HandEditedValuesFallBackToTheDefaults) {
  const struct {
    const char* text;
    bool size_ok;
    bool quality_ok;
  } cases[] = {
      {"2", true, true}, {" 2 \r\n", true, true}, {"0\r\n", false, true}, {"4", false, true},
      {"7", false, false}, {"-1", false, false}, {"two", false, false}, {"", false, false}, {"2x", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseThumbSize(c.text).has_value(), c.size_ok) << '"' << c.text << '"';
    EXPECT_EQ(ParseThumbQuality(c.text).has_value(), c.quality_ok) << '"' << c.text << '"';
  }
  TempFolder dir;
  Put(JoinPath(dir.path(), "thumbview.dat"), "9\r\n");
  Put(JoinPath(dir.path(), "quality.dat"), "junk\r\n");
  const ThumbOpening opening = OpenFromToolbar(dir.path());
  EXPECT_EQ(opening.size, ThumbSize::Small);
  EXPECT_EQ(opening.quality, 4);
}

// The choice's flag picks quality 2 when true and 0 when false. The size is stored as its number:
// Medium 2, Large 3.
TEST(ThumbFiles, AMenuChoiceWritesBothFilesAsOneCrLfLine) {
  TempFolder dir;
  const ThumbOpening high = ApplyChoice(dir.path(), {true, ThumbSize::Medium});
  EXPECT_EQ(high.quality, 2);
  EXPECT_EQ(high.size, ThumbSize::Medium);
  EXPECT_EQ(Text(JoinPath(dir.path(), "quality.dat")), "2\r\n");
  EXPECT_EQ(Text(JoinPath(dir.path(), "thumbview.dat")), "2\r\n");
  const ThumbOpening low = ApplyChoice(dir.path(), {false, ThumbSize::Large});
  EXPECT_EQ(low.quality, 0);
  EXPECT_EQ(Text(JoinPath(dir.path(), "quality.dat")), "0\r\n");
  EXPECT_EQ(Text(JoinPath(dir.path(), "thumbview.dat")), "3\r\n");
  EXPECT_EQ(ReadThumbSize(dir.path()), ThumbSize::Large);
  EXPECT_EQ(ReadThumbQuality(dir.path()), 0);
}

// Any quality but zero maps back to the high item, so a file holding 4 checks the same item that
// writes 2.
TEST(ThumbFiles, TheCheckedViewItemIsHighForAnyQualityButZero) {
  EXPECT_EQ(ChoiceOf(ThumbSize::Small, 0), (ThumbChoice{false, ThumbSize::Small}));
  EXPECT_EQ(ChoiceOf(ThumbSize::Large, 2), (ThumbChoice{true, ThumbSize::Large}));
  EXPECT_EQ(ChoiceOf(ThumbSize::Medium, 4), (ThumbChoice{true, ThumbSize::Medium}));
}
