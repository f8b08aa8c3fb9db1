/*
 * Tests how catalog files and the session list meet. Opening a catalog appends each of its
 * existing files with the Catalog mark and its web address. Closing takes those entries out again,
 * while removing, moving and importing rewrite catalog files on disk. The fixture writes catalog
 * files straight from encoded records into a temporary Catalogs folder and reads them back with
 * ParseRecords. Each test can therefore check both the session list and the file. Warnings reach
 * the test through a Warn callback that collects their texts.
 */
#include "catalog/catalog_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/catalog_files.h"
#include "common/file_io.h"
#include "common/text.h"
#include "session/fake_selection.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::catalog;
using session::SessionImage;
using session::SessionMark;
using testing_support::FakeSelection;

namespace {
using Bytes = std::vector<std::uint8_t>;


// A working folder with its Catalogs folder, image files in "pics" and a session.
class CatalogSession : public ::testing::Test {
 protected:
  // catalogs_ is built from work_.path() in the initialiser list, which works because work_ is
  // declared before catalogs_.
  CatalogSession() : catalogs_(CatalogsFolderOf(work_.path())) {
    CreateFolder(catalogs_);
    CreateFolder(JoinPath(work_.path(), "pics"));
  }

  // Two bytes are enough: opening keeps any file that exists whatever it holds, as the readme.txt
  // case below shows.
  std::string Image(const std::string& name) const {
    const std::string path = Missing(name);
    WriteFileBytes(path, Bytes{'B', 'M'});
    return path;
  }
  // Gives the path under pics without creating a file, for records that must point at nothing.
  std::string Missing(const std::string& name) const { return JoinPath(JoinPath(work_.path(), "pics"), name); }
  // The records' encodings are written back to back, with nothing before or between them.
  void WriteCatalog(const std::string& name, const std::vector<CatalogRecord>& records) const {
    Bytes bytes;
    for (const auto& r : records) {
      const auto e = EncodeRecord(r);
      bytes.insert(bytes.end(), e.begin(), e.end());
    }
    WriteFileBytes(JoinPath(catalogs_, CatalogFileName(name)), bytes);
  }
  std::vector<CatalogRecord> RecordsOf(const std::string& name) const {
    return ParseRecords(ReadFileBytes(JoinPath(catalogs_, CatalogFileName(name))));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& img : s_.Images()) names.push_back(img.name);
    return names;
  }
  // Entries added here carry no web address and, by default, no mark, so they are not part of any
  // catalog.
  void AddToSession(const std::string& path, SessionMark mark = SessionMark::None) {
    s_.Append(SessionImage{session::FileNameOf(path), path, "", mark});
  }
  // The lambda captures this, so every warning within one test lands in the same warnings_.
  Warn Recording() {
    return [this](const std::string& text) { warnings_.push_back(text); };
  }

  // Declaration order matters: work_ must come before catalogs_, which is initialised from it.
  TempFolder work_;
  std::string catalogs_;
  session::Session s_;
  std::vector<std::string> warnings_;
};
}  // namespace

// Catalog entries go after the existing pic1.bmp in record order, so a sits at index 1 and b at
// index 2. The status text names the open catalog.
TEST_F(CatalogSession, Open_AppendsImagesWithTheCatalogMarkAndWebAddresses) {
  const std::string a = Image("a.bmp"), b = Image("b.png");
  WriteCatalog("Trips", {{a, "http://example.org/a"}, {b, ""}});
  AddToSession(Image("pic1.bmp"));
  s_.SetStatusText("pic1.bmp, 10x10");

  EXPECT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  EXPECT_TRUE(warnings_.empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"pic1.bmp", "a.bmp", "b.png"}));
  EXPECT_EQ(s_.At(1).url, "http://example.org/a");
  EXPECT_EQ(s_.At(1).mark, SessionMark::Catalog);
  EXPECT_EQ(s_.At(2).path, b);
  EXPECT_EQ(s_.Catalog().StatusText(), "Catalog: Trips");
}

// Missing files are skipped without a warning, and the catalog file is rewritten without their
// records.
TEST_F(CatalogSession, Open_MissingFilesLeaveTheCatalogSilently) {
  const std::string a = Image("a.bmp");
  WriteCatalog("Trips", {{Missing("gone.bmp"), ""}, {a, ""}, {Missing("gone2.bmp"), ""}});
  EXPECT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  EXPECT_TRUE(warnings_.empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp"}));
  EXPECT_EQ(RecordsOf("Trips"), (std::vector<CatalogRecord>{{a, ""}}));
}

// Lost holds only a missing file, so nothing is left to show. Opening fails with one warning, and
// Trips stays open with its entry still marked.
TEST_F(CatalogSession, Open_EmptyCatalog_WarnsAndTheCatalogOpenBeforeComesBack) {
  const std::string a = Image("a.bmp");
  WriteCatalog("Trips", {{a, ""}});
  WriteCatalog("Lost", {{Missing("gone.bmp"), ""}});
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));

  EXPECT_FALSE(OpenCatalogInSession(s_, catalogs_, "Lost", Recording()));
  EXPECT_EQ(warnings_, (std::vector<std::string>{"There are no images in the catalog Lost."}));
  EXPECT_EQ(s_.Catalog().StatusText(), "Catalog: Trips");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp"}));
  EXPECT_EQ(s_.At(0).mark, SessionMark::Catalog);
}

// With no catalog open before, a failed open leaves none open and an empty catalog status.
TEST_F(CatalogSession, Open_EmptyCatalogWithNoneOpenBefore_LeavesNoneOpen) {
  WriteCatalog("Empty", {});
  EXPECT_FALSE(OpenCatalogInSession(s_, catalogs_, "Empty", Recording()));
  EXPECT_EQ(warnings_, (std::vector<std::string>{"There are no images in the catalog Empty."}));
  EXPECT_FALSE(s_.Catalog().open);
  EXPECT_EQ(s_.Catalog().StatusText(), "");
}

// Reopening the open catalog with none of its files left takes out its old entries and leaves
// nothing open. No earlier state is brought back.
TEST_F(CatalogSession, Open_TheOpenCatalogAgainAfterItsFilesWentAway_LeavesNoneOpen) {
  const std::string a = Image("a.bmp");
  WriteCatalog("Trips", {{a, ""}});
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  RemoveFile(a);
  EXPECT_FALSE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  EXPECT_FALSE(s_.Catalog().open);
  EXPECT_TRUE(s_.Empty());
  EXPECT_EQ(warnings_.size(), 1u);
}

// Opening Family takes out Trips' entry a, keeps the unmarked pic1.bmp and appends b.
TEST_F(CatalogSession, Open_AnotherCatalogClosesTheFirstOne) {
  const std::string a = Image("a.bmp"), b = Image("b.bmp");
  WriteCatalog("Trips", {{a, ""}});
  WriteCatalog("Family", {{b, ""}});
  AddToSession(Image("pic1.bmp"));
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Family", Recording()));
  EXPECT_EQ(Names(), (std::vector<std::string>{"pic1.bmp", "b.bmp"}));
  EXPECT_EQ(s_.Catalog().name, "Family");
}

// Closing clears the current image and the status text as well as the catalog's entries, but
// rewrites no file.
TEST_F(CatalogSession, Close_TakesOutTheCatalogsEntriesAndEmptiesTheView) {
  const std::string a = Image("a.bmp"), b = Image("b.bmp"), other = Image("other.bmp");
  WriteCatalog("Trips", {{a, ""}, {b, ""}});
  AddToSession(other);
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  s_.SetCurrent(imaging::Image(4, 4, imaging::PixelFormat::TrueColour));
  s_.SetStatusText("a.bmp, 4x4");

  CloseOpenCatalog(s_, catalogs_);
  EXPECT_EQ(Names(), (std::vector<std::string>{"other.bmp"}));
  EXPECT_TRUE(s_.Current().Empty());
  EXPECT_EQ(s_.StatusText(), "");
  EXPECT_FALSE(s_.Catalog().open);
  EXPECT_EQ(s_.Catalog().StatusText(), "");
  EXPECT_EQ(RecordsOf("Trips").size(), 2u);  // the catalog itself is untouched
}

// 255 catalog records plus 45 loose entries make 300. After closing, exactly the 45 remain, in
// their order, with s44 last.
TEST_F(CatalogSession, FullCatalogAnd300SessionImages_OpenAndCloseExactlyTheirOwn) {
  std::vector<CatalogRecord> records;
  for (int i = 0; i < 255; ++i) records.push_back({Image("c" + std::to_string(i) + ".bmp"), ""});
  WriteCatalog("Full", records);
  for (int i = 0; i < 45; ++i) AddToSession(Image("s" + std::to_string(i) + ".bmp"));
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Full", Recording()));
  EXPECT_EQ(s_.Size(), 300u);
  CloseOpenCatalog(s_, catalogs_);
  ASSERT_EQ(s_.Size(), 45u);
  EXPECT_EQ(s_.At(44).name, "s44.bmp");
}

// Reopening reads the file again, so the record written after the first open shows up.
TEST_F(CatalogSession, Reopen_PicksUpWhatChangedInTheCatalog) {
  const std::string a = Image("a.bmp"), b = Image("b.bmp");
  WriteCatalog("Trips", {{a, ""}});
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  WriteCatalog("Trips", {{a, ""}, {b, "http://b/"}});
  ReopenOpenCatalog(s_, catalogs_, Recording());
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_EQ(s_.Catalog().name, "Trips");
}

// The list is other, a, b, c. Index 0 is no catalog entry and is skipped, while 1 and 3 remove a
// and c. That gives a count of 2, leaves only b in the file, and keeps both image files on disk.
TEST_F(CatalogSession, Remove_OnlyTheOpenCatalogsSelectedEntriesLeaveFilesStay) {
  const std::string a = Image("a.bmp"), b = Image("b.bmp"), c = Image("c.bmp"), other = Image("other.bmp");
  WriteCatalog("Trips", {{a, ""}, {b, ""}, {c, ""}});
  AddToSession(other);
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));  // other, a, b, c
  EXPECT_EQ(RemoveFromOpenCatalog(s_, {0, 1, 3}, catalogs_), 2u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"other.bmp", "b.bmp"}));
  EXPECT_EQ(RecordsOf("Trips"), (std::vector<CatalogRecord>{{b, ""}}));
  EXPECT_TRUE(FileExists(a));
  EXPECT_TRUE(FileExists(c));
}

TEST_F(CatalogSession, Move_RecordsInTheTargetLeavesTheOldCatalogAndTheSession) {
  const std::string a = Image("a.bmp"), b = Image("b.bmp"), loose = Image("loose.bmp");
  WriteCatalog("Trips", {{a, "http://a/"}, {b, ""}});
  WriteCatalog("Family", {{b, ""}});
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));  // a, b
  AddToSession(loose, SessionMark::Disk);                                  // a, b, loose
  FakeSelection selection;
  selection.lines = {0, 2};

  const auto moved = MoveToCatalog(s_, selection, catalogs_, "Family");
  EXPECT_EQ(moved, (std::vector<std::string>{a, loose}));
  EXPECT_EQ(RecordsOf("Family"), (std::vector<CatalogRecord>{{b, ""}, {a, "http://a/"}, {loose, ""}}));
  EXPECT_EQ(RecordsOf("Trips"), (std::vector<CatalogRecord>{{b, ""}}));
  // Family is not the open catalog: the moved entries leave the list.
  EXPECT_EQ(Names(), (std::vector<std::string>{"b.bmp"}));
}

// Moving into the open catalog marks loose as Catalog and keeps it listed. a is already a record,
// so it is taken out of the selection, which becomes {1}.
TEST_F(CatalogSession, Move_IntoTheOpenCatalogKeepsTheEntriesMarked) {
  const std::string a = Image("a.bmp"), loose = Image("loose.bmp");
  WriteCatalog("Trips", {{a, ""}});
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  AddToSession(loose, SessionMark::Disk);
  FakeSelection selection;
  selection.lines = {0, 1};
  // a is already in Trips: deselected and left alone.
  EXPECT_EQ(MoveToCatalog(s_, selection, catalogs_, "Trips"), (std::vector<std::string>{loose}));
  EXPECT_EQ(selection.lines, (std::vector<std::size_t>{1}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp", "loose.bmp"}));
  EXPECT_EQ(s_.At(1).mark, SessionMark::Catalog);
  EXPECT_EQ(RecordsOf("Trips"), (std::vector<CatalogRecord>{{a, ""}, {loose, ""}}));
}

// A folder at the temporary file's name makes each rewrite fail. The result is an empty return, a
// cleared selection, and an unchanged Trips file and list.
TEST_F(CatalogSession, Move_TargetThatCannotBeWritten_LosesNothing) {
  const std::string a = Image("a.bmp");
  WriteCatalog("Trips", {{a, ""}});
  WriteCatalog("Family", {});
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  CreateFolder(JoinPath(catalogs_, kTempCatalogFileName));  // every rewrite fails, as on a full disk
  FakeSelection selection;
  selection.lines = {0};
  EXPECT_TRUE(MoveToCatalog(s_, selection, catalogs_, "Family").empty());
  EXPECT_TRUE(selection.lines.empty());
  EXPECT_EQ(RecordsOf("Trips"), (std::vector<CatalogRecord>{{a, ""}}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp"}));
}

// Both imports succeed. Only the open Trips gains a list entry marked Catalog. Family never had a
// file before, and the import creates it with the one record.
TEST_F(CatalogSession, Import_AppendsAnEntryOnlyWhenTheTargetIsOpen) {
  const std::string a = Image("a.bmp"), b = Image("b.bmp"), c = Image("c.bmp");
  WriteCatalog("Trips", {{a, ""}});
  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Trips", Recording()));
  EXPECT_TRUE(ImportIntoCatalog(s_, catalogs_, "Trips", b));
  EXPECT_TRUE(ImportIntoCatalog(s_, catalogs_, "Family", c));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_EQ(s_.At(1).mark, SessionMark::Catalog);
  EXPECT_EQ(RecordsOf("Trips"), (std::vector<CatalogRecord>{{a, ""}, {b, ""}}));
  EXPECT_EQ(RecordsOf("Family"), (std::vector<CatalogRecord>{{c, ""}}));
}

TEST_F(CatalogSession, Open_DamagedCatalogAndOddRecords_LoadWhatIsThere) {
  const std::string a = Image("a.bmp");
  const std::string text = Missing("readme.txt");  // a file that is no image
  WriteFileBytes(text, Bytes{'h', 'i'});
  // The name length is chosen so that the full path comes to exactly 255 characters; four of them
  // are ".bmp".
  const std::string long_name = std::string(255 - Missing("").size() - 4, 'n') + ".bmp";
  const std::string long_path = Image(long_name);
  ASSERT_EQ(long_path.size(), 255u);
  Bytes bytes;
  for (const CatalogRecord& r : std::vector<CatalogRecord>{
           {a, "javascript:alert(1)"}, {text, "file:///C:/Windows/notepad.exe"}, {long_path, std::string(255, 'u')}}) {
    const auto e = EncodeRecord(r);
    bytes.insert(bytes.end(), e.begin(), e.end());
  }
  bytes.insert(bytes.end(), 300, 0x41);  // a torn last record
  WriteFileBytes(JoinPath(catalogs_, "Odd.alb"), bytes);

  ASSERT_TRUE(OpenCatalogInSession(s_, catalogs_, "Odd", Recording()));
  // Exactly three entries load: the 300 trailing bytes add none, and the text file is kept like
  // any existing file.
  ASSERT_EQ(s_.Size(), 3u);
  EXPECT_EQ(s_.At(0).url, "javascript:alert(1)");  // kept as written; only "Go to URL" judges it
  EXPECT_EQ(s_.At(1).path, text);
  EXPECT_EQ(s_.At(2).path, long_path);
  EXPECT_EQ(s_.At(2).url.size(), 255u);
  CloseOpenCatalog(s_, catalogs_);
  EXPECT_TRUE(s_.Empty());
}
