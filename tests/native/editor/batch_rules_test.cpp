/*
 * Tests the editor's batch-conversion rules, none of which touch files. They cover how source and
 * target paths are built, the message and caption texts, the format list, how a folder listing is
 * filtered, sorted and sized, and the order in which RunBatch drives its steps. ScriptedSteps
 * implements BatchSteps by recording each call as a log line. It fails, reports existing targets
 * or answers questions according to the sets it is given. Each sequence test then compares the
 * whole log and the BatchOutcome counts.
 */
#include "editor/batch_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/error.h"

using namespace ocelot;
using namespace ocelot::editor;

namespace {

TEST(BatchPaths, TargetTakesTheFormatTextAsItsExtension) {
  struct Case {
    const char* folder;
    const char* name;
    const char* format;
    const char* want;
  };
  const Case cases[] = {
      {"C:\\out", "pic1.bmp", ".JPG", "C:\\out\\pic1.JPG"},
      {"C:\\out\\", "pic1.bmp", ".PNG", "C:\\out\\pic1.PNG"},       // a trailing backslash is not doubled
      {"C:\\", "pic1.bmp", ".TIF", "C:\\pic1.TIF"},                  // a drive root
      {"C:\\out", "archive.tar.gz", ".GIF", "C:\\out\\archive.tar.GIF"},  // only the last extension
      {"C:\\out", "README", ".BMP", "C:\\out\\README.BMP"},          // none: one is added
      {"C:\\out", "pic1.BMP", ".BMP", "C:\\out\\pic1.BMP"},
      {"C:\\out", "Bild\xE4 \xFC.bmp", ".PCX", "C:\\out\\Bild\xE4 \xFC.PCX"},  // ANSI bytes pass unchanged
      {"C:\\out", ".hidden", ".TGA", "C:\\out\\.TGA"},
  };
  // "archive.tar.gz" loses only ".gz". ".hidden" is treated as all extension, so its target name
  // is just the new format text.
  for (const Case& c : cases) EXPECT_EQ(BatchTargetPath(c.folder, c.name, c.format), c.want) << c.name;
}

TEST(BatchPaths, SourceIsTheFolderWithoutItsBackslashAndTheListedName) {
  EXPECT_EQ(BatchSourcePath("C:\\pics", "pic1.bmp"), "C:\\pics\\pic1.bmp");
  EXPECT_EQ(BatchSourcePath("C:\\pics\\", "pic1.bmp"), "C:\\pics\\pic1.bmp");
  EXPECT_EQ(BatchSourcePath("D:\\", "sub"), "D:\\sub");
}

TEST(BatchTexts, MessagesAndCaptions) {
  // The two lines of the question are separated by a carriage return alone.
  EXPECT_EQ(OverwriteQuestion("C:\\out\\pic1.JPG"), "C:\\out\\pic1.JPG already exists.\rDo you want to overwrite it?");
  EXPECT_EQ(FromCaption(""), "From:");
  EXPECT_EQ(FromCaption("C:\\pics"), "From: C:\\pics");
  EXPECT_EQ(ToCaption(""), "To:");
  EXPECT_EQ(ToCaption("C:\\"), "To: C:\\");
  EXPECT_STREQ(kBatchFormats[0], ".BMP");  // the editor opens the dialog on it
  EXPECT_EQ(std::vector<std::string>(kBatchFormats.begin(), kBatchFormats.end()),
            (std::vector<std::string>{".BMP", ".GIF", ".JPG", ".PCX", ".PNG", ".TGA", ".TIF"}));
}

FolderEntry Entry(const char* name, bool folder, bool hidden = false, std::uint64_t size = 0) {
  return FolderEntry{name, folder, hidden, size, 0};
}

std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

TEST(BatchListing, FoldersFirstThenFilesByNameIgnoringCaseWithoutDotsOrHiddenEntries) {
  const std::vector<FolderEntry> found = {
      Entry("zeta.png", false), Entry(".", true), Entry("..", true),        Entry("Beta", true),
      Entry("alpha.BMP", false), Entry("alpha.bmp", false), Entry("desktop.ini", false, true), Entry("$Recycle", true, true),
      Entry("Alpha", true),      Entry("b.txt", false),     Entry("", false),
  };
  // ".", "..", hidden entries and the entry with an empty name are dropped. Folders come before
  // files, each group sorted without regard to case. alpha.BMP and alpha.bmp, equal under that
  // rule, come out with alpha.BMP first.
  EXPECT_EQ(Names(ListedEntries(found)),
            (std::vector<std::string>{"Alpha", "Beta", "alpha.BMP", "alpha.bmp", "b.txt", "zeta.png"}));
  EXPECT_EQ(Names(ListedFolders(found)), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST(BatchListing, SizeColumnInKilobytesRoundedUp) {
  struct Case {
    std::uint64_t size;
    const char* want;
  };
  // Sizes are divided by 1024 and rounded up, with commas every three digits. 1025 bytes gives 2
  // KB, and 6220854 / 1024 = 6075.05 gives 6,076 KB.
  for (const Case& c : {Case{0, "0 KB"}, Case{1, "1 KB"}, Case{1024, "1 KB"}, Case{1025, "2 KB"},
                        Case{6220854, "6,076 KB"}, Case{5ull << 30, "5,242,880 KB"}})
    EXPECT_EQ(SizeColumnText(Entry("f", false, false, c.size)), c.want) << c.size;
  // A folder shows no size, whatever its size field holds.
  EXPECT_EQ(SizeColumnText(Entry("folder", true, false, 4096)), "");
}

// Every step as a line; files named in `unreadable` fail to load, in `unwritable` to write,
// targets in `existing` exist, and the overwrite question is answered from `answers`.
class ScriptedSteps : public BatchSteps {
 public:
  void Progress(int index) override { log.push_back("progress " + std::to_string(index)); }
  void Load(const std::string& source) override {
    log.push_back("load " + source);
    // The failures listed here are only recorded. The log line is written before the throw, so a
    // failed load still appears in the log.
    if (unreadable.count(source)) throw Error(ErrorKind::Format, "not an image");
  }
  void Write(const std::string& target) override {
    log.push_back("write " + target);
    if (unwritable.count(target)) throw Error("read-only");
  }
  bool TargetExists(const std::string& target) override { return existing.count(target) > 0; }
  bool ConfirmOverwrite(const std::string& question) override {
    log.push_back("ask " + question);
    // Answers are used front first. Once they run out, every question is answered no.
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return yes;
  }
  void ReportFailure(const std::string& source) override { log.push_back("failed " + source); }
  // -1 never stops the run. 0 stops once one progress line is logged, which is after the first
  // line's work is finished.
  bool StopRequested() override { return stop_after_progress >= 0 && progress_seen() > stop_after_progress; }

  int progress_seen() const {
    int n = 0;
    // rfind with position 0 only matches at the start of the string, so this counts lines that
    // begin with "progress".
    for (const auto& l : log) n += l.rfind("progress", 0) == 0;
    return n;
  }

  std::set<std::string> unreadable, unwritable, existing;
  std::vector<bool> answers;
  int stop_after_progress = -1;
  std::vector<std::string> log;
};

BatchRequest Request(std::vector<BatchItem> items, const char* format = ".JPG") {
  return BatchRequest{"C:\\in", "C:\\out", std::move(items), format};
}

TEST(BatchSequence, ProgressForEveryLineAndWorkOnlyForSelectedOnes) {
  ScriptedSteps steps;
  const BatchOutcome outcome = RunBatch(Request({{"a.bmp", false}, {"b.bmp", true}, {"c.bmp", true}}), steps);
  // The unselected a.bmp still gets a progress line but is never loaded. Target names take the
  // request's ".JPG".
  EXPECT_EQ(steps.log, (std::vector<std::string>{"progress 0", "progress 1", "load C:\\in\\b.bmp",
                                                 "write C:\\out\\b.JPG", "progress 2", "load C:\\in\\c.bmp",
                                                 "write C:\\out\\c.JPG"}));
  EXPECT_EQ(outcome.converted, 2);
  EXPECT_EQ(outcome.failed + outcome.skipped + outcome.not_reached, 0);
}

TEST(BatchSequence, NothingHappensWithoutASelectionOrAFolder) {
  // An empty selection, or an empty list, logs nothing at all, not even progress.
  for (BatchRequest request : {Request({{"a.bmp", false}}), Request({})}) {
    ScriptedSteps steps;
    RunBatch(request, steps);
    EXPECT_TRUE(steps.log.empty());
  }
  BatchRequest no_target = Request({{"a.bmp", true}});
  no_target.target_folder.clear();
  BatchRequest no_source = Request({{"a.bmp", true}});
  no_source.source_folder.clear();
  for (const BatchRequest& request : {no_target, no_source}) {
    // Either folder being empty makes the request unconvertible, and RunBatch then does nothing.
    EXPECT_FALSE(CanConvert(request));
    ScriptedSteps steps;
    RunBatch(request, steps);
    EXPECT_TRUE(steps.log.empty());
  }
}

TEST(BatchSequence, AnExistingTargetIsAskedForAfterLoadingAndNoSkipsIt) {
  ScriptedSteps steps;
  steps.existing = {"C:\\out\\a.PNG", "C:\\out\\b.PNG"};
  steps.answers = {false, true};
  const BatchOutcome outcome = RunBatch(Request({{"a.bmp", true}, {"b.bmp", true}}, ".PNG"), steps);
  // The question comes after the load, never before. Answering no for a.PNG skips its write and
  // moves on to b.bmp.
  EXPECT_EQ(steps.log,
            (std::vector<std::string>{"progress 0", "load C:\\in\\a.bmp",
                                      "ask C:\\out\\a.PNG already exists.\rDo you want to overwrite it?", "progress 1",
                                      "load C:\\in\\b.bmp",
                                      "ask C:\\out\\b.PNG already exists.\rDo you want to overwrite it?",
                                      "write C:\\out\\b.PNG"}));
  EXPECT_EQ(outcome.skipped, 1);
  EXPECT_EQ(outcome.converted, 1);
}

TEST(BatchSequence, AFailureIsReportedForItsFileAndTheNextOneFollows) {
  ScriptedSteps steps;
  steps.unreadable = {"C:\\in\\notes.txt", "C:\\in\\sub"};
  steps.unwritable = {"C:\\out\\locked.GIF"};
  steps.existing = {"C:\\out\\locked.GIF"};
  steps.answers = {true};
  const BatchOutcome outcome = RunBatch(
      Request({{"sub", true}, {"locked.bmp", true}, {"notes.txt", true}, {"ok.bmp", true}}, ".GIF"), steps);
  // A write failure after a yes answer is reported against the source name. notes.txt fails at
  // load before any existence check, so no question is asked for it.
  EXPECT_EQ(steps.log,
            (std::vector<std::string>{
                "progress 0", "load C:\\in\\sub", "failed C:\\in\\sub",  // a folder is attempted like a file
                "progress 1", "load C:\\in\\locked.bmp",
                "ask C:\\out\\locked.GIF already exists.\rDo you want to overwrite it?", "write C:\\out\\locked.GIF",
                "failed C:\\in\\locked.bmp",
                "progress 2", "load C:\\in\\notes.txt", "failed C:\\in\\notes.txt",  // no question for it
                "progress 3", "load C:\\in\\ok.bmp", "write C:\\out\\ok.GIF"}));
  EXPECT_EQ(outcome.failed, 3);
  EXPECT_EQ(outcome.converted, 1);
}

TEST(BatchSequence, AnyExceptionOfAFileStaysWithThatFile) {
  class Throwing : public ScriptedSteps {
    void Load(const std::string& source) override {
      ScriptedSteps::Load(source);
      // std::bad_alloc and std::runtime_error are counted as failures of that file just like
      // Error, and the run continues to ok.bmp.
      if (source.find("big") != std::string::npos) throw std::bad_alloc();
      if (source.find("odd") != std::string::npos) throw std::runtime_error("odd");
    }
  } steps;
  const BatchOutcome outcome = RunBatch(Request({{"big.bmp", true}, {"odd.bmp", true}, {"ok.bmp", true}}), steps);
  EXPECT_EQ(outcome.failed, 2);
  EXPECT_EQ(outcome.converted, 1);
}

TEST(BatchSequence, AStopEndsBeforeTheNextLineAndCountsWhatWasLeft) {
  ScriptedSteps steps;
  steps.stop_after_progress = 0;
  const BatchOutcome outcome =
      RunBatch(Request({{"a.bmp", true}, {"b.bmp", false}, {"c.bmp", true}, {"d.bmp", true}}), steps);
  // The stop is checked before c.bmp's progress line. not_reached counts only the selected c.bmp
  // and d.bmp, not the unselected b.bmp.
  EXPECT_EQ(steps.log, (std::vector<std::string>{"progress 0", "load C:\\in\\a.bmp", "write C:\\out\\a.JPG"}));
  EXPECT_EQ(outcome.converted, 1);
  EXPECT_EQ(outcome.not_reached, 2);
}

}  // namespace
