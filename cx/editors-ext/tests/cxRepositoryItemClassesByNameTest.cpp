// The repository item of every editor type: found by its class name as a form file names it, made with
// its editor's exact settings class, copying settings written to it, and an image combo item letting
// go of image lists freed before it (with an editor showing it).
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxDBEditRepository.h"
#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/tests/cxSolidImages.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/ClassRegistry.h"

namespace item_classes_by_name {

struct Row {
  const char16_t* ItemClass;
  TClass PropertiesClass;
};

class ImageComboItemImages : public CxControlsTest {};

}  // namespace item_classes_by_name

using namespace item_classes_by_name;

TEST(RepositoryItemClassesByName, EachNamedClassMakesItsEditorsExactSettingsClass) {
  const Row rows[] = {
      {u"TcxEditRepositoryTextItem", TcxTextEditProperties::StaticClass()},
      {u"TcxEditRepositoryButtonItem", TcxButtonEditProperties::StaticClass()},
      {u"TcxEditRepositoryImageItem", TcxImageProperties::StaticClass()},
      {u"TcxEditRepositoryComboBoxItem", TcxComboBoxProperties::StaticClass()},
      {u"TcxEditRepositoryMaskItem", TcxMaskEditProperties::StaticClass()},
      {u"TcxEditRepositoryPopupItem", TcxPopupEditProperties::StaticClass()},
      {u"TcxEditRepositoryCalcItem", TcxCalcEditProperties::StaticClass()},
      {u"TcxEditRepositoryDateItem", TcxDateEditProperties::StaticClass()},
      {u"TcxEditRepositoryCurrencyItem", TcxCurrencyEditProperties::StaticClass()},
      {u"TcxEditRepositorySpinItem", TcxSpinEditProperties::StaticClass()},
      {u"TcxEditRepositoryMemoItem", TcxMemoProperties::StaticClass()},
      {u"TcxEditRepositoryImageComboBoxItem", TcxImageComboBoxProperties::StaticClass()},
      {u"TcxEditRepositoryBlobItem", TcxBlobEditProperties::StaticClass()},
      {u"TcxEditRepositoryCheckBoxItem", TcxCheckBoxProperties::StaticClass()},
      {u"TcxEditRepositoryTimeItem", TcxTimeEditProperties::StaticClass()},
      {u"TcxEditRepositoryMRUItem", TcxMRUEditProperties::StaticClass()},
      {u"TcxEditRepositoryHyperLinkItem", TcxHyperLinkEditProperties::StaticClass()},
      {u"TcxEditRepositoryRadioGroupItem", TcxRadioGroupProperties::StaticClass()},
      {u"TcxEditRepositoryLookupComboBoxItem", TcxLookupComboBoxProperties::StaticClass()},
  };
  ASSERT_NE(GetClass(u"TcxEditRepositoryItem"), nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(StringToUtf8(r.ItemClass));
    TClass cls = GetClass(r.ItemClass);
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE(cls->InheritsFrom(TcxEditRepositoryItem::StaticClass()));
    std::unique_ptr<TcxEditRepositoryItem> item(static_cast<TcxEditRepositoryItem*>(cls->NewInstance(nullptr)));
    ASSERT_NE(item->Properties(), nullptr);
    EXPECT_EQ(item->Properties()->ClassType(), r.PropertiesClass);
    EXPECT_EQ(item->GetPropertiesClass(), r.PropertiesClass);
    // Settings written to the item are copied into its own object, which outlives the given one.
    TcxCustomEditProperties* own = item->Properties();
    auto given = cxCreateEditProperties(r.PropertiesClass, nullptr);
    given->SetReadOnly(true);
    given->SetBeepOnError(true);
    item->SetProperties(given.get());
    given.reset();
    EXPECT_EQ(item->Properties(), own);
    EXPECT_TRUE(own->ReadOnly());
    EXPECT_TRUE(own->BeepOnError());
  }
}

TEST_F(ImageComboItemImages, ImageListsFreedBeforeTheItemAreLetGoWhileAnEditorShowsIt) {
  TForm* form = MakeForm();
  auto* item = new TcxEditRepositoryImageComboBoxItem(form);
  auto images = SolidImages({clRed});
  auto large = SolidImages({clBlue});
  auto* props = static_cast<TcxImageComboBoxProperties*>(item->Properties());
  props->SetImages(images.get());
  props->SetLargeImages(large.get());
  props->Items()->Add(u"one", 1, 0);
  auto* edit = Add<TcxImageComboBox>(form, 10, 10, 150, 24);
  edit->SetRepositoryItem(item);
  edit->SetEditValue(1);
  form->Show();
  Pump();
  images.reset();
  EXPECT_EQ(props->Images(), nullptr);
  EXPECT_EQ(props->LargeImages(), large.get());
  edit->Invalidate();
  Pump();  // drawn without the freed list
  large.reset();
  EXPECT_EQ(props->LargeImages(), nullptr);
  edit->Invalidate();
  Pump();
  // A new list set afterwards is taken as usual.
  auto again = SolidImages({clLime});
  props->SetImages(again.get());
  EXPECT_EQ(props->Images(), again.get());
  delete item;  // the item first, the list after it
  EXPECT_EQ(edit->RepositoryItem(), nullptr);
  again.reset();
  Pump();
}
