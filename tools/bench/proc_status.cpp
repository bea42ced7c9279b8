/*
 * Reads the process's memory in kB from /proc/self/status by key, and resets its peak by writing 5
 * to /proc/self/clear_refs.
 */
#include "proc_status.h"

#include <cstring>
#include <fstream>
#include <string>

long long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stoll(line.substr(prefix.size()));
    return -1;
}

bool resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}
