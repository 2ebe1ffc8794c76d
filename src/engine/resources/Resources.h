// Assets by path, without extension and in any letter case. Paths are looked up in the baked index and never reach the
// file system. A missing one is null. What is loaded stays valid for the life of the process.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"

namespace pelrook {
namespace Resources {

// T is Sprite, AudioClip, DataFile, Node for a template, or a component type for a record: that component of the
// template's root. A broken template is logged as an error once, and is null.
template <class T>
const T* Load(std::string_view path);

// clang-format off
template <> const Sprite* Load(std::string_view path);
template <> const AudioClip* Load(std::string_view path);
template <> const DataFile* Load(std::string_view path);
template <> const Node* Load(std::string_view path);
// clang-format on

template <class T>
const T* Load(std::string_view path) {
    const Node* root = Load<Node>(path);
    return root ? root->Find<T>() : nullptr;
}

// Every path of any kind in the folder and below it, in alphabetical order. "" is the top.
std::vector<std::string> List(std::string_view folder);

template <class T>
std::vector<const T*> LoadAll(std::string_view folder) {
    std::vector<const T*> all;
    for (const std::string& path : List(folder)) {
        if (const T* resource = Load<T>(path)) all.push_back(resource);
    }
    return all;
}

// The baked assets that were built or installed with this executable.
std::filesystem::path Folder();

// Whether a baked file (an asset's File) is there to be read. A browser's page brings the files that the first screen
// needs before the game starts and the others while it plays, so there a file may not be there yet; everywhere else
// every file is. A file asked for that is not there is wanted now: the page is told once, and fetches it first.
bool HasArrived(const std::string& file);

// Hears each baked file, by its path in the folder, the first time that the game asks whether it has arrived, which is
// when the game wants it: for the tools that record in what order a game needs its files. Empty for none.
void WatchWanted(std::function<void(const std::string& path)> watch);

// Starts reading the assets' index on a thread of its own, for the first load to find ready: the window opens
// meanwhile. Called once, from the main thread, before anything is loaded. Where there are no threads, the reading
// is done by ReadIndexAheadUntil, a piece at a time, or else by the first load.
void ReadIndexAhead();

// Where there are no threads, reads on in the index that ReadIndexAhead began, until the deadline, and says whether
// all of it is read; it throws what the first load would. Where there are threads, or nothing is being read ahead, it
// has nothing to do.
bool ReadIndexAheadUntil(std::chrono::steady_clock::time_point deadline);

// Waits for the index that ReadIndexAhead reads, while it is still being read; the first load finds what it read or
// threw. Anything that forks the process calls it first: a child forked while the reader holds a lock, the allocator's
// for one, waits for it for ever, and whoever waits for the child with it.
void FinishReadingAhead();

// The sprites that a template names, with those of the templates that it uses, leaving out whatever starts switched
// off: what its first frame may show, for reading ahead. It reads the files alone, past the loads' caches, so that a
// thread other than the main one may ask, once the index is read, while the main one opens the window. A template or an
// index that cannot be read gives what was found before the fault, which the main thread's load reports.
std::vector<const Sprite*> SpritesShownBy(std::string_view path);

// Adds or replaces a template until the engine stops; for tests and tools.
void AddTemplate(std::string_view path, std::string_view xml);
void RemoveAddedTemplates();

}  // namespace Resources

// A new copy of a template, as its root node or as that node's T. Empty when there is no such template or component.
template <class T = Node>
Ref<T> Instantiate(const Node* original, const Ref<Node>& parent = {}) {
    if constexpr (std::is_same_v<T, Node>) {
        return original ? original->Clone(parent) : nullptr;
    } else {
        return original && original->Find<T>() ? original->Clone(parent)->Get<T>() : nullptr;
    }
}

template <class T = Node>
Ref<T> Instantiate(std::string_view path, const Ref<Node>& parent = {}) {
    return Instantiate<T>(Resources::Load<Node>(path), parent);
}

}  // namespace pelrook
