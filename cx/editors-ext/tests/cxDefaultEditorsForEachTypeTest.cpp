// The editor a grid item falls back to, for every dataset field type and every value type, as the
// registries filled at start-up answer it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxEditDBRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxEditDataRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "platform/data/Field.h"

namespace {

// A field of any data type, as a dataset makes one for a column of that type.
class TTypedTestField : public TField {
 public:
  // Built without an owner, with type and kind set directly, so the tests need no open dataset to
  // get a field of a given type.
  TTypedTestField(TFieldType AType, TFieldKind AKind) : TField(nullptr) {
    SetDataType(AType);
    SetFieldKind(AKind);
  }
};

// Turns a null item into the text "no item", so a registry that answers nothing fails the
// comparison with a readable message instead of a crash.
std::string PropertiesClassName(TcxEditRepositoryItem* AItem) {
  return AItem ? StringToUtf8(AItem->Properties()->ClassName()) : std::string("no item");
}

// The expected answer for a field that is not a lookup field. One Boolean type, three currency
// types, two date types, time, memo, graphic and seven blob types make 16 types with an editor of
// their own; the rest get the mask edit. The next two tests both draw on this table, so a change
// here moves the count of 16 expected below.
TClass ExpectedForFieldType(TFieldType AType) {
  switch (AType) {
    case ftBoolean: return TcxCheckBoxProperties::StaticClass();
    case ftCurrency: case ftBCD: case ftFMTBcd: return TcxCurrencyEditProperties::StaticClass();
    case ftDate: case ftDateTime: return TcxDateEditProperties::StaticClass();
    case ftTime: return TcxTimeEditProperties::StaticClass();
    case ftMemo: return TcxMemoProperties::StaticClass();
    case ftGraphic: return TcxImageProperties::StaticClass();
    case ftBytes: case ftVarBytes: case ftBlob: case ftFmtMemo: case ftParadoxOle: case ftDBaseOle:
    case ftTypedBinary:
      return TcxBlobEditProperties::StaticClass();
    default: return TcxMaskEditProperties::StaticClass();
  }
}

// Walks the field types by ordinal, so a type added inside the range is tested without a change to
// the loop and is expected to get the mask edit until ExpectedForFieldType names it. For each type
// the registry is asked about a data, a calculated and a lookup field.
TEST(CxDefaultEditorsForEachType, EveryFieldTypeGetsItsEditorAndALookupFieldTheLookupComboWhateverItsType) {
  TcxEditDBRegisteredRepositoryItems* registry = GetEditDBRegisteredItems();
  for (int ordinal = ftUnknown; ordinal <= ftFMTBcd; ++ordinal) {
    const auto type = static_cast<TFieldType>(ordinal);
    SCOPED_TRACE(StringToUtf8(FieldTypeName(type)));
    TTypedTestField data(type, fkData);
    EXPECT_EQ(PropertiesClassName(registry->ItemForField(&data)),
              StringToUtf8(ExpectedForFieldType(type)->ClassName()));
    // Compares the item pointers, not just the classes: asking by field and asking by type must
    // lead to the same shared item.
    EXPECT_EQ(registry->ItemForField(&data), registry->GetFieldTypeItem(type));
    TTypedTestField calculated(type, fkCalculated);
    EXPECT_EQ(registry->ItemForField(&calculated), registry->ItemForField(&data))
        << "a calculated field is edited as a data field of its type";
    // The field kind is decided before the type. A lookup field of type ftBoolean gets the lookup
    // combo box, not the check box.
    TTypedTestField lookup(type, fkLookup);
    EXPECT_EQ(PropertiesClassName(registry->ItemForField(&lookup)), "TcxLookupComboBoxProperties");
  }
  EXPECT_EQ(PropertiesClassName(registry->ItemForField(nullptr)), "TcxMaskEditProperties");
}

// Puts the item of each type with its own editor into a set of pointers. Two types sharing one
// item would leave the set smaller than ownTypes, so the equal counts of 16 prove that the items
// are distinct.
TEST(CxDefaultEditorsForEachType, EachFieldTypeRegistrationHasAnItemOfItsOwnInTheDefaultRepository) {
  TcxEditDBRegisteredRepositoryItems* registry = GetEditDBRegisteredItems();
  std::set<TcxEditRepositoryItem*> items;
  int ownTypes = 0;
  for (int ordinal = ftUnknown; ordinal <= ftFMTBcd; ++ordinal) {
    const auto type = static_cast<TFieldType>(ordinal);
    // Types expected to get the mask edit are answered by the default item, which must stay out of
    // the set.
    if (ExpectedForFieldType(type) == TcxMaskEditProperties::StaticClass()) continue;
    ++ownTypes;
    TcxEditRepositoryItem* item = registry->GetFieldTypeItem(type);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Repository(), GetDefaultEditRepository()) << StringToUtf8(FieldTypeName(type));
    items.insert(item);
  }
  EXPECT_EQ(ownTypes, 16);
  EXPECT_EQ(items.size(), 16u) << "the blob types share no item";
  EXPECT_EQ(items.count(registry->GetDefaultItem()), 0u);
}

// A value type no editor unit knows.
class TUnknownTestValueType : public TcxValueType {
  CX_VALUE_TYPE_CLASS(TUnknownTestValueType);
  String Caption() const override { return u"Unknown"; }
};
// The function-local static gives the type one address for the whole run. Value types are looked
// up by that address, and nothing registers this one, so the registry has to fall back.
TcxValueTypeClass TUnknownTestValueType::Class() {
  static const TUnknownTestValueType instance;
  return &instance;
}

// Covers fourteen library value types, one that nobody registered, and null. The fallback here is
// the text edit, while the field registry above falls back to the mask edit.
TEST(CxDefaultEditorsForEachType, EveryValueTypeGetsItsEditorAndTheRestTheTextEditor) {
  struct Case {
    const char* name;
    TcxValueTypeClass type;
    const char* properties;
  };
  const Case cases[] = {
      {"Boolean", TcxBooleanValueType::Class(), "TcxCheckBoxProperties"},
      {"Currency", TcxCurrencyValueType::Class(), "TcxCurrencyEditProperties"},
      {"FMTBcd", TcxFMTBcdValueType::Class(), "TcxCurrencyEditProperties"},
      {"DateTime", TcxDateTimeValueType::Class(), "TcxDateEditProperties"},
      {"SQLTimeStamp", TcxSQLTimeStampValueType::Class(), "TcxDateEditProperties"},
      {"String", TcxStringValueType::Class(), "TcxTextEditProperties"},
      {"WideString", TcxWideStringValueType::Class(), "TcxTextEditProperties"},
      {"Smallint", TcxSmallintValueType::Class(), "TcxTextEditProperties"},
      {"Integer", TcxIntegerValueType::Class(), "TcxTextEditProperties"},
      {"Word", TcxWordValueType::Class(), "TcxTextEditProperties"},
      {"Float", TcxFloatValueType::Class(), "TcxTextEditProperties"},
      {"LargeInt", TcxLargeIntValueType::Class(), "TcxTextEditProperties"},
      {"Variant", TcxVariantValueType::Class(), "TcxTextEditProperties"},
      {"Object", TcxObjectValueType::Class(), "TcxTextEditProperties"},
      {"unregistered", TUnknownTestValueType::Class(), "TcxTextEditProperties"},
      {"none", nullptr, "TcxTextEditProperties"},
  };
  TcxEditDataRegisteredRepositoryItems* registry = GetEditDataRegisteredItems();
  std::set<TcxEditRepositoryItem*> own;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TcxEditRepositoryItem* item = registry->GetItem(c.type);
    EXPECT_EQ(PropertiesClassName(item), c.properties);
    // Leaves out the default item, so the set holds what was registered for a type: Boolean,
    // Currency, FMTBcd, DateTime and SQLTimeStamp give five. Currency and FMTBcd show the same
    // kind of editor but through separate items, as do the two date types.
    if (item && item != registry->GetDefaultItem()) own.insert(item);
  }
  EXPECT_EQ(own.size(), 5u) << "one item per registration";
}

}  // namespace
