#pragma once

namespace brakmor::soak {

// This process's resident memory in kilobytes, as /proc/self/status reports it (VmRSS).
long resident_kilobytes();

}  // namespace brakmor::soak
