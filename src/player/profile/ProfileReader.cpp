#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "player/profile/ProfileFields.h"

namespace pelrook {
namespace {

using namespace ProfileFields;
using Json = nlohmann::ordered_json;

// Far more than a profile has; the JSON library copies nested values recursively.
constexpr int MaxDepth = 32;

// Reads null as a missing value, and throws at a value of the wrong type or size.
class Reader {
public:
    void Read(const Json& json, bool& value) {
        Expect(json.is_boolean(), "true or false");
        value = json.get<bool>();
    }

    void Read(const Json& json, int& value) {
        const double number = Number(json, INT_MAX);
        Expect(number == std::trunc(number), "a whole number");
        value = static_cast<int>(number);
    }

    template <std::floating_point T>
    void Read(const Json& json, T& value) {
        value = static_cast<T>(Number(json, std::numeric_limits<float>::max()));
    }

    template <NamedEnum E>
    void Read(const Json& json, E& value) {
        int number = 0;
        Read(json, number);
        value = static_cast<E>(number);
    }

    void Read(const Json& json, std::string& value) {
        Expect(json.is_string(), "a text");
        value = json.get<std::string>();
    }

    void Read(const Json& json, DateTime& value) {
        Expect(json.is_object(), "a date");
        std::string text;
        if (json.contains("ss")) ReadUnlessNull(json["ss"], text);
        const auto parsed = DateTime::Parse(text);
        value = parsed ? parsed->Time : DateTime{};
        if (value == DateTime{} || !parsed->UtcOffset) return;
        const DateTime utc = value - *parsed->UtcOffset;
        value = utc + Clock::UtcOffsetAt(utc);
    }

    template <class T>
    void Read(const Json& json, std::optional<T>& value) {
        Read(json, value.emplace());
    }

    template <class T>
    void Read(const Json& json, std::shared_ptr<T>& record) {
        record = std::make_shared<T>();
        Read(json, *record);
    }

    template <class T>
    void Read(const Json& json, std::vector<T>& list) {
        Expect(json.is_array(), "a list");
        for (const Json& element : json) {
            T item{};
            ReadUnlessNull(element, item);
            list.push_back(std::move(item));
        }
        if constexpr (requires(T item) { *item; }) std::erase(list, nullptr);
    }

    template <class T, size_t Size>
    void Read(const Json& json, std::array<T, Size>& slots) {
        std::vector<T> list;
        Read(json, list);
        list.resize(Size);
        std::ranges::move(list, slots.begin());
    }

    template <class T>
    void Read(const Json& json, IdMap<T>& map) {
        Expect(json.is_object(), "a map");
        for (const auto& entry : json.items()) ReadUnlessNull(entry.value(), map[entry.key()]);
    }

    // Goes through the keys in the text's order, so that of two names for one member the later wins.
    template <class Record>
    requires std::is_class_v<Record>
    void Read(const Json& json, Record& record) {
        Expect(json.is_object(), "a record");
        Describe(
            [](std::string_view, auto& member, Handling handling, Bounds = {}) {
                if (handling == DefaultFree) member = std::remove_reference_t<decltype(member)>{};
            },
            record);
        for (const auto& entry : json.items()) {
            Describe(
                [&](std::string_view key, auto& member, Handling, Bounds bounds = {}) {
                    if (key == entry.key()) ReadMember(key, entry.value(), member, bounds);
                },
                record);
        }
    }

private:
    template <class T>
    void ReadMember(std::string_view key, const Json& json, T& member, [[maybe_unused]] Bounds bounds) {
        _key = key;
        ReadUnlessNull(json, member);
        if constexpr (std::is_arithmetic_v<T>) {
            member = static_cast<T>(std::clamp<double>(member, bounds.Min, bounds.Max));
        }
    }

    void ReadUnlessNull(const Json& json, auto& value) {
        if (!json.is_null()) Read(json, value);
    }

    double Number(const Json& json, double limit) const {
        Expect(json.is_number() && std::abs(json.get<double>()) <= limit, "a number within range");
        return json.get<double>();
    }

    void Expect(bool isSo, std::string_view what) const {
        if (!isSo) throw std::runtime_error(fmt::format("expected {} at \"{}\"", what, _key));
    }

    std::string_view _key;
};

bool LimitDepth(int depth, Json::parse_event_t, Json&) {
    if (depth > MaxDepth) throw std::runtime_error("nested too deeply");
    return true;
}

void Repair(PlayerProfile& profile) {
    if (profile.IdleRewards.RewardsMultiplier == 0) profile.IdleRewards.RewardsMultiplier = 1;

    const auto hasNoState = [](const auto& entry) { return !entry->Profile; };
    std::erase_if(profile.DailyQuestProfiles.Quests, hasNoState);
    std::erase_if(profile.AchievementQuestProfiles.Quests, hasNoState);

    for (const auto& [lootId, loot] : profile.Loots.Loots) profile.Loots.Loots[lootId].LootId = lootId;
}

}  // namespace

std::optional<PlayerProfile> PlayerProfile::Parse(std::string_view json, std::string* problem) {
    PlayerProfile profile;
    try {
        if (!json.empty()) Reader().Read(Json::parse(json, LimitDepth), profile);
    } catch (const std::exception& error) {
        if (problem) *problem = error.what();
        return std::nullopt;
    }
    Repair(profile);
    return profile;
}

}  // namespace pelrook
