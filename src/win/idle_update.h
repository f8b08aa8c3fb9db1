// IdleUpdate: an expensive redraw asked for many times while input streams in (a slider
// dragged) runs once, after that input has been handled, with the latest values.
// WM_TIMER is delivered only when no other message waits, so a timer of the shortest
// interval is the "queue is idle" signal.
#pragma once

#include <windows.h>

#include <functional>

namespace ocelot::win {

class IdleUpdate {
 public:
  IdleUpdate(UINT_PTR timer_id, std::function<void()> update) : timer_id_(timer_id), update_(std::move(update)) {}

  // Asks for the update; any number of requests before it runs make one update.
  void Request(HWND owner);
  // Runs a pending update now (before the result is read).
  void Flush(HWND owner);
  // The owner's WM_TIMER; true when the timer was this one's.
  bool OnTimer(HWND owner, WPARAM timer_id);
  bool Pending() const { return pending_; }

 private:
  UINT_PTR timer_id_;
  std::function<void()> update_;
  bool pending_ = false;
};

}  // namespace ocelot::win
