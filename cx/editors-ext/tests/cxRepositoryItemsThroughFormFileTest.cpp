// A repository's items written to a form file with the editors that use them, the editors written
// first: read back, each editor uses the read item and every setting of the item comes back.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"

namespace items_form_file {

struct Written {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  Written() {
    form->SetName(u"ItemsForm");
    // The editors come first in the file, so their item references are read before the items.
    auto* radio = new TcxRadioGroup(form.get());
    radio->SetName(u"Sex");
    radio->SetParent(form.get());
    auto* combo = new TcxComboBox(form.get());
    combo->SetName(u"Kind");
    combo->SetParent(form.get());
    auto* repository = new TcxEditRepository(form.get());
    repository->SetName(u"Repo");
    auto* sexItem = static_cast<TcxEditRepositoryRadioGroupItem*>(
        repository->CreateItem(TcxEditRepositoryRadioGroupItem::StaticClass()));
    sexItem->SetName(u"SexItem");
    sexItem->TypedProperties()->SetColumns(2);
    sexItem->TypedProperties()->Items()->Add(u"мужской", 1);
    sexItem->TypedProperties()->Items()->Add(u"женский", 2);
    auto* kindItem = static_cast<TcxEditRepositoryComboBoxItem*>(
        repository->CreateItem(TcxEditRepositoryComboBoxItem::StaticClass()));
    kindItem->SetName(u"KindItem");
    kindItem->TypedProperties()->Items()->Add(u"first");
    kindItem->TypedProperties()->Items()->Add(u"second");
    kindItem->TypedProperties()->SetReadOnly(false);
    radio->SetRepositoryItem(sexItem);
    combo->SetRepositoryItem(kindItem);
  }
};

}  // namespace items_form_file

using namespace items_form_file;

TEST(RepositoryItemsThroughFormFile, EditorsReadBeforeTheirItemsUseTheReadItems) {
  Written w;
  const String text = FormText(w.form.get());
  auto read = std::make_unique<TForm>(nullptr);
  ReadFormText(text, read.get());
  auto* radio = dynamic_cast<TcxRadioGroup*>(read->FindComponent(u"Sex"));
  auto* combo = dynamic_cast<TcxComboBox*>(read->FindComponent(u"Kind"));
  auto* sexItem = dynamic_cast<TcxEditRepositoryRadioGroupItem*>(read->FindComponent(u"SexItem"));
  auto* kindItem = dynamic_cast<TcxEditRepositoryComboBoxItem*>(read->FindComponent(u"KindItem"));
  auto* repository = dynamic_cast<TcxEditRepository*>(read->FindComponent(u"Repo"));
  ASSERT_TRUE(radio && combo && sexItem && kindItem && repository);
  EXPECT_EQ(repository->Count(), 2);
  EXPECT_EQ(sexItem->Repository(), repository);
  EXPECT_EQ(radio->RepositoryItem(), sexItem);
  EXPECT_EQ(combo->RepositoryItem(), kindItem);
  EXPECT_EQ(radio->GetActiveProperties(), sexItem->Properties());
  auto* sex = sexItem->TypedProperties();
  EXPECT_EQ(sex->Columns(), 2);
  ASSERT_EQ(sex->Items()->Count(), 2);
  EXPECT_EQ(static_cast<TcxRadioGroupItem*>(sex->Items()->Items(1))->Caption(), u"женский");
  EXPECT_EQ(static_cast<TcxRadioGroupItem*>(sex->Items()->Items(1))->Value(), Variant(2));
  ASSERT_EQ(kindItem->TypedProperties()->Items()->Count(), 2);
  EXPECT_TRUE(kindItem->TypedProperties()->IsReadOnlyStored());
  EXPECT_EQ(FormText(read.get()), text);

  // Freeing the read items, each before its editor, leaves the editors on settings of their own.
  delete sexItem;
  EXPECT_EQ(radio->RepositoryItem(), nullptr);
  EXPECT_EQ(repository->Count(), 1);
  delete kindItem;
  EXPECT_EQ(combo->RepositoryItem(), nullptr);
  EXPECT_EQ(repository->Count(), 0);
}
