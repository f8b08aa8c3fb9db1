// The page arithmetic of the print layouts.
#include "output/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ocelot::output {

namespace {
// Gaps in page units: caption to image, between images, between sheet cells, and image to its
// name.
constexpr int kCaptionGap = 20;
constexpr int kManyGap = 50;
constexpr int kSheetGap = 50;
constexpr int kNameBelowImage = 10;

// Truncates toward zero, so negative values round up.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }
}  // namespace

// Rounds to the nearest integer with ties to the even one, over floor division: 5/2 gives 2, 7/2
// gives 4, -5/2 gives -2; the denominator must not be zero.
long long RoundHalfEven(long long numerator, long long denominator) {
  // A negative denominator is moved into the numerator so the remainder test below works on a
  // positive divisor.
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  long long q = numerator / denominator;
  long long r = numerator % denominator;
  if (r < 0) {  // floor division, so the remainder is never negative
    q -= 1;
    r += denominator;
  }
  // The quotient rises when the remainder is over half, or exactly half with an odd quotient.
  if (2 * r > denominator || (2 * r == denominator && (q % 2 != 0))) ++q;
  return q;
}

PrintSize NormalPrintSize(int iw, int ih, const PageMetrics& page, bool print_date_time) {
  // A zero or negative image size prints nothing: a 0 by 0 size.
  if (iw <= 0 || ih <= 0) return {};
  const std::int64_t W = page.width;
  const std::int64_t H = page.height;
  // Screen sizes of zero or less count as 1, so the divisions below never divide by zero.
  const int sw = std::max(1, page.screen_width);
  const int sh = std::max(1, page.screen_height);
  if (iw < ih) {
    // A portrait image is scaled from three quarters of the page width: W 4800, ih 768, sh 768
    // give height 3600; this height is never checked against the page height here.
    std::int64_t height = Trunc(static_cast<double>(W) * 0.75 * ih / sh);
    // Landscape with date/time takes three text lines off the height.
    if (print_date_time && page.landscape) height -= 3 * static_cast<std::int64_t>(page.line_height);
    if (height <= 0) return {};
    // The largest height whose width trunc(height * iw / ih) is within the page: what
    // lowering the height one by one until the width fits arrives at.
    const std::int64_t most = ((W + 1) * ih - 1) / iw;
    height = std::min(height, most);
    return {static_cast<int>(height * iw / ih), static_cast<int>(height)};
  }
  // A landscape or square image is scaled by page width over screen width, capped at the page
  // width, then capped so its truncated height stays within the page height.
  std::int64_t width = std::min<std::int64_t>(W, W * iw / sw);
  const std::int64_t most = ((H + 1) * iw - 1) / ih;
  width = std::min(width, most);
  if (width <= 0) return {};
  return {static_cast<int>(width), static_cast<int>(width * ih / iw)};
}

std::vector<PrintStrip> ImagePagesLayout(int iw, int ih, const PageMetrics& page, bool print_date_time) {
  const PrintSize whole = NormalPrintSize(iw, ih, page, print_date_time);
  // A whole image within the page height is one strip centred on the page.
  if (whole.height <= page.height) {
    return {{0, ih,
             {(page.width - whole.width) / 2, (page.height - whole.height) / 2, whole.width, whole.height}}};
  }
  // Image rows per page: page height 3000, print height 6000 and ih 2000 give strips of 1000 rows;
  // at least 1.
  const int strip_rows = std::max(1, Trunc(static_cast<double>(page.height) / whole.height * ih));
  std::vector<PrintStrip> strips;
  for (int first = 0; first < ih; first += strip_rows) {
    const int rows = std::min(strip_rows, ih - first);
    // Each strip's height comes from NormalPrintSize for its own rows, so the last, shorter strip
    // prints shorter; every strip starts at the page's top left.
    const PrintSize part = NormalPrintSize(iw, rows, page, print_date_time);
    strips.push_back({first, rows, {0, 0, whole.width, part.height}});
  }
  return strips;
}

int CentredTextX(int page_width, int text_width) {
  // Text wider than the page starts at the left edge.
  return text_width > page_width ? 0 : (page_width - text_width) / 2;
}

std::optional<CaptionedPage> CaptionLayout(int iw, int ih, const PageMetrics& page, bool print_date_time,
                                           bool caption_above, int text_width) {
  const PrintSize s = NormalPrintSize(iw, ih, page, print_date_time);
  // An image taller than the page gets no caption layout; the caller decides what to do instead.
  if (s.height > page.height) return std::nullopt;
  int gap = kCaptionGap;
  const int x = (page.width - s.width) / 2;
  int y = (page.height - s.height) / 2;
  // Landscape with date/time moves the image to the page's bottom (caption above, no gap) or top
  // (caption below, 10 under it).
  if (print_date_time && page.landscape) {
    if (caption_above) {
      y = page.height - s.height;
      gap = 0;
    } else {
      y = 0;
      gap = 10;
    }
  }
  const int tx = CentredTextX(page.width, text_width);
  // Above, the text's top sits one line height plus the gap over the image; below, the gap under
  // its bottom.
  const PrintPoint text = caption_above ? PrintPoint{tx, y - page.line_height - gap} : PrintPoint{tx, y + s.height + gap};
  return CaptionedPage{{x, y, s.width, s.height}, text};
}

CaptionedPage HeaderLayout(int iw, int ih, const PageMetrics& page, bool print_date_time, bool print_user_name,
                           int text_width) {
  const PrintSize s = NormalPrintSize(iw, ih, page, print_date_time);
  const int x = (page.width - s.width) / 2;
  int y = (page.height - s.height) / 2;
  int gap = kCaptionGap;
  // The header always goes above the image; landscape pushes the image to the page bottom to make
  // room.
  if ((print_date_time || print_user_name) && page.landscape) {
    y = page.height - s.height;
    gap = 0;
  }
  return {{x, y, s.width, s.height}, {CentredTextX(page.width, text_width), y - page.line_height - gap}};
}

PrintRect FittedLayout(int iw, int ih, int mode, Dpi image_dpi, Dpi printer_dpi, Dpi fallback_dpi,
                       const PageMetrics& page) {
  if (iw <= 0 || ih <= 0 || page.width <= 0 || page.height <= 0) return {};
  const double W = page.width;
  const double H = page.height;
  // Mode 0 prints at physical size: 600 pixels at 100 dpi on a 600 dpi printer give 3600 dots; an
  // image dpi of zero or less uses the fallback.
  if (mode == 0) {
    const double dx = image_dpi.x > 0 ? image_dpi.x : fallback_dpi.x;
    const double dy = image_dpi.y > 0 ? image_dpi.y : fallback_dpi.y;
    double w = iw * printer_dpi.x / dx;
    double h = ih * printer_dpi.y / dy;
    if (w > W || h > H) {
      // The side that limits gets the page's measure exactly.
      if (W / w <= H / h) {
        h = h * W / w;
        w = W;
      } else {
        w = w * H / h;
        h = H;
      }
    }
    // Each side is at least 1.
    return {0, 0, std::max(1, Trunc(w)), std::max(1, Trunc(h))};
  }
  // Any other mode stretches to the page width, or to the page height when the stretched height
  // would not fit.
  int w = page.width;
  int h = Trunc(W * ih / iw);
  if (h > page.height) {
    h = page.height;
    w = Trunc(H * iw / ih);
  }
  return {0, 0, std::max(1, w), std::max(1, h)};
}

ManyToAPage ManyToAPageLayout(const std::vector<PrintSize>& sizes, const PageMetrics& page) {
  ManyToAPage out;
  std::vector<std::size_t> pending;
  // Images larger than the page on either side, or with no height, go to unfit and are never
  // placed.
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Such an image would end every page before anything is printed on it.
    if (sizes[i].height > page.height || sizes[i].width > page.width || sizes[i].height <= 0)
      out.unfit.push_back(i);
    else
      pending.push_back(i);
  }
  const int W = page.width;
  const int H = page.height;
  const int L = page.line_height;
  // Each pass of this loop fills one page from the images still pending, in their order.
  while (!pending.empty()) {
    std::vector<ManyPlacement> placed;
    std::size_t i = 0;
    // x and y are where the next image goes; b is the lowest image bottom of the page so far plus
    // the gap and a line.
    int x = 0, y = 0, b = 0;
    while (!pending.empty()) {
      const PrintSize s = sizes[pending[i]];
      // An image that fits is placed with its name 10 below it.
      if (x + s.width <= W && y + s.height <= H) {
        placed.push_back({pending[i], {x, y, s.width, s.height}, {x, y + s.height + kNameBelowImage}});
        x = x + s.width + kManyGap;
        if (y + s.height > b) b = y + s.height + kManyGap + L;
        // After the erase, i already names the next candidate.
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        // The last candidate of the row was placed: every other one was tried in this row
        // already, so a new row begins.
        if (i == pending.size()) {
          i = 0;
          x = 0;
          y = b + L;
        }
        continue;
      }
      // A candidate that fits neither here nor anywhere lower ends the page; it and the rest stay
      // pending for the next one.
      if (y + s.height + L > H) break;  // the page is full
      // The last candidate was tried in this row, so the next row starts one line below b.
      if (i + 1 == pending.size()) {
        i = 0;
        x = 0;
        y = b + L;
      } else {
        ++i;
      }
    }
    out.pages.push_back(std::move(placed));
  }
  return out;
}

// The thumbnail keeps the box's full longer side and shrinks it one unit at a time until the other
// side fits: 400 by 300 in a 100 by 100 box gives 100 by 75 at offset (0, 12), 12.5 rounding to
// the even 12.
ThumbnailFit FitThumbnail(int iw, int ih, int box_width, int box_height) {
  if (iw <= 0 || ih <= 0 || box_width <= 0 || box_height <= 0) return {};
  int w = box_width;
  int h = box_height;
  if (ih < iw) {
    for (;;) {
      h = static_cast<int>(RoundHalfEven(static_cast<long long>(w) * ih, iw));
      // The loop also stops at a width of 1.
      if (h <= box_height || w <= 1) break;
      --w;
    }
  } else {
    for (;;) {
      w = static_cast<int>(RoundHalfEven(static_cast<long long>(h) * iw, ih));
      if (w <= box_width || h <= 1) break;
      --h;
    }
  }
  w = std::max(1, w);
  h = std::max(1, h);
  return {{w, h},
          {static_cast<int>(RoundHalfEven(box_width - w, 2)), static_cast<int>(RoundHalfEven(box_height - h, 2))}};
}

ThumbnailSheet ThumbnailSheetLayout(std::size_t cell_count, const PageMetrics& page, bool print_date_time) {
  ThumbnailSheet sheet;
  // The cell size is the print size of the fixed thumbnail cell dimensions, the same as for an
  // image of that size.
  sheet.cell = NormalPrintSize(kThumbnailCellWidth, kThumbnailCellHeight, page, print_date_time);
  const int cw = sheet.cell.width;
  const int ch = sheet.cell.height;
  const int L = page.line_height;
  // At least one of each, so a page too small for a cell still ends after one.
  sheet.columns = std::max(1, page.width / (cw + kSheetGap));
  sheet.rows = std::max(1, page.height / (ch + L + kSheetGap));
  // k counts the column and j the row, both from 1.
  int x = 0, y = 0, k = 1, j = 1;
  bool open = false;
  for (std::size_t cell = 0; cell < cell_count; ++cell) {
    if (!open) {
      sheet.pages.emplace_back();
      open = true;
    }
    sheet.pages.back().push_back({cell, {x, y, cw, ch}, {x, y + ch + kNameBelowImage}});
    if (k < sheet.columns) {
      // The next cell goes one cell width and a gap to the right.
      x = x + cw + kSheetGap;
    } else {
      k = 0;
      x = 0;
      // Row j starts j cell heights, gaps and text lines down from the top.
      y = (ch + kSheetGap + L) * j;
      ++j;
      // After the last row the page closes, and the next cell opens a new page at the top left.
      if (j == sheet.rows + 1) {
        y = 0;
        j = 1;
        open = false;
      }
    }
    // k was set to 0 at a row's end, so this makes it 1 for the new row.
    ++k;
  }
  return sheet;
}

}  // namespace ocelot::output
