// The stitching of a scrolling capture at the budget's maximum: 15 page files of
// 1920 x 600 rows read from disk, drawn into one image and written as "big.bmp".
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../tests/native/imaging/synthetic_photo.h"
#include "capture/super_scroll_rules.h"
#include "capture/super_scroll_stitch.h"
#include "common/file_io.h"
#include "imaging/codec.h"

namespace {

using namespace ocelot;

constexpr int kPages = 15;

void BM_StitchScrollPages(benchmark::State& state) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("ocelot-scroll-bench-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  // The page files as the capture writes them (plain 24-bit BMP); the same bytes each run.
  const imaging::Image page = imaging::samples::SyntheticPhoto(1920, 600);
  const std::vector<std::uint8_t> bytes = imaging::WriteImage(page, imaging::FileType::Bmp);
  const std::vector<int> overlaps(kPages - 1, 40);
  for (auto _ : state) {
    state.PauseTiming();
    for (int n = 1; n <= kPages; ++n) WriteFileBytes(capture::ScrollPageFileName(folder, n), bytes);
    state.ResumeTiming();
    capture::StitchScrollPages(folder, kPages, overlaps);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_StitchScrollPages)->Unit(benchmark::kMillisecond)->UseRealTime();
