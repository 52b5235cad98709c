// List editors as a user drives them with the keyboard: a lookup list sorted by its column or with
// records sharing a text walked with the closed edit's keys and filtered by typed text, image combo
// items sharing a value passed by the keys, lists of very long texts, and the MRU edit in place,
// read back from a form file and freed from its ellipsis click.
#include <gtest/gtest.h>

#include <initializer_list>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/tests/cxEditorsOnAFormFixture.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "platform/classes/testing/FormText.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Metrics.h"

namespace {

class ListEditorsKeysAndEntries : public CxEditorsOnAFormTest {
 protected:
  // A source over records ID 1, 2, ... named Names in turn.
  TDataSource* NamesSource(std::initializer_list<const char16_t*> Names) {
    auto* data = new TMemoryDataSet(form_);
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"NAME", ftWideString, 30);
    int id = 0;
    for (const char16_t* name : Names) data->AddRow({++id, String(name)});
    data->Open();
    auto* source = new TDataSource(form_);
    source->SetDataSet(data);
    return source;
  }
  static std::string Joined(TStrings* s) {
    std::string r;
    for (int i = 0; i < s->Count(); ++i) r += (i ? "," : "") + StringToUtf8(s->Strings(i));
    return r;
  }
};

// Keys stored out of the names' order; the list shows the names sorted.
TEST_F(ListEditorsKeysAndEntries, ClosedLookupKeysWalkTheListInItsSortedOrder) {
  TDataSource* source = NamesSource({u"Delta", u"Alpha", u"Echo", u"Bravo", u"Charlie", u"Foxtrot", u"Golf"});

  auto* edit = Add<TcxLookupComboBox>(10, 10, 150, 21);
  TcxLookupComboBoxProperties* p = edit->Properties();
  p->SetKeyFieldNames(u"ID");
  p->SetListFieldNames(u"NAME");
  p->SetListSource(source);
  p->SetDropDownRows(3);
  p->ListColumns()->Items(0)->SetSortOrder(soAscending);
  edit->SetEditValue(4);  // Bravo
  ShowFocused(edit);
  ASSERT_EQ(edit->Text(), u"Bravo");

  struct Step {
    UINT Key;
    UINT Modifiers;
    int Id;
    const char16_t* Shown;
  } steps[] = {
      {VK_DOWN, 0, 5, u"Charlie"},  {VK_NEXT, 0, 6, u"Foxtrot"},  // a page of three rows
      {VK_PRIOR, 0, 5, u"Charlie"}, {VK_NEXT, 2, 7, u"Golf"},    {VK_DOWN, 0, 7, u"Golf"},
      {VK_PRIOR, 2, 2, u"Alpha"},   {VK_UP, 0, 2, u"Alpha"},     {VK_NEXT, 0, 1, u"Delta"},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    Key(s.Key, s.Modifiers);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Text(), s.Shown);
    EXPECT_EQ(edit->EditValue().AsInteger(), s.Id);
  }
  Leave();
  EXPECT_EQ(edit->EditValue().AsInteger(), 1);
}

// Records sharing a text: the keys and the value keep to the record moved to, not the first of them.
TEST_F(ListEditorsKeysAndEntries, ClosedLookupKeysKeepToRecordsThatShareATextOnceLeft) {
  TDataSource* source = NamesSource({u"Ann", u"Ann", u"Bob", u"Ann"});
  auto* edit = Add<TcxLookupComboBox>(10, 10, 150, 21);
  TcxLookupComboBoxProperties* p = edit->Properties();
  p->SetKeyFieldNames(u"ID");
  p->SetListFieldNames(u"NAME");
  p->SetListSource(source);
  edit->SetEditValue(2);
  ShowFocused(edit);
  struct Step {
    UINT Key;
    int Id;
  } steps[] = {{VK_DOWN, 3}, {VK_DOWN, 4}, {VK_UP, 3}, {VK_UP, 2}};
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    Key(s.Key);
    EXPECT_EQ(edit->EditValue().AsInteger(), s.Id);
  }
  Leave();
  EXPECT_EQ(edit->EditValue().AsInteger(), 2);
  EXPECT_EQ(edit->Text(), u"Ann");
  edit->SetFocus();
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(edit->EditValue().AsInteger(), 3);
  Key(VK_NEXT, 2);
  Key(VK_UP);
  EXPECT_EQ(edit->EditValue().AsInteger(), 3);
  Leave();
  EXPECT_EQ(edit->EditValue().AsInteger(), 3);
}

// A text no record begins with keeps the last list a fixed list had; free text empties it.
TEST_F(ListEditorsKeysAndEntries, TypedTextFiltersTheOpenListByEachListStyle) {
  TDataSource* source = NamesSource({u"ABC", u"Abd", u"Bob", u"Alan"});
  struct Case {
    TcxEditDropDownListStyle Style;
    int RowsAfterX;
  } cases[] = {{lsEditFixedList, 2}, {lsEditList, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Style));
    auto* edit = Add<TcxLookupComboBox>(10, 10, 150, 21);
    TcxLookupComboBoxProperties* p = edit->Properties();
    p->SetKeyFieldNames(u"ID");
    p->SetListFieldNames(u"NAME");
    p->SetListSource(source);
    p->SetDropDownListStyle(c.Style);
    TcxCustomDataController* list = p->GetListDataController();
    ShowFocused(edit);
    Type(u"ab");
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetFocusedRecordIndex(), 0);
    if (c.Style == lsEditFixedList) {
      // Completed in the record's own letters, the completion selected.
      EXPECT_EQ(edit->Text(), u"ABC");
      EXPECT_EQ(edit->SelStart(), 2);
      EXPECT_TRUE(list->IsRowSelected(list->GetFocusedRowIndex()));
    }

    Type(u"x");
    EXPECT_EQ(list->GetRowCount(), c.RowsAfterX);
    if (list->GetFocusedRowIndex() >= 0) {
      EXPECT_FALSE(list->IsRowSelected(list->GetFocusedRowIndex()));
    }

    // Closed without a choice, the list is whole again at the next opening.
    Key(VK_ESCAPE);
    EXPECT_FALSE(edit->DroppedDown());
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(list->GetRowCount(), 4);
    Key(VK_ESCAPE);
    delete edit;
  }
}

// Two items share a value: the first stands for it, yet the keys still reach every item after them.
TEST_F(ListEditorsKeysAndEntries, ClosedImageComboKeysPassItemsThatShareAValue) {
  auto* edit = Add<TcxImageComboBox>(10, 10, 150, 21);
  auto* p = static_cast<TcxCustomImageComboBoxProperties*>(edit->Properties());
  p->Items()->Add(u"A", 1, -1);
  p->Items()->Add(u"B1", 2, -1);
  p->Items()->Add(u"B2", 2, -1);
  p->Items()->Add(u"C", 3, -1);
  edit->SetEditValue(1);
  ShowFocused(edit);
  // While the keys move, the edit shows the item they moved to.
  struct Step {
    UINT Key;
    int Value;
    const char16_t* Shown;
  } steps[] = {
      {VK_DOWN, 2, u"B1"}, {VK_DOWN, 2, u"B2"}, {VK_DOWN, 3, u"C"},  {VK_UP, 2, u"B2"},
      {VK_UP, 2, u"B1"},   {VK_UP, 1, u"A"},    {VK_DOWN, 2, u"B1"}, {VK_DOWN, 2, u"B2"},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    Key(s.Key);
    EXPECT_EQ(edit->EditValue().AsInteger(), s.Value);
    EXPECT_EQ(edit->Text(), s.Shown);
  }
  // Left, the value shows as its first item does everywhere else.
  Leave();
  EXPECT_EQ(edit->EditValue().AsInteger(), 2);
  EXPECT_EQ(edit->Text(), u"B1");
  // Entered again, the keys move on from the item shown.
  edit->SetFocus();
  Pump();
  EXPECT_EQ(edit->Text(), u"B1");
  Key(VK_DOWN);
  EXPECT_EQ(edit->Text(), u"B2");
  EXPECT_EQ(edit->EditValue().AsInteger(), 2);
}

// In place, the text a user leaves behind enters the list when the container deactivates the
// editor, and the column's properties take the list back.
TEST_F(ListEditorsKeysAndEntries, InplaceMRUTakesTheTextLeftInIt) {
  struct Case {
    const char* Name;
    bool ReadOnly;
    const char16_t* Typed;  // over the whole text; nullptr: nothing typed
    const char* List;
  } cases[] = {
      {"a new text", false, u"new", "new,x,y"},
      {"a known text", false, u"y", "y,x"},
      {"the text it came with", false, nullptr, "x,y"},
      {"read-only", true, u"new", "x,y"},
  };
  form_->Show();
  Pump();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TcxMRUEditProperties column(nullptr);
    column.LookupItems()->SetText(u"x\ny");
    column.SetReadOnly(c.ReadOnly);
    {
      TInplaceHost host(form_);
      auto* edit = static_cast<TcxCustomMRUEdit*>(host.Open(&column, String(u"old")));
      if (c.Typed) {
        Key(VK_HOME);
        Key(VK_END, 1);
        Type(c.Typed);
      }
      edit->Deactivate();
      Pump();
      TcxCustomMRUEditProperties* used = edit->ActiveProperties();
      if (used != &column) used->Update(&column);
      EXPECT_EQ(Joined(column.LookupItems()), c.List);
    }
    Pump();
  }
}

// Texts of 10,000 characters: completed whole, and the lists that show them open from the screen's
// left edge at the farthest (as wide as their widest row, they may reach beyond its right edge).
TEST_F(ListEditorsKeysAndEntries, ListsOfTextsOfTenThousandCharacters) {
  const String longText = u"x" + String(9999, u'y');
  auto* mru = Add<TcxMRUEdit>(10, 10, 150, 21);
  static_cast<TcxCustomMRUEditProperties*>(mru->Properties())->LookupItems()->SetText(u"short\n" + longText);
  auto* images = Add<TcxImageComboBox>(10, 40, 150, 21);
  auto* ip = static_cast<TcxCustomImageComboBoxProperties*>(images->Properties());
  ip->Items()->Add(u"short", 1, -1);
  ip->Items()->Add(longText, 2, -1);
  ShowFocused(mru);
  Type(u"x");
  EXPECT_EQ(mru->Text(), longText);
  EXPECT_EQ(mru->SelStart(), 1);
  for (TcxCustomDropDownEdit* edit :
       {static_cast<TcxCustomDropDownEdit*>(mru), static_cast<TcxCustomDropDownEdit*>(images)}) {
    SCOPED_TRACE(StringToUtf8(edit->ClassName()));
    edit->SetFocus();
    Pump();
    // The MRU list opened on the typed letter already.
    if (!edit->DroppedDown()) Key(VK_DOWN, 4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxCustomEditPopupWindow* popup = edit->PopupWindow();
    RECT r = popup->BoundsRect();
    EXPECT_GE(r.left, 0);
    EXPECT_LT(r.left, 1024);
    EXPECT_GT(r.right - r.left, 150);
    Key(VK_ESCAPE);
    EXPECT_FALSE(edit->DroppedDown());
  }
}

// Read back from its form file in either order of the glyph and the ellipsis, the glyph sits on the
// one button without the ellipsis and on the ellipsis with it.
TEST_F(ListEditorsKeysAndEntries, MRUGlyphAndEllipsisReadBackFromAFormFile) {
  for (bool showEllipsis : {false, true}) {
    SCOPED_TRACE(showEllipsis);
    auto* edit = Add<TcxMRUEdit>(10, 10, 150, 21);
    edit->SetName(u"Mru");
    auto* p = static_cast<TcxCustomMRUEditProperties*>(edit->Properties());
    TBitmap glyph;
    glyph.SetSize(8, 8);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(RECT{0, 0, 8, 8});
    p->SetButtonGlyph(&glyph);
    p->SetShowEllipsis(showEllipsis);
    const String text = FormText(form_);
    delete edit;
    // The same settings with the ellipsis before the glyph.
    String swapped = text;
    const size_t ellipsis = swapped.find(u"Properties.ShowEllipsis");
    if (ellipsis != String::npos) {
      const size_t end = swapped.find(u'\n', ellipsis) + 1;
      const String line = swapped.substr(ellipsis, end - ellipsis);
      swapped.erase(ellipsis, end - ellipsis);
      const size_t glyphAt = swapped.find(u"Properties.ButtonGlyph");
      ASSERT_NE(glyphAt, String::npos);
      swapped.insert(glyphAt, line + u"    ");
    }
    EXPECT_EQ(swapped != text, !showEllipsis) << "only a hidden ellipsis is stored";
    for (const String& t : {text, swapped}) {
      std::unique_ptr<TForm> read = ReadNewFromFormText<TForm>(t);
      auto* back = static_cast<TcxMRUEdit*>(read->FindComponent(u"Mru"));
      ASSERT_NE(back, nullptr);
      TcxEditButtons* buttons = back->ActiveProperties()->Buttons();
      EXPECT_EQ(buttons->VisibleCount(), showEllipsis ? 2 : 1);
      EXPECT_EQ(buttons->Items(showEllipsis ? 1 : 0)->GetKind(), bkGlyph);
      EXPECT_EQ(buttons->Items(0)->GetKind(), showEllipsis ? bkDown : bkGlyph);
    }
  }
}

TEST_F(ListEditorsKeysAndEntries, MRUFreedFromItsEllipsisClick) {
  auto* edit = Add<TcxMRUEdit>(10, 10, 150, 21);
  auto* p = static_cast<TcxCustomMRUEditProperties*>(edit->Properties());
  int clicks = 0;
  // The handler dies with the edit: everything it touches comes before the delete.
  p->OnEllipsisClick = [&](TObject* Sender) {
    ++clicks;
    EXPECT_EQ(Sender, edit);
    TcxMRUEdit* freed = edit;
    edit = nullptr;
    delete freed;
  };
  ShowFocused(edit);
  TcxCustomEditViewInfo* info = edit->EditViewInfo();
  RECT ellipsis{};
  for (int i = 0; i < info->ButtonCount(); ++i)
    if (info->Button(i)->Index == 1) ellipsis = info->Button(i)->Bounds;
  ASSERT_GT(ellipsis.right, ellipsis.left);
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, edit->ClientToScreen(POINT{(ellipsis.left + ellipsis.right) / 2,
                                                             (ellipsis.top + ellipsis.bottom) / 2}));
  Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit, nullptr);
  other_->SetFocus();
  Type(u"ok");
  EXPECT_EQ(other_->Text(), u"ok");
}

}  // namespace
