#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/Charset.h"

class QWidget;

namespace kyr {

class TFunc;

// What a field dialog needs to know besides the function it edits.
struct FieldDialogContext {
    // The widest the field may become: its current width plus the screen's free tail (for a
    // new field the room at the cursor). At least 1.
    int largestWidth = 1;
    // The screen's character set: the font and the codes of the TXS and BIT texts.
    CharSet charSet = CharSet::Latin;
};

// Opens the dialog of the function's kind ("Number", "Text", "Selected Text", "Bit",
// "Bargraph") modally. OK writes the function, only after every check passed, and returns
// true; Cancel (or Escape) leaves it untouched and returns false. The caller then resizes
// or inserts the field's gap by the width the function has now; the system number the user
// chose is func.System(). A function of an unknown kind beeps and returns false.
bool execFieldDialog(QWidget* parent, TFunc& func, const FieldDialogContext& context);

// The character chooser "Character Set": the user composes up to `largestCount` characters
// from the terminal's codes 32..255, starting from `text` (terminal codes). Returns the text
// after OK, nothing after Cancel. A largest count below 1 beeps and opens nothing.
std::optional<std::string> execCharSetChooser(QWidget* parent, int largestCount, CharSet set,
                                              std::string_view text = {});

// Tests of the callers may stand in for the modal windows; an empty function restores them.
using FieldDialogRunner = std::function<bool(QWidget*, TFunc&, const FieldDialogContext&)>;
using CharSetChooserRunner =
    std::function<std::optional<std::string>(QWidget*, int, CharSet, std::string_view)>;
void setFieldDialogRunner(FieldDialogRunner runner);
void setCharSetChooserRunner(CharSetChooserRunner runner);

}  // namespace kyr
