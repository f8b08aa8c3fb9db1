#include "catalog/thumb_editor_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ocelot::catalog::EditorNoticeLog;

namespace {

// A session list of names that tells the log of every removal, as the viewer's session
// observer does.
struct List {
  std::vector<std::string> names;
  EditorNoticeLog& log;
  void RemoveAt(std::size_t i) {
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
    log.EntryRemoved(i);
  }
};

}  // namespace

TEST(EditorNoticeLog, NotedEntriesStillNameTheSameEntriesAfterRemovalsMeanwhile) {
  EditorNoticeLog log(3);  // "d" is edited
  List list{{"a", "b", "c", "d", "e", "f"}, log};
  log.Drop(1);  // "b" and "f" were written over
  log.Drop(5);
  log.Drop(5);
  // A save into a catalog that is not open took "a" out while the editor was open.
  list.RemoveAt(0);
  ASSERT_EQ(log.Edited(), 2u);
  EXPECT_EQ(list.names[*log.Edited()], "d");

  for (const std::size_t i : log.DropsInRemovalOrder()) list.RemoveAt(i);
  EXPECT_EQ(list.names, (std::vector<std::string>{"c", "d", "e"}));
  ASSERT_EQ(log.Edited(), 1u);
  EXPECT_EQ(list.names[*log.Edited()], "d");
  EXPECT_TRUE(log.DropsInRemovalOrder().empty());
}

TEST(EditorNoticeLog, TheEditedEntryLeavingTheListIsForgotten) {
  EditorNoticeLog log(1);
  log.Drop(2);
  log.EntryRemoved(1);
  EXPECT_FALSE(log.Edited());
  EXPECT_EQ(log.DropsInRemovalOrder(), std::vector<std::size_t>{1});
  log.EntryRemoved(1);  // the noted entry itself left
  EXPECT_TRUE(log.DropsInRemovalOrder().empty());
}

TEST(EditorNoticeLog, WhatMakesTheCellsAgain) {
  const struct {
    const char* what;
    void (*notice)(EditorNoticeLog&);
    bool rebuild;
  } cases[] = {
      {"nothing heard", [](EditorNoticeLog&) {}, false},
      {"saved path only", [](EditorNoticeLog& l) { l.SavedPath("c:\\x.png"); }, false},
      {"selection kept off", [](EditorNoticeLog& l) { l.KeepSelection(false); }, false},
      {"rebuild asked", [](EditorNoticeLog& l) { l.Rebuild(); }, true},
      {"entry appended", [](EditorNoticeLog& l) { l.EntryAppended(); }, true},
      {"entry dropped", [](EditorNoticeLog& l) { l.Drop(0); }, true},
  };
  for (const auto& c : cases) {
    EditorNoticeLog log(0);
    c.notice(log);
    EXPECT_EQ(log.NeedsRebuild(), c.rebuild) << c.what;
  }
  EditorNoticeLog log(0);
  EXPECT_TRUE(log.Reselect());
  log.KeepSelection(false);
  EXPECT_FALSE(log.Reselect());
}
