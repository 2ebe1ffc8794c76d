// An owner for what an object takes for a while rather than for all of its life.
#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace pelrook {

// Each Begin starts a fresh owner and ends the one before, so that every subscription, callback or routine that named
// it ends too. Between an End and the next Begin the owner is one that has already ended: what names it then is never
// called.
class Lifetime {
public:
    const Tracked* Begin();
    void End() { _current.reset(); }

    bool IsRunning() const { return bool(_current); }
    const Tracked* Get() const;

private:
    std::unique_ptr<Tracked> _current;
};

}  // namespace pelrook
