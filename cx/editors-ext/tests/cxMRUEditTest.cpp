// The MRU edit: the order and trimming of its list, and texts added when a value is posted.
#include "cx/editors-ext/cxMRUEdit.h"

#include <vector>

#include "cx/editors/cxEditViewInfo.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/StringList.h"
#include "platform/win/Input.h"

namespace {

// Checks the list rules first without a window, through cxMRUAddItem and the properties object,
// and then through a shown edit driven by simulated keys and clicks. Lists are copied into a
// vector, so one comparison covers both content and order; index 0 is the newest item. In the
// fixture, MakeForm2 has to run before Enter or Items, which use the edit it makes. The last test
// builds its own form with an empty list and sets the text in code instead of typing it.
std::vector<String> ItemsOf(TStrings* AItems) {
  std::vector<String> items;
  for (int i = 0; i < AItems->Count(); ++i) items.push_back(AItems->Strings(i));
  return items;
}

TEST(CxMRUItems, NewestFirstWithTheExistingItemsCase) {
  struct Case {
    std::vector<String> before;
    String text;
    int maxCount;
    std::vector<String> after;
  };
  // A maxCount of 0 sets no limit: the first row grows from two items to three. With a limit of 2,
  // z goes in front of x and y, and y, then the oldest, is dropped.
  const Case cases[] = {
      {{u"x", u"y"}, u"abc", 0, {u"abc", u"x", u"y"}},
      {{u"x", u"abc", u"y"}, u"X", 0, {u"x", u"abc", u"y"}},  // moved, keeping its own case
      {{u"abc", u"x", u"y"}, u"Y", 0, {u"y", u"abc", u"x"}},
      {{u"x", u"y"}, u"", 0, {u"x", u"y"}},  // an empty text is never added
      {{u"x", u"y"}, u"z", 2, {u"z", u"x"}},
  };
  for (const Case& c : cases) {
    TStringList items;
    for (const String& s : c.before) items.Add(s);
    cxMRUAddItem(&items, c.text, c.maxCount);
    EXPECT_EQ(ItemsOf(&items), c.after) << StringToUtf8(c.text);
  }
}

TEST(CxMRUEditProperties, LoweringMaxItemCountDropsTheOldest) {
  TcxMRUEditProperties properties(nullptr);
  // Add appends, so 5 lands at index 0, the newest place, and 1 at the end. A limit of 5 just fits
  // the five items; lowering it to 2 keeps 5 and 4.
  for (const char16_t* s : {u"5", u"4", u"3", u"2", u"1"}) properties.LookupItems()->Add(s);
  properties.SetMaxItemCount(5);
  properties.SetMaxItemCount(2);
  EXPECT_EQ(ItemsOf(properties.LookupItems()), (std::vector<String>{u"5", u"4"}));
  // A negative limit is stored as 0.
  properties.SetMaxItemCount(-1);
  EXPECT_EQ(properties.MaxItemCount(), 0);
  ASSERT_EQ(properties.Buttons()->Count(), 2);
  EXPECT_EQ(properties.Buttons()->Items(1)->Kind, bkEllipsis);
  properties.SetShowEllipsis(false);
  EXPECT_EQ(properties.Buttons()->VisibleCount(), 1);
  TcxMRUEditProperties column(nullptr);
  properties.Update(&column);
  EXPECT_EQ(ItemsOf(column.LookupItems()), ItemsOf(properties.LookupItems()));
}

// ButtonGlyph goes on the ellipsis while it is shown, on the drop-down button otherwise; the
// button that gives it up goes back to its own kind.
TEST(CxMRUEditProperties, TheButtonGlyphGoesOnTheEllipsisWhileItIsShown) {
  TBitmap glyph;
  glyph.SetSize(8, 8);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect({0, 0, 8, 8});
  TcxMRUEditProperties properties(nullptr);
  properties.SetButtonGlyph(&glyph);
  // Reads the buttons afresh at each call, the drop-down button at index 0 and the ellipsis at
  // index 1.
  auto kinds = [&] { return std::vector<TcxEditButtonKind>{properties.Buttons()->Items(0)->Kind, properties.Buttons()->Items(1)->Kind}; };
  auto hasGlyph = [&](int AIndex) { return properties.Buttons()->Items(AIndex)->HasGlyph(); };
  EXPECT_EQ(kinds(), (std::vector<TcxEditButtonKind>{bkDown, bkGlyph}));
  EXPECT_FALSE(hasGlyph(0)) << "the drop-down arrow stays";
  EXPECT_TRUE(hasGlyph(1));

  // Hiding the ellipsis does not remove it from the collection: it can still be read at index 1,
  // now with its own kind.
  properties.SetShowEllipsis(false);
  EXPECT_EQ(kinds(), (std::vector<TcxEditButtonKind>{bkGlyph, bkEllipsis}));
  EXPECT_TRUE(hasGlyph(0));
  EXPECT_FALSE(hasGlyph(1));

  properties.SetShowEllipsis(true);
  EXPECT_EQ(kinds(), (std::vector<TcxEditButtonKind>{bkDown, bkGlyph}));
  properties.SetButtonGlyph(nullptr);
  EXPECT_EQ(kinds(), (std::vector<TcxEditButtonKind>{bkDown, bkEllipsis})) << "no glyph: the ellipsis again";

  TcxMRUEditProperties copy(nullptr);
  // The glyph goes back on before Assign, so that the copy has one to take over.
  properties.SetButtonGlyph(&glyph);
  copy.Assign(&properties);
  EXPECT_EQ((std::vector<TcxEditButtonKind>{copy.Buttons()->Items(0)->Kind, copy.Buttons()->Items(1)->Kind}),
            (std::vector<TcxEditButtonKind>{bkDown, bkGlyph}));
}

class CxMRUEditTest : public CxControlsTest {
 protected:
  void MakeForm2() {
    TForm* form = MakeForm();
    edit = Add<TcxMRUEdit>(form, 10, 10, 150, 21);
    next = Add<TcxMRUEdit>(form, 200, 10, 150, 21);  // beside: the list drops below the edit
    // x is the newest item at the start, y the oldest.
    edit->ActiveProperties()->LookupItems()->Add(u"x");
    edit->ActiveProperties()->LookupItems()->Add(u"y");
    form->Show();
    Pump();
  }
  // Enters the edit (all of its text selected), types AKeys and presses AKey.
  void Enter(const String& AKeys, UINT AKey) {
    edit->SetFocus();
    Pump();
    SimulateText(AKeys);
    Pump();
    Key(AKey);
  }
  std::vector<String> Items() { return ItemsOf(edit->ActiveProperties()->LookupItems()); }

  TcxMRUEdit* edit = nullptr;
  TcxMRUEdit* next = nullptr;
};

TEST_F(CxMRUEditTest, TypingCompletesFromTheListAsItIsNow) {
  MakeForm2();
  Enter(u"abc", VK_TAB);
  ASSERT_EQ(Items(), (std::vector<String>{u"abc", u"x", u"y"}));
  // The edit still holds abc from the first pass. The typed X replaces it and completes to x, so
  // leaving moves x from index 1 to the front.
  Enter(u"X", VK_TAB);
  EXPECT_EQ(Items(), (std::vector<String>{u"x", u"abc", u"y"})) << "the item that starts with X, in its own case";
  EXPECT_EQ(StringToUtf8(edit->Text()), "x");
}

TEST_F(CxMRUEditTest, TheTextIsRememberedWhenTheEditIsLeft) {
  MakeForm2();
  Enter(u"z", VK_TAB);
  ASSERT_TRUE(next->Focused());
  EXPECT_EQ(Items(), (std::vector<String>{u"z", u"x", u"y"})) << "left by Tab";
  edit->SetFocus();
  Pump();
  SimulateText(u"w");
  Pump();
  Click(next, 20, 10);
  ASSERT_TRUE(next->Focused());
  EXPECT_EQ(Items(), (std::vector<String>{u"w", u"z", u"x", u"y"})) << "left by a click";
}

TEST_F(CxMRUEditTest, PostedTextsEnterTheListAndTheEllipsisHasItsEvent) {
  TForm* form = MakeForm();
  // This local hides the fixture's edit, which stays null here as MakeForm2 is not called. Items()
  // would use that null member, hence ItemsOf below.
  auto* edit = Add<TcxMRUEdit>(form, 10, 10, 150, 21);
  int ellipsis = 0;
  edit->ActiveProperties()->OnEllipsisClick = [&](TObject*) { ++ellipsis; };
  form->Show();
  Pump();
  edit->SetText(u"Иванов");
  // Nothing is typed and the edit is not left: posting alone has to add the text.
  edit->PostEditValue();
  edit->SetText(u"Петров");
  edit->PostEditValue();
  EXPECT_EQ(ItemsOf(edit->ActiveProperties()->LookupItems()), (std::vector<String>{u"Петров", u"Иванов"}));
  edit->ActiveProperties()->SetReadOnly(true);
  edit->SetText(u"Сидоров");
  edit->PostEditValue();
  EXPECT_EQ(edit->ActiveProperties()->LookupItems()->Count(), 2) << "a read-only edit adds nothing";

  // The edit is still read-only, so the click also shows that the ellipsis event fires in that
  // state.
  const RECT button = edit->EditViewInfo()->Button(1)->Bounds;
  Click(edit, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_EQ(ellipsis, 1);
}

}  // namespace
