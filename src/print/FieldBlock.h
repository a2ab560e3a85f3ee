#pragma once

#include <QString>
#include <vector>

#include "model/Charset.h"

namespace kyr {

class TFunc;

// A function's block in the complete listing: its field dialog drawn as text, with the
// dialog's title, the status line the dialog shows and the dialog's groups, each box as
// "label value" (a ticked box as "[x] label"), with the values the dialog would load.
struct FieldBlockGroup {
    QString title;  // empty: the boxes stand without a group frame
    std::vector<QString> entries;
};

struct FieldBlock {
    QString title;
    QString description;
    std::vector<FieldBlockGroup> groups;
};

FieldBlock fieldBlock(const TFunc& func, CharSet set);

}  // namespace kyr
