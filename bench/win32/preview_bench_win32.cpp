// Times the editor's preview recomputes (bench/preview_modes.h) under Wine on a 1920 x 1080
// image: each mode once to warm up, then at least RUNS times and until the runs have taken
// 300 ms of CPU time (Wine counts a thread's CPU time in 10 ms ticks, so short modes need
// more runs). Prints per mode the median wall time and the thread's CPU time per run.
// bench/compare-previews-imagemagick.sh drives it.
//   ocelot_preview_bench.exe [RUNS [MODE...]]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../pixels_synthetic.h"
#include "../preview_modes.h"

using namespace ocelot;

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& f) {
    return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 1e4;
  };
  return ms(kernel) + ms(user);
}

bool Wanted(const char* name, int argc, char** argv) {
  if (argc <= 2) return true;
  for (int i = 2; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const imaging::Image editor = bench::SyntheticPhoto(1920, 1080);
  std::printf("mode\twall_ms\tcpu_ms\n");
  for (const auto& mode : bench::kPreviewModes) {
    if (!Wanted(mode.name, argc, argv)) continue;
    imaging::Image preview;
    mode.run(editor, preview);
    std::vector<double> wall;
    const double cpu0 = ThreadCpuMs();
    for (int i = 0; i < runs || (ThreadCpuMs() - cpu0 < 300.0 && i < 1000); ++i) {
      const auto t0 = Clock::now();
      mode.run(editor, preview);
      wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double cpu = (ThreadCpuMs() - cpu0) / static_cast<double>(wall.size());
    std::sort(wall.begin(), wall.end());
    std::printf("%s\t%.2f\t%.2f\n", mode.name, wall[wall.size() / 2], cpu);
    std::fflush(stdout);
  }
  return 0;
}
