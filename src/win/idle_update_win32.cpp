// The coalesced update: one timer, one flag.
#include "win/idle_update.h"

namespace ocelot::win {

void IdleUpdate::Request(HWND owner) {
  if (pending_) return;  // the pending update will read the latest values
  pending_ = true;
  SetTimer(owner, timer_id_, USER_TIMER_MINIMUM, nullptr);
}

void IdleUpdate::Flush(HWND owner) {
  KillTimer(owner, timer_id_);
  if (!pending_) return;
  pending_ = false;
  update_();
}

bool IdleUpdate::OnTimer(HWND owner, WPARAM timer_id) {
  if (timer_id != timer_id_) return false;
  Flush(owner);
  return true;
}

}  // namespace ocelot::win
