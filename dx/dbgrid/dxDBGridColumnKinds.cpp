/*
 * Publishes the settings of the grid's column kinds, gives check columns their own state texts,
 * and decides which kind a field type gets by default. One table, KindForType, answers for the
 * tree list and the grid together: it yields a pair of classes, and each of the two callbacks set
 * up by RegisterDefaultColumnKinds takes its own half. The check column keeps its texts in
 * display_, which painting text and filter captions both draw on.
 */
#include "dx/dbgrid/dxDBGridColumnKinds.h"

#include "dx/dbgrid/dxDBColumnDefaults.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnPublished.h"
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLControl.h"
#include "platform/classes/ClassRegistry.h"

using dxdbgrid_published::PublishGridSettings;

// The blob, graphic, memo and wrapper kinds pass false here; the other kinds keep the default
// argument. A new kind has to pick one of the two forms.
TRENVIK_PUBLISHED(TdxDBGridBlobColumn) { PublishGridSettings(P, false); }
TRENVIK_PUBLISHED(TdxDBGridButtonColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridCalcColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridCurrencyColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridDateColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridGraphicColumn) { PublishGridSettings(P, false); }
TRENVIK_PUBLISHED(TdxDBGridHyperLinkColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridLookupColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridMemoColumn) { PublishGridSettings(P, false); }
TRENVIK_PUBLISHED(TdxDBGridMRUColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridPickColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridSpinColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridTimeColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridWrapperColumn) { PublishGridSettings(P, false); }
TRENVIK_PUBLISHED(TdxDBGridImageColumn) { PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridCheckColumn) {
  PublishGridSettings(P);
  P.Property("DisplayChecked", &TdxDBGridCheckColumn::DisplayChecked,
             &TdxDBGridCheckColumn::SetDisplayChecked);
  P.Property("DisplayNull", &TdxDBGridCheckColumn::DisplayNull, &TdxDBGridCheckColumn::SetDisplayNull);
  P.Property("DisplayUnChecked", &TdxDBGridCheckColumn::DisplayUnChecked,
             &TdxDBGridCheckColumn::SetDisplayUnChecked);
}

// StateOfText turns the stored text into a state, and whatever is neither checked nor unchecked
// uses DisplayNull. An empty display string means "not set", state by state: with only
// DisplayChecked set to "Yes", a checked value shows "Yes" and an unchecked one keeps its own
// text.
String TdxDBGridCheckColumn::GetDisplayTextOf(const String& Text) const {
  const String* shown = nullptr;
  switch (StateOfText(Text)) {
    case cbsChecked:
      shown = &display_.DisplayChecked;
      break;
    case cbsUnchecked:
      shown = &display_.DisplayUnChecked;
      break;
    default:
      shown = &display_.DisplayNull;
      break;
  }
  return shown->empty() ? Text : *shown;
}

// The choice is made for the three texts together, not state by state: with only DisplayChecked
// set to "Yes" the result is "", "", "Yes". The order is null, unchecked, checked, and must match
// that of the inherited array.
std::array<String, 3> TdxDBGridCheckColumn::FilterDescriptions() {
  if (display_.DisplayNull.empty() && display_.DisplayUnChecked.empty() && display_.DisplayChecked.empty())
    return inherited::FilterDescriptions();
  return {display_.DisplayNull, display_.DisplayUnChecked, display_.DisplayChecked};
}

TRENVIK_COLUMN_KIND_ASSIGN(TdxDBGridCheckColumn, display_)

void TdxDBGridCheckColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Replacing the whole struct clears the three texts at once, and covers a setting added to it
  // later.
  display_ = TSettings();
}

namespace {

// The kind offered for a field type (the tree list's classes; the grid maps them to its twins).
struct TKindPair {
  TClass TreeList;
  TClass Grid;
};

// Fills Kind only when it returns true; on false the caller's pair is left untouched and must not
// be read.
bool KindForType(TFieldType Type, bool Lookup, TKindPair& Kind) {
  // Tested before the type, so a lookup field holding strings gets the lookup column and not the
  // mask column.
  if (Lookup) {
    Kind = {TdxDBTreeListLookupColumn::StaticClass(), TdxDBGridLookupColumn::StaticClass()};
    return true;
  }
  switch (Type) {
    // An unknown type still gets a plain mask column, as text and ordinary numbers do.
    case ftUnknown:
    case ftString:
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftAutoInc:
      Kind = {TdxDBTreeListMaskColumn::StaticClass(), TdxDBGridMaskColumn::StaticClass()};
      return true;
    case ftBoolean:
      Kind = {TdxDBTreeListCheckColumn::StaticClass(), TdxDBGridCheckColumn::StaticClass()};
      return true;
    // Only these two numeric types get the currency column; ftFloat stays with the mask column
    // above.
    case ftCurrency:
    case ftBCD:
      Kind = {TdxDBTreeListCurrencyColumn::StaticClass(), TdxDBGridCurrencyColumn::StaticClass()};
      return true;
    case ftDate:
    case ftDateTime:
      Kind = {TdxDBTreeListDateColumn::StaticClass(), TdxDBGridDateColumn::StaticClass()};
      return true;
    case ftTime:
      Kind = {TdxDBTreeListTimeColumn::StaticClass(), TdxDBGridTimeColumn::StaticClass()};
      return true;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    // Formatted memos go with the binary types; only ftMemo gets the memo column.
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
      Kind = {TdxDBTreeListBlobColumn::StaticClass(), TdxDBGridBlobColumn::StaticClass()};
      return true;
    case ftMemo:
      Kind = {TdxDBTreeListMemoColumn::StaticClass(), TdxDBGridMemoColumn::StaticClass()};
      return true;
    case ftGraphic:
      Kind = {TdxDBTreeListGraphicColumn::StaticClass(), TdxDBGridGraphicColumn::StaticClass()};
      return true;
    // A type not listed gets no offer from this table.
    default:
      return false;
  }
}

}  // namespace

void RegisterDefaultColumnKinds() {
  DBTreeListDefaultColumns().Register([](TFieldType Type, bool Lookup, TdxDefaultColumnEntry& Candidate) {
    // Candidate is written only when the table has an answer, so for other types it keeps what it
    // held on entry. The same holds for the grid's callback below.
    if (TKindPair kind; KindForType(Type, Lookup, kind)) Candidate = {kind.TreeList, 1};
  });
  DBGridDefaultColumns().Register([](TFieldType Type, bool Lookup, TdxDefaultColumnEntry& Candidate) {
    if (TKindPair kind; KindForType(Type, Lookup, kind)) Candidate = {kind.Grid, 1};
  });
}

// Both families go into one list, and a new kind has to be added here by hand as well as to
// KindForType if it should be a default. The drop-down column appears only as a tree-list class.
void RegisterColumnKindClasses() {
  RegisterClasses({TdxDBTreeListMemoColumn::StaticClass(),    TdxDBTreeListDropDownColumn::StaticClass(),
                   TdxDBTreeListDateColumn::StaticClass(),    TdxDBTreeListButtonColumn::StaticClass(),
                   TdxDBTreeListCheckColumn::StaticClass(),   TdxDBTreeListImageColumn::StaticClass(),
                   TdxDBTreeListSpinColumn::StaticClass(),    TdxDBTreeListPickColumn::StaticClass(),
                   TdxDBTreeListCalcColumn::StaticClass(),    TdxDBTreeListHyperLinkColumn::StaticClass(),
                   TdxDBTreeListTimeColumn::StaticClass(),    TdxDBTreeListCurrencyColumn::StaticClass(),
                   TdxDBTreeListGraphicColumn::StaticClass(), TdxDBTreeListLookupColumn::StaticClass(),
                   TdxDBTreeListBlobColumn::StaticClass(),    TdxDBTreeListMRUColumn::StaticClass(),
                   TdxDBTreeListWrapperColumn::StaticClass(), TdxDBGridBlobColumn::StaticClass(),
                   TdxDBGridButtonColumn::StaticClass(),      TdxDBGridCalcColumn::StaticClass(),
                   TdxDBGridCheckColumn::StaticClass(),       TdxDBGridCurrencyColumn::StaticClass(),
                   TdxDBGridDateColumn::StaticClass(),        TdxDBGridGraphicColumn::StaticClass(),
                   TdxDBGridHyperLinkColumn::StaticClass(),   TdxDBGridImageColumn::StaticClass(),
                   TdxDBGridLookupColumn::StaticClass(),      TdxDBGridMemoColumn::StaticClass(),
                   TdxDBGridMRUColumn::StaticClass(),         TdxDBGridPickColumn::StaticClass(),
                   TdxDBGridSpinColumn::StaticClass(),        TdxDBGridTimeColumn::StaticClass(),
                   TdxDBGridWrapperColumn::StaticClass()});
}
