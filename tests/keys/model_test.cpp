// Models and the numbers Dovrane's exports take for them.
#include "model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checked in both directions, so a number changed in just one of the two functions is noticed.
TEST(Model, NumbersAreDovranesModelNumbers)
{
    EXPECT_EQ(ModelNumber(Model::Px10), 0);
    EXPECT_EQ(ModelNumber(Model::Px20), 1);
    EXPECT_EQ(ModelFromNumber(0), Model::Px10);
    EXPECT_EQ(ModelFromNumber(1), Model::Px20);
}

TEST(Model, OtherNumbersNameNoModel)
{
    // -1 and 2 lie just outside the valid numbers 0 and 1.
    for (int number : {-1, 2, 3, 100}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(ModelFromNumber(number).has_value());
    }
}

TEST(Model, ListedPx10FirstWithTheirNames)
{
    // An ASSERT, because the lines below index kModels[1].
    ASSERT_EQ(kModels.size(), 2u);
    EXPECT_EQ(kModels[0], Model::Px10);
    EXPECT_EQ(kModels[1], Model::Px20);
    EXPECT_EQ(std::string(ModelName(Model::Px10)), "PX-10");
    EXPECT_EQ(std::string(ModelName(Model::Px20)), "PX-20");
}

}  // namespace
