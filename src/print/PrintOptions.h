#pragma once

namespace kyr {

// The printout options of the print dialog, with its defaults.
struct PrintOptions {
    bool exdDetailed = false;      // EXD tables as boxes with their rows, else the list only
    bool functionTable = false;    // each screen's function table
    bool completeListing = false;  // each function's dialog picture
    bool condensed = true;         // page bitmap half the printer's pixels instead of a third
    bool whiteForms = true;        // pictures of the program's windows on white
    bool crossReference = false;   // the project's cross-reference table after the screens
};

}  // namespace kyr
