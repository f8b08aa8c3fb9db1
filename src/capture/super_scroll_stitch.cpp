/*
 * Assembles the page files into "big.bmp". The first page sets the width and, through PlacePages,
 * the layout. Each page is copied into a true-colour result at its top row, and its file is
 * deleted at once. A scope guard removes the remaining page files on every exit, and removes the
 * result unless writing finished. RemoveScrollFiles clears leftovers by number, stopping at the
 * first missing one.
 */
#include "capture/super_scroll_stitch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "capture/super_scroll_rules.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/scope_exit.h"
#include "imaging/codec.h"
#include "imaging/convert.h"
#include "imaging/row_reader.h"

namespace ocelot::capture {

namespace {

// One page file, its rows top down; a file the row reader does not take is decoded whole.
class PageFile {
 public:
  // One buffer is reused for every page, so each page's file data replaces the previous page's.
  PageFile(const std::string& path, std::vector<std::uint8_t>& buffer) : buffer_(buffer) {
    ReadFileInto(path, buffer_);
    rows_ = imaging::OpenBmpRows(buffer_);
    if (!rows_) whole_ = imaging::ToTrueColour(imaging::ReadImage(buffer_, ".bmp"));
  }
  int Width() const { return rows_ ? rows_->Width() : whole_.Width(); }
  int Height() const { return rows_ ? rows_->Height() : whole_.Height(); }

  // The page's rows into the result from row `top` on, clipped to the result.
  void DrawInto(imaging::Image& result, int top) {
    // A page that would reach past the result's bottom is cut off there.
    const int rows = std::min(Height(), result.Height() - top);
    // The copy is 3 bytes per pixel (true colour), over the narrower of the two widths.
    const std::size_t bytes = static_cast<std::size_t>(std::min(Width(), result.Width())) * 3;
    for (int y = 0; y < rows; ++y) {
      const std::uint8_t* row = rows_ ? rows_->NextRow() : whole_.Row(y);
      std::memcpy(result.Row(top + y), row, bytes);
    }
  }

 private:
  std::vector<std::uint8_t>& buffer_;
  std::unique_ptr<imaging::TrueColourRows> rows_;
  imaging::Image whole_;
};

}  // namespace

void RemoveScrollFiles(const std::string& folder, bool result_too) {
  // Deletion stops at the first missing number, so it removes at most 201 pages.
  for (int n = 1; n <= kMaxScrollPages + 1; ++n) {
    const std::string page = ScrollPageFileName(folder, n);
    if (!FileExists(page)) break;
    RemoveFile(page);
  }
  if (result_too) RemoveFile(ScrollResultFileName(folder));
}

void StitchScrollPages(const std::string& folder, int page_count, std::span<const int> overlaps,
                       const std::function<void()>& after_page) {
  const std::string result_path = ScrollResultFileName(folder);
  bool done = false;
  // The guard also runs when an exception is thrown, including when page_count is below 1.
  ScopeExit cleanup([&] {
    for (int n = 1; n <= page_count; ++n) RemoveFile(ScrollPageFileName(folder, n));
    if (!done) RemoveFile(result_path);
  });
  if (page_count < 1) throw Error(ErrorKind::InputOutput, "No page was captured");

  std::vector<std::uint8_t> buffer;
  imaging::Image result;
  PagePlacement placement;
  for (int n = 1; n <= page_count; ++n) {
    const std::string path = ScrollPageFileName(folder, n);
    PageFile page(path, buffer);
    if (n == 1) {
      placement = PlacePages(page.Height(), page_count, overlaps);
      // The result is sized from the first page alone; later pages are clipped to it.
      if (page.Width() <= 0 || placement.height <= 0) throw Error(ErrorKind::Format, "The first page is empty");
      result = imaging::Image(page.Width(), placement.height, imaging::PixelFormat::TrueColour);
    }
    page.DrawInto(result, placement.top[n - 1]);
    RemoveFile(path);
    // The callback runs after every page except the first.
    if (n > 1 && after_page) after_page();
  }
  imaging::WriteImageFile(result_path, result);
  // done is set only after the write succeeds, so a failed write removes the partial "big.bmp".
  done = true;
}

}  // namespace ocelot::capture
