// How a grid item writes a filter condition's value for display, kept with the condition so that
// its text follows a change of the regional settings as the text of a condition made then would.
#pragma once

#include "cx/data/cxFilter.h"

// The value converted to text, then the item's OnGetFilterDisplayText: a condition added by code
// without a display text.
TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterValueTextMaker();
// The text the item's editor shows for the value, then OnGetFilterDisplayText: a value the user
// picked from the item's filter list or typed into its filter dialog. Nothing when the item's texts
// are not made from the value alone (its editor shows stored texts, or OnGetDisplayText is assigned).
TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterItemTextMaker();
