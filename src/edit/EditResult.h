#pragma once

namespace kyr {

// What an editing operation did: the window beeps for Refused and asks its question for Ask.
enum class EditResult { Done, Refused, Ask };

}  // namespace kyr
