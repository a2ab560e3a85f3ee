#pragma once

#include <string>

#include "model/Charset.h"

namespace kyr {

// Screens, screen fragments and EXD tables on the clipboard: their project text, bytes in the
// PC code page of `set` (a fragment of a Cyrillic screen is Windows-1251, project text
// otherwise Windows-1250). The exact bytes travel in a format of the program's own; other
// programs see the text read in that code page.
void putProjectText(const std::string& bytes, CharSet set);
// The program's own bytes when the clipboard holds them, else its plain text in the PC code
// page of `set`; empty when it holds no text.
std::string takeProjectText(CharSet set);
bool clipboardHasText();

}  // namespace kyr
