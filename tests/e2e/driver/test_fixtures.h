// Small pieces the end-to-end tests share: the running test's name (each test's documents
// folder is named after it), an INI value, and a gradient whose pixels all differ, so a
// wrong crop, scale or channel order shows.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "imaging/image.h"

namespace ocelot::e2e {

inline std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A value of an INI file as the profile-string functions read it; "" when missing.
inline std::string IniValue(const std::string& ini, const char* section, const char* key) {
  char buf[1024] = {};
  GetPrivateProfileStringA(section, key, "", buf, sizeof buf, ini.c_str());
  return buf;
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

}  // namespace ocelot::e2e
