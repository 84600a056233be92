#pragma once

#include <unistd.h>

// File permissions do not stop root. While an object of this class lives, a test that runs
// as root acts as the ordinary user "nobody", so a file without read permission cannot be
// read; for any other user nothing changes. Paths that the test uses must be open to others.
// Unlike the file-system user of FileNodes::AsOrdinaryUser, which is the calling thread's
// own, this holds for every thread, so it reaches files read on a worker thread too.
class Unprivileged {
public:
    Unprivileged()
    {
        if (geteuid() == 0)
            m_dropped = setegid(Nobody) == 0 && seteuid(Nobody) == 0;
    }
    ~Unprivileged()
    {
        if (m_dropped && seteuid(0) == 0)
            setegid(0);
    }
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

    static constexpr uid_t Nobody = 65534;

private:
    bool m_dropped = false;
};
