/*
 * Holds the one process-wide hook that InjectedFault loads and SetFaultHook swaps atomically.
 */
#include "platform/qbase/os/FaultSeam.h"

namespace qbase::os {

namespace detail {
std::atomic<FaultHook> g_faultHook{nullptr};
}  // namespace detail

FaultHook SetFaultHook(FaultHook hook) { return detail::g_faultHook.exchange(hook, std::memory_order_relaxed); }

}  // namespace qbase::os
