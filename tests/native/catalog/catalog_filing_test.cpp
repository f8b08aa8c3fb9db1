/*
 * Checks catalog filing texts and rules: the limit of 255 images per catalog, exact message texts
 * with \r as the line break, whether a path lies in the working folder by long or short name, and
 * the order in which JudgeImport asks an ImportFacts about a file. The Facts double records each
 * question asked, so the tests can show that JudgeImport stops at the first fact that decides.
 */
#include "catalog/catalog_filing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ocelot::catalog;

TEST(CatalogCapacity, MessagesAssembledPieceByPiece) {
  EXPECT_EQ(CapacityMessage("Trips", 255, 1),
            "Trips catalog contains the maximum number of images (255).\rPlease select another catalog or create a "
            "new catalog.");
  // A stored count above 255 counts as full even with nothing selected.
  EXPECT_EQ(CapacityMessage("Trips", 300, 0), CapacityMessage("Trips", 255, 1));  // a catalog written elsewhere
  // With 253 held, 255 − 253 = 2 places remain for 3 selected, so the message reports the
  // shortfall; 0 held with 300 selected reports 255 places.
  EXPECT_EQ(CapacityMessage("Trips", 253, 3),
            "Trips catalog can hold only 2 more images. You selected\r3 images. Please reselect your images.");
  EXPECT_EQ(CapacityMessage("Trips", 0, 300),
            "Trips catalog can hold only 255 more images. You selected\r300 images. Please reselect your images.");
}

TEST(CatalogCapacity, ImagesThatFitPassSilently) {
  // Reaching 255 exactly still fits: 253 + 2, 0 + 255 and 254 + 1 give no message.
  EXPECT_FALSE(CapacityMessage("Trips", 253, 2).has_value());
  EXPECT_FALSE(CapacityMessage("Trips", 0, 255).has_value());
  EXPECT_FALSE(CapacityMessage("Trips", 254, 1).has_value());
}

TEST(CatalogFilingMessages, ExactTexts) {
  EXPECT_EQ(AlreadyInCatalogMessage("pic1.bmp", "Trips"),
            "pic1.bmp is already in catalog Trips. Use \"Move Image(s)\"\rto move images saved in one catalog to "
            "another catalog.");
  EXPECT_EQ(UnsavedImageMessage("C:\\Docs\\Ocelot\\pic1.bmp"),
            "C:\\Docs\\Ocelot\\pic1.bmp is an unsaved image.\rPlease use \"Save to catalog.\"");
  // Only the file name appears in the text; a .TIF extension in capitals gets the compressed TIFF
  // text, while other unreadable files get the general one.
  EXPECT_EQ(UnreadableImportMessage("C:\\In\\scan.TIF"),
            "scan.TIF is a compressed TIFF (not supported in Ocelot) and cannot be imported.");
  EXPECT_EQ(UnreadableImportMessage("C:\\In\\notes.bmp"), "notes.bmp is not an image Ocelot can read and cannot be imported.");
}

TEST(CatalogFiling, InWorkingFolderLongOrShortIgnoringCase) {
  const struct {
    const char* path;
    const char* short_path;
    bool inside;
  } cases[] = {
      {"C:\\Docs\\Ocelot\\pic1.bmp", "", true},
      {"c:\\docs\\OCELOT\\sub\\a.png", "", true},
      {"C:\\Docs\\Ocelot Pictures\\a.png", "", false},  // a folder beside it with a longer name
      {"C:\\Docs\\a.png", "", false},
      {"C:\\Docs\\Ocelot Pictures\\a.png", "C:\\DOCS\\OCELOT~1\\A.PNG", true},  // the short form names it
      {"C:\\Docs\\Ocelot Pictures\\a.png", "C:\\DOCS\\OCELOT~2\\A.PNG", false},
  };
  // The folder must match up to a separator, without regard to case, so "Ocelot Pictures" is not
  // inside "Ocelot". Its short form under OCELOT~1 matches the short folder name, while OCELOT~2
  // does not.
  for (const auto& c : cases)
    EXPECT_EQ(IsInWorkingFolder(c.path, "C:\\Docs\\Ocelot", c.short_path, "C:\\DOCS\\OCELOT~1"), c.inside) << c.path;
  // With an empty working folder and no short names given, the path does not count as inside.
  EXPECT_FALSE(IsInWorkingFolder("C:\\Docs\\Ocelot\\a.png", ""));
}

namespace {
// Facts of a file, counting which were asked.
class Facts : public ImportFacts {
 public:
  // The defaults describe an importable file: outside the working folder, any catalog and the
  // session, and readable.
  bool working = false, catalog = false, session = false, readable = true;
  // Mutable, so the const overrides can record each question in the order asked.
  mutable std::vector<std::string> asked;
  bool InWorkingFolder() const override { return Ask("working", working); }
  bool InAnyCatalog() const override { return Ask("catalog", catalog); }
  bool InSession() const override { return Ask("session", session); }
  bool Readable() const override { return Ask("readable", readable); }

 private:
  bool Ask(const char* what, bool value) const {
    asked.push_back(what);
    return value;
  }
};
}  // namespace

TEST(ImportJudgement, ChecksInOrderAndOnlyAsFarAsNeeded) {
  const std::string path = "C:\\In\\a.bmp";
  Facts all;
  all.working = all.catalog = all.session = true;
  all.readable = false;
  // Every blocking fact is true, yet only the working folder is asked, because the first check
  // that fails ends the judgement.
  const ImportVerdict first = JudgeImport(path, all);
  EXPECT_EQ(first.outcome, ImportOutcome::StopHere);
  EXPECT_EQ(first.message, "You cannot import images from the Ocelot temp folder");
  EXPECT_EQ(all.asked, (std::vector<std::string>{"working"}));

  Facts held;
  // A file in a catalog and in the session at once gets the catalog message, because the catalog
  // is checked first.
  held.catalog = held.session = true;
  const ImportVerdict catalog = JudgeImport(path, held);
  EXPECT_EQ(catalog.outcome, ImportOutcome::StopHere);
  EXPECT_EQ(catalog.message,
            "You cannot import images from one catalog to another.\rUse \"Move Image(s)\" to move images from one "
            "catalog to another catalog.");

  Facts in_session;
  in_session.session = true;
  in_session.readable = false;
  const ImportVerdict session = JudgeImport(path, in_session);
  EXPECT_EQ(session.outcome, ImportOutcome::StopHere);
  EXPECT_EQ(session.message,
            "You cannot import images saved during the current session.\rUse \"Move Image(s)\" to move them to a "
            "catalog.");
  EXPECT_EQ(in_session.asked, (std::vector<std::string>{"working", "catalog", "session"}));

  Facts unreadable;
  unreadable.readable = false;
  // An unreadable file is skipped with its own message rather than stopping the import.
  const ImportVerdict skip = JudgeImport(path, unreadable);
  EXPECT_EQ(skip.outcome, ImportOutcome::Skip);
  EXPECT_EQ(skip.message, UnreadableImportMessage(path));

  Facts fine;
  EXPECT_EQ(JudgeImport(path, fine).outcome, ImportOutcome::Import);
  EXPECT_EQ(fine.asked, (std::vector<std::string>{"working", "catalog", "session", "readable"}));
}

TEST(ImportJudgement, PathLongerThanARecordHoldsIsSkippedUnread) {
  // 3 + 246 + 6 = 255 characters, the longest path that still imports.
  const std::string at_limit = "C:\\" + std::string(246, 'p') + "\\a.bmp";
  ASSERT_EQ(at_limit.size(), 255u);
  Facts fine;
  EXPECT_EQ(JudgeImport(at_limit, fine).outcome, ImportOutcome::Import);

  const std::string too_long = "C:\\" + std::string(247, 'p') + "\\a.bmp";
  Facts facts;
  const ImportVerdict verdict = JudgeImport(too_long, facts);
  EXPECT_EQ(verdict.outcome, ImportOutcome::Skip);
  EXPECT_EQ(verdict.message, PathTooLongMessage(too_long));
  // The length check comes after the session check but before the file is read, so readable is
  // never asked.
  EXPECT_EQ(facts.asked, (std::vector<std::string>{"working", "catalog", "session"}));
}
