// What the baker wrote into index.json, keyed by lower-case path. Only the engine sees it.
#pragma once

#include <deque>
#include <filesystem>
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
};

}  // namespace pelrook
