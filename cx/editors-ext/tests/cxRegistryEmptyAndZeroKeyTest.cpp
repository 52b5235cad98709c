// A field-type registry of its own: empty it answers nothing for any question, and key 0 always
// asks for the default item.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxEditDBRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "platform/data/FieldTypes.h"

// Asks a new registry for its default and for items by key, field type and field, a null field
// included, and expects null each time. After a default and a Boolean item are registered, key 0,
// the lookup field and the integer field fall back to the default, while ftBoolean gets its own
// item.
TEST(CxRegistryEmptyAndZeroKey, AnEmptyRegistryAnswersNothingAndKeyZeroMeansTheDefault) {
  TcxEditDBRegisteredRepositoryItems registry(nullptr);
  TIntegerField number(nullptr);
  TWideStringField lookup(nullptr);
  lookup.SetFieldKind(fkLookup);
  EXPECT_EQ(registry.GetDefaultItem(), nullptr);
  EXPECT_EQ(registry.ItemForKey(0), nullptr);
  EXPECT_EQ(registry.GetFieldTypeItem(ftBoolean), nullptr);
  EXPECT_EQ(registry.ItemForField(nullptr), nullptr);
  EXPECT_EQ(registry.ItemForField(&number), nullptr);
  EXPECT_EQ(registry.ItemForField(&lookup), nullptr);

  // Declared after the registry, so it is destroyed first, while the registry still has entries
  // for items created here.
  TcxEditRepository repository(nullptr);
  TcxEditRepositoryItem* mask = repository.CreateItem(TcxEditRepositoryMaskItem::StaticClass());
  TcxEditRepositoryItem* check = repository.CreateItem(TcxEditRepositoryCheckBoxItem::StaticClass());
  registry.RegisterDefaultItem(-1, mask);
  registry.RegisterFieldTypeItem(ftBoolean, -1, check);
  EXPECT_EQ(registry.ItemForKey(0), mask) << "key 0 asks for no key";
  EXPECT_EQ(registry.GetFieldTypeItem(ftBoolean), check);
  EXPECT_EQ(registry.ItemForField(&lookup), mask) << "without a lookup item the default answers";
  EXPECT_EQ(registry.ItemForField(&number), mask);
}
