#pragma once

#include <functional>

namespace kyr {

class ScreenHistory;
class TKyrScreen;

// Makes a change to a screen that no editor shows (a field reordered or edited from the
// function list, addresses moved) as one step of its history, so that an editor opened on
// the screen later can take it back. The cursor of the step is `cursor`. False, and no
// step, when the screen is the same afterwards.
bool changeAsOneStep(TKyrScreen& screen, ScreenHistory& history,
                     const std::function<void()>& change, int cursor = 0);

}  // namespace kyr
