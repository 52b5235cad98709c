// The combo box's settings and the size of its list's popup.
#include <algorithm>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxDropDownEditPublishing.h"
#include "cx/editors/cxEditPublishing.h"

// Holds the combo box's settings and decides the outer size of its popup. A setter that changes
// the list style, row count or item height calls Changed, and Assign runs those same setters
// inside one update scope. The settings also provide the lookup data, the editing mode and the
// popup window that the edit works with. The window then reads the settings back through its edit
// when it calculates its size.
TRENVIK_IMPLEMENT_CLASS(TcxCustomComboBoxProperties)
using ComboProps = TcxCustomComboBoxProperties;

// The defaults repeat the initial values of the fields, such as 0 for ItemHeight and false for
// Revertable, so a change to one must be made in both places.
TRENVIK_PUBLISHED(TcxComboBoxProperties) {
  PublishTextEditSettings(P);
  PublishMaskSettings(P);
  PublishValidateOnEnter(P);
  PublishButtonGlyph(P);
  P.Property("DropDownAutoWidth", &ComboProps::DropDownAutoWidth, &ComboProps::SetDropDownAutoWidth).Default(true);
  PublishDropDownList(P, lsEditList);
  P.Property("DropDownSizeable", &ComboProps::DropDownSizeable, &ComboProps::SetDropDownSizeable).Default(false);
  P.Property("DropDownWidth", &ComboProps::DropDownWidth, &ComboProps::SetDropDownWidth).Default(0);
  P.Property("ItemHeight", &ComboProps::ItemHeight, &ComboProps::SetItemHeight).Default(0);
  P.Property("Items", &ComboProps::Items, &ComboProps::SetItems);
  P.Property("Revertable", &ComboProps::Revertable, &ComboProps::SetRevertable).Default(false);
  P.Property("Sorted", &ComboProps::Sorted, &ComboProps::SetSorted).Default(false);
  PublishTextEditEvents(P);
  P.Event("OnDrawItem", &ComboProps::OnDrawItem);
  P.Event("OnMeasureItem", &ComboProps::OnMeasureItem);
  PublishDropDownEvents(P);
}
TRENVIK_IMPLEMENT_CLASS(TcxComboBoxPopupWindow)

TClass TcxCustomComboBoxProperties::GetContainerClass() { return TcxComboBox::StaticClass(); }

void TcxCustomComboBoxProperties::SetDropDownListStyle(TcxEditDropDownListStyle Value) {
  if (dropDownListStyle_ == Value) return;
  dropDownListStyle_ = Value;
  Changed();
}

void TcxCustomComboBoxProperties::SetDropDownRows(int Value) {
  if (Value < 1 || dropDownRows_ == Value) return;
  dropDownRows_ = Value;
  Changed();
}

void TcxCustomComboBoxProperties::SetItemHeight(int Value) {
  if (itemHeight_ == Value) return;
  itemHeight_ = Value;
  Changed();
}

void TcxCustomComboBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomComboBoxProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The scope must open before the inherited copy, so that it spans that copy and the setters
  // below, which can each call Changed.
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  SetDropDownListStyle(source->dropDownListStyle_);
  SetDropDownRows(source->dropDownRows_);
  SetItemHeight(source->itemHeight_);
  // Neither this field nor the handlers below announce a change, just as SetRevertable does not.
  revertable_ = source->revertable_;
  OnDrawItem = source->OnDrawItem;
  OnMeasureItem = source->OnMeasureItem;
}

TcxTextEditingMode TcxCustomComboBoxProperties::GetEditingMode() {
  switch (dropDownListStyle_) {
    case lsEditFixedList: return temMatchItem;
    case lsFixedList: return temPickItem;
    default: return temFreeText;
  }
}

std::unique_ptr<TcxCustomTextEditLookupData> TcxCustomComboBoxProperties::CreateLookupData(TcxCustomEdit* AEdit) {
  // The function keeps the plain edit pointer and asks for the display value at each call, so the
  // edit must outlive the lookup data.
  return std::make_unique<TcxComboBoxLookupData>(AEdit, [AEdit] {
    Variant value;
    AEdit->GetDisplayValue(value);
    return VarToStr(value);
  });
}

TcxEditPopupWindowFactory TcxCustomComboBoxProperties::GetPopupWindowClass() {
  return [](TcxCustomDropDownEdit* AEdit) { return new TcxComboBoxPopupWindow(AEdit); };
}

void TcxComboBoxPopupWindow::CalculateSize() {
  const TSizeInputs in = BeginSizeCalculation();
  auto* properties = static_cast<TcxCustomComboBoxProperties*>(Edit()->ActiveProperties());
  // A size the user gave the list stays: the one kept for it (by the properties, or by an in-place
  // editor's cell), else the window's current one.
  const bool resizedByUser = Sizeable() && Edit()->IsPopupResized();
  const RECT client = EditViewInfo()->ClientRect;
  // An automatic width is the larger of the bordered content and the edit: with borders of 2 and
  // an edit of 150, content of 120 gives 150 and content of 200 gives 202.
  int w;
  if (resizedByUser)
    w = PopupWidth() > 0 ? PopupWidth() : (client.right - client.left) + in.Borders.Width();
  else if (properties->DropDownAutoWidth())
    w = std::max(in.Content.cx + in.Borders.Width(), in.OwnerWidth);
  else
    w = PopupWidth() > 0 ? PopupWidth() : in.OwnerWidth;
  // Without a size from the user, a stored height counts only if it is not 0 and the window is
  // sizeable or not sized automatically.
  int h;
  if (resizedByUser)
    h = PopupHeight() > 0 ? PopupHeight() : (client.bottom - client.top) + in.Borders.Height();
  else if (PopupHeight() != 0 && (Sizeable() || !PopupAutoSize()))
    h = PopupHeight();
  else
    h = in.Content.cy + in.Borders.Height();
  ApplyCalculatedSize(w, h, in.MinSize);
}
