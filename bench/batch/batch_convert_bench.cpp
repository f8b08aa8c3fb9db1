// Times batch conversion's own work (RunBatch over BatchConverter, as the dialog runs it,
// without the dialog) on a folder of BMP files. Builds natively and for Windows;
// bench/compare-batch-imagemagick.sh drives it and times ImageMagick's mogrify on the
// same files.
//   ocelot_batch_bench write FOLDER COUNT           COUNT 1920 x 1080 synthetic photos as
//                                                    FOLDER/pic001.bmp ...
//   ocelot_batch_bench convert FOLDER FORMAT TARGET  every file of FOLDER to FORMAT (".PNG",
//                                                    ".JPG" ...) into TARGET; JPEG at quality
//                                                    100, baseline, as without "jpeg.cfg"
//   ocelot_batch_bench parts FILE FORMAT RUNS        one file's time split into its parts
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "editor/batch_converter.h"
#include "editor/batch_rules.h"
#include "imaging/codec.h"
#include "../pixels_synthetic.h"

using namespace ocelot;
using Clock = std::chrono::steady_clock;

namespace {

int Write(const std::string& folder, int count) {
  CreateFolders(folder);
  const imaging::Image photo = bench::SyntheticPhoto(1920, 1080);
  const std::vector<std::uint8_t> bytes = imaging::WriteImage(photo, imaging::FileType::Bmp);
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "pic%03d.bmp", i);
    WriteFileBytes(folder + "\\" + name, bytes);
  }
  std::printf("%d BMP files in %s\n", count, folder.c_str());
  return 0;
}

// The steps of the dialog without its window: no question (the targets are new), and a
// failure counted instead of shown.
class TimedSteps : public editor::BatchSteps {
 public:
  explicit TimedSteps(editor::BatchFormat format) : converter_(format) {}
  void Progress(int) override {}
  void Load(const std::string& source) override { converter_.Load(source); }
  void Write(const std::string& target) override { converter_.Write(target); }
  bool TargetExists(const std::string& target) override { return FileExists(target); }
  bool ConfirmOverwrite(const std::string&) override { return true; }
  void ReportFailure(const std::string& source) override { std::fprintf(stderr, "failed: %s\n", source.c_str()); }

 private:
  editor::BatchConverter converter_;
};

int Convert(const std::string& folder, const std::string& format_text, const std::string& target) {
  CreateFolders(target);
  editor::BatchRequest request{folder, target, {}, format_text};
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder)))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const auto& name : names) request.items.push_back({name, true});

  editor::BatchFormat format;
  format.type = editor::BatchFileType(format_text);  // JPEG: quality 100, baseline
  TimedSteps steps(format);
  const auto start = Clock::now();
  const editor::BatchOutcome outcome = editor::RunBatch(request, steps);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%s: %d files converted, %d failed in %.0f ms (%.1f ms per file)\n", format_text.c_str(),
              outcome.converted, outcome.failed, ms, ms / std::max(1, outcome.converted));
  return outcome.failed == 0 ? 0 : 1;
}

// One file's time split into reading, decoding, encoding and writing (medians of RUNS).
int Parts(const std::string& file, const std::string& format_text, int runs) {
  const imaging::FileType type = editor::BatchFileType(format_text);
  std::vector<double> read, decode, encode, write;
  std::vector<std::uint8_t> buffer;
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    ReadFileInto(file, buffer);
    auto t1 = Clock::now();
    const imaging::Image image = imaging::ReadImage(buffer, file);
    auto t2 = Clock::now();
    const auto bytes = imaging::WriteImage(image, type, {100, false});
    auto t3 = Clock::now();
    WriteFileBytes(file + format_text, bytes);
    auto t4 = Clock::now();
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    read.push_back(ms(t0, t1)), decode.push_back(ms(t1, t2)), encode.push_back(ms(t2, t3)), write.push_back(ms(t3, t4));
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("%s: read %.1f ms, decode %.1f ms, encode %.1f ms, write %.1f ms\n", format_text.c_str(), median(read),
              median(decode), median(encode), median(write));
  RemoveFile(file + format_text);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 4) return Write(argv[2], std::atoi(argv[3]));
  if (mode == "convert" && argc == 5) return Convert(argv[2], argv[3], argv[4]);
  if (mode == "parts" && argc == 5) return Parts(argv[2], argv[3], std::atoi(argv[4]));
  std::fprintf(stderr, "usage: %s write FOLDER COUNT | convert FOLDER FORMAT TARGET\n", argv[0]);
  return 2;
}
