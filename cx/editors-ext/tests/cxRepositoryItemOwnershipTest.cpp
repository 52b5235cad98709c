// A repository item keeps its own properties object: settings given to it are copied, and image
// lists its image combo box properties show are forgotten when they are freed.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "platform/forms/ImgList.h"

// Checks who owns what around a repository item. Properties assigned to an item are copied into
// the object it already has, so pointers to that object stay valid and the source may be freed.
// Image lists are only referred to: the lists belong to the test, and the item's pointer becomes
// null when its list is freed.
TEST(CxRepositoryItemOwnership, GivenSettingsAreCopiedAndTheGivenObjectMayGo) {
  TcxEditRepository repository(nullptr);
  auto* item = static_cast<TcxEditRepositoryCurrencyItem*>(repository.CreateItem(TcxEditRepositoryCurrencyItem::StaticClass()));
  TcxCurrencyEditProperties* own = item->TypedProperties();
  {
    // Lives only inside this block, so the checks after it read values that must have been copied.
    auto given = std::make_unique<TcxCurrencyEditProperties>(nullptr);
    given->SetDecimalPlaces(4);
    given->SetNullString(u"-");
    item->SetTypedProperties(given.get());
    EXPECT_NE(item->Properties(), given.get());
  }
  EXPECT_EQ(item->TypedProperties(), own) << "the item keeps its own object";
  EXPECT_EQ(own->DecimalPlaces(), 4);
  EXPECT_EQ(own->NullString(), u"-");
}

TEST(CxRepositoryItemOwnership, AFreedImageListIsForgottenByTheImageComboBoxItem) {
  TcxEditRepository repository(nullptr);
  auto* item = static_cast<TcxEditRepositoryImageComboBoxItem*>(
      repository.CreateItem(TcxEditRepositoryImageComboBoxItem::StaticClass()));
  auto images = std::make_unique<TCustomImageList>(nullptr);
  auto large = std::make_unique<TCustomImageList>(nullptr, 32, 32);
  item->TypedProperties()->SetImages(images.get());
  item->TypedProperties()->SetLargeImages(large.get());
  // Frees one list at a time, to show that each pointer is cleared on its own.
  images.reset();
  EXPECT_EQ(item->TypedProperties()->Images(), nullptr);
  EXPECT_EQ(item->TypedProperties()->LargeImages(), large.get()) << "the other list stays";
  large.reset();
  EXPECT_EQ(item->TypedProperties()->LargeImages(), nullptr);
}
