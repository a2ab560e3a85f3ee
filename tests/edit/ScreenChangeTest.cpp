/*
 * Checks changeAsOneStep, which runs a callback against a screen and records whatever it changed
 * as one ScreenHistory step. The fixture builds one screen with three numeric fields at positions
 * 0, 10 and 20. A ScreenEdit opened later on the same history can undo and redo that step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "edit/ScreenChange.h"
#include "edit/ScreenEdit.h"
#include "edit/ScreenHistory.h"
#include "edit/ScreenState.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"

namespace kyr {
namespace {

struct ScreenChangeTest : ::testing::Test {
    std::unique_ptr<TKyrData> data = TKyrData::NewProject(0, 0);
    TKyrScreen* screen = nullptr;
    ScreenHistory history;

    void SetUp() override {
        data->AddScreen(1, 0);
        screen = &data->Screen(0);
        for (int position : {0, 10, 20}) {
            auto f = std::make_unique<TFunc>(*data, TFunc::KindNum);
            f->SetPosition(position);
            f->SetSourceAddr(static_cast<std::uint16_t>(position));
            screen->AppendFunction(std::move(f));
        }
    }
};

TEST_F(ScreenChangeTest, AChangeMadeOutsideAnEditorIsOneStepThatAnEditorTakesBack) {
    const ScreenState original = ScreenState::of(*screen);
    // Two changes inside one callback become one step; the last argument, 7, is the cursor that
    // undo restores.
    ASSERT_TRUE(changeAsOneStep(*screen, history, [&] {
        screen->MoveFunction(2, 0);
        screen->Func(1).SetSourceAddr(99);
    }, 7));
    const ScreenState changed = ScreenState::of(*screen);
    EXPECT_EQ(screen->Func(0).Position(), 20);

    ScreenEdit edit(*screen, history);
    ASSERT_EQ(edit.undo(), EditResult::Done);
    EXPECT_EQ(ScreenState::of(*screen), original);
    EXPECT_EQ(edit.cursor(), 7);
    ASSERT_EQ(edit.redo(), EditResult::Done);
    EXPECT_EQ(ScreenState::of(*screen), changed);
}

TEST_F(ScreenChangeTest, AChangeThatChangesNothingLeavesNoStep) {
    // Moving index 1 onto itself leaves the screen equal, so false is returned and nothing is
    // recorded.
    EXPECT_FALSE(changeAsOneStep(*screen, history, [&] { screen->MoveFunction(1, 1); }));
    EXPECT_FALSE(history.canUndo());
}

}  // namespace
}  // namespace kyr
