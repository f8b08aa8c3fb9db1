#include "editor/editor_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

using namespace ocelot;
using namespace ocelot::editor;
using imaging::Image;
using imaging::PixelFormat;

namespace {

// A small true-colour image whose every byte is `value`, so each step is told apart.
Image Filled(std::uint8_t value, int width = 4, int height = 3) {
  Image image(width, height, PixelFormat::TrueColour);
  for (auto& byte : image.Pixels()) byte = value;
  return image;
}

std::size_t BytesOf(const Image& image) { return image.Pixels().size(); }

// One change of the editor: the snapshot of the image before it, then the change.
void Change(EditorHistory& history, const Image& before) {
  history.PushUndoSnapshot(before);
  history.CompleteChange();
}

}  // namespace

TEST(EditorHistory, SevenChangesKeepTheFiveNewestSnapshots) {
  EditorHistory history;
  for (std::uint8_t step = 0; step < 7; ++step) Change(history, Filled(step));
  EXPECT_EQ(history.SnapshotCount(), 5u);
  EXPECT_EQ(history.ChangeCount(), 7);

  // The images before changes 7 down to 3 come back; those before 1 and 2 were dropped.
  for (std::uint8_t step = 6; step >= 2; --step) {
    ASSERT_TRUE(history.CanUndo());
    const auto image = history.Undo();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(*image, Filled(step));
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo().has_value());
  EXPECT_TRUE(history.Modified());
  EXPECT_EQ(history.ChangeCount(), 2);
}

TEST(EditorHistory, UndoAfterSaveGivesTheOriginalAndClearsModified) {
  EditorHistory history;
  const Image original = Filled(10);
  Change(history, original);
  EXPECT_TRUE(history.Modified());
  history.MarkSaved();
  EXPECT_FALSE(history.Modified());
  EXPECT_EQ(history.ChangeCount(), 1);

  const auto image = history.Undo();
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(*image, original);
  EXPECT_FALSE(history.Modified());
  EXPECT_EQ(history.ChangeCount(), 0);
}

TEST(EditorHistory, SnapshotsSurviveASave) {
  EditorHistory history;
  Change(history, Filled(1));
  Change(history, Filled(2));
  history.MarkSaved();
  EXPECT_EQ(history.SnapshotCount(), 2u);
  EXPECT_EQ(history.ChangeCount(), 2);
  EXPECT_EQ(history.Undo(), Filled(2));
  // One change is still counted, so the image stays unmodified as the save left it.
  EXPECT_FALSE(history.Modified());
  EXPECT_EQ(history.Undo(), Filled(1));
  EXPECT_FALSE(history.CanUndo());
}

TEST(EditorHistory, UndoBringsBackTheImageOfAnEarlierFile) {
  // Opening another file keeps the snapshots: undo returns to the first file's image.
  EditorHistory history;
  const Image first = Filled(1, 8, 8);
  Change(history, first);
  history.MarkSaved();  // the other file is opened
  Change(history, Filled(2, 3, 5));
  EXPECT_EQ(history.Undo(), Filled(2, 3, 5));
  EXPECT_EQ(history.Undo(), first);
}

TEST(EditorHistory, ASnapshotWhoseChangeDidNotCompleteIsNotUndone) {
  EditorHistory history;
  history.PushUndoSnapshot(Filled(1));  // the command stopped before changing anything
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo().has_value());
  EXPECT_EQ(history.ChangeCount(), 0);

  // The next change's snapshot takes its place.
  Change(history, Filled(2));
  EXPECT_EQ(history.SnapshotCount(), 1u);
  EXPECT_EQ(history.Undo(), Filled(2));
  EXPECT_FALSE(history.CanUndo());
}

TEST(EditorHistory, APasteIntoAnEmptyEditorCountsWithoutASnapshot) {
  EditorHistory history;
  history.CountChangeWithoutSnapshot();
  EXPECT_TRUE(history.Modified());
  EXPECT_EQ(history.ChangeCount(), 1);
  EXPECT_FALSE(history.CanUndo());
  Change(history, Filled(3));
  EXPECT_EQ(history.Undo(), Filled(3));
  // The paste is still counted: the image differs from any file.
  EXPECT_TRUE(history.Modified());
  EXPECT_EQ(history.ChangeCount(), 1);
}

TEST(EditorHistory, SnapshotLimitFollowsTheBudget) {
  const EditorHistory history(1000);
  struct Case {
    std::size_t image_bytes;
    std::size_t limit;
  };
  for (const Case& c : {Case{0, 5}, Case{100, 5}, Case{200, 5}, Case{201, 4}, Case{250, 4}, Case{334, 2},
                        Case{500, 2}, Case{501, 1}, Case{1000, 1}, Case{50000, 1}})
    EXPECT_EQ(history.SnapshotLimitFor(c.image_bytes), c.limit) << c.image_bytes << " bytes";
}

TEST(EditorHistory, ALargeImageKeepsFewerSnapshotsAndIsToldOnce) {
  const std::size_t bytes = BytesOf(Filled(0));
  EditorHistory history(2 * bytes + 1);  // room for two
  EXPECT_FALSE(history.TakeLimitNotice());
  for (std::uint8_t step = 0; step < 4; ++step) Change(history, Filled(step));
  EXPECT_EQ(history.SnapshotCount(), 2u);
  EXPECT_EQ(history.ChangeCount(), 4);
  EXPECT_TRUE(history.TakeLimitNotice());
  EXPECT_FALSE(history.TakeLimitNotice());
  Change(history, Filled(4));
  EXPECT_FALSE(history.TakeLimitNotice());

  EXPECT_EQ(history.Undo(), Filled(4));
  EXPECT_EQ(history.Undo(), Filled(3));
  EXPECT_FALSE(history.CanUndo());
}

TEST(EditorHistory, AnImageLargerThanTheBudgetStillKeepsOneSnapshot) {
  EditorHistory history(10);
  Change(history, Filled(1));
  Change(history, Filled(2));
  EXPECT_EQ(history.SnapshotCount(), 1u);
  EXPECT_TRUE(history.TakeLimitNotice());
  EXPECT_EQ(history.Undo(), Filled(2));
}

TEST(EditorHistory, SmallImagesGiveNoNotice) {
  EditorHistory history;
  for (std::uint8_t step = 0; step < 7; ++step) Change(history, Filled(step));
  EXPECT_FALSE(history.TakeLimitNotice());
}

TEST(EditorHistory, OlderSnapshotsGiveWayUntilANewLargerOneFits) {
  // The budget counts what is really held: snapshots of another size (before a crop or
  // another file was opened) are dropped, oldest first, until the new one fits.
  const Image large = Filled(1, 10, 10);  // 300 bytes
  const Image small = Filled(2, 5, 4);    // 60 bytes
  const Image huge = Filled(3, 12, 12);   // 432 bytes
  EditorHistory history(1000);
  for (int i = 0; i < 3; ++i) Change(history, large);  // 900 bytes held
  Change(history, small);                              // 960
  EXPECT_EQ(history.SnapshotCount(), 4u);
  Change(history, huge);  // 960 + 432: two large ones give way
  EXPECT_EQ(history.SnapshotCount(), 3u);
  EXPECT_EQ(history.Undo(), huge);
  EXPECT_EQ(history.Undo(), small);
  EXPECT_EQ(history.Undo(), large);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.ChangeCount(), 2);
}

TEST(EditorHistory, OutOfMemoryDropsTheOldestSnapshotsAndThenGoesOnWithout) {
  auto failures = std::make_shared<int>(0);
  EditorHistory history(kSnapshotByteBudget, [failures](const Image& image) {
    if (*failures > 0) {
      --*failures;
      throw std::bad_alloc();
    }
    return image;
  });
  for (std::uint8_t step = 0; step < 3; ++step) Change(history, Filled(step));

  *failures = 1;  // the copy succeeds once the oldest snapshot is gone
  Change(history, Filled(3));
  EXPECT_EQ(history.SnapshotCount(), 3u);
  EXPECT_EQ(history.ChangeCount(), 4);

  *failures = 100;  // no copy can be made at all
  Change(history, Filled(4));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.Modified());
  EXPECT_EQ(history.ChangeCount(), 5);

  *failures = 0;
  Change(history, Filled(5));
  EXPECT_EQ(history.Undo(), Filled(5));
  EXPECT_FALSE(history.CanUndo());
}

TEST(EditorHistory, AChangeCountedAheadOfItsSnapshotEndsAsAnyOther) {
  // The rotation counts its change first and its snapshot after the turn.
  EditorHistory ahead;
  Change(ahead, Filled(1));
  ahead.CountChangeAhead();
  EXPECT_TRUE(ahead.Modified());
  EXPECT_EQ(ahead.ChangeCount(), 2);
  EXPECT_EQ(ahead.SnapshotCount(), 1u);  // not yet its snapshot
  ahead.PushUndoSnapshot(Filled(2));
  ahead.CountPushedSnapshot();
  EXPECT_EQ(ahead.SnapshotCount(), 2u);
  EXPECT_EQ(ahead.ChangeCount(), 2);
  EXPECT_EQ(ahead.Undo(), Filled(2));
  EXPECT_EQ(ahead.Undo(), Filled(1));
  EXPECT_FALSE(ahead.Modified());
  EXPECT_FALSE(ahead.CanUndo());

  // Abandoned between the two steps: counted, but nothing to undo for it, and its
  // snapshot is replaced by the next change's.
  EditorHistory abandoned;
  abandoned.CountChangeAhead();
  abandoned.PushUndoSnapshot(Filled(3));
  EXPECT_FALSE(abandoned.CanUndo());
  EXPECT_TRUE(abandoned.Modified());
  EXPECT_EQ(abandoned.ChangeCount(), 1);
  Change(abandoned, Filled(4));
  EXPECT_EQ(abandoned.SnapshotCount(), 1u);
  EXPECT_EQ(abandoned.Undo(), Filled(4));
  EXPECT_EQ(abandoned.ChangeCount(), 1);
  EXPECT_TRUE(abandoned.Modified());

  // A count of a snapshot that was never pushed counts nothing.
  EditorHistory none;
  none.CountPushedSnapshot();
  EXPECT_EQ(none.SnapshotCount(), 0u);
}
