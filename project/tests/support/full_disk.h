// A disk with no room left, for what the program writes when the disk is
// full. Where the test may mount one, a small tmpfs at the folder, filled to
// its end: every write that needs room fails with ENOSPC. Where it may not
// (CI without the right to mount), a limit on the size of the files the
// process writes (RLIMIT_FSIZE at 0, SIGXFSZ ignored): every write fails with
// EFBIG. Either way the rest of the test program is unaffected once room is
// made again or the object ends.
#pragma once

#include <QString>
#include <cerrno>
#include <sys/resource.h>

class FullDisk {
public:
    // Mounts the tmpfs at folder (an empty folder that exists) when it can.
    explicit FullDisk(QString folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // A tmpfs is mounted (else the files' size is limited while full).
    bool mounted() const { return tmpfs; }
    // The error number of a write that needs room while full.
    int writeError() const { return tmpfs ? ENOSPC : EFBIG; }
    // From now on nothing can be written.
    void fill();
    // Room again.
    void makeRoom();

private:
    QString folder;
    bool tmpfs = false;
    bool full = false;
    rlimit old{};
    void (*previous)(int) = nullptr;
};
