/*
 * Checks handles that notice the death of their object, and events that call their listeners in
 * order. Listeners write their name and value to a journal, so one text shows who was called, in
 * which order and with what. Several tests change the event or its listeners while it is being
 * raised.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "engine/core/Lifetime.h"

#include "support/Journal.h"

namespace pelrook {
namespace {

struct Listener : Tracked {
    Listener(Journal& journal, std::string name) : Log(journal), Name(std::move(name)) {}
    void OnValue(int value) { Log.Note(Name + std::to_string(value)); }
    void OnAnything() { Log.Note(Name); }

    Journal& Log;
    std::string Name;
};

TEST(Ref, OutlivesItsObjectSafely) {
    Journal journal;
    auto object = std::make_unique<Listener>(journal, "a");
    const Ref<Listener> handle = *object;
    const Ref<Tracked> base = handle;
    EXPECT_TRUE(base.As<Listener>() == object.get());

    // The new object is made before the old one is destroyed, so the two can't share an address.
    // The old handles must be dead, yet still equal to each other and not to the new object.
    object = std::make_unique<Listener>(journal, "b");
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == base);
    EXPECT_FALSE(handle == Ref(*object));
    EXPECT_THROW(handle->OnAnything(), DeadRefError);
}

TEST(Event, AMethodIsSubscribedOnceAndRemovedByOwnerAndName) {
    Journal journal;
    Listener a(journal, "a");
    Listener b(journal, "b");
    Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnAnything);
    // Subscribing the same method again does not add a second call but moves it to the end, hence
    // "b1 a a1".
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(journal.Take(), "b1 a a1");

    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(journal.Take(), "b2 a");
}

TEST(Event, WhatALifetimeOwnsEndsWithEachOfItsLives) {
    Journal journal;
    Listener a(journal, "a");
    Lifetime life;
    Event<int> event;
    // The lifetime has not begun, so this subscription never gets a call.
    event.Subscribe(life.Get(), &a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnAnything);
    event.Raise(1);
    EXPECT_EQ(journal.Take(), "a");

    life.Begin();
    event.Subscribe(life.Get(), &a, &Listener::OnValue);
    event.Subscribe(life.Get(), &a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(journal.Take(), "a a2");

    // Beginning again ends the life before it, and what was subscribed under that life goes with
    // it.
    life.Begin();
    event.Raise(3);
    EXPECT_EQ(journal.Take(), "a");
    event.Subscribe(life.Get(), &a, &Listener::OnValue);
    life.End();
    event.Raise(4);
    EXPECT_EQ(journal.Take(), "a");
    EXPECT_EQ(event.Count(), 1);
}

TEST(Event, ARaiseCallsASnapshotAndSkipsTheDead) {
    Journal journal;
    Listener leaver(journal, "leaver");
    Listener newcomer(journal, "newcomer");
    auto victim = std::make_unique<Listener>(journal, "victim");
    Event<int> event;
    // This listener comes first and changes the rest during the raise. The leaver is still called,
    // being in the snapshot, the newcomer has to wait for the next raise, and the dead victim is
    // skipped. Two remain: this one and the newcomer.
    event.Subscribe(nullptr, [&] {
        event.Unsubscribe(&leaver);
        event.Subscribe(&newcomer, &Listener::OnValue);
        victim.reset();
    });
    event.Subscribe(&leaver, &Listener::OnValue);
    event.Subscribe(victim.get(), &Listener::OnValue);

    event.Raise(1);
    EXPECT_EQ(journal.Take(), "leaver1");
    EXPECT_EQ(event.Count(), 2);
}

TEST(Event, AListenerMayDestroyTheEvent) {
    Journal journal;
    auto event = std::make_unique<Event<>>();
    // The event is destroyed inside its own Raise, which must still reach the second listener
    // without touching the event.
    event->Subscribe(nullptr, [&] { event.reset(); });
    event->Subscribe(nullptr, journal.Noting("second"));
    event->Raise();
    EXPECT_EQ(journal.Take(), "second");
}

}  // namespace
}  // namespace pelrook
