#pragma once
// Running a blocking core call (module or web service) from a window without
// freezing it. The handler stays on the window's thread, so its steps and
// message boxes keep their order; only the call itself runs on a worker
// thread. While it runs every window repaints, the cursor is busy, and no
// mouse, key or wheel input reaches any window.
//
//   QtBusy::Run([&] { VHApi.ReadSVT(); });   // returns when the call ended
//
// Calls never overlap: one that is started while another runs (say from a
// timer) waits for the first. A timer that would talk to the module should
// rather skip its turn while QtBusy::Running() is true.
// Exceptions thrown by the call are thrown again from Run.
#include <functional>

namespace QtBusy {

void Run(const std::function<void()>& call);

// True while a call runs (or waits to run).
bool Running();

} // namespace QtBusy
