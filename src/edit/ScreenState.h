#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kyr {

class TFunc;
class TKyrScreen;

// Everything a screen holds, taken whole so that putting it back gives the same screen:
// number, flags, display flags, EXD table, comment, both texts, the points and the fields
// with their records and buffers, in list order.
class ScreenState {
public:
    static ScreenState of(const TKyrScreen& screen);
    // Makes `screen` what it was when the state was taken (its modified flag is the caller's).
    void restore(TKyrScreen& screen) const;

    int number() const { return number_; }
    const std::string& comment() const { return comment_; }

    friend bool operator==(const ScreenState& a, const ScreenState& b);

private:
    int number_ = 0;
    std::uint8_t flags_ = 0;
    std::uint16_t dispFlags_ = 0;
    std::uint8_t exdTable_ = 0;
    std::string comment_;
    std::string displayText_;
    std::string imageText_;
    std::vector<bool> points_;
    // Copies no one changes; restoring copies them again.
    std::vector<std::shared_ptr<const TFunc>> funcs_;
};

}  // namespace kyr
