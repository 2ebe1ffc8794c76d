// The strip of the three most used weapons with their use counts, for the statistics page, which places it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

class Image;
class Text;
class WeaponConfigs;

class UIFavoriteWeapons : public Component {
public:
    static constexpr const char* Template = "UI/UIFavoriteWeapons";

    using Usage = std::vector<std::pair<std::string, int>>;

    // Under the application canvas; the caller places it.
    static Ref<UIFavoriteWeapons> Create(const Usage& usage, const WeaponConfigs& weapons);

    // In the caller's order; after the third the entries are left out, and so are weapons without a row.
    UIFavoriteWeapons& Init(const Usage& usage, const WeaponConfigs& weapons);

protected:
    void Describe(Fields& fields) override;

private:
    struct Place {
        Ref<Node> Parent;
        Ref<Image> WeaponBackgroundGradient;
        Ref<Image> WeaponImage;
        Ref<Text> CountText;
    };

    Place _places[3];
};

}  // namespace pelrook
