// The editor's image view in a real window: what it paints at a zoom and scroll position,
// panning, the scroll bars, and the rectangles and clicks it reports.
#include "editor/zoom_view_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "win/dib.h"
#include "win/gdi.h"

using namespace ocelot;
using namespace ocelot::editor;
using imaging::Image;
using imaging::Rgb;

namespace {

// Background the view paints around the image. Numbered never yields it, because its blue byte is
// only ever 40 or 200, never 128.
constexpr Rgb kGray{128, 128, 128};

// 40 x 30, every pixel a colour of its own (never the gray): red from the column, green
// from the row, blue alternating.
Image Numbered() {
  Image image(40, 30, imaging::PixelFormat::TrueColour);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // Three bytes a pixel: p[0] is blue, p[1] green, p[2] red. NumberedPixelOf reads the column
      // back from red and the row from green.
      std::uint8_t* p = image.Row(y) + x * 3;
      // Blue alternates in a checkerboard, which is what keeps every pixel off kGray.
      p[0] = static_cast<std::uint8_t>((x + y) % 2 ? 200 : 40);
      // Green runs 10..242 over rows 0..29 (10 + 8 * 29 = 242), so it fits a byte and each row
      // keeps its own value.
      p[1] = static_cast<std::uint8_t>(10 + 8 * y);
      // Red runs 10..244 over columns 0..39 (10 + 6 * 39 = 244). A colour read from the screen
      // decodes back to its pixel through (r - 10) / 6.
      p[2] = static_cast<std::uint8_t>(10 + 6 * x);
    }
  return image;
}

// The image pixel a colour of Numbered() belongs to.
POINT NumberedPixelOf(Rgb c) { return POINT{(c.r - 10) / 6, (c.g - 10) / 8}; }

// 40 x 30 in 256 colours: four blocks of a four-colour palette.
Image Blocks() {
  // Colour256 stores one palette index per pixel, so each row holds 40 bytes.
  Image image(40, 30, imaging::PixelFormat::Colour256);
  // Only indices 0..3 are used, one per block.
  image.Palette() = {{255, 0, 0}, {0, 160, 0}, {0, 0, 255}, {250, 220, 0}};
  // Index 0 is the top-left block, 1 the top-right, 2 the bottom-left and 3 the bottom-right,
  // split at column 20 and row 15.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.Row(y)[x] = static_cast<std::uint8_t>((x < 20 ? 0 : 1) + (y < 15 ? 0 : 2));
  return image;
}

// Packs a point the way mouse messages carry it. Going through short then WORD keeps a negative
// coordinate in its 16-bit two's-complement form.
LPARAM At(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// "r,g,b" text, only for FirstMismatch's messages.
std::string Text(Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The first client pixel of the shot that is not what `expected` says, as "x,y got ... want
// ..."; "" when all are.
std::string FirstMismatch(const Image& shot, const std::function<Rgb(int, int)>& expected) {
  // Scans row by row, so the reported pixel is the topmost, then leftmost, of the mismatches.
  // `expected` is called again only to format the message.
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x)
      if (shot.PixelColour(x, y) != expected(x, y))
        return std::to_string(x) + "," + std::to_string(y) + " got " + Text(shot.PixelColour(x, y)) + " want " +
               Text(expected(x, y));
  // Tests compare the result against "" so that a failure prints the offending pixel.
  return "";
}

// The host needs nothing of its own; it only parents the view.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

// One quick_select report. `rect` is in the zoomed image's coordinates, measured from its
// top-left, not in source pixels. `area` holds the enlarged pixels as displayed.
struct Reported {
  EditRect rect;
  Image area;
};

class ZoomViewTest : public ::testing::Test {
 protected:
  // One shown host for all the cases: Wine takes a while to take a top-level window down.
  static void SetUpTestSuite() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZoomViewTestHost";
    RegisterClassA(&wc);
    // Shown and topmost, because Shot reads the view's pixels back from its window DC, and a
    // covered window would not hold them. 400 x 300 leaves room for the largest view a test sets,
    // 200 x 150.
    host_ = CreateWindowExA(WS_EX_TOPMOST, "ZoomViewTestHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  static void TearDownTestSuite() {
    // Creation may have failed, in which case there is nothing to destroy.
    if (host_) DestroyWindow(host_);
    host_ = nullptr;
  }

  void SetUp() override {
    // Every case needs the host; without it the view has no parent.
    ASSERT_TRUE(host_);
    ZoomView::Events events;
    // Appends each report; tests that expect one report clear the list first or check its size.
    events.quick_select = [this](const EditRect& rect, const Image& area) { reported_.push_back({rect, area}); };
    events.clicked = [this] { ++clicks_; };
    ASSERT_TRUE(view_.Create(host_, 100, events));
    // The 200 x 150 client is what the centring arithmetic of the actual-size and 200 % cases
    // assumes.
    SetClient(200, 150);
  }

  // Sizes the view so that its client area without bars is w x h.
  void SetClient(int w, int h) {
    RECT r{0, 0, w, h};
    // Grows the rectangle by the client-edge border only, so bars are not counted. When bars
    // appear, the client shrinks below w x h, as the 400 % case asserts.
    AdjustWindowRectEx(&r, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
    view_.Move(0, 0, r.right - r.left, r.bottom - r.top);
  }

  // Left and top are 0, so right and bottom are the client's width and height.
  RECT Client() const {
    RECT r;
    GetClientRect(view_.hwnd(), &r);
    return r;
  }

  // The view shows and hides its bars through these style bits.
  bool HasBar(LONG bar_style) const { return (GetWindowLongA(view_.hwnd(), GWL_STYLE) & bar_style) != 0; }

  // What the view shows, read back from its window after it painted.
  Image Shot() const {
    // Forces any pending WM_PAINT first. Without it, a change just made might not be on the screen
    // yet.
    UpdateWindow(view_.hwnd());
    const RECT client = Client();
    win::WindowDC dc(view_.hwnd());
    win::MemoryDC mem(dc.get());
    win::ScopedBitmap bitmap(CreateCompatibleBitmap(dc.get(), client.right, client.bottom));
    {
      // Selected only inside this block. A bitmap must be out of every DC before GetDIBits-style
      // reads such as ImageFromBitmap.
      win::SelectedObject selected(mem.get(), bitmap.get());
      BitBlt(mem.get(), 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
    }
    auto image = win::ImageFromBitmap(bitmap.get());
    // An empty Image when the bitmap could not be converted.
    return image ? *image : Image();
  }

  // The button flag is set for press and move, and not on release when the button is no longer
  // down. SendMessageA returns only after the view has handled the message.
  void Send(UINT msg, int x, int y) { SendMessageA(view_.hwnd(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(x, y)); }
  // The first point is the press, every later point is a move, and the release comes at the last
  // point. The path must not be empty.
  void Drag(std::initializer_list<POINT> path) {
    const POINT* p = path.begin();
    Send(WM_LBUTTONDOWN, p->x, p->y);
    for (++p; p != path.end(); ++p) Send(WM_MOUSEMOVE, p->x, p->y);
    Send(WM_LBUTTONUP, (path.end() - 1)->x, (path.end() - 1)->y);
  }

  // Shared by every case, while view_ and the records are made fresh for each.
  static HWND host_;
  ZoomView view_;
  std::vector<Reported> reported_;
  int clicks_ = 0;
};

HWND ZoomViewTest::host_ = nullptr;

TEST_F(ZoomViewTest, ShowsTheImageCentredOnGrayAtActualSize) {
  const struct {
    const char* name;
    Image image;
  } table[] = {{"true colour", Numbered()}, {"256 colours", Blocks()}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    view_.SetImage(row.image);
    ASSERT_EQ(Client().right, 200);
    ASSERT_EQ(Client().bottom, 150);
    EXPECT_FALSE(HasBar(WS_HSCROLL));
    EXPECT_FALSE(HasBar(WS_VSCROLL));
    const Image shot = Shot();
    ASSERT_EQ(shot.Width(), 200);
    // Centred: the image's top-left at (80, 60).
    EXPECT_EQ(FirstMismatch(shot, [&](int x, int y) {
                // Centred: (200 - 40) / 2 = 80 and (150 - 30) / 2 = 60. Anything outside the 40 x
                // 30 image there must be gray.
                const int ix = x - 80, iy = y - 60;
                return ix >= 0 && iy >= 0 && ix < 40 && iy < 30 ? row.image.PixelColour(ix, iy) : kGray;
              }),
              "");
  }
}

TEST_F(ZoomViewTest, AnImageChangedInPlaceIsShownChanged) {
  view_.SetImage(Numbered());
  // Byte 3 * 7 of row 5 is pixel 7's blue. Zero differs from both 40 and 200, so the change is
  // visible.
  view_.MutableImage().Row(5)[3 * 7] = 0;  // pixel (7, 5) loses its blue
  const Rgb changed = view_.Image().PixelColour(7, 5);
  EXPECT_NE(Shot().PixelColour(80 + 7, 60 + 5), changed) << "the display copy is made again only when told";
  // Tells the view to rebuild the copy it paints from.
  view_.ImageChanged();
  EXPECT_EQ(Shot().PixelColour(80 + 7, 60 + 5), changed);
}

TEST_F(ZoomViewTest, At400PercentDraggingScrollsAndEveryPixelIsAnEnlargedOne) {
  // The client is made 100 x 80 before the zoom, so that 160 x 120 needs both bars.
  SetClient(100, 80);
  view_.SetImage(Numbered());
  view_.SetZoom(400);  // 160 x 120: both bars
  EXPECT_TRUE(HasBar(WS_HSCROLL));
  EXPECT_TRUE(HasBar(WS_VSCROLL));
  const RECT client = Client();
  // The bars take their room out of the window, so the client ends up below 100 x 80.
  ASSERT_LT(client.right, 100);
  ASSERT_LT(client.bottom, 80);
  // The zoom kept the centre; the bars take the view to the top-left corner.
  SendMessageA(view_.hwnd(), WM_HSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  SendMessageA(view_.hwnd(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  ASSERT_EQ(GetScrollPos(view_.hwnd(), SB_HORZ), 0);

  // Dragging the image left and up by (20, 15) scrolls right and down by as much.
  Drag({{50, 40}, {40, 35}, {30, 25}});
  EXPECT_EQ(GetScrollPos(view_.hwnd(), SB_HORZ), 20);
  EXPECT_EQ(GetScrollPos(view_.hwnd(), SB_VERT), 15);
  // A panning drag is neither a click nor a selection.
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(reported_.empty());
  const Image image = Numbered();
  // Scrolled by (20, 15), client pixel (x, y) shows zoomed pixel (x + 20, y + 15), which is image
  // pixel ((x + 20) / 4, (y + 15) / 4). Client (0, 0), for example, shows image pixel (5, 3).
  EXPECT_EQ(FirstMismatch(Shot(), [&](int x, int y) { return image.PixelColour((x + 20) / 4, (y + 15) / 4); }), "");

  // The bars scroll to the end: the last client pixel shows the image's last pixel.
  SendMessageA(view_.hwnd(), WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  SendMessageA(view_.hwnd(), WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  // The furthest position is the zoomed size less the client size, so the last zoomed column lands
  // on the last client column.
  EXPECT_EQ(GetScrollPos(view_.hwnd(), SB_HORZ), 160 - client.right);
  EXPECT_EQ(GetScrollPos(view_.hwnd(), SB_VERT), 120 - client.bottom);
  const Image end = Shot();
  // At 400 % image pixel 39 covers the last four client columns, client.right - 1 down to
  // client.right - 4, and likewise on rows.
  EXPECT_EQ(end.PixelColour(client.right - 1, client.bottom - 1), image.PixelColour(39, 29));
  EXPECT_EQ(end.PixelColour(client.right - 4, client.bottom - 4), image.PixelColour(39, 29));
  // One further in, the pixel belongs to image pixel (38, 28), which proves the scale is exact at
  // the far end.
  EXPECT_EQ(end.PixelColour(client.right - 5, client.bottom - 5), image.PixelColour(38, 28));

  // A line step of the bar and a wheel notch back up move by whole steps, within range.
  SendMessageA(view_.hwnd(), WM_HSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
  // One line step back leaves the position below its maximum, so it did move without leaving the
  // range.
  EXPECT_LT(GetScrollPos(view_.hwnd(), SB_HORZ), 160 - client.right);
  // A positive WHEEL_DELTA in the high word is one notch up, and it moves the vertical position
  // back.
  SendMessageA(view_.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_LT(GetScrollPos(view_.hwnd(), SB_VERT), 120 - client.bottom);
  SendMessageA(view_.hwnd(), WM_HSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  SendMessageA(view_.hwnd(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  // Back at the top on both axes, the corner shows the image's own corner pixel.
  EXPECT_EQ(Shot().PixelColour(0, 0), image.PixelColour(0, 0));
}

TEST_F(ZoomViewTest, ZoomKeepsTheCentreOfWhatWasShown) {
  SetClient(100, 80);
  view_.SetImage(Numbered());
  // 500 % makes the image 200 x 150 in a client under 100 x 80. The zoom kept the centre, so the
  // view starts on the image's middle.
  view_.SetZoom(500);
  // The pointer moves by (15, 10), which drags the image right and down. What is shown then lies
  // up and left of the image's middle.
  Drag({{20, 20}, {30, 25}, {35, 30}});  // off the middle, by (15, 10) towards the top-left
  const RECT c = Client();
  // The image pixel under the client's centre, found by decoding its colour.
  const POINT before = NumberedPixelOf(Shot().PixelColour(c.right / 2, c.bottom / 2));
  // The image's middle is (20, 15), so the drag must have left the centre below both.
  ASSERT_LT(before.x, 20);
  ASSERT_LT(before.y, 15);
  // Both zooms still scroll on both axes, so the point can stay where it was.
  for (const int percent : {300, 400}) {
    view_.SetZoom(percent);
    EXPECT_EQ(view_.Zoom(), percent);
    const RECT now = Client();
    const POINT after = NumberedPixelOf(Shot().PixelColour(now.right / 2, now.bottom / 2));
    // One pixel of slack for the integer rounding of the new scroll position.
    EXPECT_LE(std::abs(after.x - before.x), 1) << percent << " %: " << after.x << " for " << before.x;
    EXPECT_LE(std::abs(after.y - before.y), 1) << percent << " %: " << after.y << " for " << before.y;
  }
  view_.SetZoom(900);
  // A zoom out of range is clamped, not refused.
  EXPECT_EQ(view_.Zoom(), 500) << "held to 10..500";
  view_.SetZoom(1);
  EXPECT_EQ(view_.Zoom(), 10);
}

TEST_F(ZoomViewTest, SelectionAt200PercentReportsTheRectangleAndTheDoubledPixels) {
  view_.SetImage(Numbered());
  view_.SetZoom(200);  // 80 x 60 at (60, 45)
  view_.SetMode(ZoomView::Mode::Select);
  const Image image = Numbered();
  // Rows are in client pixels, with the zoomed image spanning (60, 45)-(140, 105). (70, 51)-(91,
  // 72) becomes {10, 6, 31, 27} from either end. A release at (300, 280) is clipped to the zoomed
  // size 80 x 60. A press at (10, 5) is clipped to 0, 0 and (75, 60) becomes 15, 15.
  const struct {
    const char* name;
    std::vector<POINT> path;
    EditRect rect;
  } table[] = {
      {"down and right", {{70, 51}, {80, 60}, {91, 72}}, {10, 6, 31, 27}},
      {"up and left", {{91, 72}, {80, 60}, {70, 51}}, {10, 6, 31, 27}},
      {"out past the bottom right", {{130, 90}, {180, 120}, {300, 280}}, {70, 45, 80, 60}},
      {"from the gray above left", {{10, 5}, {30, 30}, {75, 60}}, {0, 0, 15, 15}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    reported_.clear();
    Send(WM_LBUTTONDOWN, row.path.front().x, row.path.front().y);
    for (std::size_t i = 1; i < row.path.size(); ++i) Send(WM_MOUSEMOVE, row.path[i].x, row.path[i].y);
    Send(WM_LBUTTONUP, row.path.back().x, row.path.back().y);
    // Exactly one report per release, however many moves came before it.
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(reported_[0].rect, row.rect);
    const Image& area = reported_[0].area;
    // The area has the rectangle's size in zoomed pixels, so each source pixel appears doubled.
    ASSERT_EQ(area.Width(), row.rect.Width());
    ASSERT_EQ(area.Height(), row.rect.Height());
    // Area pixel (x, y) is zoomed pixel (left + x, top + y), which is image pixel half that. For
    // the first row, area (0, 0) is image pixel (5, 3).
    EXPECT_EQ(FirstMismatch(area, [&](int x, int y) {
                return image.PixelColour((row.rect.left + x) / 2, (row.rect.top + y) / 2);
              }),
              "");
  }
  EXPECT_EQ(clicks_, 0);
  // The release also gives up the mouse capture the press took.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ZoomViewTest, TheRubberBandStaysUntilRedrawn) {
  view_.SetImage(Numbered());
  view_.SetZoom(200);
  view_.SetMode(ZoomView::Mode::Select);
  const Image image = Numbered();
  // What the view paints with no rubber band: the 200 % image at (60, 45) on gray.
  const auto plain = [&](int x, int y) {
    const int dx = x - 60, dy = y - 45;
    return dx >= 0 && dy >= 0 && dx < 80 && dy < 60 ? image.PixelColour(dx / 2, dy / 2) : kGray;
  };
  Drag({{70, 51}, {80, 60}, {91, 72}});
  ASSERT_EQ(reported_.size(), 1u);
  // The dotted frame changes pixels on the outline of client rectangle (70, 51)-(91, 72), and
  // nowhere else.
  const Image shot = Shot();
  int changed = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      if (shot.PixelColour(x, y) == plain(x, y)) continue;
      ++changed;
      // The frame's right and bottom edges sit at 90 and 71, one less than the release point. It
      // outlines the half-open rectangle (70, 51)-(91, 72).
      const bool on_outline = x >= 70 && x < 91 && y >= 51 && y < 72 && (x == 70 || x == 90 || y == 51 || y == 71);
      EXPECT_TRUE(on_outline) << x << "," << y;
    }
  // That outline has 80 pixels (21 + 21 + 19 + 19). A dotted frame changes only some of them, and
  // more than 20 shows it was drawn.
  EXPECT_GT(changed, 20);
  // Painting again (uncovered, say) keeps it; Redraw removes it.
  InvalidateRect(view_.hwnd(), nullptr, FALSE);
  EXPECT_NE(FirstMismatch(Shot(), plain), "");
  view_.Redraw();
  EXPECT_EQ(FirstMismatch(Shot(), plain), "");
}

TEST_F(ZoomViewTest, ADragWithoutWidthOrHeightReportsAnEmptyRectangleAndImage) {
  view_.SetImage(Numbered());
  view_.SetZoom(200);
  view_.SetMode(ZoomView::Mode::Select);
  // X stays at 70 - 60 = 10, while y goes from 51 - 45 = 6 to 90 - 45 = 45: a rectangle with no
  // width.
  Drag({{70, 51}, {70, 70}, {70, 90}});  // straight down
  Drag({{70, 51}, {90, 51}, {100, 51}});  // straight across
  // Both x values lie left of the image and clip to 0. Y goes from 20 - 45, clipped to 0, to 100 -
  // 45 = 55.
  Drag({{20, 20}, {30, 60}, {40, 100}});  // all on the gray left of the image
  ASSERT_EQ(reported_.size(), 3u);
  EXPECT_EQ(reported_[0].rect, (EditRect{10, 6, 10, 45}));
  EXPECT_EQ(reported_[1].rect, (EditRect{10, 6, 40, 6}));
  EXPECT_EQ(reported_[2].rect, (EditRect{0, 0, 0, 55}));
  // A rectangle with no width or no height gives an empty area, not a one-pixel strip.
  for (const auto& r : reported_) EXPECT_TRUE(r.area.Empty());
  // These drags move far past any jitter, so none counts as a click.
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ZoomViewTest, APressWithoutMovementOnTheImageIsAClickInBothModes) {
  view_.SetImage(Numbered());
  view_.SetZoom(200);  // 80 x 60 at (60, 45)
  // At 200 % the image spans x 60..140 and y 45..105. (100, 70) is on it, while (20, 20) is above
  // and left of it and (150, 70) is to its right.
  const struct {
    const char* name;
    ZoomView::Mode mode;
    POINT press, release;
    int clicks;
  } table[] = {
      {"pan, on the image", ZoomView::Mode::Pan, {100, 70}, {100, 70}, 1},
      {"select, on the image", ZoomView::Mode::Select, {100, 70}, {100, 70}, 1},
      {"select, a jitter within the drag box", ZoomView::Mode::Select, {100, 70}, {101, 71}, 1},
      {"pan, on the gray", ZoomView::Mode::Pan, {20, 20}, {20, 20}, 0},
      {"select, on the gray", ZoomView::Mode::Select, {150, 70}, {150, 70}, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    clicks_ = 0;
    view_.SetMode(row.mode);
    Send(WM_LBUTTONDOWN, row.press.x, row.press.y);
    // The move comes before the release, as it does for a real press. In most rows it goes
    // nowhere.
    Send(WM_MOUSEMOVE, row.release.x, row.release.y);
    Send(WM_LBUTTONUP, row.release.x, row.release.y);
    EXPECT_EQ(clicks_, row.clicks);
    // A click never also reports a selection.
    EXPECT_TRUE(reported_.empty());
  }
}

TEST_F(ZoomViewTest, CursorFollowsTheModeAndWhetherTheImageCanScroll) {
  SetClient(100, 80);
  view_.SetImage(Numbered());
  const struct {
    const char* name;
    ZoomView::Mode mode;
    int zoom;
    // The system cursor the view should have set.
    LPCSTR cursor;
  } table[] = {
      {"pan, all of it shown", ZoomView::Mode::Pan, 100, IDC_ARROW},
      {"pan, larger than the view", ZoomView::Mode::Pan, 500, IDC_HAND},
      {"select", ZoomView::Mode::Select, 500, IDC_CROSS},
      {"select, all of it shown", ZoomView::Mode::Select, 100, IDC_CROSS},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    view_.SetMode(row.mode);
    view_.SetZoom(row.zoom);
    // The message a mouse over the client area sends; the view sets the cursor while handling it.
    SendMessageA(view_.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(view_.hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // LoadCursor with a null instance returns the shared system cursor, so the handles can be
    // compared directly.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, row.cursor));
  }
}

TEST_F(ZoomViewTest, AnEmptyImageIsAllGrayWithoutBarsAndReportsNothing) {
  SetClient(100, 80);
  view_.SetImage(Numbered());
  view_.SetZoom(500);
  // Bars exist first, so their absence afterwards is the Clear's doing.
  ASSERT_TRUE(HasBar(WS_VSCROLL));
  view_.Clear();
  EXPECT_TRUE(view_.Image().Empty());
  EXPECT_FALSE(HasBar(WS_HSCROLL));
  EXPECT_FALSE(HasBar(WS_VSCROLL));
  EXPECT_EQ(FirstMismatch(Shot(), [](int, int) { return kGray; }), "");
  for (const auto mode : {ZoomView::Mode::Pan, ZoomView::Mode::Select}) {
    view_.SetMode(mode);
    // A press and release on one point, then a real drag, tried in both modes.
    Drag({{40, 30}, {40, 30}});
    Drag({{10, 10}, {60, 50}, {70, 60}});
  }
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(reported_.empty());
  EXPECT_EQ(FirstMismatch(Shot(), [](int, int) { return kGray; }), "");
}

}  // namespace
