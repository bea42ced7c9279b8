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

} // namespace Ostrel
