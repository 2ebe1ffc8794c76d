// What the baker wrote into index.json, keyed by lower-case path. Only the engine sees it.
#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/resources/Assets.h"

namespace pelrook {

struct AssetIndex {
    // Throws when the folder holds no readable index.
    explicit AssetIndex(const std::filesystem::path& folder);

    std::deque<Sprite> SpriteStore;
    std::unordered_map<std::string, const Sprite*> Sprites;
    std::unordered_map<std::string, AudioClip> Clips;
    std::unordered_map<std::string, DataFile> Files;

    // The file that holds each template.
    std::unordered_map<std::string, DataFile> Templates;

    // As they are spelt.
    std::set<std::string> Paths;

private:
    friend class AssetIndexReader;
    AssetIndex() = default;
};

// Reads an index an entry at a time, for a thread that has to give the browser its frames back every few
// milliseconds: each call reads until its deadline, and at least one entry. AssetIndex's own constructor reads with
// it to the end, so both find the same.
class AssetIndexReader {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Reads the file whole, which is quick; its entries are what take time. Throws as AssetIndex does.
    explicit AssetIndexReader(const std::filesystem::path& folder);
    ~AssetIndexReader();
    AssetIndexReader(AssetIndexReader&&) noexcept;

    // Whether the whole index has been read. Throws as AssetIndex does, and throws again at each later call.
    bool ReadUntil(Deadline deadline);

    // The index, once ReadUntil has said that it is whole.
    std::unique_ptr<AssetIndex> Take();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace pelrook
