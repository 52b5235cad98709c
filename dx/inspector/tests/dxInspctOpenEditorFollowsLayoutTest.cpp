// Properties that move or resize the value cells, changed on a shown inspector while the editor is
// open on a row with typed text: the editor follows its cell at once, in the font the control now
// has, keeping what was typed.
#include <gtest/gtest.h>

#include <functional>

#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"

namespace {

class TOpenEditorControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class OpenEditorFollowsLayoutTest : public InspectorTest {
 protected:
  // Rows A, B, C (text rows), divider at 100, the editor open on B.
  TOpenEditorControl* Shown() {
    auto* c = PlaceOnForm<TOpenEditorControl>(300, 200);
    c->SetDividerPos(100);
    for (const char16_t* name : {u"A", u"B", u"C"}) {
      auto* row = static_cast<TdxInspectorTextRow*>(c->AddRowOfClass(TdxInspectorTextRow::StaticClass()));
      row->SetCaption(name);
      row->SetText(String(u"value ") + name);
    }
    form_->Show();
    Pump();
    c->SetFocus();
    Pump();
    Key(VK_DOWN);
    return c;
  }
  // The editor's place in the control's client area, and the cell it should cover (inflated by 2).
  static RECT EditorRect(TOpenEditorControl* c) {
    RECT r{};
    GetWindowRect(c->InplaceEditor()->Handle(), &r);
    MapWindowPoints(nullptr, c->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static RECT CellRect(TOpenEditorControl* c) {
    RECT r{};
    c->GetEditorBounds(c->FocusedNode(), r);
    InflateRect(&r, 2, 2);
    return r;
  }
};

TEST_F(OpenEditorFollowsLayoutTest, TheOpenEditorMovesWithItsCellAndTakesTheNewFont) {
  struct Change {
    const char* name;
    std::function<void(TOpenEditorControl*)> apply;
  } changes[] = {
      {"divider", [](TOpenEditorControl* c) { c->SetDividerPos(160); }},
      {"row height", [](TOpenEditorControl* c) { c->SetRowHeight(40); }},
      {"categorized style", [](TOpenEditorControl* c) { c->SetPaintStyle(ipsCategorized); }},
      {"parent font", [this](TOpenEditorControl*) { form_->Font()->SetHeight(-24); }},
      {"the first row taller",
       [](TOpenEditorControl* c) { TCustomdxInspectorControl::RowOf(c->Items(0))->SetRowHeight(45); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    auto* c = Shown();
    ASSERT_NE(c->InplaceEditor(), nullptr);
    const RECT before = EditorRect(c);
    ASSERT_EQ(before, CellRect(c));
    Key(VK_END);
    SimulateText(u"x");
    Pump();
    change.apply(c);
    Pump();
    ASSERT_NE(c->InplaceEditor(), nullptr);
    EXPECT_TRUE(IsWindowVisible(c->InplaceEditor()->Handle()));
    EXPECT_NE(EditorRect(c), before);
    EXPECT_TRUE(c->InplaceEditor()->Focused());
    EXPECT_EQ(EditorRect(c), CellRect(c));
    EXPECT_EQ(c->InplaceEditor()->Font()->Height(), c->Font()->Height());
    EXPECT_EQ(StringToUtf8(c->FocusedRow()->Caption()), "B");
    EXPECT_EQ(StringToUtf8(c->InplaceEditor()->Text()), "value Bx");
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

// A border or the flat look makes the window anew, which ends the editing as leaving the control
// does: what was typed is the row's value then, not lost with the editor's window.
TEST_F(OpenEditorFollowsLayoutTest, AWindowMadeAnewKeepsTheTypedValue) {
  struct Change {
    const char* name;
    std::function<void(TOpenEditorControl*)> apply;
  } changes[] = {
      {"border", [](TOpenEditorControl* c) { c->SetBorderStyle(bsSingle); }},
      {"flat", [](TOpenEditorControl* c) { c->SetFlat(true); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    auto* c = Shown();
    ASSERT_NE(c->InplaceEditor(), nullptr);
    Key(VK_END);
    SimulateText(u"x\U0001F600");
    Pump();
    change.apply(c);
    Pump();
    auto* row = static_cast<TdxInspectorTextRow*>(TCustomdxInspectorControl::RowOf(c->Items(1)));
    EXPECT_EQ(StringToUtf8(row->Text()), "value Bx\U0001F600");
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

}  // namespace
