#pragma once

// A bench measures what it says only while both its sides do all their work: a statement that does
// not prepare or step to its end, an error box, a query left out. Every such failure comes here: it
// is said at once on stderr, the run it happens in is reported as an error with no time (and no
// ratio with it), and the bench ends with status 1.

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline std::vector<std::string>& failureList()
{
    static std::vector<std::string> list;
    return list;
}

inline void fail(const std::string& what)
{
    // A side that fails once fails at every iteration: the first few are said, the rest counted.
    constexpr size_t kSaid = 5;
    if (failureList().size() < kSaid)
        std::fprintf(stderr, "BENCH FAILURE: %s\n", what.c_str());
    else if (failureList().size() == kSaid)
        std::fprintf(stderr, "BENCH FAILURE: (more failures follow; they are counted at the end)\n");
    std::fflush(stderr);
    failureList().push_back(what);
}

inline size_t failureCount()
{
    return failureList().size();
}

// The exit status of a bench: 1 once anything failed.
inline int exitStatus()
{
    if (failureList().empty())
        return 0;
    std::printf("\nFAILED: %zu failure(s) of the bench's sides; the first: %s\n", failureList().size(),
                failureList().front().c_str());
    std::fflush(stdout);
    return 1;
}

} // namespace bench
