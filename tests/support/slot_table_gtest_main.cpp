// The main of every GoogleTest program that touches the slot table: each test
// starts with the table at its starting values and leaves none of its slots
// or pictures to the next, whatever its own fixture does. The listener runs
// before a test's fixture is made and after it is gone.
#include "key_slots.h"

#include <gtest/gtest.h>

namespace {

class SlotTableReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ResetKeySlots(); }
    void OnTestEnd(const ::testing::TestInfo &) override { ResetKeySlots(); }
};

}  // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SlotTableReset);  // gtest owns it
    return RUN_ALL_TESTS();
}
