// A lookup combo box freed by the handler of its own change events (a choice that rebuilds the
// page), raised by each way a user changes it: a letter typed into the open list, a navigation key,
// the wheel, Enter on a row of the open list. The gesture ends cleanly and the form goes on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors-ext/cxDBEditRepository.h"
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "cx/editors/cxTextEdit.h"

namespace {

class LookupComboFreedFromEventTest : public CxLookupComboOnFormTest {};

struct LookupFreedCase {
  const char* name;
  bool byValueChange;  // else by the text's change
  std::function<void(TcxLookupComboBox*)> gesture;
};

}  // namespace

TEST_F(LookupComboFreedFromEventTest, GestureEndsCleanlyWhenAChangeHandlerFreesTheCombo) {
  const std::vector<LookupFreedCase> cases = {
      {"letter typed into the open list", false,
       [](TcxLookupComboBox* c) {
         Key(VK_DOWN, 4);
         c->SelectAll();
         SimulateText(u"б");
         Pump();
         Pump();
       }},
      {"Ctrl+End", true, [](TcxLookupComboBox*) { Key(VK_END, 2); }},
      {"Down with the list closed", true, [](TcxLookupComboBox*) { Key(VK_DOWN); }},
      {"wheel", true,
       [](TcxLookupComboBox* c) {
         SimulateWheel(-120, At(c, 20, 10));
         Pump();
       }},
      {"Enter on a row of the open list", true,
       [](TcxLookupComboBox*) {
         Key(VK_DOWN, 4);
         Key(VK_DOWN);
         Key(VK_RETURN);
       }},
  };
  for (const LookupFreedCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeList({u"Альфа", u"Бета", u"Гамма"});
    ShowCombo();
    auto* other = Add<TcxTextEdit>(form, 10, 200, 180, 24);
    combo->SetEditValue(1);
    Pump();
    bool freed = false;
    TcxLookupComboBox* self = combo;
    auto free = [&freed, self](TObject*) {
      if (freed) return;
      freed = true;
      delete self;
    };
    if (c.byValueChange)
      combo->Properties()->OnEditValueChanged = free;
    else
      combo->Properties()->OnChange = free;
    c.gesture(combo);
    for (int i = 0; i < 4; ++i) Pump();
    EXPECT_TRUE(freed);
    combo = nullptr;
    other->SetFocus();
    Pump();
    SimulateText(u"ok");
    Pump();
    EXPECT_EQ(other->Text(), u"ok");
    delete form;
    Forget(form);
    form = nullptr;
  }
}

// Properties shared through a repository item outlive the freed combo: they are left unlocked, so a
// list change still reaches the other combos using them.
TEST_F(LookupComboFreedFromEventTest, SharedPropertiesAreLeftUnlockedWhenTheHandlerFreesTheCombo) {
  MakeList({u"Альфа", u"Бета", u"Гамма"});
  TcxEditRepository repository(nullptr);
  auto* item = new TcxEditRepositoryLookupComboBoxItem(&repository);
  item->SetRepository(&repository);
  TcxLookupComboBoxProperties* shared = item->TypedProperties();
  shared->SetKeyFieldNames(u"ID");
  shared->SetListFieldNames(u"NAME");
  shared->SetListSource(source.get());
  form = MakeForm();
  auto* doomed = PlacedEdit<TcxLookupComboBox>(form);
  doomed->SetRepositoryItem(item);
  auto* survivor = PlacedEdit<TcxLookupComboBox>(form);
  survivor->SetTop(60);
  survivor->SetRepositoryItem(item);
  survivor->SetEditValue(3);
  ShowFocused(form, doomed);
  doomed->SetEditValue(1);
  Pump();
  bool freed = false;
  shared->OnEditValueChanged = [doomed, &freed](TObject* Sender) {
    if (Sender != doomed || freed) return;
    freed = true;
    delete doomed;
  };
  Key(VK_END, 2);
  Pump();
  shared->OnEditValueChanged = nullptr;
  ASSERT_TRUE(freed);
  EXPECT_FALSE(shared->IsChangeLocked());
  EXPECT_FALSE(shared->IsListLocked());
  ASSERT_TRUE(list->Locate(u"ID", 3, {}));
  list->Edit();
  list->FieldByName(u"NAME")->SetAsString(u"Гамма-2");
  list->Post();
  Pump();
  EXPECT_EQ(survivor->Text(), u"Гамма-2");
}
