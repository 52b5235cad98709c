// The extended lookup combo box control, its repository item, what form files see of them, and the
// module's registrations.
#include "cx/grid/cxExtLookupComboBox.h"

#include "cx/editors/cxEditPublishing.h"
#include "cx/foundation/cxClasses.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringTable.h"

namespace {

// The registered editor's "name|description" text.
constexpr int cxSEditExtLookupComboBoxDescription = 64790;

}  // namespace

using ExtLookupProps = TcxExtLookupComboBoxProperties;

// The binding comes first in this order: the key field names reach the view's data controller only
// once the view is set, and the list item is accepted only when it is the view's.
TRENVIK_PUBLISHED(TcxExtLookupComboBoxProperties) {
  P.Property("View", &ExtLookupProps::View, &ExtLookupProps::SetView);
  P.Property("KeyFieldNames", &ExtLookupProps::KeyFieldNames, &ExtLookupProps::SetKeyFieldNames);
  P.Property("ListFieldItem", &ExtLookupProps::ListFieldItem, &ExtLookupProps::SetListFieldItem);
  PublishAlignmentObject(P);
  PublishAutoSelect(P, true);
  // The defaults written here repeat the member initialisers, where autoSearchOnPopup_ starts true
  // and focusPopup_ starts false. A form file leaves out a value equal to its default, so changing
  // one side alone makes a form load with another value than it was saved with.
  P.Property("AutoSearchOnPopup", &ExtLookupProps::AutoSearchOnPopup, &ExtLookupProps::SetAutoSearchOnPopup)
      .Default(true);
  // A glyph is an object with no plain default to compare against, so a predicate of the
  // properties decides whether it is written.
  P.Property("ButtonGlyph", &ExtLookupProps::ButtonGlyph, &ExtLookupProps::SetButtonGlyph)
      .Stored(&ExtLookupProps::IsButtonGlyphStored);
  PublishCharCase(P);
  P.Property("ClearKey", &ExtLookupProps::ClearKey, &ExtLookupProps::SetClearKey).Default(0);
  P.Property("DropDownAutoSize", &ExtLookupProps::DropDownAutoSize, &ExtLookupProps::SetDropDownAutoSize)
      .Default(false);
  P.Property("DropDownHeight", &ExtLookupProps::DropDownHeight, &ExtLookupProps::SetDropDownHeight).Default(0);
  P.Property("DropDownListStyle", &ExtLookupProps::DropDownListStyle, &ExtLookupProps::SetDropDownListStyle)
      .Default(lsEditFixedList);
  P.Property("DropDownRows", &ExtLookupProps::DropDownRows, &ExtLookupProps::SetDropDownRows).Default(8);
  P.Property("DropDownSizeable", &ExtLookupProps::DropDownSizeable, &ExtLookupProps::SetDropDownSizeable)
      .Default(false);
  P.Property("DropDownWidth", &ExtLookupProps::DropDownWidth, &ExtLookupProps::SetDropDownWidth).Default(0);
  P.Property("FocusPopup", &ExtLookupProps::FocusPopup, &ExtLookupProps::SetFocusPopup).Default(false);
  P.Property("GridMode", &ExtLookupProps::GridMode, &ExtLookupProps::SetGridMode).Default(false);
  PublishHideSelection(P);
  P.Property("ImmediateDropDown", &ExtLookupProps::ImmediateDropDown, &ExtLookupProps::SetImmediateDropDown)
      .Default(true);
  P.Property("ImmediatePost", &ExtLookupProps::ImmediatePost, &ExtLookupProps::SetImmediatePost).Default(false);
  P.Property("IncrementalFiltering", &ExtLookupProps::IncrementalFiltering,
             &ExtLookupProps::SetIncrementalFiltering)
      .Default(true);
  PublishMaxLength(P);
  PublishOEMConvert(P);
  P.Property("PopupAlignment", &ExtLookupProps::PopupAlignment, &ExtLookupProps::SetPopupAlignment)
      .Default(taLeftJustify);
  PublishReadOnly(P);
  P.Property("Revertable", &ExtLookupProps::Revertable, &ExtLookupProps::SetRevertable).Default(false);
  PublishUseLeftAlignmentOnEditing(P);
  PublishTextEditEvents(P);
  P.Event("OnCloseUp", &ExtLookupProps::OnCloseUp);
  P.Event("OnInitPopup", &ExtLookupProps::OnInitPopup);
  P.Event("OnPopup", &ExtLookupProps::OnPopup);
}

// This level publishes nothing. What form files see is listed for the derived
// TcxExtLookupComboBox, so another descendant can choose its own set.
TRENVIK_IMPLEMENT_CLASS(TcxCustomExtLookupComboBox)

TRENVIK_PUBLISHED(TcxExtLookupComboBox) {
  PublishAutoSize(P);
  PublishBeepOnEnter(P);
  PublishEditControl(P, false);
  // The edit value is the key of a list record and has no fixed default, so the edit itself says
  // whether it needs writing.
  P.Property("EditValue", &TcxCustomEdit::EditValue, &TcxCustomEdit::SetEditValue)
      .Stored(&TcxCustomEdit::IsEditValueStored);
}

TRENVIK_PUBLISHED(TcxEditRepositoryExtLookupComboBoxItem) {
  // Reading goes through the typed getter below, which raises when the item holds properties of
  // another class.
  P.Property("Properties", &TcxEditRepositoryExtLookupComboBoxItem::Properties,
             &TcxEditRepositoryExtLookupComboBoxItem::SetProperties);
}

// Both calls stand in this constructor and not in a base one: while a base constructor runs,
// virtual calls do not yet reach this class, so GetPropertiesClass would not answer with the
// extended lookup properties.
TcxCustomExtLookupComboBox::TcxCustomExtLookupComboBox(TComponent* AOwner) : TcxCustomDBLookupEdit(AOwner) {
  CreateProperties();
  // Comes second because the lookup is set up on properties that must already exist.
  InitializeLookup();
}

// With the focus inside the list the user may open it on an empty list, to insert there.
bool TcxCustomExtLookupComboBox::CanDropDown() { return ActiveProperties()->FocusPopup() || inherited::CanDropDown(); }

// As with the control, the properties are created here so that this class's GetPropertiesClass is
// the one in effect.
TcxEditRepositoryExtLookupComboBoxItem::TcxEditRepositoryExtLookupComboBoxItem(TComponent* AOwner)
    : TcxEditRepositoryItem(AOwner) {
  CreateProperties();
}

TcxExtLookupComboBoxProperties* TcxEditRepositoryExtLookupComboBoxItem::Properties() const {
  // The base getter returns a general properties pointer. The cast yields null for a wrong class
  // and for missing properties alike, so both end in the same exception and callers never get
  // nullptr.
  auto* properties = dynamic_cast<TcxExtLookupComboBoxProperties*>(TcxEditRepositoryItem::Properties());
  if (!properties) throw EInvalidCast(S("Invalid class typecast"));
  return properties;
}

// Registers the text first, then the repository item's class, then the editor properties with that
// text as their description. It has to run before a form file that holds such an item is read.
void cxExtLookupComboBoxInitialize() {
  RegisterResourceString(cxSEditExtLookupComboBoxDescription,
                         u"ExtLookupComboBox|Represents an ExtLookupComboBox that uses a grid as its drop-down control");
  RegisterClass(TcxEditRepositoryExtLookupComboBoxItem::StaticClass());
  // The description is fetched by its number, so the resource string must have been registered
  // above.
  GetRegisteredEditProperties()->Register(TcxExtLookupComboBoxProperties::StaticClass(),
                                          cxGetResourceString(cxSEditExtLookupComboBoxDescription));
}
