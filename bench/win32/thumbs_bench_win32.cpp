// Times the thumbnails viewer's loading: the same LoadThumbnail call the viewer makes for
// each cell (High Quality, Large), without its one-second delay, over files written by the
// capture writer. Run under Wine; bench/compare-thumbs-imagemagick.sh drives it.
//   ocelot_thumbs_bench.exe write FOLDER COUNT   writes COUNT 1920 x 1080 captures as BMP
//                                                into FOLDER\bmp and as PNG into FOLDER\png
//   ocelot_thumbs_bench.exe load FOLDER          loads a thumbnail of every file in FOLDER
//                                                and prints the times and the memory used
//   ocelot_thumbs_bench.exe parts FOLDER         the same split into reading, decoding the
//                                                rows, and the whole thumbnail
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalog/thumb_files.h"
#include "catalog/thumb_layout.h"
#include "catalog/thumbnail_maker.h"
#include "common/file_io.h"
#include "imaging/row_reader.h"
#include "output/capture_file.h"
#include "session/session.h"
#include "../pixels_synthetic.h"

using namespace ocelot;

namespace {

std::size_t PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((folder + "\\pic*.*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return files;
  do files.push_back(folder + "\\" + found.cFileName);
  while (FindNextFileA(h, &found));
  FindClose(h);
  std::sort(files.begin(), files.end());
  return files;
}

int Write(const std::string& folder, int count) {
  const long long true_colour = 1LL << 24;  // no colour reduction, as on a true-colour display
  for (const auto& [sub, format] : {std::pair{"bmp", settings::ImageFormat::Bmp}, std::pair{"png", settings::ImageFormat::Png}}) {
    const std::string target = folder + "\\" + sub;
    CreateFolders(target);
    session::Session session;
    for (int i = 0; i < count; ++i) {
      session.SetCurrent(bench::SyntheticPhoto(1920, 1080));
      output::WriteCaptureFile(session, target, format, "", false, true_colour);
    }
    std::printf("%d %s files in %s\n", count, sub, target.c_str());
  }
  return 0;
}

int Load(const std::string& folder) {
  const auto files = FilesIn(folder);
  if (files.empty()) {
    std::printf("no files in %s\n", folder.c_str());
    return 1;
  }
  const catalog::CellSize area = catalog::PictureAreaOf(catalog::ThumbSize::Large);
  const std::size_t peak_before = PeakWorkingSet();
  std::vector<catalog::Thumbnail> cells;  // kept, as the viewer keeps its cells
  std::vector<double> ms;
  catalog::ThumbnailLoader loader;  // as the viewer loads its cells
  const auto start = std::chrono::steady_clock::now();
  for (const auto& file : files) {
    const auto t0 = std::chrono::steady_clock::now();
    cells.push_back(loader.Load(file, area, catalog::kHighQuality));
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::sort(ms.begin(), ms.end());
  const std::size_t peak_after = PeakWorkingSet();
  std::printf("files %zu, thumbnail %dx%d\n", files.size(), cells.front().picture.Width(), cells.front().picture.Height());
  std::printf("per image: mean %.2f ms, median %.2f ms\n", total / static_cast<double>(files.size()), ms[ms.size() / 2]);
  std::printf("peak working set: %.1f MB before, %.1f MB after (+%.1f MB)\n", peak_before / 1048576.0,
              peak_after / 1048576.0, (peak_after - peak_before) / 1048576.0);
  return 0;
}

// Where the time of one thumbnail goes: reading the file, decoding its rows, the rest.
int Parts(const std::string& folder) {
  const auto files = FilesIn(folder);
  double read = 0, rows = 0, whole = 0;
  const catalog::CellSize area = catalog::PictureAreaOf(catalog::ThumbSize::Large);
  for (const auto& file : files) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto bytes = ReadFileBytes(file);
    const auto t1 = std::chrono::steady_clock::now();
    if (auto reader = imaging::OpenTrueColourRows(bytes))
      for (int y = 0; y < reader->Height(); ++y) reader->NextRow();
    const auto t2 = std::chrono::steady_clock::now();
    catalog::ThumbnailFromBytes(bytes, file, area, catalog::kHighQuality);
    const auto t3 = std::chrono::steady_clock::now();
    read += std::chrono::duration<double, std::milli>(t1 - t0).count();
    rows += std::chrono::duration<double, std::milli>(t2 - t1).count();
    whole += std::chrono::duration<double, std::milli>(t3 - t2).count();
  }
  const double n = static_cast<double>(files.size());
  std::printf("per image: read %.2f ms, rows alone %.2f ms, thumbnail from the bytes %.2f ms\n", read / n, rows / n,
              whole / n);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "write") return Write(argv[2], std::atoi(argv[3]));
  if (argc >= 3 && std::string(argv[1]) == "load") return Load(argv[2]);
  if (argc >= 3 && std::string(argv[1]) == "parts") return Parts(argv[2]);
  std::printf("usage: ocelot_thumbs_bench write FOLDER COUNT | load FOLDER\n");
  return 2;
}
