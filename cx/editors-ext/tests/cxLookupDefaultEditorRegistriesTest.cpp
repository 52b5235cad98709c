// The default editors by value type and by field type, the lookup field's combo box among them: the
// first registration wins, freed items leave every list, and empty tables answer nothing.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/cxDataStorage.h"
#include "cx/editors-ext/cxDBEditRepository.h"
#include "cx/editors-ext/cxEditDBRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxEditDataRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"

// Walks one registry through its whole life: empty, filled, then stripped item by item. The rule
// behind most of the checks is the fallback: a field type or lookup request without an item of its
// own answers with the default item, and with null once the default is gone too.
TEST(LookupDefaultEditorRegistryTest, FirstRegistrationWinsAndFreedItemsLeaveEveryList) {
  TcxEditDBRegisteredRepositoryItems registry(nullptr);
  EXPECT_EQ(registry.GetDefaultItem(), nullptr);
  EXPECT_EQ(registry.ItemForKey(TcxEditDBRegisteredRepositoryItems::KeyOf(ftInteger)), nullptr);
  EXPECT_EQ(registry.ItemForField(nullptr), nullptr);
  EXPECT_EQ(registry.GetLookupItem(), nullptr);

  // Declared after the registry and so destroyed before it: the items the repository still owns at
  // the end of the test, such as the ftTime one, are freed while the registry is alive.
  TcxEditRepository repository(nullptr);
  auto* text = new TcxEditRepositoryTextItem(&repository);
  text->SetRepository(&repository);
  auto* date = new TcxEditRepositoryDateItem(&repository);
  date->SetRepository(&repository);
  auto* other = new TcxEditRepositoryDateItem(&repository);
  other->SetRepository(&repository);
  auto* lookup = new TcxEditRepositoryLookupComboBoxItem(&repository);
  lookup->SetRepository(&repository);

  registry.RegisterDefaultItem(-1, text);
  // The returned value is kept to compare with the next call. Registering a second item for ftDate
  // returns the same value and leaves the first item in place, so the order of registration
  // decides the editor.
  const int first = registry.RegisterFieldTypeItem(ftDate, -1, date);
  EXPECT_EQ(registry.RegisterFieldTypeItem(ftDate, -1, other), first);
  EXPECT_EQ(registry.GetFieldTypeItem(ftDate), date);
  // The item refused for ftDate is still accepted for another type. Two live items under different
  // keys let the deletions below show that only the freed one leaves.
  registry.RegisterFieldTypeItem(ftTime, -1, other);
  EXPECT_EQ(registry.GetFieldTypeItem(ftUnknown), text);  // key 0 asks for no key
  EXPECT_EQ(registry.GetFieldTypeItem(ftString), text);
  // No lookup item is registered yet, so the default stands in for it; two lines below the
  // registered one takes over.
  EXPECT_EQ(registry.GetLookupItem(), text);
  registry.RegisterLookupItem(-1, lookup);
  EXPECT_EQ(registry.GetLookupItem(), lookup);

  // Only the object is deleted, with no unregister call. The registry has to drop its pointer by
  // itself, or the next request would return a freed item instead of falling back to the text
  // item.
  delete date;
  EXPECT_EQ(registry.GetFieldTypeItem(ftDate), text);
  EXPECT_EQ(registry.GetFieldTypeItem(ftTime), other);
  delete lookup;
  EXPECT_EQ(registry.GetLookupItem(), text);
  // Here the item stays alive and only its registration ends; the answer is the same fallback as
  // after a deletion.
  registry.UnregisterFieldTypeItem(ftTime, -1);
  EXPECT_EQ(registry.GetFieldTypeItem(ftTime), text);
  // With the default freed nothing is left to fall back to, so even a type that never had its own
  // item now gives null.
  delete text;
  EXPECT_EQ(registry.GetDefaultItem(), nullptr);
  EXPECT_EQ(registry.GetFieldTypeItem(ftString), nullptr);
}

// Creates one field for each row of the table and asks for its editor. Nothing is registered here:
// the items come from the registries the two getters return.
TEST(LookupDefaultEditorRegistryTest, FieldsGetTheEditorOfTheirTypeAndLookupFieldsTheLookupCombo) {
  TComponent owner(nullptr);
  TMemoryDataSet data(nullptr);
  struct Case {
    const char16_t* name;
    TFieldType type;
    TClass item;
  };
  const Case cases[] = {
      {u"BO", ftBoolean, TcxEditRepositoryCheckBoxItem::StaticClass()},
      {u"CU", ftCurrency, TcxEditRepositoryCurrencyItem::StaticClass()},
      {u"BC", ftBCD, TcxEditRepositoryCurrencyItem::StaticClass()},
      {u"DA", ftDate, TcxEditRepositoryDateItem::StaticClass()},
      {u"DT", ftDateTime, TcxEditRepositoryDateItem::StaticClass()},
      {u"TI", ftTime, TcxEditRepositoryTimeItem::StaticClass()},
      {u"ME", ftMemo, TcxEditRepositoryMemoItem::StaticClass()},
      {u"GR", ftGraphic, TcxEditRepositoryImageItem::StaticClass()},
      {u"BL", ftBlob, TcxEditRepositoryBlobItem::StaticClass()},
      {u"IN", ftInteger, TcxEditRepositoryMaskItem::StaticClass()},
      {u"ST", ftString, TcxEditRepositoryMaskItem::StaticClass()},
      {u"WS", ftWideString, TcxEditRepositoryMaskItem::StaticClass()},
      {u"FL", ftFloat, TcxEditRepositoryMaskItem::StaticClass()},
  };
  for (const Case& c : cases) {
    // Only the two string types are given a size, 10 characters; the rest pass 0.
    data.AddFieldDef(c.name, c.type, c.type == ftString || c.type == ftWideString ? 10 : 0);
    data.FieldDefs()->Find(c.name)->CreateField(&owner, &data);
  }
  // Built by hand, without a field definition. A plain ftWideString field gets the mask item in
  // the table above, so the lookup combo expected for this one shows that the field's kind is
  // decided before its type.
  auto* look = new TWideStringField(&owner);
  look->SetFieldName(u"LOOK");
  look->SetFieldKind(fkLookup);
  look->SetKeyFields(u"IN");
  look->SetDataSet(&data);

  TcxEditDBRegisteredRepositoryItems* registry = GetEditDBRegisteredItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TcxEditRepositoryItem* item = registry->ItemForField(data.FieldByName(c.name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ClassType(), c.item);
  }
  EXPECT_NE(registry->GetFieldTypeItem(ftBlob), registry->GetFieldTypeItem(ftBytes));  // one item per type
  // A null field gets the default item here, while the empty registry of the first test answered
  // null: the result depends on whether a default is registered.
  EXPECT_EQ(registry->ItemForField(nullptr)->ClassType(), TcxEditRepositoryMaskItem::StaticClass());
  TcxEditRepositoryItem* lookupItem = registry->ItemForField(look);
  ASSERT_NE(lookupItem, nullptr);
  ASSERT_EQ(lookupItem->ClassType(), TcxEditRepositoryLookupComboBoxItem::StaticClass());
  // The cast relies on the exact class check just above, which ends the test on a mismatch. The
  // properties read next are those the registered lookup item carries for fields without settings
  // of their own.
  auto* props = static_cast<TcxLookupComboBoxProperties*>(lookupItem->Properties());
  EXPECT_EQ(props->ListOptions()->GridLines(), glNone);
  EXPECT_FALSE(props->ListOptions()->ShowHeader());
  EXPECT_EQ(props->DropDownListStyle(), lsEditFixedList);

  // Value types have a registry of their own with different answers: an integer value gets the
  // text item, whereas an ftInteger field got the mask item.
  TcxEditDataRegisteredRepositoryItems* values = GetEditDataRegisteredItems();
  EXPECT_EQ(values->GetItem(TcxIntegerValueType::Class())->ClassType(), TcxEditRepositoryTextItem::StaticClass());
  EXPECT_EQ(values->GetItem(TcxBooleanValueType::Class())->ClassType(), TcxEditRepositoryCheckBoxItem::StaticClass());
  EXPECT_EQ(values->GetItem(TcxFMTBcdValueType::Class())->ClassType(), TcxEditRepositoryCurrencyItem::StaticClass());
  EXPECT_EQ(values->GetItem(TcxSQLTimeStampValueType::Class())->ClassType(), TcxEditRepositoryDateItem::StaticClass());
  EXPECT_EQ(values->GetItem(nullptr), values->GetDefaultItem());
}

TEST(LookupRepositoryItemTest, PropertiesWrittenToAnItemAreCopiedNotAdoptedAndItsClassLoadsByName) {
  TcxEditRepository repository(nullptr);
  auto* item = new TcxEditRepositoryLookupComboBoxItem(&repository);
  item->SetRepository(&repository);
  // The address of the item's own properties is remembered before the assignment, so that a
  // replaced object would be noticed afterwards.
  TcxLookupComboBoxProperties* own = item->TypedProperties();
  {
    // The source object lives only in this inner block. The values are read after it is destroyed,
    // so they must have been copied into the item's own properties.
    TcxLookupComboBoxProperties given(nullptr);
    given.SetDropDownRows(3);
    given.SetIncrementalFiltering(false);
    given.SetGridMode(true);
    item->SetTypedProperties(&given);
  }
  EXPECT_EQ(item->TypedProperties(), own);
  EXPECT_EQ(own->DropDownRows(), 3);
  EXPECT_FALSE(own->IncrementalFiltering());
  EXPECT_TRUE(own->GridMode());
  // A non-null result means the class can be found from its name alone, as loading by name
  // requires.
  for (const char16_t* name : {u"TcxEditRepositoryItem", u"TcxEditRepositoryLookupComboBoxItem",
                               u"TcxEditRepositoryImageComboBoxItem", u"TcxEditRepositoryMRUItem"})
    EXPECT_NE(GetClass(name), nullptr) << StringToUtf8(name);
}
