// A radio group read from a form file whose values come in another order than the writer's (the
// chosen index before the items it points into, the value before both), and items stored empty on
// purpose read onto a group that had items: the read group chooses, shows and writes what was stored.
#include <vector>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace {

class CxRadioGroupStoredOrderTest : public CxControlsTest {
 protected:
  TForm* MakeNamedForm() {
    TForm* form = MakeForm(100, 100, 300, 200);
    form->SetName(u"GroupForm");
    return form;
  }
  // The group as the filter window has it: two columns, the last item without a value.
  TcxRadioGroup* MakeGroup(TForm* AForm, int AItemIndex) {
    auto* group = Add<TcxRadioGroup>(AForm, 10, 10, 220, 110);
    group->SetName(u"Sex");
    group->SetCaption(u"&пол");
    TcxRadioGroupItems* items = group->Properties()->Items();
    items->Add(u"мужской", 1);
    items->Add(u"женский", 2);
    items->Add(u"не указан", Null());
    group->Properties()->SetColumns(2);
    group->SetItemIndex(AItemIndex);
    return group;
  }
  void Drop(TForm* AForm) {
    delete AForm;
    Forget(AForm);
    Pump();
  }
  static TcxRadioGroup* GroupOf(TForm* AForm) { return dynamic_cast<TcxRadioGroup*>(AForm->FindComponent(u"Sex")); }
  static std::vector<bool> Checked(TcxRadioGroup* AGroup) {
    std::vector<bool> checked;
    for (int i = 0; i < AGroup->ButtonCount(); ++i) checked.push_back(AGroup->Buttons(i)->Checked());
    return checked;
  }
  std::vector<TColor> Shown(TForm* AForm) {
    AForm->Show();
    Pump();
    return ScreenPixels(AForm, RECT{10, 10, 230, 120});
  }
};

TEST_F(CxRadioGroupStoredOrderTest, TheChosenItemSurvivesEveryOrderOfTheStoredValues) {
  const struct {
    int itemIndex;
    Variant editValue;
  } chosen[] = {{2, u"не указан"}, {0, 1}};
  for (const auto& c : chosen) {
    SCOPED_TRACE(c.itemIndex);
    TForm* form = MakeNamedForm();
    TcxRadioGroup* group = MakeGroup(form, c.itemIndex);
    ASSERT_EQ(group->EditValue(), c.editValue);
    const std::vector<TColor> written = Shown(form);
    const String text = FormText(form);
    form->Hide();
    for (const char16_t* first : {u"", u"ItemIndex", u"EditValue", u"Caption", u"Properties.Items",
                                  u"Properties.Columns"}) {
      SCOPED_TRACE(StringToUtf8(first));
      // The named value first, then (for the index) also the value after it: both before the items.
      String reordered = *first ? MoveValueFirst(text, u"Sex", first) : text;
      if (String(first) == u"ItemIndex") reordered = MoveValueFirst(MoveValueFirst(text, u"Sex", u"EditValue"), u"Sex", first);
      TForm* read = MakeNamedForm();
      ReadFormText(reordered, read);
      TcxRadioGroup* readGroup = GroupOf(read);
      ASSERT_NE(readGroup, nullptr);
      EXPECT_EQ(readGroup->Properties()->Items()->Count(), 3);
      EXPECT_EQ(readGroup->ItemIndex(), c.itemIndex);
      EXPECT_EQ(readGroup->EditValue(), c.editValue);
      std::vector<bool> expected(3, false);
      expected[static_cast<size_t>(c.itemIndex)] = true;
      EXPECT_EQ(Checked(readGroup), expected);
      EXPECT_EQ(Shown(read), written);
      EXPECT_EQ(FormText(read), text);
      Drop(read);
    }
    Drop(form);
  }
}

// The filter window's arrangement: the items live in a repository item and the group's own items
// are left empty. The group takes the repository's items whatever comes first in the file (the
// repository before or after the group, the index before the link), and its own items stay empty.
TEST_F(CxRadioGroupStoredOrderTest, OwnItemsLeftEmptyStayEmptyBesideARepositoryItemInEveryOrder) {
  TForm* form = MakeNamedForm();
  auto* repository = new TcxEditRepository(form);
  repository->SetName(u"Repository");
  auto* item = static_cast<TcxEditRepositoryRadioGroupItem*>(
      repository->CreateItem(TcxEditRepositoryRadioGroupItem::StaticClass()));
  item->SetName(u"SexItem");
  item->TypedProperties()->SetColumns(2);
  item->TypedProperties()->Items()->Add(u"мужской", 1);
  item->TypedProperties()->Items()->Add(u"женский", 2);
  auto* group = Add<TcxRadioGroup>(form, 10, 10, 220, 110);
  group->SetName(u"Sex");
  group->SetCaption(u"пол");
  group->SetRepositoryItem(item);
  group->SetItemIndex(1);
  ASSERT_EQ(group->EditValue(), 2);
  const std::vector<TColor> written = Shown(form);
  const String text = FormText(form);
  form->Hide();

  // The repository's objects moved behind the group's, as a file written in another order has them.
  auto repositoryLast = [](const String& AText) {
    const size_t start = AText.find(u"  object Repository:");
    const size_t groupStart = AText.find(u"  object Sex:");
    if (start == String::npos || groupStart == String::npos || groupStart < start) return AText;
    const String block = AText.substr(start, groupStart - start);
    String rest = AText.substr(0, start) + AText.substr(groupStart);
    const size_t last = rest.rfind(u"end");
    return rest.substr(0, last) + block + rest.substr(last);
  };
  const struct {
    const char* name;
    String text;
  } orders[] = {
      {"as written", text},
      {"index first", MoveValueFirst(MoveValueFirst(text, u"Sex", u"EditValue"), u"Sex", u"ItemIndex")},
      {"link first", MoveValueFirst(text, u"Sex", u"RepositoryItem")},
      {"repository after the group", repositoryLast(text)},
      {"repository after the group, index first",
       repositoryLast(MoveValueFirst(MoveValueFirst(text, u"Sex", u"EditValue"), u"Sex", u"ItemIndex"))},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    TForm* read = MakeNamedForm();
    ReadFormText(order.text, read);
    TcxRadioGroup* readGroup = GroupOf(read);
    ASSERT_NE(readGroup, nullptr);
    ASSERT_NE(readGroup->RepositoryItem(), nullptr);
    EXPECT_EQ(readGroup->Properties()->Items()->Count(), 0);
    EXPECT_EQ(readGroup->ActiveProperties()->Items()->Count(), 2);
    EXPECT_EQ(readGroup->ButtonCount(), 2);
    EXPECT_EQ(readGroup->ItemIndex(), 1);
    EXPECT_EQ(readGroup->EditValue(), 2);
    EXPECT_EQ(Checked(readGroup), (std::vector<bool>{false, true}));
    EXPECT_EQ(Shown(read), written);
    // Unlinked, the group shows its own items: none.
    readGroup->SetRepositoryItem(nullptr);
    Pump();
    EXPECT_EQ(readGroup->ButtonCount(), 0);
    Drop(read);
  }
  Drop(form);
}

}  // namespace
