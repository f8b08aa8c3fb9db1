// The pages of one inkwell run, one bitmap in memory at a time.
#include "inkwell/pdf_export_run.h"

#include <cstdint>
#include <vector>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "inkwell/file_commit.h"
#include "inkwell/page_picture.h"
#include "inkwell/pdf_document.h"
#include "output/pdf_export_request.h"

namespace ocelot::inkwell {

namespace {
// A list of bitmap paths is small; more than this is not a list ocelot wrote.
constexpr std::size_t kMaxListBytes = 4 * 1024 * 1024;
}  // namespace

PdfExportResult WritePdfFromList(const PdfExportRun& run) {
  PdfExportResult result;
  const std::string list_path = JoinPath(run.working_folder, output::kPdfListFileName);
  if (!FileExists(list_path)) return result;
  const std::vector<std::uint8_t> list = ReadFileBytes(list_path, kMaxListBytes);
  const std::vector<std::string> paths = output::ListedBitmapPaths(
      std::string_view(reinterpret_cast<const char*>(list.data()), list.size()), run.working_folder);
  result.listed = static_cast<int>(paths.size());

  PdfDocument pdf;
  std::vector<std::uint8_t> file;  // one bitmap's bytes, its memory kept for the next
  for (const std::string& path : paths) {
    if (!FileExists(path)) continue;
    try {
      ReadFileInto(path, file);
    } catch (const Error&) {
      continue;  // unreadable: no page
    }
    const auto picture = BitmapAsJpeg(file);
    if (!picture) continue;
    const auto drawn = DrawnSize(picture->width, picture->height, run.page, run.screen_width, run.screen_height);
    if (!drawn) continue;
    pdf.AddPage(run.page, *picture, *drawn);
  }
  if (pdf.PageCount() == 0) return result;
  try {
    pdf.SaveTo(run.temp_path);
  } catch (const Error&) {
    RemoveFile(run.temp_path);
    throw;
  }
  if (!CommitFile(run.temp_path, run.pdf_path)) throw Error("Cannot write file \"" + run.pdf_path + "\"");
  result.pages = pdf.PageCount();
  return result;
}

}  // namespace ocelot::inkwell
