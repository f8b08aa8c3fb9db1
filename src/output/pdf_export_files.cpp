// Writing the bitmaps and the list of a PDF export.
#include "output/pdf_export_files.h"

#include <cstdint>
#include <exception>
#include <span>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "imaging/codec.h"
#include "imaging/row_reader.h"
#include "output/pdf_export_request.h"

namespace ocelot::output {

namespace {

// The bitmap for the list, from the image's file; false when the file makes no page.
bool WriteListedBitmap(const std::string& source, const std::string& bitmap) {
  std::vector<std::uint8_t> bytes;
  try {
    if (!FileExists(source)) return false;
    bytes = ReadFileBytes(source);
  } catch (const std::exception&) {  // unreadable, or too large to hold
    return false;
  }
  // A file the BMP row reader takes whole is a sound plain bitmap: the same bytes serve.
  if (imaging::OpenBmpRows(bytes)) {
    WriteFileBytes(bitmap, bytes);
    return true;
  }
  imaging::Image image;
  try {
    image = imaging::ReadImage(bytes, source);
  } catch (const std::exception&) {
    return false;
  }
  WriteFileBytes(bitmap, imaging::WriteImage(image, imaging::FileType::Bmp));
  return true;
}

}  // namespace

PdfExportFiles WritePdfExportFiles(const std::vector<PdfExportSource>& sources, const std::string& working_folder) {
  PdfExportFiles files;
  for (std::size_t k = 0; k < sources.size(); ++k) {
    const std::string bitmap = PdfBitmapPath(working_folder, sources[k].position);
    if (!WriteListedBitmap(sources[k].path, bitmap)) {
      files.left_out.push_back(k);
      continue;
    }
    files.listed.push_back(bitmap);
    files.last_exported = k;
  }
  if (!files.listed.empty()) {
    const std::string list = PdfListText(files.listed);
    WriteFileBytes(JoinPath(working_folder, kPdfListFileName),
                   std::span(reinterpret_cast<const std::uint8_t*>(list.data()), list.size()));
  }
  return files;
}

}  // namespace ocelot::output
