#include "engine/render/textures/CutsAhead.h"

#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/platform/Threads.h"
#include "engine/resources/Resources.h"

namespace pelrook::CutsAhead {
namespace {

// The finder among them: the main thread meanwhile opens the window.
constexpr size_t MostCutters = 4;

struct Ahead {
    const Sprite* Picture;
    std::optional<Atlas::Cut> Cut;
    bool IsDone = false;
};

struct State {
    std::mutex Mutex;
    std::condition_variable Changed;
    // Pictures holds what was found once IsFound is set, and is not resized after.
    bool IsFound = false;
    std::vector<Ahead> Pictures;
    size_t Next = 0;
    std::vector<std::jthread> Cutters;
};

State& Shared() {
    static State state;
    return state;
}

// Every level, as a drawing far larger than the picture would need.
std::optional<Atlas::Cut> CutWhole(const Sprite& sprite) {
    try {
        return Atlas::CutSprite(sprite, std::numeric_limits<float>::infinity(), 1);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void CutTheNext(State& state) {
    std::unique_lock lock(state.Mutex);
    while (state.Next < state.Pictures.size()) {
        Ahead& ahead = state.Pictures[state.Next++];
        lock.unlock();
        std::optional<Atlas::Cut> cut = CutWhole(*ahead.Picture);
        lock.lock();
        ahead.Cut = std::move(cut);
        ahead.IsDone = true;
        state.Changed.notify_all();
    }
}

void FindAndCut(State& state, const std::function<std::vector<const Sprite*>()>& find) {
    std::vector<const Sprite*> found;
    try {
        found = find();
    } catch (const std::exception&) {
        // Each frame cuts its own pictures, as if nothing had been found.
    }
    {
        const std::scoped_lock lock(state.Mutex);
        for (const Sprite* sprite : found) state.Pictures.push_back({sprite});
        state.IsFound = true;
        for (size_t helper = 1; helper < std::min(found.size(), MostCutters); ++helper) {
            state.Cutters.emplace_back(CutTheNext, std::ref(state));
        }
        state.Changed.notify_all();
    }
    CutTheNext(state);
}

}  // namespace

void Begin(std::function<std::vector<const Sprite*>()> find) {
    if constexpr (!Threads::AreAvailable) return;
#ifdef __GLIBC__
    // A big level goes back to the system once written, where glibc's own threshold, raised by the first such block
    // freed, kept the cutters' later ones in their arenas for good: as the device does for its textures, and before it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    State& state = Shared();
    const std::scoped_lock lock(state.Mutex);
    if (!state.Cutters.empty()) return;
    state.Cutters.emplace_back(FindAndCut, std::ref(state), std::move(find));
}

void BeginScene(const std::string& scene) {
    if constexpr (!Threads::AreAvailable) return;
    // The finder looks into the index on its thread, which must not be the one to begin reading it.
    Resources::ReadIndexAhead();
    Begin([scene] { return Resources::SpritesShownBy("Scenes/" + scene); });
}

std::optional<Atlas::Cut> Take(const Sprite& sprite) {
    State& state = Shared();
    std::unique_lock lock(state.Mutex);
    if (state.Cutters.empty()) return std::nullopt;
    state.Changed.wait(lock, [&] { return state.IsFound; });
    const auto found = std::ranges::find(state.Pictures, &sprite, &Ahead::Picture);
    if (found == state.Pictures.end()) return std::nullopt;
    state.Changed.wait(lock, [&] { return found->IsDone; });
    return std::exchange(found->Cut, std::nullopt);
}

void Forget() {
    State& state = Shared();
    std::vector<std::jthread> cutters;
    {
        std::unique_lock lock(state.Mutex);
        if (state.Cutters.empty()) return;
        // Until then the finder may still start helpers.
        state.Changed.wait(lock, [&] { return state.IsFound; });
        cutters = std::move(state.Cutters);
        state.Cutters.clear();
    }
    cutters.clear();
    const std::scoped_lock lock(state.Mutex);
    state.IsFound = false;
    state.Pictures.clear();
    state.Next = 0;
}

}  // namespace pelrook::CutsAhead
