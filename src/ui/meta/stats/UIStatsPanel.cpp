/*
 * Fills a menu page with rows about what the player has done. Create makes the page from its
 * template and runs Init, which empties the content node and then adds the rows one after another,
 * so the order of the calls in Init is the order of the children. Figures come from the player's
 * statistics manager, names from the config tables, and icon paths are built from ids. A section
 * adds its title row first and then its entries; weapons, heroes and monsters are sorted by count,
 * while loot keeps the order of its map. Nothing here listens for changes, so a later fight does
 * not alter an open page.
 */
#include "ui/meta/stats/UIStatsPanel.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "app/App.h"
#include "common/time/TimeUtils.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/StringUtils.h"
#include "data/GameConfigs.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/weapons/UIFavoriteWeapons.h"

namespace pelrook {
namespace {

// The wallet's keys, tokens and checkpoints are not gathered in fights, so they are not listed.
constexpr std::array<std::string_view, 3> UnlistedLoot = {"lootKey", "lootKingToken", "lootCheckpoint"};

// The weapons that the favourites strip shows before the rows begin.
constexpr size_t FavoriteWeaponCount = 3;

using Usage = std::vector<std::pair<std::string, int>>;

// Looked up through the application at each call, so the application and its tables must exist
// before a page is built.
const GameConfigs& Tables() {
    return App::Instance().Configs();
}

// Needs a current player as well as the application; Init reads it without a check.
const PlayerStatsManager& Stats() {
    return App::Instance().GetPlayer().StatsManager();
}

// Most used first; the order of equal counts is the saved one.
Usage SortedByCount(const IdMap<int>& counts) {
    // The counts are copied into pairs because a map can't be put in order of its values, and the
    // saved map stays untouched. If the map yields sword 4, bow 9, axe 4, the result is bow 9,
    // sword 4, axe 4: the stable sort keeps sword ahead of axe.
    Usage sorted(counts.begin(), counts.end());
    std::ranges::stable_sort(sorted, std::greater{}, &std::pair<std::string, int>::second);
    return sorted;
}

// A row's name, or its id when the tables no longer have it.
template <class Row>
std::string NameOf(const Configs<Row>& table, const std::string& id, std::string Row::*name) {
    // The member pointer picks the text column, so one template serves the weapons' Title and the
    // heroes' and monsters' Name.
    if (const Row* row = table.Get(id)) return row->*name;
    Log::Warning("Can't find a name for id {}", id);
    return id;
}

}  // namespace

PELROOK_COMPONENT(UIStatsEntry);
PELROOK_COMPONENT(UIStatsEntryWithIcon);
PELROOK_COMPONENT(UIStatsPanel);

Ref<UIStatsEntry> UIStatsEntry::Create(const std::string& label, const std::string& value, const Ref<Node>& parent) {
    Ref<UIStatsEntry> entry = Instantiate<UIStatsEntry>(Template, parent);
    // A row that can't be made stops the building of the page with an exception, whereas
    // AddEmptySpace and AddSpacer log a warning and carry on.
    if (!entry) throw std::runtime_error(std::string("There is no statistics row ") + Template);
    entry->Init(label, value);
    return entry;
}

void UIStatsEntry::Describe(Fields& fields) {
    fields.Child(_label, "Label");
    fields.Child(_value, "Value");
}

// Uses both texts without a null check, so the children that Describe names must be bound before
// this runs.
void UIStatsEntry::Init(const std::string& label, const std::string& value) {
    _label->SetText(label);
    _value->SetText(value);
}

Ref<UIStatsEntryWithIcon> UIStatsEntryWithIcon::Create(const std::string& label, const std::string& value,
                                                       const std::string& iconPath, const Ref<Node>& parent) {
    Ref<UIStatsEntryWithIcon> entry = Instantiate<UIStatsEntryWithIcon>(Template, parent);
    if (!entry) throw std::runtime_error(std::string("There is no statistics row ") + Template);
    entry->Init(label, value, iconPath);
    return entry;
}

void UIStatsEntryWithIcon::Describe(Fields& fields) {
    fields.Child(_icon, "Icon");
    fields.Child(_label, "Label");
    fields.Child(_value, "Value");
}

void UIStatsEntryWithIcon::Init(const std::string& label, const std::string& value, const std::string& iconPath) {
    _label->SetText(label);
    _value->SetText(value);
    // With no path the row keeps its texts and nothing is loaded; the image component is switched
    // off and its node left as it is.
    if (iconPath.empty()) return _icon->SetEnabled(false);
    _icon->GetNode().SetActive(true);
    const Sprite* sprite = Resources::Load<Sprite>(iconPath);
    _icon->SetSprite(sprite);
    // A path that leads to no sprite ends like an empty one, with the image off, so that no blank
    // picture stands before the label.
    _icon->SetEnabled(sprite != nullptr);
}

Ref<UIStatsPanel> UIStatsPanel::Create() {
    Ref<UIStatsPanel> panel = CreateFrom<UIStatsPanel>(Template);
    panel->Init();
    return panel;
}

void UIStatsPanel::Describe(Fields& fields) {
    UIMenuPage::Describe(fields);
    fields.Child(_closeButton, "Close");
    fields.Child(_content, "List/Content");
}

void UIStatsPanel::OnCreate() {
    UIMenuPage::OnCreate();
    _closeButton->OnClick(this, &UIMenu::HideAndDestroy);
    _closeButton->ActivateOnBackKey();
}

UIStatsPanel& UIStatsPanel::Init() {
    // Removes what the template holds as well as the rows of an earlier call, so a second Init
    // rebuilds the list instead of adding to it.
    _content->DestroyChildren();
    const PlayerStatsManager& stats = Stats();
    AddEmptySpace();
    AddEntry("Time played: ", Utils::Time::SecondToLongString(stats.GetTimePlayedSec(), false));
    AddEntry("First login: ", FirstLoginText(Clock::Now() - stats.GetFirstLoginTime()));
    AddEntry("Victory: ", fmt::format("{}", stats.GetGameWinCount()));
    AddEntry("Defeat: ", fmt::format("{}", stats.GetGameLostCount()));
    AddEntry("King's quests completion: ", fmt::format("{}", stats.GetSecondaryQuestCompletion()));
    // A best combo of 0, as before the first fight, is shown as "x1".
    AddEntry("Best Hit: ", fmt::format("x{}", std::max(1, stats.GetBestCombo())));
    AddLootSection();
    AddWeaponsSection();
    AddHeroesSection();
    AddMonstersSection();
    AddEmptySpace();
    return *this;
}

void UIStatsPanel::AddLootSection() {
    AddSpacer("Loot Gathered");
    for (const auto& [lootId, amount] : Stats().GetLootGathered()) {
        if (std::ranges::find(UnlistedLoot, lootId) != UnlistedLoot.end()) continue;
        // The amount and the loot's inline sprite share the value text, which is why loot uses the
        // plain row and not the one with an icon.
        AddEntry(GetLootTitle(lootId) + ":", fmt::format("{}{}", amount, InlineSprites::GetLootInlineSprite(lootId)));
    }
}

void UIStatsPanel::AddWeaponsSection() {
    AddSpacer("Weapons Usage");
    const Usage usage = SortedByCount(Stats().GetWeaponsUsage());
    // The strip is created under the application canvas and only gets its place in the list by
    // this move, which must come after the section title and before the rows.
    if (const Ref<UIFavoriteWeapons> favorites = UIFavoriteWeapons::Create(usage, Tables().Weapons))
        favorites->GetNode().SetParent(_content);
    // With five weapons used, rows are made for the fourth and fifth; with three or fewer the loop
    // does not run. The constant has to match the number of places in UIFavoriteWeapons, or
    // weapons would be listed twice or left out.
    for (size_t i = FavoriteWeaponCount; i < usage.size(); ++i) {
        const auto& [weaponId, count] = usage[i];
        AddEntryWithIcon(NameOf(Tables().Weapons, weaponId, &WeaponConfig::Title), fmt::format("{}", count),
                         GetWeaponIconPath(weaponId));
    }
}

void UIStatsPanel::AddHeroesSection() {
    AddSpacer("Heroes Usage");
    // The sorted list is a temporary, which the range-based loop keeps alive until its end, so the
    // bindings stay valid in the body.
    for (const auto& [heroId, count] : SortedByCount(Stats().GetHeroUsage())) {
        AddEntryWithIcon(NameOf(Tables().Heroes, heroId, &HeroConfig::Name), fmt::format("{}", count),
                         GetHeroIconPath(heroId));
    }
}

void UIStatsPanel::AddMonstersSection() {
    AddSpacer("Monsters");
    // The total is a counter of its own in the statistics and is not summed from the rows below.
    AddEntry("Total Kill: ", fmt::format("{}", Stats().GetMonsterKillCount()));
    for (const auto& [monsterId, count] : SortedByCount(Stats().GetMonsterKills())) {
        AddEntryWithIcon(NameOf(Tables().Monsters, monsterId, &MonsterConfig::Name), fmt::format("{}", count),
                         GetMonsterIconPath(monsterId));
    }
}

void UIStatsPanel::AddEmptySpace() {
    if (!Instantiate<Node>(EmptyTemplate, _content)) Log::Warning("There is no statistics row {}", EmptyTemplate);
}

void UIStatsPanel::AddSpacer(const std::string& title) {
    const Ref<Node> spacer = Instantiate<Node>(SpacerTemplate, _content);
    if (!spacer) return Log::Warning("There is no statistics row {}", SpacerTemplate);
    const Ref<Node> label = spacer->FindDescendant("TitleLabel");
    // An empty title, or a spacer without the label, leaves the text that the template came with.
    if (!title.empty() && label) {
        if (const Ref<Text> text = label->Get<Text>()) text->SetText(title);
    }
}

void UIStatsPanel::AddEntry(const std::string& label, const std::string& value) {
    UIStatsEntry::Create(label, value, _content);
}

void UIStatsPanel::AddEntryWithIcon(const std::string& label, const std::string& value, const std::string& iconPath) {
    UIStatsEntryWithIcon::Create(label, value, iconPath, _content);
}

std::string UIStatsPanel::GetLootTitle(const std::string& lootId) {
    if (const LootConfig* row = Tables().Loots.Get(lootId)) return row->Title;
    Log::Warning("Can't find a title for lootId {}", lootId);
    return lootId;
}

std::string UIStatsPanel::GetWeaponIconPath(std::string_view weaponId) {
    return "Weapons/" + StringUtils::ToUpperFirst(weaponId) + "/UI_w_" + std::string(weaponId);
}

std::string UIStatsPanel::GetHeroIconPath(std::string_view heroId) {
    return "Heroes/portrait_" + std::string(heroId);
}

std::string UIStatsPanel::GetMonsterIconPath(std::string_view monsterId) {
    return "Monsters/" + std::string(monsterId);
}

std::string UIStatsPanel::FirstLoginText(TimeSpan sinceFirstLogin) {
    // Integer division drops the part of a day: 23 hours give 0 and "Today", even past midnight,
    // 47 hours give 1 and "Yesterday", and 48 hours give "2 days ago".
    const int64_t days = sinceFirstLogin.Ticks / TimeSpan::TicksPerDay;
    if (days == 0) return "Today";
    if (days == 1) return "Yesterday";
    return fmt::format("{} days ago", days);
}

}  // namespace pelrook
