#pragma once
// How much memory the program holds and how much the machine has left, as the kernel reports
// them under /proc.
namespace kite::platform {

// The program's resident memory in kilobytes (VmRSS of /proc/self/status); -1 when unknown.
long ResidentKilobytes();
// The memory the machine can still give without swapping, in kilobytes (MemAvailable of
// /proc/meminfo); -1 when unknown.
long AvailableKilobytes();

}  // namespace kite::platform
