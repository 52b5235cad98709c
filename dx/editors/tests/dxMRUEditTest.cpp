/*
 * Exercises the most-recently-used list of an in-place editor in two ways. AddItem is first called
 * on an editor that has no host, which shows the order, the matching and the trimming of the list
 * alone. The other tests show the editor on a test host and drive it with keys and a mouse click,
 * to check its second button and the update of the list when Tab leaves the cell.
 */
#include "dx/editors/dxMRUEdit.h"

#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Graphic.h"

namespace {

// Copies the list top entry first, so one comparison checks order, spelling and count together.
std::vector<std::string> ItemsOf(TdxInplaceMRUEdit& Edit) {
  std::vector<std::string> items;
  for (int i = 0; i < Edit.Items()->Count(); ++i) items.push_back(StringToUtf8(Edit.Items()->Strings(i)));
  return items;
}

class DxMRUEditTest : public DxEditorsTest {};

}  // namespace

TEST_F(DxMRUEditTest, RecentTextsComeFirstAndTheListIsTrimmed) {
  TdxInplaceMRUEdit edit(nullptr);
  for (const char16_t* s : {u"a", u"b", u"c"}) edit.Items()->Add(s);
  edit.SetMaxItemCount(3);
  // The list is full at 3, so "d" goes in front and the last entry, "c", drops out.
  edit.AddItem(u"d");
  EXPECT_EQ(ItemsOf(edit), (std::vector<std::string>{"d", "a", "b"}));
  // "B" matches the stored "b" without regard to case: the entry moves to the front in its old
  // spelling, and nothing is trimmed.
  edit.AddItem(u"B");
  EXPECT_EQ(ItemsOf(edit), (std::vector<std::string>{"b", "d", "a"}));
  edit.AddItem(u"");
  EXPECT_EQ(edit.Items()->Count(), 3);
  edit.SetMaxItemCount(0);  // no limit
  for (const char16_t* s : {u"e", u"f", u"g"}) edit.AddItem(s);
  EXPECT_EQ(edit.Items()->Count(), 6);
  // A negative limit is stored as 0, which means no limit.
  edit.SetMaxItemCount(-4);
  EXPECT_EQ(edit.MaxItemCount(), 0);
}

TEST_F(DxMRUEditTest, TheEllipsisButtonTakesTheGlyphAndClicksWithoutOpening) {
  TTestContainer* host = MakeHost();
  auto* edit = new TdxInplaceMRUEdit(host);
  edit->SetParent(host);
  edit->Items()->Add(u"x");
  int clicks = 0;
  edit->OnButtonClick = [&](TObject*) { ++clicks; };
  edit->ShowAt(RECT{10, 10, 160, 30});
  edit->SetFocus();
  Pump();
  auto v = edit->CreateViewData(false);
  TdxEditViewInfo info;
  edit->EditClass()->CalcViewInfo(v.get(), false, info);
  auto* d = static_cast<TdxDropDownEditViewData*>(v.get());
  ASSERT_EQ(d->ButtonCount, 2);
  EXPECT_EQ(d->Buttons[0].Kind, bkDown);
  EXPECT_EQ(d->Buttons[1].Kind, bkEllipsis);
  TBitmap glyph;
  glyph.SetSize(8, 8);
  edit->SetButtonGlyph(&glyph);
  // The button kinds are worked out from fresh view data, and d has to be taken again because the
  // assignment replaces the object it pointed to.
  v = edit->CreateViewData(false);
  edit->EditClass()->CalcViewInfo(v.get(), false, info);
  d = static_cast<TdxDropDownEditViewData*>(v.get());
  EXPECT_EQ(d->Buttons[0].Kind, bkDown);
  EXPECT_EQ(d->Buttons[1].Kind, bkGlyph);
  KeepCheckedWindow(edit->Handle(), "mru");

  // Index 1 matches Buttons[1]. The rectangle is relative to the editor, so the window's left edge
  // is added to get a screen point.
  const RECT ellipsis = TdxDropDownEditMetaClass::ButtonRects(info, d)[1];
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, POINT{w.left + (ellipsis.left + ellipsis.right) / 2, (w.top + w.bottom) / 2});
  Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(edit->DropDownShown);
  // Ctrl+Enter raises the same event as the button, taking the count from 1 to 2.
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, 2);
}

// A text typed into the cell goes to the top of the list when the editor is left; an unchanged
// text does not.
TEST_F(DxMRUEditTest, LeavingAfterTypingPutsTheTextFirst) {
  TTestContainer* host = MakeHost();
  auto* edit = new TdxInplaceMRUEdit(host);
  edit->SetParent(host);
  for (const char16_t* s : {u"a", u"b"}) edit->Items()->Add(s);
  edit->SetEditValue(Variant(String(u"b")));
  edit->ShowAt(RECT{10, 10, 160, 30});
  Pump();
  Key(VK_TAB);
  EXPECT_EQ(ItemsOf(*edit), (std::vector<std::string>{"a", "b"})) << "nothing typed";
  edit->SetFocus();
  Pump();
  // End puts the caret behind the old "b", so the typed "zz" makes "bzz", a new entry.
  Key(VK_END);
  Type("zz");
  Key(VK_TAB);
  EXPECT_EQ(ItemsOf(*edit), (std::vector<std::string>{"bzz", "a", "b"}));
  EXPECT_EQ(host->KeysHandedOver, (std::vector<WORD>{VK_TAB, VK_TAB}));
}
