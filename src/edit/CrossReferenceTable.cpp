/*
 * Turns the project's references into the shared text table: lists them, sorts them by space and
 * address, then writes each as six texts in the column order Address, System, Space, Size, Used
 * by, Role.
 */
#include "edit/CrossReferenceTable.h"

#include "edit/CrossRefTexts.h"
#include "edit/CrossReference.h"

namespace kyr {

CrossReferenceRow crossReferenceTitles() {
    using namespace xreftexts;
    // Titles in the same column order as the rows below.
    return {std::string(tr(AddressTitle)), std::string(tr(SystemTitle)), std::string(tr(SpaceTitle)),
            std::string(tr(SizeTitle)),    std::string(tr(UsedByTitle)), std::string(tr(RoleTitle))};
}

std::vector<CrossReferenceRow> crossReferenceRows(const TKyrData& data) {
    std::vector<Reference> refs = listReferences(data);
    sortBySpaceAndAddress(refs);
    std::vector<CrossReferenceRow> rows;
    rows.reserve(refs.size());
    for (const Reference& r : refs)
        rows.push_back({r.addressText, r.systemText, r.spaceText, std::to_string(r.size), usedByText(r),
                        roleText(r.role)});
    return rows;
}

}  // namespace kyr
