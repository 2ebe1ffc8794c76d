// The store that outlives the process. Changes are in memory until they are flushed; an orderly quit flushes them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"

namespace pelrook::Preferences {

// The fallback stands for a missing key, and for a text that is no integer.
int GetInt(std::string_view key, int fallback = 0);
void SetInt(std::string_view key, int value);

std::string GetString(std::string_view key, std::string_view fallback = {});
void SetString(std::string_view key, std::string value);

bool Has(std::string_view key);
void Delete(std::string_view key);
void DeleteAll();

// Stores all of the changes or none. A failure is logged as a warning and shown to the player, once until a flush
// succeeds, and the next flush tries again. Where the data folder has a keeper (Files::SetKeeper), the save is
// complete only once the keeper has answered, in a later frame: true then says no more than that the changes are
// written and on their way. A refusal fails the flush, whose changes the next flush writes again; the keeper tells the
// player.
bool Flush();

// Calls back with whether what has been flushed so far is stored: at once without a keeper, and otherwise once the
// keeper has answered for it.
void WhenStored(Callback<bool> then);

// The steps of a flush that has something to write, for those who watch the saves: a process killed between Writing
// and Stored leaves either state in the store, whole.
enum class FlushStep { Writing, Stored, Failed };
Event<FlushStep>& FlushEvent();

// Every key with its value, in the order of the keys.
void ForEach(const std::function<void(std::string_view key, std::string_view value)>& visit);

// For the engine: reads the data folder's store. One that cannot be read is set aside; throws if even that fails.
void Load();

}  // namespace pelrook::Preferences
