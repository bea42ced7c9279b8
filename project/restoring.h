// Puts variables back as they were, whatever happens in between: for code
// that changes the program's state for a while, a writer that writes from
// the state, say.
#pragma once

#include <tuple>

namespace Ostrel {

template <typename... T>
class Restoring {
public:
    explicit Restoring(T&... variables) : held(variables...), saved(variables...) {}
    ~Restoring() { held = saved; }
    Restoring(const Restoring&) = delete;
    Restoring& operator=(const Restoring&) = delete;

private:
    std::tuple<T&...> held;
    std::tuple<T...> saved;
};

// A flag raised for the lifetime of a scope and put back as it was after,
// whatever happens in between: a window's mark that it is busy, around code
// that can fail.
class Raised {
public:
    explicit Raised(bool& flag) : restoring(flag) { flag = true; }

private:
    Restoring<bool> restoring;
};

} // namespace Ostrel
