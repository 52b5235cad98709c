// How a grid item writes a filter condition's value for display, kept with the condition so that
// its text follows a change of the regional settings as the text of a condition made then would.
#pragma once

#include <optional>

#include "cx/data/cxFilter.h"

class TcxCustomEditProperties;

// The value converted to text, then the item's OnGetFilterDisplayText: a condition added by code
// without a display text.
TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterValueTextMaker();
// The item's editor's text of the value, then OnGetFilterDisplayText: a value picked from the item's
// filter list.
TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterListTextMaker();
// The item's editor's text of the value: a value typed into a filter dialog or the filter builder.
TcxFilterCriteriaItem::TDisplayValueMaker cxGridFilterEditorTextMaker();
// The text editors of AProperties show for AValue; nothing when they show stored texts, not values.
// A list's or a dialog's text follows the settings only when it is this text.
std::optional<String> cxGridFilterEditorText(TcxCustomEditProperties* AProperties, const Variant& AValue);
