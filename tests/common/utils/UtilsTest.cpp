/*
 * Covers the small helpers shared by the game: pooling, weighted and shuffled picks, generated
 * IDs, number texts and lenient parsing. The random helpers are judged by counting many draws
 * against a tolerance, except for the IDs, which are repeated by seeding again. Parsing mistakes
 * surface as warnings, which the last test collects and compares after its conversions.
 */
#include <numeric>
#include <set>

#include "common/utils/CollectionUtils.h"
#include "common/utils/EnumUtils.h"
#include "common/utils/ObjectPool.h"
#include "common/utils/StringUtils.h"
#include "common/utils/WeightedList.h"
#include "data/Enums.h"
#include "data/RarityColors.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;

using Utilities = EngineTest;

TEST_F(Utilities, APoolHandsOutTheLastReleasedAndGrowsOnlyIfDynamic) {
    int made = 0;
    const auto make = [&] { return ++made; };

    ObjectPool<int> fixed(make, "fixed", 2, false);
    // The pool made 1 and 2 up front. The third request finds it empty and gets a
    // default-constructed 0 instead of an error. A braced list evaluates its elements left to
    // right, so the order of the calls is fixed.
    EXPECT_THAT((std::vector{fixed.GetObject(), fixed.GetObject(), fixed.GetObject()}), ElementsAre(2, 1, 0));
    fixed.ReleaseObject(2);
    EXPECT_EQ(fixed.InUseCount(), 1);
    EXPECT_EQ(fixed.GetItemAt(0), 1);
    EXPECT_EQ(fixed.GetObject(), 2);

    ObjectPool<int> dynamic(make, "dynamic", 0, true);
    // The factory's counter is shared with the pool above, hence 3 for the first object made on
    // demand.
    EXPECT_EQ(dynamic.GetObject(), 3);
    EXPECT_EQ(dynamic.AvailableCount(), 0);

    // Size 0 is refused just for a fixed pool, which could not hand out anything; a negative size
    // is refused even for a dynamic one.
    EXPECT_THROW(ObjectPool<int>(make, "", 0, false), std::out_of_range);
    EXPECT_THROW(ObjectPool<int>(make, "", -1, true), std::out_of_range);
}

TEST_F(Utilities, AWeightedListPicksInProportion) {
    WeightedList<char> list;
    EXPECT_EQ(list.Pick(), 0);
    EXPECT_EQ(list.PickBiggestWeight(), 0);
    // Items with a zero or negative weight are not stored at all, which leaves a total weight of
    // 7.
    for (const auto& [item, weight] : {std::pair{'a', 1}, {'x', 0}, {'b', 3}, {'y', -2}, {'c', 3}})
        list.Add(item, weight);
    EXPECT_EQ(std::string(list.begin(), list.end()), "abc");
    // b and c tie at 3, and the one added first wins.
    EXPECT_EQ(list.PickBiggestWeight(), 'b');

    std::map<char, int> picks;
    for (int i = 0; i < 7000; ++i) ++picks[list.Pick()];
    // a has 1 of 7 parts, so 7000 picks give about 1000. The tolerances are roughly four standard
    // deviations, about 29 for a and 41 for c.
    EXPECT_NEAR(picks['a'], 1000, 120);
    EXPECT_NEAR(picks['c'], 3000, 170);
}

TEST_F(Utilities, AShuffleIsEvenAndTakesAnyLength) {
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector list{1, 2, 3};
        CollectionUtils::Shuffle(list);
        ++orders[list];
    }
    // Three elements have six orders, so 6000 rounds should give each about 1000. A biased swap
    // would favour some of them.
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 100);

    std::vector<int> longList(1000);
    std::iota(longList.begin(), longList.end(), 0);
    CollectionUtils::Shuffle(longList);
    EXPECT_FALSE(std::ranges::is_sorted(longList));
    // A set of full size shows that no element was lost or doubled.
    EXPECT_EQ(std::set(longList.begin(), longList.end()).size(), 1000u);
}

TEST_F(Utilities, AnIdFollowsTheSeed) {
    Random::Seed(5);
    const std::string id = StringUtils::GenerateGUID(8);
    // The alphabet leaves out i, j, l, o and u, and the regex must match the whole text, so the
    // length is checked too.
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-hkmnp-tv-z]{8}"));
    EXPECT_NE(StringUtils::GenerateGUID(8), id);
    Random::Seed(5);
    EXPECT_EQ(StringUtils::GenerateGUID(8), id);
}

TEST_F(Utilities, NumbersAreWrittenAsTheScreensShowThem) {
    // The padded form keeps two separators whatever the size, so 999 starts with two spaces. There
    // are at most three groups: the leading one takes all remaining digits, as in 1234 567 890,
    // and carries the sign.
    const std::pair<int, const char*> groups[] = {{0, "  "},
                                                  {999, "  999"},
                                                  {1500, " 1 500"},
                                                  {123456, " 123 456"},
                                                  {1234567, "1 234 567"},
                                                  {1234567890, "1234 567 890"},
                                                  {-999, "  -999"},
                                                  {-1500, " -1 500"}};
    for (const auto& [number, text] : groups) EXPECT_EQ(StringUtils::GroupDigitsPadded(number), text);
    EXPECT_EQ(StringUtils::GroupDigits(0), "");
    EXPECT_EQ(StringUtils::GroupDigits(25000), "25 000");

    struct Counted {
        int64_t Count;
        const char* Text;
    };
    // The singular goes by the absolute value, so -1 takes it while 0 takes the plural.
    const Counted counts[] = {{0, "0 cards"}, {1, "1 card"}, {2, "2 cards"}, {-1, "-1 card"}, {1500, "1 500 cards"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(StringUtils::CountOf(count, "card", "cards"), text);
    EXPECT_EQ(StringUtils::Plural(1, " card: ", " cards: "), " card: ");
    EXPECT_EQ(StringUtils::Plural(11, "hour", "hours"), "hours");

    // Seven significant digits hide the float noise of 30.000002, and negative zero loses its
    // sign.
    const std::pair<float, const char*> floats[] = {
        {30.000002f, "30"}, {2.5f, "2.5"}, {1.0f / 3, "0.3333333"}, {-0.0f, "0"}};
    for (const auto& [number, text] : floats) EXPECT_EQ(StringUtils::FormatFloat(number), text);
}

TEST_F(Utilities, EnumsAndColoursAreReadTolerantly) {
    // Names are trimmed and matched without regard to case, and numbers are accepted if they
    // belong to a member. The 9 falls back without a warning, unlike the unknown name.
    const std::pair<const char*, Rarity> cases[] = {{" epic ", Rarity::Epic},
                                                    {"3", Rarity::Epic},
                                                    {"9", Rarity::Rare},
                                                    {"", Rarity::Rare},
                                                    {"Legendary", Rarity::Rare}};
    for (const auto& [text, rarity] : cases) EXPECT_EQ(EnumUtils::TryParse(text, Rarity::Rare), rarity) << text;
    // The missing '#' costs a warning, but the colour is still read.
    EXPECT_EQ(StringUtils::ToColor("ff0000"), (Color{1, 0, 0, 1}));
    EXPECT_THAT(TakeWarnings(), ElementsAre("Invalid Enum: Legendary", "Color ff0000 must start with a '#'"));

    EXPECT_EQ(Extensions::ToColor1(WeaponRangeType::Medium), GameConstant::RarityRare1);
    // Values cast from outside the enum must end in the white default rather than index past a
    // table.
    for (const Rarity other : {Rarity::None, static_cast<Rarity>(7), static_cast<Rarity>(-2)}) {
        EXPECT_EQ(Extensions::ToColor2(other), Color::White);
    }
    EXPECT_EQ(Extensions::ToColor1(WeaponRangeType::Invalid), Color::White);
}

}  // namespace
}  // namespace pelrook
