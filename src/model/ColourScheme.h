#pragma once
// The background and text colour pairs that labels and cells take.

namespace tw {

enum ColourScheme : int {
    schemeGroup = 1,
    schemeHeading = 2,
    schemeCell = 3,
    schemeFavourite = 6,
    schemeNotLoaded = 7,
    schemeCorrected = 8,
    schemeLoaded = 9,
    schemeNeutral = 10,
    schemeBankPatch = 12,
    schemeSelected = 13,
};

} // namespace tw
