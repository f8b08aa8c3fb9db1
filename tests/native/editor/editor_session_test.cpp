/*
 * Runs SessionSave, the session bookkeeping around an editor Save As, against a real session of
 * four entries and a temporary Catalogs folder. That folder holds a catalog named trip listing one
 * file. Each save calls BeforeWrite with the chosen and current paths, then AfterWrite once the
 * file is written, then Finish with the catalog mode and target catalog; Undo replaces the last
 * two when the write failed. The tests then read back the session as name|path|url|mark lines and
 * the catalog records. They also check the edited entry's new index, the indexes of entries whose
 * file the save wrote over, and the notices a FakeViewer received, in order.
 */
#include "editor/editor_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog_files.h"
#include "common/file_io.h"
#include "common/text.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::editor;
using session::SessionImage;
using session::SessionMark;

namespace {

// The thumbnails viewer's ear: every notice as a line.
class FakeViewer : public ViewerNotices {
 public:
  void RebuildThumbnails() override { calls.push_back("rebuild"); }
  void DropEntry(std::size_t index) override { calls.push_back("drop " + std::to_string(index)); }
  void SavedPath(const std::string& path) override { calls.push_back("saved " + path); }
  void EntryAppended() override { calls.push_back("appended"); }
  // A bool becomes one of two words, so each notice compares as a string.
  void KeepSelection(bool reselect) override { calls.push_back(reselect ? "reselect" : "keep"); }
  std::vector<std::string> calls;
};

// An entry as one line: "name|path|url|mark".
std::string Line(const SessionImage& e) {
  // Indexed by the mark's value: None prints empty, Disk prints disk, Catalog prints catalog.
  static const char* const kMarks[] = {"", "disk", "catalog"};
  return e.name + "|" + e.path + "|" + e.url + "|" + kMarks[static_cast<int>(e.mark)];
}

const char kX[] = "C:\\Pics\\x.bmp";
const char kY[] = "C:\\Pics\\y.png";
const char kX2[] = "C:\\PICS\\X.BMP";  // the same file as kX, listed twice
const char kEdited[] = "C:\\Work\\pic1.bmp";
const char kHeld[] = "C:\\Pics\\held.bmp";  // listed in the catalog "trip"
const char kNew[] = "C:\\Out\\new.bmp";
const char kOverX[] = "c:\\pics\\x.bmp";  // writes over the file of entries 0 and 3
const char kUrl[] = "http://example.com/page";

// A session of four entries, the second (index 1) being the one edited, with a Catalogs
// folder of real ".alb" files.
class EditorSessionSave : public ::testing::Test {
 protected:
  // trip is written first so kHeld is found in a catalog. Each case later checks that trip still
  // holds exactly that one record.
  EditorSessionSave() : catalogs_(catalog::CatalogsFolderOf(work_.path())) {
    CreateFolder(catalogs_);
    catalog::AddCatalogRecord(catalogs_, "trip", {kHeld, ""}, {});
  }

  // Indexes 0 and 3 both name kX, index 1 is the edited entry and index 2 is y.png marked Disk.
  // With the flag set, entry 1 is kHeld marked Catalog instead of kEdited.
  void Fill(bool edited_held_by_catalog) {
    const std::string edited = edited_held_by_catalog ? kHeld : kEdited;
    session_.Append({"x.bmp", kX, "", SessionMark::None});
    session_.Append({session::FileNameOf(edited), edited, kUrl,
                     edited_held_by_catalog ? SessionMark::Catalog : SessionMark::None});
    session_.Append({"y.png", kY, "", SessionMark::Disk});
    session_.Append({"X.BMP", kX2, "", SessionMark::None});
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& e : session_.Images()) lines.push_back(Line(e));
    return lines;
  }
  // A catalog without a file reads as no records, so an untouched album compares equal to {}.
  std::vector<catalog::CatalogRecord> Records(const std::string& name) const {
    const std::string file = JoinPath(catalogs_, catalog::CatalogFileName(name));
    if (!FileExists(file)) return {};
    return catalog::ParseRecords(ReadFileBytes(file));
  }

  TempFolder work_;
  std::string catalogs_;
  session::Session session_;
  FakeViewer viewer_;
};

}  // namespace

// One Save As with the write succeeding, over the flags that decide what it does.
TEST_F(EditorSessionSave, SaveAsUpdatesTheSessionByItsOrigin) {
  struct Case {
    const char* what;
    bool from_session;
    bool from_main_window;
    bool catalog_mode;
    bool held;              // the edited entry's file is in the catalog "trip"
    const char* chosen;
    bool target_open;       // the target catalog "album" is the open catalog
    std::vector<std::string> lines;
    std::optional<std::size_t> edited;
    std::vector<std::size_t> removal;
    std::vector<std::string> viewer_calls;
    std::vector<catalog::CatalogRecord> album;
  };
  const std::string x = "x.bmp|C:\\Pics\\x.bmp||", y = "y.png|C:\\Pics\\y.png||disk",
                    x2 = "X.BMP|C:\\PICS\\X.BMP||", now_new = "new.bmp|C:\\Out\\new.bmp|http://example.com/page|",
                    now_over_x = "x.bmp|c:\\pics\\x.bmp|http://example.com/page|",
                    held = "held.bmp|C:\\Pics\\held.bmp|http://example.com/page|catalog";
  // Writing over kOverX removes entries 0 and 3, which name the same file without case, so in the
  // main window the edited entry moves from 1 to 0. A catalog save whose target is not the open
  // catalog drops the edited entry and leaves no edited index. A file held by trip keeps a catalog
  // entry appended at the end, while the edited entry becomes the new disk file. An opened file
  // that is not from the session is never renamed; it is only added as a catalog entry when saved
  // to the open catalog.
  const std::vector<Case> cases = {
      {"main window, new file", true, true, false, false, kNew, false,
       {x, now_new + "disk", y, x2}, 1, {}, {}, {}},
      {"main window, over two other entries' file", true, true, false, false, kOverX, false,
       {now_over_x + "disk", y}, 0, {0, 3}, {}, {}},
      {"main window, the file stays in its catalog", true, true, false, true, kNew, false,
       {x, now_new + "disk", y, x2, held}, 1, {}, {}, {}},
      {"main window, to a catalog that is not open", true, true, true, false, kNew, false,
       {x, y, x2}, std::nullopt, {}, {}, {{kNew, kUrl}}},
      {"main window, to the open catalog", true, true, true, false, kNew, true,
       {x, now_new + "catalog", y, x2}, 1, {}, {}, {{kNew, kUrl}}},
      {"main window, to a catalog over two other entries' file", true, true, true, false, kOverX, false,
       {y}, std::nullopt, {0, 3}, {}, {{kOverX, kUrl}}},
      {"viewer, over two other entries' file", true, false, false, false, kOverX, false,
       {x, now_over_x + "disk", y, x2}, 1, {0, 3},
       {"rebuild", "drop 0", "drop 3", "saved c:\\pics\\x.bmp", "rebuild"}, {}},
      {"viewer, the file stays in its catalog", true, false, false, true, kNew, false,
       {x, now_new + "disk", y, x2, held}, 1, {}, {"saved C:\\Out\\new.bmp", "appended", "rebuild"}, {}},
      // The edited entry leaves before the viewer drops its entries: their indexes follow.
      {"viewer, to a catalog over two other entries' file", true, false, true, false, kOverX, false,
       {x, y, x2}, std::nullopt, {0, 3},
       {"rebuild", "drop 0", "drop 2", "saved c:\\pics\\x.bmp", "rebuild"}, {{kOverX, kUrl}}},
      {"main window, the same file under another case", true, true, false, false, "c:\\work\\PIC1.bmp", false,
       {x, "PIC1.bmp|c:\\work\\PIC1.bmp|http://example.com/page|disk", y, x2}, 1, {}, {}, {}},
      {"an opened file from the main window", false, true, false, false, kOverX, false,
       {x, "pic1.bmp|C:\\Work\\pic1.bmp|http://example.com/page|", y, x2}, std::nullopt, {}, {}, {}},
      {"an opened file from the viewer", false, false, false, false, kOverX, false,
       {x, "pic1.bmp|C:\\Work\\pic1.bmp|http://example.com/page|", y, x2}, std::nullopt, {},
       {"rebuild", "rebuild"}, {}},
      {"an opened file to a catalog that is not open", false, true, true, false, kNew, false,
       {x, "pic1.bmp|C:\\Work\\pic1.bmp|http://example.com/page|", y, x2}, std::nullopt, {}, {}, {{kNew, ""}}},
      {"an opened file to the open catalog", false, true, true, false, kNew, true,
       {x, "pic1.bmp|C:\\Work\\pic1.bmp|http://example.com/page|", y, x2, "new.bmp|C:\\Out\\new.bmp||catalog"},
       std::nullopt, {}, {}, {{kNew, ""}}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (!session_.Empty()) session_.RemoveAt(0);
    RemoveFile(JoinPath(catalogs_, "album.alb"));
    viewer_.calls.clear();
    Fill(c.held);
    // The viewer counts as open exactly when the save does not come from the main window.
    session_.SetViewerOpen(!c.from_main_window);
    // The catalog is opened as Album while Finish gets album, so this match ignores case.
    if (c.target_open)
      session_.OpenCatalogNamed("Album");
    else
      session_.CloseCatalog();

    // The second field is the edited entry's session index, 1 here, matching where Fill placed it.
    const EditorOrigin origin{c.from_session, 1, c.from_main_window, c.held};
    // A null viewer means a main-window save. With a viewer, the overwritten entries stay in the
    // session, and the viewer is told to drop them.
    SessionSave save(session_, origin, catalogs_, c.from_main_window ? nullptr : &viewer_);
    save.BeforeWrite(c.chosen, c.held ? kHeld : kEdited);
    save.AfterWrite(c.catalog_mode);
    // Finish gets the target catalog only in catalog mode. It returns true in each case because
    // the album file can be written.
    EXPECT_TRUE(save.Finish(c.catalog_mode, c.catalog_mode ? "album" : ""));

    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(save.EditedIndex(), c.edited);
    EXPECT_EQ(save.RemovalList(), c.removal);
    EXPECT_EQ(viewer_.calls, c.viewer_calls);
    EXPECT_EQ(Records("album"), c.album);
    EXPECT_EQ(Records("trip"), (std::vector<catalog::CatalogRecord>{{kHeld, ""}}));
  }
}

TEST_F(EditorSessionSave, AFailedWriteLeavesTheSessionAsItWas) {
  struct Case {
    const char* what;
    bool from_main_window;
    bool held;
    const char* chosen;
  };
  const Case cases[] = {
      {"main window, over other entries' file", true, false, kOverX},
      {"main window, a catalog's file", true, true, kNew},
      {"viewer, over other entries' file", false, false, kOverX},
      {"viewer, a catalog's file", false, true, kOverX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (!session_.Empty()) session_.RemoveAt(0);
    viewer_.calls.clear();
    Fill(c.held);
    session_.SetViewerOpen(!c.from_main_window);
    const std::vector<std::string> before = Lines();

    SessionSave save(session_, {true, 1, c.from_main_window, c.held}, catalogs_,
                     c.from_main_window ? nullptr : &viewer_);
    save.BeforeWrite(c.chosen, c.held ? kHeld : kEdited);
    // BeforeWrite already changes the session, which is why a failed write needs Undo to restore
    // it.
    EXPECT_NE(Lines(), before);
    save.Undo();
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(save.RemovalList().empty());
    // After Undo the edited entry is back at index 1 and nothing is queued for removal.
    EXPECT_EQ(save.EditedIndex(), std::optional<std::size_t>(1));

    // The viewer heard nothing that would make it drop or add entries when it closes.
    for (const std::string& call : viewer_.calls) EXPECT_EQ(call, "rebuild");
    // A Finish after the undo changes nothing either.
    EXPECT_TRUE(save.Finish(true, "album"));
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(Records("album").empty());
  }
}

TEST_F(EditorSessionSave, ACatalogThatCannotBeWrittenKeepsTheEntry) {
  Fill(false);
  // A folder in the catalog file's place: the record cannot be added.
  ASSERT_TRUE(CreateFolder(JoinPath(catalogs_, "album.alb")));
  SessionSave save(session_, {true, 1, true, false}, catalogs_, nullptr);
  save.BeforeWrite(kNew, kEdited);
  save.AfterWrite(true);
  EXPECT_FALSE(save.Finish(true, "album"));
  EXPECT_EQ(save.EditedIndex(), std::optional<std::size_t>(1));
  ASSERT_EQ(session_.Size(), 4u);
  EXPECT_EQ(Line(session_.At(1)), "new.bmp|C:\\Out\\new.bmp|http://example.com/page|catalog");
}

TEST_F(EditorSessionSave, AnEntryThatNoLongerExistsIsLeftAlone) {
  Fill(false);
  const std::vector<std::string> before = Lines();
  // Index 9 is past the four entries, so the save touches no entry and reports no edited index.
  SessionSave save(session_, {true, 9, true, false}, catalogs_, nullptr);
  save.BeforeWrite(kOverX, kEdited);
  save.AfterWrite(false);
  EXPECT_TRUE(save.Finish(false, ""));
  EXPECT_EQ(Lines(), before);
  EXPECT_FALSE(save.EditedIndex().has_value());
}

TEST_F(EditorSessionSave, SavingTwiceFromTheSameOriginFollowsTheEntry) {
  // Save As, then Save As again over another file: the edited entry moved to index 0.
  Fill(false);
  EditorOrigin origin{true, 1, true, false};
  SessionSave first(session_, origin, catalogs_, nullptr);
  first.BeforeWrite(kOverX, kEdited);
  first.AfterWrite(false);
  ASSERT_TRUE(first.Finish(false, ""));
  ASSERT_EQ(first.EditedIndex(), std::optional<std::size_t>(0));

  // The second save must start from the index the first one left, since removing entries 0 and 3
  // moved the edited entry from 1 to 0.
  origin.session_index = *first.EditedIndex();
  SessionSave second(session_, origin, catalogs_, nullptr);
  // Writing over kY removes y.png's entry and leaves only the edited entry, now under y.png's path
  // with its own url.
  second.BeforeWrite(kY, kOverX);
  second.AfterWrite(false);
  ASSERT_TRUE(second.Finish(false, ""));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"y.png|C:\\Pics\\y.png|http://example.com/page|disk"}));
  EXPECT_EQ(second.EditedIndex(), std::optional<std::size_t>(0));
}
