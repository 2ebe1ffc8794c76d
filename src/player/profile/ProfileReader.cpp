#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/JsonDepth.h"
#include "player/profile/ProfileFields.h"

namespace pelrook {
namespace {

using namespace ProfileFields;
using Json = nlohmann::ordered_json;

// Far more entries than a list or a map of a played game holds; a longer one is none that the game wrote, and would
// take the boot long to go through.
constexpr size_t LongestList = 2000;

// A played game's profile is some kilobytes, and one whose lists stand at their bounds some hundreds; parsing a longer
// one alone would hold the boot.
constexpr size_t LongestText = 2 << 20;

// Why one value cannot be read. Only that value is left out: the reading goes on with the next.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads null as a missing value. A member, list item or map entry of the wrong type or out of range keeps the value
// it had before, which is what a missing key gives, and is noted with its path, such as "Loots.Loots.lootCoin.q".
// Keys that name no member are skipped, at any depth.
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
        if (const auto found = json.find("ss"); found != json.end() && !found->is_null()) {
            Expect(found->is_string(), "a date");
            text = found->get<std::string>();
        }
        const auto parsed = DateTime::Parse(text);
        Expect(parsed || text.empty(), "a date");
        value = parsed ? parsed->Time : DateTime{};
        if (value == DateTime{} || !parsed->UtcOffset) return;
        const DateTime utc = value - *parsed->UtcOffset;
        value = utc + Clock::UtcOffsetAt(utc);
    }

    template <class T>
    void Read(const Json& json, std::optional<T>& value) {
        T read{};
        Read(json, read);
        value = std::move(read);
    }

    template <class T>
    void Read(const Json& json, std::shared_ptr<T>& record) {
        auto read = std::make_shared<T>();
        Read(json, *read);
        record = std::move(read);
    }

    // An item that cannot be read is left at its default, so that the others keep their places; a record that cannot
    // be read is left out.
    template <class T>
    void Read(const Json& json, std::vector<T>& list, Bounds bounds = {}) {
        Expect(json.is_array(), "a list");
        Expect(json.size() <= LongestList, "a list of at most 2000 items");
        for (size_t index = 0; index < json.size(); ++index) {
            T item{};
            if (!Within(fmt::format("[{}]", index), [&] { ReadMember(json[index], item, bounds); })) item = T{};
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

    // An entry that cannot be read is left out.
    template <class T>
    void Read(const Json& json, IdMap<T>& map, Bounds bounds = {}) {
        Expect(json.is_object(), "a map");
        Expect(json.size() <= LongestList, "a map of at most 2000 entries");
        for (const auto& entry : json.items()) {
            T item{};
            if (Within("." + entry.key(), [&] { ReadMember(entry.value(), item, bounds); })) {
                map[entry.key()] = std::move(item);
            }
        }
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
                    if (key != entry.key()) return;
                    Within((_path.empty() ? "" : ".") + std::string(key),
                           [&] { ReadMember(entry.value(), member, bounds); });
                },
                record);
        }
    }

    // Each says which value was left out and why.
    std::vector<std::string> Problems;

private:
    // The bounds of a list or a map of numbers hold for each of its items.
    template <class T>
    void ReadMember(const Json& json, T& member, [[maybe_unused]] Bounds bounds) {
        if constexpr (std::is_arithmetic_v<T>) {
            T value = member;
            ReadUnlessNull(json, value);
            Expect(bounds.Min <= value && value <= bounds.Max, "within its range");
            member = value;
        } else if constexpr (requires { Read(json, member, bounds); }) {
            if (!json.is_null()) Read(json, member, bounds);
        } else {
            ReadUnlessNull(json, member);
        }
    }

    void ReadUnlessNull(const Json& json, auto& value) {
        if (!json.is_null()) Read(json, value);
    }

    // Reads one part of the text under its path. A part that cannot be read is noted, and the reading goes on.
    bool Within(const std::string& step, const auto& read) {
        _path += step;
        bool isRead = true;
        try {
            read();
        } catch (const Unreadable& problem) {
            Problems.push_back(fmt::format("{} is not {}", _path, problem.what()));
            isRead = false;
        }
        _path.resize(_path.size() - step.size());
        return isRead;
    }

    static double Number(const Json& json, double limit) {
        Expect(json.is_number() && std::abs(json.get<double>()) <= limit, "a number within range");
        return json.get<double>();
    }

    static void Expect(bool isSo, const char* what) {
        if (!isSo) throw Unreadable(what);
    }

    std::string _path;
};

void Repair(PlayerProfile& profile) {
    if (profile.IdleRewards.RewardsMultiplier == 0) profile.IdleRewards.RewardsMultiplier = 1;

    const auto hasNoState = [](const auto& entry) { return !entry->Profile; };
    std::erase_if(profile.DailyQuestProfiles.Quests, hasNoState);
    std::erase_if(profile.AchievementQuestProfiles.Quests, hasNoState);

    for (const auto& [lootId, loot] : profile.Loots.Loots) profile.Loots.Loots[lootId].LootId = lootId;
}

}  // namespace

std::optional<PlayerProfile> PlayerProfile::Parse(std::string_view json, std::vector<std::string>* problems) {
    const auto refuse = [&](std::string problem) -> std::optional<PlayerProfile> {
        if (problems) *problems = {std::move(problem)};
        return std::nullopt;
    };
    PlayerProfile profile;
    if (problems) problems->clear();
    if (json.size() > LongestText) return refuse(fmt::format("it is longer than {} bytes", LongestText));
    if (!json.empty()) {
        Json root;
        try {
            root = JsonDepth::Parse<Json>(json);
        } catch (const std::exception& error) {
            return refuse(error.what());
        }
        if (!root.is_object()) return refuse("it is not a profile");
        Reader reader;
        reader.Read(root, profile);
        if (problems) *problems = std::move(reader.Problems);
    }
    Repair(profile);
    return profile;
}

}  // namespace pelrook
