#pragma once
// Helpers for the host's message loop.

#include <cstddef>

namespace standin {

// Dispatches queued messages, including those posted while dispatching, until the queue is
// empty. Returns how many were dispatched. A WM_QUIT stays in the queue for GetMessageW.
std::size_t PumpMessages();

}  // namespace standin
