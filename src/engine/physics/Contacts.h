// Finds the overlapping colliders in each fixed step and tells their listeners. Only the engine sees it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/physics/Collider.h"

namespace pelrook {

class Contacts {
public:
    static Contacts& Get();

    void Add(Collider& collider);

    // Ends its contacts at once, so that switching it on again reports the present overlaps anew.
    void Remove(Collider& collider);

    void Step();

private:
    // Numbered in the order in which they were switched on, which is the order of their reports.
    struct Body {
        uint64_t Number;
        Collider* Shape;
        Outline Traced;
    };

    struct Contact {
        Ref<Collider> First;
        Ref<Collider> Second;
    };

    using Pair = std::pair<uint64_t, uint64_t>;
    using Hook = void (ContactListener::*)(Collider&);

    std::map<Pair, Contact> FindOverlaps();
    bool IsPresent(uint64_t number) const;
    template <class Test>
    void EndWhere(const Test& hasEnded);
    static void Tell(const Ref<Collider>& own, const Ref<Collider>& other, Hook hook);

    std::vector<Body> _bodies;
    std::map<Pair, Contact> _contacts;
    uint64_t _nextNumber = 0;
};

}  // namespace pelrook
