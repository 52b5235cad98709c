// Complex rows as a program meets them: written to a form stream and read back with the complex row
// before or after the rows it shows, Tab and Shift+Tab through items of several row kinds with the
// editor open, rows taken from under the editor, the separator and widths changed while shown, and a
// stored layout read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwSpin.h"
#include "dx/inspector/dxInspctComplex.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/RegistryStore.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

class TComplexStoredInspector : public TCustomdxInspectorControl {
  TRENVIK_CLASS(TComplexStoredInspector, TCustomdxInspectorControl);

 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

TRENVIK_IMPLEMENT_CLASS(TComplexStoredInspector)

namespace {

class ComplexStoredAndTabbedTest : public InspectorTest {
 protected:
  TComplexStoredInspector* NewControl() {
    auto* c = PlaceOnForm<TComplexStoredInspector>(301, 200);
    c->SetName(u"Insp");
    c->SetDividerPos(100);
    return c;
  }
  template <class Row>
  Row* Add(TCustomdxInspectorControl* c, const char* name, const char* text) {
    auto* row = static_cast<Row*>(c->AddRow(Row::StaticClass()));
    row->SetName(Utf8ToString(name));
    row->SetCaption(Utf8ToString(name));
    row->SetText(Utf8ToString(text));
    return row;
  }
  static std::string Name(TdxInspectorRow* r) { return r ? StringToUtf8(r->Name()) : "none"; }
  void EnableTabs(TCustomdxInspector* c) { c->SetOptionFlags(c->OptionFlags() | (1 << inoTabs)); }
  // Rows "first", a complex "pair" of a text row "x", a spin row "y" and a check row "z", and "last".
  TComplexStoredInspector* MakeMixedControl() {
    auto* c = NewControl();
    Add<TdxInspectorTextRow>(c, "first", "1");
    pair = Add<TdxInspectorComplexRow>(c, "pair", "");
    auto* x = Add<TdxInspectorTextRow>(c, "x", "ex");
    auto* y = Add<TdxInspectorTextSpinRow>(c, "y", "7");
    auto* z = Add<TdxInspectorTextCheckRow>(c, "z", "True");
    for (TdxInspectorRow* r : std::initializer_list<TdxInspectorRow*>{x, y, z}) pair->Items()->Add()->SetRow(r);
    Add<TdxInspectorTextRow>(c, "last", "9");
    EnableTabs(c);
    form_->Show();
    Pump();
    return c;
  }
  // Where the screen shows the focused place: the focused row's name and item.
  static std::string At(TCustomdxInspectorControl* c) {
    return Name(c->FocusedRow()) + "@" + std::to_string(c->FocusedComplexItem());
  }
  TdxInspectorComplexRow* pair = nullptr;
};

// The complex row streamed before or after the rows it shows reads back the same items: each names
// its row, the widths and the fixed flag survive, and the rows stay out of the tree.
TEST_F(ComplexStoredAndTabbedTest, ItemsReadBackWhetherTheComplexRowIsWrittenBeforeOrAfterItsRows) {
  for (bool complexFirst : {true, false}) {
    SCOPED_TRACE(complexFirst ? "complex row first" : "item rows first");
    auto* c = NewControl();
    TdxInspectorComplexRow* complex = nullptr;
    std::vector<TdxInspectorTextRow*> rows;
    auto addComplex = [&] { complex = Add<TdxInspectorComplexRow>(c, "pair", ""); };
    if (complexFirst) addComplex();
    rows.push_back(Add<TdxInspectorTextRow>(c, "x", "ex"));
    rows.push_back(Add<TdxInspectorTextRow>(c, "y", "why"));
    if (!complexFirst) addComplex();
    auto* a = complex->Items()->Add();
    a->SetMinWidth(5);
    a->SetWidth(10);
    a->SetFixed(true);
    a->SetRow(rows[0]);
    auto* b = complex->Items()->Add();
    b->SetMinWidth(40);
    b->SetWidth(120);
    b->SetRow(rows[1]);

    RegisterClass(TComplexStoredInspector::StaticClass());
    TMemoryStream stream;
    WriteComponent(&stream, form_);
    delete form_;
    form_ = nullptr;
    Pump();
    stream.SetPosition(0);
    form_ = NewForm<TForm>(nullptr);
    ReadComponent(&stream, form_);
    form_->Show();
    Pump();

    auto* c2 = dynamic_cast<TComplexStoredInspector*>(form_->FindComponent(u"Insp"));
    auto* complex2 = dynamic_cast<TdxInspectorComplexRow*>(form_->FindComponent(u"pair"));
    ASSERT_TRUE(c2 && complex2);
    ASSERT_EQ(complex2->Items()->Count(), 2);
    auto* a2 = complex2->Items()->Items(0);
    auto* b2 = complex2->Items()->Items(1);
    EXPECT_EQ(Name(a2->Row()), "x");
    EXPECT_EQ(Name(b2->Row()), "y");
    EXPECT_EQ(a2->MinWidth(), 5);
    EXPECT_EQ(a2->Width(), 10);
    EXPECT_TRUE(a2->Fixed());
    EXPECT_EQ(b2->MinWidth(), 40);
    EXPECT_EQ(b2->Width(), 120);
    EXPECT_FALSE(b2->Fixed());
    ASSERT_TRUE(a2->Row() && b2->Row());
    EXPECT_EQ(a2->Row()->Node(), nullptr);
    EXPECT_EQ(b2->Row()->Node(), nullptr);
    EXPECT_NE(complex2->Node(), nullptr);
    EXPECT_EQ(c2->CountVisibleRows(), 1);
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

// Tab walks the items of the complex row one by one with the editor open, the editor taking the
// kind of the item it stands on and its place in the cell; Shift+Tab enters the row at its last item.
TEST_F(ComplexStoredAndTabbedTest, TabAndShiftTabCarryTheOpenEditorThroughItemsOfEachKind) {
  auto* c = MakeMixedControl();
  c->SetFocus();
  Pump();
  c->SetFocusedNode(c->Items(0));
  Pump();
  Key(VK_F2);
  ASSERT_NE(c->InplaceEditor(), nullptr);
  std::vector<std::string> forward;
  for (int i = 0; i < 4; ++i) {
    Key(VK_TAB);
    forward.push_back(At(c));
    if (i == 3) break;
    TdxInplaceEdit* e = c->InplaceEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Visible());
    const bool isSpin = dynamic_cast<TdxInspectorSpinEdit*>(e) != nullptr;
    const bool isCheck = dynamic_cast<TdxInspectorCheckEdit*>(e) != nullptr;
    EXPECT_EQ(isSpin, i == 1) << "item " << i;
    EXPECT_EQ(isCheck, i == 2) << "item " << i;
    // The editor stands in the item's own place of the value cell, not over the whole cell.
    const RECT node = c->GetNodeRect(pair->Node());
    const RECT er = e->BoundsRect();
    EXPECT_GT(er.left, c->DividerPos() - 1);
    EXPECT_LT(er.right - er.left, node.right - c->DividerPos() - 20) << "item " << i;
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"x@0", "y@1", "z@2", "last@0"}));
  Key(VK_TAB, 1);
  EXPECT_EQ(At(c), "z@2");
  EXPECT_NE(dynamic_cast<TdxInspectorCheckEdit*>(c->InplaceEditor()), nullptr);
  Key(VK_TAB, 1);
  EXPECT_EQ(At(c), "y@1");
  EXPECT_NE(dynamic_cast<TdxInspectorSpinEdit*>(c->InplaceEditor()), nullptr);
}

// Text typed into an item's editor reaches that item's row when Tab moves on, not a neighbour's.
TEST_F(ComplexStoredAndTabbedTest, TextTypedInAnItemIsSavedToItsRowWhenTabMovesOn) {
  auto* c = MakeMixedControl();
  c->SetFocus();
  c->SetFocusedNode(c->Items(1));
  c->SetFocusedComplexItem(0);
  Pump();
  Key(VK_F2);
  Pump();
  ASSERT_NE(c->InplaceEditor(), nullptr);
  Key('A', 2);
  SimulateText(u"new");
  Pump();
  Key(VK_TAB);
  EXPECT_EQ(At(c), "y@1");
  auto* x = static_cast<TdxInspectorTextRow*>(c->FindRowByName(u"x"));
  auto* y = static_cast<TdxInspectorTextSpinRow*>(c->FindRowByName(u"y"));
  EXPECT_EQ(StringToUtf8(x->Text()), "new");
  EXPECT_EQ(StringToUtf8(y->Text()), "7");
}

// A wider first item, set while the second item's editor is open, moves that editor right.
TEST_F(ComplexStoredAndTabbedTest, ItemWidthChangedOnTheShownControlMovesTheOpenEditor) {
  auto* c = MakeMixedControl();
  c->SetFocus();
  c->SetFocusedNode(c->Items(1));
  c->SetFocusedComplexItem(1);
  Pump();
  Key(VK_F2);
  Pump();
  TdxInplaceEdit* e = c->InplaceEditor();
  ASSERT_NE(e, nullptr);
  const int before = e->BoundsRect().left;
  pair->Items()->Items(0)->SetWidth(150);
  Pump();
  ASSERT_EQ(c->InplaceEditor(), e);
  EXPECT_GT(e->BoundsRect().left, before);
  EXPECT_EQ(At(c), "y@1");
}

// The separator text set on the shown control replaces the etched line in both cells.
TEST_F(ComplexStoredAndTabbedTest, SeparatorTextSetAfterShowChangesTheCells) {
  auto* c = MakeMixedControl();
  c->SetFocusedNode(c->Items(0));
  Pump();
  const RECT node = c->GetNodeRect(pair->Node());
  auto snapshot = [&] {
    std::vector<COLORREF> px;
    for (int y = node.top + 1; y < node.bottom - 1; ++y)
      for (int x = node.left; x < node.right; ++x) px.push_back(Pixel(c, x, y));
    return px;
  };
  const auto lines = snapshot();
  c->SetComplexRowSeparator(u"|");
  Pump();
  const auto withText = snapshot();
  EXPECT_NE(lines, withText);
  c->SetComplexRowSeparator(u"");
  Pump();
  EXPECT_EQ(snapshot(), lines);
}

// The row under the open editor leaves while the user edits it, in each of the ways a program takes
// it: the item row freed, the item emptied or deleted, the complex row freed. The editor goes with
// it and the keys that follow land on rows that still exist.
TEST_F(ComplexStoredAndTabbedTest, ItemRowTakenAwayUnderTheOpenEditorLeavesKeysWorking) {
  struct Case {
    const char* name;
    std::function<void(TCustomdxInspectorControl*, TdxInspectorComplexRow*)> take;
    int itemsLeft;
  };
  const Case cases[] = {
      {"item row freed", [](TCustomdxInspectorControl* c, TdxInspectorComplexRow*) { delete c->FindRowByName(u"y"); },
       3},
      {"item emptied", [](TCustomdxInspectorControl*, TdxInspectorComplexRow* p) { p->Items()->Items(1)->SetRow(nullptr); },
       3},
      {"item deleted", [](TCustomdxInspectorControl*, TdxInspectorComplexRow* p) { delete p->Items()->Items(1); }, 2},
      {"complex row freed", [](TCustomdxInspectorControl*, TdxInspectorComplexRow* p) { delete p; }, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* c = MakeMixedControl();
    c->SetFocus();
    c->SetFocusedNode(c->Items(1));
    c->SetFocusedComplexItem(1);
    Pump();
    Key(VK_F2);
    ASSERT_NE(c->InplaceEditor(), nullptr);
    ASSERT_EQ(Name(c->FocusedRow()), "y");
    k.take(c, pair);
    Pump();
    if (k.itemsLeft >= 0) {
      ASSERT_EQ(pair->Items()->Count(), k.itemsLeft);
      EXPECT_NE(Name(c->FocusedRow()), "y");
    }
    Key(VK_F2);
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_TAB, 1);
    Key(VK_ESCAPE);
    form_->Repaint();
    Pump();
    EXPECT_NE(c->FocusedNode(), nullptr);
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

// A stored layout with its row tree, read back after the user moved the complex row: the order comes
// back and the complex row still shows its three rows, which stay out of the tree.
TEST_F(ComplexStoredAndTabbedTest, StoredLayoutReadBackKeepsTheItemsOfAComplexRow) {
  char pattern[] = "/tmp/dxinspcomplexXXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  SetRegistryStoreFileName(Utf8ToString(dir + "/registry"));
  const TScopeExit forget([&dir] {
    SetRegistryStoreFileName(String());
    std::filesystem::remove_all(dir);
  });
  auto* c = MakeMixedControl();
  auto topLevel = [c] {
    std::string s;
    for (int i = 0; i < c->Count(); ++i)
      s += (i ? " " : "") + Name(TCustomdxInspectorControl::RowOf(c->Items(i)));
    return s;
  };
  pair->Node()->MoveTo(c->Items(0), inaInsert);
  ASSERT_EQ(topLevel(), "pair first last");
  c->SaveToRegistry(u"Software\\Trenvik\\Card");
  pair->Node()->MoveTo(c->Items(2), inaAdd);
  ASSERT_EQ(topLevel(), "first last pair");

  c->LoadFromRegistry(u"Software\\Trenvik\\Card");
  Pump();

  EXPECT_EQ(topLevel(), "pair first last");
  ASSERT_EQ(pair->Items()->Count(), 3);
  EXPECT_EQ(Name(pair->Items()->Items(0)->Row()), "x");
  EXPECT_EQ(Name(pair->Items()->Items(1)->Row()), "y");
  EXPECT_EQ(Name(pair->Items()->Items(2)->Row()), "z");
  EXPECT_FALSE(c->FindRowByName(u"x")->Visible());
  c->SetFocus();
  c->SetFocusedNode(pair->Node());
  Pump();
  ASSERT_NE(c->InplaceEditor(), nullptr);
  EXPECT_EQ(At(c), "x@0");
  EXPECT_EQ(StringToUtf8(c->InplaceEditor()->Text()), "ex");
}

}  // namespace
