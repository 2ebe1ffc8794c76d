#include "support/EngineTest.h"
#include "support/Tables.h"
namespace pelrook {
using ShippedTablesTest = EngineTest;
TEST_F(ShippedTablesTest, LoadWithoutWarnings) {
    EXPECT_EQ(MakeConfigs()->Levels.GetConfigCount(), 50);
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}
}  // namespace pelrook
