/*
 * Keeps the list of enabled colliders and the pairs now in contact, and tells listeners on both
 * nodes what changed. Each step first finds all overlaps, then ends the pairs that have parted,
 * then reports begins and stays. Listeners may switch colliders on or off while being told, so the
 * lists are settled before calls go out and presence is checked again between them.
 */
#include "engine/physics/Contacts.h"

#include "engine/core/Log.h"

namespace pelrook {

Contacts& Contacts::Get() {
    static Contacts contacts;
    return contacts;
}

void Contacts::Add(Collider& collider) {
    // Numbers only grow and new bodies go to the end, so the list stays sorted by number, as the
    // binary search in IsPresent requires.
    _bodies.push_back({_nextNumber++, &collider, {}});
}

void Contacts::Remove(Collider& collider) {
    // The collider must be in the list, for the result is used without a check.
    const auto body = std::ranges::find(_bodies, &collider, &Body::Shape);
    const uint64_t number = body->Number;
    // The body leaves before the listeners hear of the end, so that IsPresent already denies it to
    // a Step in progress.
    _bodies.erase(body);
    EndWhere([number](const Pair& pair) { return pair.first == number || pair.second == number; });
}

void Contacts::Step() {
    const std::map<Pair, Contact> overlaps = FindOverlaps();
    EndWhere([&](const Pair& pair) { return !overlaps.contains(pair); });
    for (const auto& [pair, contact] : overlaps) {
        // A listener may have switched either one off by now.
        if (!IsPresent(pair.first) || !IsPresent(pair.second)) continue;
        const bool isNew = _contacts.try_emplace(pair, contact).second;
        const Hook hook = isNew ? &ContactListener::OnContactBegin : &ContactListener::OnContactStay;
        Tell(contact.First, contact.Second, hook);
        // The first side's listener may have switched off either collider, which ended the pair;
        // the second side must not hear of a begin or stay after that end.
        if (_contacts.contains(pair)) Tell(contact.Second, contact.First, hook);
    }
}

std::map<Contacts::Pair, Contacts::Contact> Contacts::FindOverlaps() {
    for (Body& body : _bodies) {
        body.Shape->Trace(body.Traced);
        body.Traced.UpdateBounds();
    }
    std::map<Pair, Contact> overlaps;
    for (auto a = _bodies.begin(); a != _bodies.end(); ++a) {
        for (auto b = a + 1; b != _bodies.end(); ++b) {
            // Since b comes after a, the smaller number is first in the key, and a pair has the
            // same key in each step.
            if (!a->Traced.Bounds.Overlaps(b->Traced.Bounds) || &a->Shape->GetNode() == &b->Shape->GetNode()) continue;
            if (a->Traced.Overlaps(b->Traced))
                overlaps.try_emplace({a->Number, b->Number}, Contact{a->Shape, b->Shape});
        }
    }
    return overlaps;
}

bool Contacts::IsPresent(uint64_t number) const {
    return std::ranges::binary_search(_bodies, number, {}, &Body::Number);
}

template <class Test>
void Contacts::EndWhere(const Test& hasEnded) {
    std::vector<Contact> ended;
    // Ended pairs are taken out before anyone is told, because a listener that switches a collider
    // off comes back here and changes the map.
    std::erase_if(_contacts, [&](const auto& entry) {
        if (!hasEnded(entry.first)) return false;
        ended.push_back(entry.second);
        return true;
    });
    for (const Contact& contact : ended) {
        Tell(contact.First, contact.Second, &ContactListener::OnContactEnd);
        Tell(contact.Second, contact.First, &ContactListener::OnContactEnd);
    }
}

void Contacts::Tell(const Ref<Collider>& own, const Ref<Collider>& other, Hook hook) {
    const auto& components = own->GetNode().Components();
    // An index and a fresh size in each turn allow for a listener that adds a component to the
    // node.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* listener = components[i]->IsLive() ? dynamic_cast<ContactListener*>(components[i].get()) : nullptr;
        if (listener) Log::Guard("Contact", [&] { (listener->*hook)(*other); });
    }
}

}  // namespace pelrook
