/*
 * Swaps owners so that handles to the previous one die.
 */
#include "engine/core/Lifetime.h"

namespace pelrook {
namespace {

class Ended : public Tracked {
public:
    Ended() { Expire(); }
};

}  // namespace

const Tracked* Lifetime::Begin() {
    _current = std::make_unique<Tracked>();
    return _current.get();
}

const Tracked* Lifetime::Get() const {
    // One shared, already expired owner stands in, so Get never returns null.
    static const Ended ended;
    return _current ? _current.get() : &ended;
}

}  // namespace pelrook
