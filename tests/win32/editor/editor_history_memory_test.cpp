// The editor's undo snapshots in the 32-bit process itself: five copies of a 4K image and
// of the largest image a scrolling capture makes fit beside the image, and an image too
// large for five keeps fewer and says so once, without running out of address space.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/editor_history.h"
#include "imaging/image.h"

namespace ocelot::editor {
namespace {

imaging::Image Filled(int width, int height, std::uint8_t value) {
  imaging::Image image(width, height, imaging::PixelFormat::TrueColour);
  std::memset(image.Pixels().data(), value, image.Pixels().size());
  return image;
}

struct LargeImageCase {
  const char* name;
  int width, height;
  std::size_t snapshots_kept;
  bool told;
};

class EditorHistoryMemory : public ::testing::TestWithParam<LargeImageCase> {};

TEST_P(EditorHistoryMemory, SevenChangesKeepWhatTheBudgetAllowsAndTheLastUndoIsExact) {
  const LargeImageCase& c = GetParam();
  EditorHistory history;  // the program's own budget
  imaging::Image current = Filled(c.width, c.height, 0);
  for (int change = 1; change <= 7; ++change) {
    history.PushUndoSnapshot(current);
    current.Pixels()[0] = static_cast<std::uint8_t>(change);  // the change itself
    history.CompleteChange();
  }
  EXPECT_EQ(history.SnapshotCount(), c.snapshots_kept);
  EXPECT_EQ(history.TakeLimitNotice(), c.told);
  EXPECT_FALSE(history.TakeLimitNotice());  // told once at most
  const auto back = history.Undo();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Width(), c.width);
  EXPECT_EQ(back->Pixels()[0], 6);  // the image before the seventh change
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EditorHistoryMemory,
    ::testing::Values(LargeImageCase{"Screen4K", 3840, 2160, 5, false},
                      LargeImageCase{"ScrollingCaptureBudget", 1000, 7000, 5, false},
                      // 140 MiB a copy: four fit the budget.
                      LargeImageCase{"SevenThousandSquare", 7000, 7000, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ocelot::editor
