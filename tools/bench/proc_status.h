// The process's memory as the kernel reports it in /proc/self/status.
#pragma once

// A value of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long long statusKb(const char* key);

// Starts the peak (VmHWM) afresh from the current size; false where the
// kernel does not allow it.
bool resetPeakMemory();
