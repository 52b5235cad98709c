/*
 * Drives a live inspector control on a real form and checks what its users would see: row names,
 * tree shape, editors, painted pixels, hints and stored defaults. A fixture builds the form and a
 * control with lettered text rows, then the tests act through simulated mouse and keyboard input
 * or direct calls. Input and repainting travel through the message queue, so a test pumps messages
 * before it reads their effect. Rows and tree nodes are separate objects: a row keeps its place in
 * the row list while hidden, but has no node then. Time comes from a test clock that is advanced
 * by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "dx/editors/dxMaskEdit.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/rtl/Extent.h"

namespace {

// A text row edited through the mask editor: a second editor class.
class TMaskedTextRow : public TdxInspectorTextRow {
 public:
  using TdxInspectorTextRow::TdxInspectorTextRow;
  TdxInplaceEditClass GetEditorClass() override { return TdxInplaceMaskEdit::StaticEditClass(); }
};

// Adds no behaviour, so the tests see the base control's own.
class TTestControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

// The control belongs to form_, so deleting the form frees it too. A test that builds several
// controls in a loop deletes form_ and clears it after each round, because MakeControl simply
// overwrites the pointer.
class ControlTest : public InspectorTest {
 protected:
  // Returns a shown control, 300 by 200, with its divider at 100. The tests rely on that geometry:
  // x = 50 falls in a caption, x = 200 in a value. The fixed font and missing border keep pixel
  // positions predictable.
  TTestControl* MakeControl(int rows) {
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 360, 260);
    form_->Font()->SetName(kFixedTestFontName);
    form_->Font()->SetHeight(-16);
    auto* c = new TTestControl(form_);
    c->SetName(u"Insp");
    c->SetBorderStyle(bsNone);
    c->SetParent(form_);
    c->SetBounds(10, 10, 300, 200);
    c->SetDividerPos(100);
    // Row i gets the letter i places after A: for i = 2 the caption is "Caption C" and the text
    // "value c".
    for (int i = 0; i < rows; ++i) {
      auto* row = static_cast<TdxInspectorTextRow*>(c->AddRow(TdxInspectorTextRow::StaticClass()));
      row->SetCaption(u"Caption " + String(1, char16_t(u'A' + i)));
      row->SetText(u"value " + String(1, char16_t(u'a' + i)));
    }
    form_->Show();
    Pump();
    return c;
  }
  // The cast is unchecked, so the index must be that of a row created as a text row.
  static TdxInspectorTextRow* TextRow(TTestControl* c, int i) {
    return static_cast<TdxInspectorTextRow*>(c->Rows(i));
  }
  // Gives a client y for clicks and mouse moves. The row must be in the tree, since a hidden row's
  // Node() is null.
  static int RowMiddle(TTestControl* c, TdxInspectorRow* row) {
    const RECT r = c->GetNodeRect(row->Node());
    return (r.top + r.bottom) / 2;
  }
};

TEST_F(ControlTest, NewRowsAreNamedAfterTheControlSkippingTakenNames) {
  auto* c = MakeControl(3);
  EXPECT_EQ(StringToUtf8(c->Rows(2)->Name()), "InspRow3");
  EXPECT_EQ(c->Rows(2)->Owner(), form_);
  // A plain component on the same form takes the name the fourth row would get, so the next row
  // has to move on to InspRow5.
  auto* squatter = new TComponent(form_);
  squatter->SetName(u"InspRow4");
  TdxInspectorRow* row = c->AddRow(TdxInspectorTextRow::StaticClass());
  EXPECT_EQ(StringToUtf8(row->Name()), "InspRow5");
  // The lookup ignores case: the row is named InspRow5.
  EXPECT_EQ(c->FindRowByName(u"insprow5"), row);
  // Unlike AddRow, this makes the control the owner instead of the form, and leaves the row
  // unnamed.
  TdxInspectorRow* own = c->AddRowOfClass(TdxInspectorTextRow::StaticClass());
  EXPECT_EQ(own->Owner(), c);
  EXPECT_TRUE(own->Name().empty());
  // A node added directly gets a row of the default class.
  TdxInspectorNode* node = c->AddNode();
  ASSERT_NE(TCustomdxInspectorControl::RowOf(node), nullptr);
  // Three rows from MakeControl, InspRow5, the unnamed row and the one made for the bare node.
  EXPECT_EQ(c->RowCount(), 6);
}

TEST_F(ControlTest, HidingARowHidesItsChildrenAndShowingPutsItLastWithoutThem) {
  auto* c = MakeControl(4);
  TdxInspectorRow* parent = c->Rows(1);
  // Builds a chain, B over C over D, so that hiding B has to reach a grandchild as well as a
  // child.
  c->Rows(2)->Node()->MoveTo(parent->Node(), inaAddChild);
  c->Rows(3)->Node()->MoveTo(c->Rows(2)->Node(), inaAddChild);
  parent->SetVisible(false);
  EXPECT_EQ(parent->Node(), nullptr);
  EXPECT_EQ(c->Rows(2)->Node(), nullptr);
  EXPECT_EQ(c->Rows(3)->Node(), nullptr);
  EXPECT_FALSE(c->Rows(3)->Visible());
  EXPECT_EQ(c->GetAbsoluteCount(), 1);
  EXPECT_EQ(c->CountVisibleRows(), 1);
  // Only B comes back. Its old children stay hidden, and index 1 is the last place because A is
  // the only other node.
  parent->SetVisible(true);
  ASSERT_NE(parent->Node(), nullptr);
  EXPECT_EQ(parent->Node()->Index(), 1);
  EXPECT_FALSE(parent->Node()->HasChildren());
  // Deleting a row frees its node, and deleting a node frees its row.
  delete c->Rows(0);
  EXPECT_EQ(c->Count(), 1);
  // This frees the row as well, so parent must not be used from here on.
  delete parent->Node();
  EXPECT_EQ(c->RowCount(), 2);  // the two rows still hidden
}

TEST_F(ControlTest, RowPropertiesFallBackToTheirDefaults) {
  auto* c = MakeControl(2);
  TdxInspectorRow* row = c->Rows(0);
  // A height equal to the control's counts as the default and is not stored; one that is 10 larger
  // is.
  row->SetRowHeight(c->RowHeight());
  EXPECT_FALSE(row->IsRowHeightStored());
  row->SetRowHeight(c->RowHeight() + 10);
  EXPECT_TRUE(row->IsRowHeightStored());
  EXPECT_EQ(c->GetRowHeight(row->Node()), c->RowHeight() + 10);
  // Minus one drops the row's own height, and the row reports the control's again.
  row->SetRowHeight(-1);
  EXPECT_FALSE(row->IsRowHeightStored());
  EXPECT_EQ(row->RowHeight(), c->RowHeight());
  row->SetReadOnly(false);
  EXPECT_FALSE(row->IsReadOnlyStored());
  row->SetReadOnly(true);
  EXPECT_TRUE(row->IsReadOnlyStored());
  TdxInspectorRow* copy = c->AddRow(TdxInspectorTextRow::StaticClass());
  copy->Assign(row);
  EXPECT_EQ(copy->Caption(), row->Caption());
  EXPECT_TRUE(copy->ReadOnly());
}

TEST_F(ControlTest, TypedValuesReachTheRowAndTheEditorFollowsItsClass) {
  auto* c = MakeControl(3);
  // This row is constructed directly and joins through SetInspector instead of AddRow. It becomes
  // the fourth row and has no name.
  auto* masked = new TMaskedTextRow(form_);
  masked->SetText(u"masked");
  masked->SetInspector(c);
  std::vector<std::string> edited;
  c->OnEdited = [&](TObject*, TdxInspectorNode*, TdxInspectorRow* r) {
    edited.push_back(StringToUtf8(r->Name()));
  };
  Click(c, 200, RowMiddle(c, c->Rows(0)));
  TdxInplaceEdit* textEditor = c->InplaceEditor();
  ASSERT_NE(textEditor, nullptr);
  EXPECT_EQ(StringToUtf8(textEditor->Text()), "value a");
  // End puts the caret behind "value a", so the typed character is appended.
  Key(VK_END);
  SimulateText(u"!");
  Pump();
  // Leaving the row is what posts the text: the row takes "value a!", OnEdited fires once, and the
  // editor moves on to row B.
  Key(VK_DOWN);
  EXPECT_EQ(StringToUtf8(TextRow(c, 0)->Text()), "value a!");
  EXPECT_EQ(edited, std::vector<std::string>{"InspRow1"});
  EXPECT_EQ(c->InplaceEditor(), textEditor);  // same class, same editor
  EXPECT_EQ(StringToUtf8(textEditor->Text()), "value b");
  masked->Node()->SetFocused(true);
  c->ShowEditor();
  Pump();
  ASSERT_NE(c->InplaceEditor(), nullptr);
  EXPECT_NE(c->InplaceEditor(), textEditor);
  EXPECT_EQ(c->InplaceEditor()->EditClass(), TdxInplaceMaskEdit::StaticEditClass());
  // The text editor is hidden, not freed; the pointer is compared again below when a text row gets
  // it back.
  EXPECT_FALSE(textEditor->IsVisible());
  EXPECT_EQ(StringToUtf8(c->InplaceEditor()->Text()), "masked");
  // Back to a text row: the cached text editor is found again.
  c->Rows(1)->Node()->SetFocused(true);
  c->ShowEditor();
  EXPECT_EQ(c->InplaceEditor(), textEditor);
}

TEST_F(ControlTest, OnEditingCanRefuseTheEditorAndReadOnlyRowsRefuseTyping) {
  auto* c = MakeControl(2);
  // The answer depends on the row's name, so the first row gets an editor and moving down to the
  // second leaves none.
  c->OnEditing = [](TObject*, TdxInspectorNode*, TdxInspectorRow* row, bool& allow) {
    allow = row->Name() != u"InspRow2";
  };
  Click(c, 200, RowMiddle(c, c->Rows(0)));
  ASSERT_NE(c->InplaceEditor(), nullptr);
  Key(VK_DOWN);
  EXPECT_EQ(c->InplaceEditor(), nullptr);
  // With the handler gone the read-only row does get an editor. Being read-only blocks the typing,
  // not the showing.
  c->OnEditing = nullptr;
  c->Rows(1)->SetReadOnly(true);
  c->ShowEditor();
  ASSERT_NE(c->InplaceEditor(), nullptr);
  SimulateText(u"zz");
  Pump();
  // Moving away would post a changed text, so an unchanged "value b" shows that the typing never
  // took hold.
  Key(VK_UP);
  EXPECT_EQ(StringToUtf8(TextRow(c, 1)->Text()), "value b");
}

TEST_F(ControlTest, ValuesArePaintedThroughTheRowsEditorClass) {
  auto* c = MakeControl(2);
  // Each option is a bit at its enum position. With editing off no editor window covers a cell, so
  // the pixels counted below are painted by the rows.
  c->SetOptionFlags(c->OptionFlags() & ~(1 << inoEditing));
  TextRow(c, 1)->SetText(u"");
  c->Repaint();
  Pump();
  // Counts pixels that differ from the cell's background, which is sampled at x = 290, near the
  // right edge and beyond the short text. The scan starts at 110, right of the divider, and stays
  // 2 pixels inside the row's top and bottom to keep its borders out of the count.
  auto inkIn = [&](TdxInspectorRow* row) {
    const RECT r = c->GetNodeRect(row->Node());
    const COLORREF background = Pixel(c, 290, r.top + 5);
    int ink = 0;
    for (int x = 110; x < 200; ++x)
      for (int y = r.top + 2; y < r.bottom - 2; ++y)
        if (Pixel(c, x, y) != background) ++ink;
    return ink;
  };
  EXPECT_GT(inkIn(c->Rows(0)), 50);  // "value a"
  EXPECT_EQ(inkIn(c->Rows(1)), 0);
  EXPECT_TRUE(KeepCheckedWindow(c->Handle()));
}

}  // namespace

namespace {

TEST_F(ControlTest, RowHintsShowCutTextsAndTheRowsOwnHintAfterADelay) {
  auto* c = MakeControl(3);
  c->Rows(0)->SetCaption(u"A caption far wider than its cell");
  c->Rows(1)->SetShowHint(true);
  c->Rows(1)->SetHint(u"Своя подсказка");
  c->SetShowRowHint(true);
  EXPECT_FALSE(c->ShowHint());
  // The hint window may not exist before the first hint, so the pointer is tested before its
  // handle is used.
  auto hintShown = [&] { return c->HintWindow() && IsWindowVisible(c->HintWindow()->Handle()); };
  // The cut caption's hint appears without the clock being advanced, unlike the row's own hint
  // further down.
  SimulateMouseMove(At(c, 50, RowMiddle(c, c->Rows(0))));
  Pump();
  ASSERT_TRUE(hintShown());
  EXPECT_EQ(StringToUtf8(c->HintWindow()->Caption()), "A caption far wider than its cell");
  clock_->Advance(5000);
  Pump();
  EXPECT_FALSE(hintShown());
  // The row's own hint waits a second.
  SimulateMouseMove(At(c, 50, RowMiddle(c, c->Rows(1))));
  Pump();
  EXPECT_FALSE(hintShown());
  clock_->Advance(1000);
  Pump();
  ASSERT_TRUE(hintShown());
  EXPECT_EQ(StringToUtf8(c->HintWindow()->Caption()), "Своя подсказка");
  // A caption that fits shows nothing.
  SimulateMouseMove(At(c, 50, RowMiddle(c, c->Rows(2))));
  Pump();
  clock_->Advance(1000);
  Pump();
  EXPECT_FALSE(hintShown());
  // Switching the framework's hints on turns row hints off.
  c->SetShowHint(true);
  // The two switches exclude each other: turning ShowHint on clears ShowRowHint, so even the cut
  // caption stays without a hint.
  EXPECT_FALSE(c->ShowRowHint());
  SimulateMouseMove(At(c, 50, RowMiddle(c, c->Rows(0))));
  Pump();
  EXPECT_FALSE(hintShown());
}

// Cancelling the mode (a dialog coming up, the capture taken away) also puts a row hint away.
TEST_F(ControlTest, CancelModeHidesARowHint) {
  auto* c = MakeControl(1);
  c->Rows(0)->SetCaption(u"A caption far wider than its cell");
  c->SetShowRowHint(true);
  SimulateMouseMove(At(c, 50, RowMiddle(c, c->Rows(0))));
  Pump();
  ASSERT_TRUE(c->HintWindow() && IsWindowVisible(c->HintWindow()->Handle()));
  SendMessage(c->Handle(), WM_CANCELMODE, 0, 0);
  Pump();
  // The hint window object outlives the hint and is only hidden, so its handle can still be asked
  // for.
  EXPECT_FALSE(IsWindowVisible(c->HintWindow()->Handle()));
}

// A click or a scroll puts a shown row hint away: the text it covers moves or is edited.
TEST_F(ControlTest, AClickOrAScrollHidesARowHint) {
  const struct {
    const char* name;
    std::function<void(TTestControl*)> act;
  } cases[] = {
      {"click", [](TTestControl* c) { SimulateClick(TSimButton::Left, At(c, 200, RowMiddle(c, c->Rows(1)))); }},
      {"wheel", [](TTestControl* c) { SimulateWheel(-120, At(c, 50, RowMiddle(c, c->Rows(0)))); }},
      {"scroll bar", [](TTestControl* c) { SendMessage(c->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0); }},
  };
  for (const auto& k : cases) {
    // The wheel and scroll bar cases need more rows than the control's height can show; otherwise
    // nothing would scroll.
    auto* c = MakeControl(12);
    c->Rows(0)->SetCaption(u"A caption far wider than its cell");
    c->SetShowRowHint(true);
    c->SetFocus();
    SimulateMouseMove(At(c, 60, RowMiddle(c, c->Rows(0))));
    Pump();
    ASSERT_TRUE(c->HintWindow() && IsWindowVisible(c->HintWindow()->Handle())) << k.name;
    k.act(c);
    Pump();
    EXPECT_FALSE(IsWindowVisible(c->HintWindow()->Handle())) << k.name;
    // Input state is cleared before the form goes, so the next case starts without the mouse state
    // this one left.
    ResetInputState();
    delete form_;
    form_ = nullptr;
  }
}

TEST_F(ControlTest, TheEditorsTakeTheirStyleDefaultsFromTheInspector) {
  const struct {
    const char* name;
    TdxInspectorPaintStyle paintStyle;
    bool flat;
    TdxEditBorderStyle border;
    TdxEditButtonViewStyle buttons;
  } cases[] = {
      {"standard", ipsStandard, false, xbsNone, btsFlat},
      {"flat", ipsStandard, true, xbsNone, btsSimple},
      {"categorized", ipsCategorized, false, xbsFlat, btsSimple},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto* c = MakeControl(2);
    c->SetPaintStyle(k.paintStyle);
    c->SetFlat(k.flat);
    Pump();
    Click(c, 200, RowMiddle(c, c->Rows(0)));
    TdxInplaceEdit* editor = c->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsVisible());
    KeepCheckedWindow(c->Handle(), k.name);
    const TdxEditStyle* style = editor->Style();
    EXPECT_EQ(style->BorderStyle(), k.border);
    EXPECT_EQ(style->ButtonStyle(), k.buttons);
    // From here on the expected values are the same for each case; only border and button style
    // depend on the paint style and the flat setting.
    EXPECT_EQ(style->BorderColor(), clWindowFrame);
    EXPECT_EQ(style->ButtonTransparence(), ebtNone);
    EXPECT_EQ(style->Edges(), dxAllEdges);
    EXPECT_FALSE(style->HotTrack());
    EXPECT_FALSE(style->Shadow());
    // One pixel into the editor's left edge (its top may lie above the inspector): its own colour
    // without a border, the border's inner line with one.
    RECT window;
    GetWindowRect(editor->Handle(), &window);
    HDC dc = GetDC(nullptr);
    const COLORREF edge = GetPixel(dc, window.left + 1, (window.top + window.bottom) / 2);
    ReleaseDC(nullptr, dc);
    // Works in both directions: without a border the pixel must have the editor's colour, and with
    // the flat border it must not.
    EXPECT_EQ(edge == ColorToColorRef(editor->Color()), k.border == xbsNone);
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

// Row heights at the integer's end, as a form file may state them, are held to a window's largest
// extent: the rows below them are laid out and painted without an overflow.
TEST_F(ControlTest, RowHeightsPastAWindowsExtentAreHeldToIt) {
  auto* c = MakeControl(3);
  c->SetRowHeight(INT_MAX);
  EXPECT_EQ(c->RowHeight(), kLargestExtent);
  // Back to an ordinary height, so that only the second row is oversized and the first still gives
  // it a normal starting point.
  c->SetRowHeight(20);
  c->Rows(1)->SetRowHeight(INT_MAX);
  EXPECT_EQ(c->Rows(1)->RowHeight(), kLargestExtent);
  c->Invalidate();
  Pump();
  const RECT second = c->GetNodeRect(c->Rows(1)->Node());
  EXPECT_EQ(second.bottom - second.top, kLargestExtent);
  // The oversized row starts exactly where the first one ends, so its height does not disturb the
  // position above it.
  EXPECT_EQ(second.top, c->GetNodeRect(c->Rows(0)->Node()).bottom);
}

TEST_F(ControlTest, AssignRowsCopiesTheRowsAndTheShapeOfTheirTree) {
  // The copy on a form of its own takes the rows' names; beside the source it keeps its own.
  for (bool sameForm : {false, true}) {
    SCOPED_TRACE(sameForm ? "same form" : "own form");
    auto* source = MakeControl(4);
    auto* masked = static_cast<TdxInspectorTextMaskRow*>(source->AddRow(TdxInspectorTextMaskRow::StaticClass()));
    masked->SetEditMask(u"000;1;_");
    // Moving a node changes the tree but not the row list: Rows(1) is still B, and Rows(3) in the
    // next line is still D.
    source->Rows(1)->Node()->MoveTo(source->Rows(0)->Node(), inaAddChild);  // B under A
    source->Rows(3)->SetVisible(false);                                      // D hidden
    source->Rows(0)->SetRowHeight(40);
    // Null in the same-form round, where form_ owns the copy. Otherwise this form owns it and is
    // freed at the end of the round, after form_ and the source.
    std::unique_ptr<TForm> other(sameForm ? nullptr : NewForm<TForm>(nullptr));
    auto* copy = new TTestControl(sameForm ? form_ : other.get());
    copy->SetName(u"Copy");
    copy->SetParent(sameForm ? form_ : other.get());
    copy->SetBounds(10, 10, 300, 200);
    // These two rows must be replaced, not added to: the copy has to end with the source's 5 rows,
    // not 7.
    for (int i = 0; i < 2; ++i) copy->AddRow(TdxInspectorTextRow::StaticClass())->SetCaption(u"old");

    copy->AssignRows(source);
    ASSERT_EQ(copy->RowCount(), source->RowCount());
    for (int i = 0; i < source->RowCount(); ++i) {
      TdxInspectorRow *from = source->Rows(i), *to = copy->Rows(i);
      SCOPED_TRACE(StringToUtf8(from->Name()));
      EXPECT_NE(to, from);
      EXPECT_EQ(to->ClassType(), from->ClassType());
      EXPECT_EQ(to->Caption(), from->Caption());
      EXPECT_EQ(to->Visible(), from->Visible());
      // Names must be unique within an owner. On its own form the copy can repeat them; beside the
      // source they are taken.
      EXPECT_EQ(to->Name() == from->Name(), !sameForm);
    }
    EXPECT_EQ(copy->Rows(0)->RowHeight(), 40);
    EXPECT_EQ(copy->Rows(3)->Node(), nullptr) << "the hidden row stays out of the tree";
    // A with B under it, then C and the masked row at the top level.
    ASSERT_EQ(copy->Count(), 3);
    const auto caption = [](TdxInspectorNode* n) { return StringToUtf8(TCustomdxInspectorControl::RowOf(n)->Caption()); };
    EXPECT_EQ(caption(copy->Items(0)), "Caption A");
    ASSERT_EQ(copy->Items(0)->Count(), 1);
    EXPECT_EQ(caption(copy->Items(0)->Items(0)), "Caption B");
    EXPECT_EQ(caption(copy->Items(1)), "Caption C");
    auto* maskedCopy = dynamic_cast<TdxInspectorTextMaskRow*>(TCustomdxInspectorControl::RowOf(copy->Items(2)));
    ASSERT_NE(maskedCopy, nullptr);
    EXPECT_EQ(maskedCopy->EditMask(), masked->EditMask());
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

// A control finishing its loading (here a stored layout widening it) keeps the divider it read;
// only a resize after loading scales it.
class TWideningOnLoad : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
  using TCustomdxInspectorControl::Loaded;
  // Runs inside Loaded, while the control still counts as loading, and doubles the width at that
  // moment.
  void RestoreLayout() override {
    EXPECT_TRUE(Loading());
    SetWidth(Width() * 2);
  }
};

TEST_F(ControlTest, ALoadingControlKeepsItsDividerWhenResized) {
  // Only the form is wanted here; the control made with it stays empty.
  MakeControl(0);
  auto* c = new TWideningOnLoad(form_);
  c->SetParent(form_);
  c->SetBounds(10, 10, 150, 100);
  c->SetDividerPos(60);
  Pump();
  ASSERT_TRUE(c->HandleAllocated());  // resizes reach it as size messages
  c->Loaded();
  // 150 doubled by RestoreLayout, while the divider stays at 60.
  EXPECT_EQ(c->Width(), 300);
  EXPECT_EQ(c->DividerPos(), 60);
  EXPECT_FALSE(c->Loading());
  c->SetWidth(600);
  // The expected 240 is 60 * 600 / 150: the divider scales from the width it was set at, not from
  // the 300 reached during loading, which would give 120.
  EXPECT_EQ(c->DividerPos(), 240);
}

}  // namespace
