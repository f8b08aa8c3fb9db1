// mousehook.dll: the low-level hook posts the message with the pointer's position at a
// mouse move, and removing it stops the messages.
#include "mousehook/mousehook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr UINT kMoved = 2025;

// A real mouse move, sent from another thread while this one pumps: the hook runs on this
// thread, and the sender waits for it (join only after pumping).
std::thread MoveMouseTo(int x, int y) {
  return std::thread([x, y] {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((x * 65535LL) / (GetSystemMetrics(SM_CXSCREEN) - 1));
    in.mi.dy = static_cast<LONG>((y * 65535LL) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
  });
}

// Pumps for up to `ms`; true as soon as the window got the message.
bool PumpUntilMessage(HWND window, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.hwnd == window && msg.message == kMoved) return true;
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return false;
}

TEST(MouseHook, PostsThePointerPositionUntilStopped) {
  HWND target = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(MouseHook_Start(target, kMoved));

  std::thread first = MoveMouseTo(200, 150);
  EXPECT_TRUE(PumpUntilMessage(target, 5000));
  first.join();
  std::thread second = MoveMouseTo(321, 234);
  EXPECT_TRUE(PumpUntilMessage(target, 5000));
  second.join();
  const auto* data = reinterpret_cast<const int*>(GetMouseHookStruct());
  ASSERT_NE(data, nullptr);
  EXPECT_NEAR(data[0], 321, 1);
  EXPECT_NEAR(data[1], 234, 1);

  EXPECT_TRUE(MouseHook_Stop());
  EXPECT_FALSE(MouseHook_Stop());
  std::thread after = MoveMouseTo(50, 60);
  EXPECT_FALSE(PumpUntilMessage(target, 500));
  after.join();
  DestroyWindow(target);
}

}  // namespace
