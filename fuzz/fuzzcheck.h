#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken property ends the run the way a crash does, so libFuzzer keeps the input and the
// replay fails.
inline void fuzzCheck(bool holds, const QString &what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", qPrintable(what));
    std::abort();
}
