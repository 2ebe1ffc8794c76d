// The statistics page: what the player has done since the first start, as it stands when the page is made. The home
// screen makes it afresh each time, and its close button destroys it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/home/MetaScreens.h"

namespace pelrook {

class Image;
class Text;
class UIGameButton;

// A row: a label and its value.
class UIStatsEntry : public Component {
public:
    static constexpr const char* Template = "UI/UIStatsEntry";

    static Ref<UIStatsEntry> Create(const std::string& label, const std::string& value, const Ref<Node>& parent);

    void Init(const std::string& label, const std::string& value);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _label;
    Ref<Text> _value;
};

// A row with a picture before its label. Without a picture at the path the icon stays hidden.
class UIStatsEntryWithIcon : public Component {
public:
    static constexpr const char* Template = "UI/UIStatsEntryWithIcon";

    static Ref<UIStatsEntryWithIcon> Create(const std::string& label, const std::string& value,
                                            const std::string& iconPath, const Ref<Node>& parent);

    void Init(const std::string& label, const std::string& value, const std::string& iconPath);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> _icon;
    Ref<Text> _label;
    Ref<Text> _value;
};

class UIStatsPanel : public UIMenuPage {
public:
    static constexpr const char* Template = MetaScreens::Stats;
    static constexpr const char* EmptyTemplate = "UI/UIStatsEntryEmpty";
    static constexpr const char* SpacerTemplate = "UI/UIStatsEntrySpacer";

    static Ref<UIStatsPanel> Create();

    UIStatsPanel& Init();

    void AddEmptySpace();
    void AddSpacer(const std::string& title);
    void AddEntry(const std::string& label, const std::string& value);
    void AddEntryWithIcon(const std::string& label, const std::string& value, const std::string& iconPath);

    // The loot's title; the id itself, with a warning, for a loot without a row.
    static std::string GetLootTitle(const std::string& lootId);
    static std::string GetWeaponIconPath(std::string_view weaponId);
    static std::string GetHeroIconPath(std::string_view heroId);
    static std::string GetMonsterIconPath(std::string_view monsterId);

    // "Today", "Yesterday" or "5 days ago", by whole days of 24 hours.
    static std::string FirstLoginText(TimeSpan sinceFirstLogin);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void AddLootSection();
    void AddWeaponsSection();
    void AddHeroesSection();
    void AddMonstersSection();

    Ref<UIGameButton> _closeButton;
    Ref<Node> _content;
};

}  // namespace pelrook
