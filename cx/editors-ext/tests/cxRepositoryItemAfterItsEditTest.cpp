// A form file that lists an edit before the repository whose item it uses (as another writer may
// order the components): the edit still finds its item and works with the item's settings, and
// freeing the item later leaves the edit on its own properties.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/win/Input.h"

namespace cx_repository_item_after_its_edit_test {

// AText with the top-level component block that starts with AHeader moved before the one that
// starts with ABefore.
String MoveBlockBefore(const String& AText, const String& AHeader, const String& ABefore) {
  const size_t start = AText.find(AHeader);
  const size_t end = AText.find(u"\n  end\n", start);
  const size_t target = AText.find(ABefore);
  if (start == String::npos || end == String::npos || target == String::npos) return AText;
  const String block = AText.substr(start, end + 7 - start);
  String moved = AText;
  moved.erase(start, block.size());
  moved.insert(moved.find(ABefore), block);
  return moved;
}

using RepositoryItemAfterItsEdit = CxControlsTest;

TEST_F(RepositoryItemAfterItsEdit, AnEditWrittenBeforeItsRepositoryFindsItsItem) {
  auto source = std::make_unique<TForm>(nullptr);
  source->SetName(u"ItemOrderForm");
  auto* repository = new TcxEditRepository(source.get());
  repository->SetName(u"Repository");
  auto* item = static_cast<TcxEditRepositoryTextItem*>(repository->CreateItem(TcxEditRepositoryTextItem::StaticClass()));
  item->SetName(u"ShortItem");
  item->TypedProperties()->SetMaxLength(3);
  auto* edit = Add<TcxTextEdit>(source.get(), 10, 10, 120, 24);
  edit->SetName(u"Short");
  edit->SetRepositoryItem(item);
  const String written = FormText(source.get());
  const String reordered = MoveBlockBefore(written, u"  object Repository: ", u"  object Short: ");
  ASSERT_NE(reordered, written) << StringToUtf8(written);
  ASSERT_LT(reordered.find(u"object Repository: "), reordered.find(u"object Short: "));

  auto* target = MakeForm();
  ReadFormText(reordered, target);
  auto* readEdit = dynamic_cast<TcxTextEdit*>(target->FindComponent(u"Short"));
  auto* readItem = dynamic_cast<TcxEditRepositoryTextItem*>(target->FindComponent(u"ShortItem"));
  ASSERT_TRUE(readEdit && readItem);
  EXPECT_EQ(readEdit->RepositoryItem(), readItem);
  EXPECT_EQ(readEdit->GetActiveProperties(), readItem->Properties());
  EXPECT_EQ(readItem->ListenerCount(), 1);

  target->Show();
  Pump();
  readEdit->SetFocus();
  Pump();
  SimulateText(u"abcdef");
  Pump();
  EXPECT_EQ(readEdit->Text(), u"abc");

  delete readItem;
  Pump();
  EXPECT_EQ(readEdit->RepositoryItem(), nullptr);
  EXPECT_EQ(readEdit->GetActiveProperties(), readEdit->Properties());
  SimulateText(u"def");
  Pump();
  EXPECT_EQ(readEdit->Text(), u"abcdef");
}

}  // namespace cx_repository_item_after_its_edit_test
