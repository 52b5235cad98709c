// The MRU edit: texts entered move to the top of the list, which keeps at most MaxItemCount items.
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors/cxDropDownEditPublishing.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditUtils.h"
#include "cx/foundation/cxClasses.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomMRUEditProperties)
using MRUProps = TcxCustomMRUEditProperties;
TRENVIK_PUBLISHED(TcxMRUEditProperties) {
  PublishTextEditSettings(P);
  PublishMaskSettings(P);
  PublishButtonGlyph(P);
  PublishClickKey(P);
  PublishDropDownList(P, lsEditList);
  PublishImmediateDropDown(P);
  PublishImmediatePost(P);
  // The defaults declared here and for the list style equal what the fields and the constructor
  // start with, so a change to one needs the same change to the other.
  P.Property("MaxItemCount", &MRUProps::MaxItemCount, &MRUProps::SetMaxItemCount).Default(0);
  P.Property("ShowEllipsis", &MRUProps::ShowEllipsis, &MRUProps::SetShowEllipsis).Default(true);
  PublishTextEditEvents(P);
  PublishDropDownEvents(P);
  // The published OnButtonClick is bound to OnEllipsisClick, which DoButtonClick raises for the
  // ellipsis button alone.
  P.Event("OnButtonClick", &MRUProps::OnEllipsisClick);
}
TRENVIK_IMPLEMENT_CLASS(TcxCustomMRUEdit)
TRENVIK_PUBLISHED(TcxMRUEdit) { PublishEditValueControl(P); }

namespace {

// Position in Buttons(): the constructor adds the ellipsis behind the drop-down button, which
// keeps index 0.
constexpr int kEllipsisButton = 1;

// Deletes from the end, where the oldest texts sit: with a limit of 3, five items lose index 4,
// then index 3.
void TrimMRUItems(TStrings* AItems, int AMaxCount) {
  if (AMaxCount <= 0) return;
  while (AItems->Count() > AMaxCount) AItems->Delete(AItems->Count() - 1);
}

}  // namespace

void cxMRUAddItem(TStrings* AItems, const String& AText, int AMaxCount) {
  if (AText.empty()) return;
  const int index = AItems->IndexOf(AText);
  if (index >= 0) {
    // A move leaves the count as it was, so only the insertion below has to trim. With A, B, C in
    // the list, entering C gives C, A, B.
    AItems->Move(index, 0);
  } else {
    AItems->Insert(0, AText);
    TrimMRUItems(AItems, AMaxCount);
  }
}

TcxCustomMRUEditProperties::TcxCustomMRUEditProperties(TPersistent* AOwner) : TcxCustomComboBoxProperties(AOwner) {
  TcxEditButton* ellipsis = Buttons()->Add();
  ellipsis->Kind = bkEllipsis;
  ellipsis->Default = true;
  SetDropDownButtonIndex(kEllipsisButton);
  SetDropDownListStyle(lsEditList);
}

void TcxCustomMRUEditProperties::Changed() {
  // The kind is settled before the inherited call passes the change on. A button with a usable
  // glyph is left alone, so that the glyph stays in view.
  TcxEditButton* carrier = DropDownButton();
  if (carrier && !(carrier->HasGlyph() && IsBitmapUsable(carrier->Glyph())))
    carrier->Kind = DropDownButtonIndex() == kEllipsisButton ? bkEllipsis : bkDown;
  inherited::Changed();
}

void TcxCustomMRUEditProperties::Assign(TPersistent* Source) {
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxCustomMRUEditProperties*>(Source);
  // A source of another class gives only what the inherited Assign copies.
  if (!source) return;
  SetMaxItemCount(source->MaxItemCount());
  SetShowEllipsis(source->ShowEllipsis());
  OnEllipsisClick = source->OnEllipsisClick;
}

void TcxCustomMRUEditProperties::SetMaxItemCount(int Value) {
  // Clamping comes before the comparison, so setting -5 while the limit is 0 counts as no change.
  Value = std::max(0, Value);
  if (maxItemCount_ == Value) return;
  maxItemCount_ = Value;
  // Lowering the limit drops the oldest items now; raising it or setting 0 deletes nothing.
  TrimMRUItems(LookupItems(), maxItemCount_);
  Changed();
}

void TcxCustomMRUEditProperties::SetShowEllipsis(bool Value) {
  if (showEllipsis_ == Value) return;
  showEllipsis_ = Value;
  TcxUpdateScope update(this);
  if (Buttons()->Count() > kEllipsisButton) Buttons()->Items(kEllipsisButton)->Visible = Value;
  SetDropDownButtonIndex(Value ? kEllipsisButton : 0);
  // The carrier is now button 0, and Changed() sets the kind of the carrier only. The hidden
  // ellipsis therefore gets its own kind back here, whatever it had while it carried the glyph.
  if (!Value && Buttons()->Count() > kEllipsisButton) Buttons()->Items(kEllipsisButton)->Kind = bkEllipsis;
  Changed();
}

TClass TcxCustomMRUEditProperties::GetContainerClass() { return TcxMRUEdit::StaticClass(); }

// The copy goes from this object to AProperties; properties of another class are left as they are.
void TcxCustomMRUEditProperties::Update(TcxCustomEditProperties* AProperties) {
  if (auto* mru = dynamic_cast<TcxCustomMRUEditProperties*>(AProperties)) mru->LookupItems()->Assign(LookupItems());
}

TcxCustomMRUEdit::TcxCustomMRUEdit(TComponent* AOwner) : TcxCustomComboBox(AOwner) { CreateOwnProperties(); }

void TcxCustomMRUEdit::AddItem(const String& AText) {
  cxMRUAddItem(ActiveProperties()->LookupItems(), AText, ActiveProperties()->MaxItemCount());
}

void TcxCustomMRUEdit::BeginPosting() {
  inherited::BeginPosting();
  // The text is read after the inherited call, and an editor that may not be modified adds nothing
  // to the list.
  if (CanModify()) AddItem(Text());
}

bool TcxCustomMRUEdit::Deactivate() {
  const bool result = inherited::Deactivate();
  // Comparing with the text noted in DoEnter keeps a mere visit to the editor from reordering the
  // list. A text BeginPosting has already added is found and moved again, not duplicated.
  if (Text() != textAtEntry_ && CanModify()) AddItem(Text());
  return result;
}

void TcxCustomMRUEdit::DoButtonClick(int AVisibleIndex) {
  inherited::DoButtonClick(AVisibleIndex);
  // Hidden buttons don't count in the visible index: with button 0 hidden, the ellipsis is visible
  // button 0 but still index 1.
  const int index = ActiveProperties()->Buttons()->VisibleIndexToIndex(AVisibleIndex);
  if (index == kEllipsisButton && ActiveProperties()->OnEllipsisClick) ActiveProperties()->OnEllipsisClick(this);
}

void TcxCustomMRUEdit::DoEnter() {
  inherited::DoEnter();
  // Noted after the inherited entry, so that Deactivate compares with the text the user starts
  // from.
  textAtEntry_ = Text();
}

void InitializeMRUEdit() {
  GetRegisteredEditProperties()->Register(TcxMRUEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditMRUEditDescription));
}
