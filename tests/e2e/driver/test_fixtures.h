// Small pieces the end-to-end tests share: the running test's name (each test's documents
// folder is named after it), an INI value, a file's text, a gradient whose pixels all
// differ, so a wrong crop, scale or channel order shows, a plain colour, the comparison of
// two images' pixels, and an environment variable for a scope.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "imaging/image.h"

namespace ocelot::e2e {

inline std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A value of an INI file as the profile-string functions read it; "" when missing.
inline std::string IniValue(const std::string& ini, const char* section, const char* key) {
  char buf[1024] = {};
  GetPrivateProfileStringA(section, key, "", buf, sizeof buf, ini.c_str());
  return buf;
}

// A whole file as text ("" when there is no such file), and a text's bytes.
inline std::string TextOf(const std::string& path) {
  if (!FileExists(path)) return {};
  const auto b = ReadFileBytes(path);
  return std::string(b.begin(), b.end());
}
inline std::vector<std::uint8_t> BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

inline imaging::Image Solid(int w, int h, imaging::Rgb c) {
  imaging::Image img(w, h, imaging::PixelFormat::TrueColour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = img.Row(y) + x * 3;
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  return img;
}

inline imaging::Image Gradient(int w, int h) {
  imaging::Image img(w, h, imaging::PixelFormat::TrueColour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = img.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xff);
    }
  return img;
}

// An environment variable of the test process (and so of the program it starts) for a
// scope.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
    SetEnvironmentVariableA(name, value.c_str());
  }
  ~EnvironmentVariable() { SetEnvironmentVariableA(name_, nullptr); }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* name_;
};

// Same size and the same colour at every pixel (whatever the pixel formats).
inline ::testing::AssertionResult SamePixels(const imaging::Image& got, const imaging::Image& want) {
  if (got.Width() != want.Width() || got.Height() != want.Height())
    return ::testing::AssertionFailure() << got.Width() << " x " << got.Height() << " instead of " << want.Width()
                                         << " x " << want.Height();
  for (int y = 0; y < want.Height(); ++y)
    for (int x = 0; x < want.Width(); ++x)
      if (!(got.PixelColour(x, y) == want.PixelColour(x, y)))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
  return ::testing::AssertionSuccess();
}

}  // namespace ocelot::e2e
