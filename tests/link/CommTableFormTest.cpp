// The communication table's form by terminal type and firmware level, as download, upload,
// verify and the simulated terminal use it.
#include <gtest/gtest.h>

#include "link/CommTableForm.h"
#include "link/LinkCommands.h"
#include "model/TermTypes.h"

namespace kyr {
namespace {

TEST(CommTableForm, ByTypeAndLevel) {
    struct Case {
        int type;
        int level;
        TCommTableForm form;
    };
    const TCommTableForm shortForm{cmd::ReadComm, cmd::WriteComm, 20};
    const TCommTableForm longForm{cmd::ReadCommLong, cmd::WriteCommLong, 24};
    const TCommTableForm grandForm{cmd::ReadComm, cmd::WriteComm, 32};
    const Case cases[] = {
        {term::KyrB, 218, shortForm},     {term::KyrB, 254, shortForm},
        {term::KyrB, 255, longForm},      {term::KyrC, 257, longForm},
        {term::KyrC, 227, shortForm},     {term::KyrMini, 257, shortForm},
        {term::KyrGrand, 218, grandForm}, {term::KyrGrand, 257, grandForm},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommTableForm(c.type, c.level), c.form) << c.type << " at " << c.level;
}

}  // namespace
}  // namespace kyr
