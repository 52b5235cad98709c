// Rows of the inspector control as a user and a caller meet them: their drawing events over the
// cells, the editing events and the edit font, a row hidden under an open editor, and the backward
// keys at the first row.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace {

class RowEventsTest : public InspectorTest {
 protected:
  TCustomdxInspectorControl* MakeRowInspector(int Rows, int Width = 300, int Height = 240) {
    insp_ = PlaceOnForm<TCustomdxInspectorControl>(Width, Height);
    insp_->SetName(u"Insp");
    for (int i = 0; i < Rows; ++i) {
      auto* row = static_cast<TdxInspectorTextRow*>(insp_->AddRow(TdxInspectorTextRow::StaticClass()));
      row->SetCaption(Utf8ToString("Caption" + std::to_string(i + 1)));
      row->SetText(Utf8ToString("Value" + std::to_string(i + 1)));
    }
    form_->Show();
    Pump();
    return insp_;
  }
  TdxInspectorTextRow* Row(int Index) { return static_cast<TdxInspectorTextRow*>(insp_->Rows(Index)); }
  TdxInspectorTextRow* Row(const char* Name) {
    return static_cast<TdxInspectorTextRow*>(insp_->FindRowByName(Utf8ToString(Name)));
  }
  // The top-level rows by name.
  std::string Shape() {
    std::string s;
    for (int i = 0; i < insp_->Count(); ++i)
      s += (i ? " " : "") + StringToUtf8(TCustomdxInspectorControl::RowOf(insp_->Items(i))->Name());
    return s;
  }
  TdxInspectorRowLayout Layout(int Index) {
    TdxInspectorNode* node = Row(Index)->Node();
    return insp_->CalcRowLayout(node, insp_->GetNodeRect(node));
  }
  // A point near the right end of a cell, clear of its text.
  static POINT RightOf(const RECT& R) { return POINT{R.right - 4, (R.top + R.bottom) / 2}; }

  TCustomdxInspectorControl* insp_ = nullptr;
};

// The control's handler runs first and may end the drawing; a colour it or the row's handler
// gives paints the cell; a text they give is what the cell shows.
TEST_F(RowEventsTest, DrawingEventsColourTheCellsAndTheControlsHandlerMayEndTheDrawing) {
  MakeRowInspector(4);
  std::vector<std::string> calls;
  insp_->OnDrawValue = [&](TdxInspectorRow* Sender, TCanvas* Canvas, const RECT& R, String&, TFont*,
                           TColor& Color, bool& Done) {
    calls.push_back("control " + StringToUtf8(Sender->Name()));
    if (Sender == Row(1)) Color = clRed;
    if (Sender == Row(3)) {
      Canvas->Brush()->SetColor(clBlue);
      Canvas->FillRect(R);
      Done = true;
    }
  };
  for (int i = 1; i < 4; ++i)
    Row(i)->OnDrawValue = [&, i](TdxInspectorRow* Sender, TCanvas*, const RECT&, String& Text, TFont*,
                                 TColor& Color, bool&) {
      calls.push_back("row " + StringToUtf8(Sender->Name()));
      if (i == 2) {
        Color = clLime;
        Text = u"";
      }
    };
  insp_->OnDrawCaption = [&](TdxInspectorRow* Sender, TCanvas*, const RECT&, String&, TFont*, TColor& Color,
                             bool&) {
    if (Sender == Row(2)) Color = clYellow;
  };
  Row(2)->SetCaption(u"C");  // leaves the right of the caption cell free of text
  insp_->Invalidate();
  Pump();

  const std::vector<std::string> order{"control InspRow2", "row InspRow2"};
  auto at = std::find(calls.begin(), calls.end(), "control InspRow2");
  ASSERT_NE(at, calls.end());
  EXPECT_TRUE(std::equal(order.begin(), order.end(), at));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "row InspRow4"), 0);
  EXPECT_GT(std::count(calls.begin(), calls.end(), "control InspRow4"), 0);

  struct Case {
    int row;
    bool value;
    TColor colour;
  } cases[] = {{1, true, clRed}, {2, true, clLime}, {3, true, clBlue}, {2, false, clYellow}};
  for (const Case& c : cases) {
    const TdxInspectorRowLayout l = Layout(c.row);
    const POINT p = RightOf(c.value ? l.Value : l.Caption);
    EXPECT_EQ(Pixel(insp_, p.x, p.y), ColorToColorRef(c.colour)) << c.row << " " << c.value;
  }
  // Row 0 has no handler: the window colour.
  const POINT plain = RightOf(Layout(0).Value);
  EXPECT_NE(Pixel(insp_, plain.x, plain.y), ColorToColorRef(clRed));

  // A handler set on the shown control takes effect with the next paint.
  insp_->OnDrawValue = nullptr;
  insp_->Invalidate();
  Pump();
  const POINT third = RightOf(Layout(3).Value);
  EXPECT_NE(Pixel(insp_, third.x, third.y), ColorToColorRef(clBlue));
}

// Typing reports a change through the control and then the row; loading the editor reports none.
TEST_F(RowEventsTest, ChangeEventsFireForTypingNotForLoadingTheEditor) {
  MakeRowInspector(3);
  std::vector<std::string> calls;
  insp_->OnEditChange = [&](TObject* Sender) {
    calls.push_back("control " + StringToUtf8(static_cast<TComponent*>(Sender)->Name()));
  };
  for (int i = 0; i < 3; ++i)
    Row(i)->OnChange = [&, i](TObject*) { calls.push_back("row " + std::to_string(i + 1)); };
  insp_->SetFocus();
  Pump();
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_TRUE(calls.empty());
  SimulateText(u"q");
  Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"control InspRow2", "row 2"}));
  calls.clear();
  Key(VK_DOWN);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Row(1)->Text(), u"q");
}

// The edit-font handler gets a private copy of the control's font: what it sets reaches the
// editor of that row only, and the control's own font stays.
TEST_F(RowEventsTest, EditFontHandlerChangesTheEditorsFontOnly) {
  MakeRowInspector(3);
  const TColor controlColour = insp_->Font()->Color();
  insp_->OnGetEditFont = [&](TdxInspectorRow* Sender, TFont*& Font) {
    ASSERT_NE(Font, insp_->Font());
    if (Sender == Row(1)) Font->SetColor(clRed);
  };
  insp_->SetFocus();
  Pump();
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_NE(insp_->InplaceEditor()->Font()->Color(), clRed);
  Key(VK_DOWN);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Font()->Color(), clRed);
  EXPECT_EQ(insp_->Font()->Color(), controlColour);
  Key(VK_DOWN);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_NE(insp_->InplaceEditor()->Font()->Color(), clRed);
}

// The row under an open editor with typed text loses its node: the text has nowhere to go and
// the editor must not write into the freed node.
TEST_F(RowEventsTest, HidingTheRowUnderAModifiedEditorDropsTheTextSafely) {
  MakeRowInspector(3);
  insp_->SetFocus();
  Pump();
  Row("InspRow2")->Node()->SetFocused(true);
  Pump();
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  Key(VK_END);
  SimulateText(u"xyz");
  Pump();
  ASSERT_EQ(insp_->InplaceEditor()->Text(), u"Value2xyz");

  Row("InspRow2")->SetVisible(false);
  Pump();
  EXPECT_EQ(Shape(), "InspRow1 InspRow3");
  EXPECT_EQ(Row("InspRow2")->Text(), u"Value2");
  EXPECT_NE(insp_->EditingNode(), Row("InspRow2")->Node());

  // The control goes on editing the row that has the focus now.
  ASSERT_NE(insp_->FocusedNode(), nullptr);
  TdxInspectorTextRow* now = static_cast<TdxInspectorTextRow*>(insp_->FocusedRow());
  insp_->SetFocus();
  Pump();
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  const String before = now->Text();
  Key(VK_END);
  SimulateText(u"!");
  Key(VK_RETURN);
  EXPECT_EQ(now->Text(), before + u"!");
  EXPECT_EQ(Row("InspRow2")->Text(), u"Value2");
}

// On the first row the other backward keys move nothing either: an untouched editor stays as it is; a
// modified one is posted and reloaded on the same row.
TEST_F(RowEventsTest, BackwardKeysOnTheFirstRowPostOnlyAModifiedEditor) {
  struct Case {
    UINT vk;
    UINT mods;
  } cases[] = {{VK_PRIOR, 0}, {VK_PRIOR, 2}, {VK_TAB, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    MakeRowInspector(3);
    insp_->SetOptionFlags(insp_->OptionFlags() | (1 << inoTabs));
    int edited = 0;
    insp_->OnEdited = [&](TObject*, TdxInspectorNode*, TdxInspectorRow*) { ++edited; };
    insp_->SetFocus();
    Pump();
    ASSERT_EQ(insp_->FocusedRow(), Row(0));
    ASSERT_NE(insp_->InplaceEditor(), nullptr);
    Key(c.vk, c.mods);
    EXPECT_EQ(insp_->FocusedRow(), Row(0));
    EXPECT_EQ(edited, 0);
    Key(VK_END);
    SimulateText(u"7");
    Pump();
    Key(c.vk, c.mods);
    EXPECT_EQ(insp_->FocusedRow(), Row(0));
    EXPECT_EQ(Row(0)->Text(), u"Value17");
    EXPECT_EQ(edited, 1);
    ASSERT_NE(insp_->InplaceEditor(), nullptr);
    EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Value17");
    EXPECT_FALSE(insp_->InplaceEditor()->GetModified());
    delete form_;
    form_ = nullptr;
  }
}

// A refused value stops the key or the press that would post it: the focus and the typed text stay
// on the row, nothing is saved, and the refusal reaches the application once; once corrected the
// same key goes on.
TEST_F(RowEventsTest, ARefusedValueKeepsTheRowAndItsTextAgainstKeysAndPresses) {
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, Exception& E) { errors.push_back(StringToUtf8(E.Message())); };
  const struct Restore {
    ~Restore() { Application->OnException = nullptr; }
  } restore;
  MakeRowInspector(4);
  std::vector<std::string> calls;
  insp_->OnEditValidate = [&](TObject* Sender, String& ErrorText, bool& Accept) {
    calls.push_back("control " + StringToUtf8(static_cast<TComponent*>(Sender)->Name()));
    if (insp_->InplaceEditor()->Text().find(u"bad") != String::npos) {
      ErrorText = u"No bad values";
      Accept = false;
    }
  };
  Row(1)->OnValidate = [&](TObject*, String&, bool&) { calls.push_back("row"); };
  insp_->SetFocus();
  Pump();
  Key(VK_DOWN);
  SimulateText(u"bad");
  Pump();

  Key(VK_DOWN);
  EXPECT_EQ(errors, std::vector<std::string>{"No bad values"});
  EXPECT_EQ(calls, (std::vector<std::string>{"control InspRow2", "row"}));
  EXPECT_EQ(insp_->FocusedRow(), Row(1));
  EXPECT_EQ(Row(1)->Text(), u"Value2");
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"bad");

  Click(insp_, 30, RowMiddleOf(insp_, 3));
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(insp_->FocusedRow(), Row(1));
  EXPECT_EQ(insp_->State(), insIdle);
  EXPECT_EQ(Row(1)->Text(), u"Value2");
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"bad");
  EXPECT_TRUE(insp_->IsFocusInside());

  Key(VK_BACK);
  SimulateText(u"x");
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(Row(1)->Text(), u"bax");
  EXPECT_EQ(insp_->FocusedRow(), Row(2));
}

// Enter posts what was typed; it moves on only with EnterThrough, and not past the last row.
TEST_F(RowEventsTest, EnterPostsAndMovesOnOnlyWithEnterThrough) {
  struct Case {
    bool through;
    int from, to;
  } cases[] = {{false, 1, 1}, {true, 1, 2}, {true, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.through) + " " + std::to_string(c.from));
    MakeRowInspector(3);
    if (c.through) insp_->SetOptionFlags(insp_->OptionFlags() | (1 << inoEnterThrough));
    insp_->SetFocus();
    Pump();
    Row(c.from)->Node()->SetFocused(true);
    Pump();
    Key(VK_END);
    SimulateText(u"+");
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(Row(c.from)->Text(), u"Value" + IntToStr(c.from + 1) + u"+");
    EXPECT_EQ(insp_->FocusedRow(), Row(c.to));
    ASSERT_NE(insp_->InplaceEditor(), nullptr);
    EXPECT_EQ(insp_->InplaceEditor()->Text(), Row(c.to)->Text());
    EXPECT_FALSE(insp_->InplaceEditor()->GetModified());
    delete form_;
    form_ = nullptr;
  }
}

// With TabThrough, Tab from the open editor on the last row posts the typed value and leaves for
// the form's next control, outside the panel the inspector sits in; Shift+Tab on the first row for
// the one before.
TEST_F(RowEventsTest, TabThroughFromTheEditorInsideAPanelPostsAndLeavesForTheFormsNeighbours) {
  insp_ = PlaceOnForm<TCustomdxInspectorControl>(300, 120);
  insp_->SetName(u"Insp");
  for (int i = 0; i < 3; ++i)
    static_cast<TdxInspectorTextRow*>(insp_->AddRow(TdxInspectorTextRow::StaticClass()))
        ->SetText(u"Value" + IntToStr(i + 1));
  insp_->SetOptionFlags(insp_->OptionFlags() | (1 << inoTabs) | (1 << inoTabThrough));
  auto* before = new TEdit(form_);
  before->SetParent(form_);
  before->SetBounds(0, 140, 50, 20);
  before->SetTabOrder(0);
  auto* panel = new TPanel(form_);
  panel->SetParent(form_);
  panel->SetBounds(0, 0, 330, 135);
  panel->SetTabOrder(1);
  insp_->SetParent(panel);
  insp_->SetBounds(5, 5, 300, 120);
  auto* after = new TEdit(form_);
  after->SetParent(form_);
  after->SetBounds(60, 140, 50, 20);
  after->SetTabOrder(2);
  form_->Show();
  Pump();

  insp_->SetFocus();
  Pump();
  Row(2)->Node()->SetFocused(true);
  Pump();
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  ASSERT_TRUE(insp_->InplaceEditor()->Focused());
  Key(VK_END);
  SimulateText(u"!");
  Pump();
  Key(VK_TAB);
  EXPECT_TRUE(after->Focused());
  EXPECT_EQ(Row(2)->Text(), u"Value3!");

  insp_->SetFocus();
  Pump();
  Row(0)->Node()->SetFocused(true);
  Pump();
  Key(VK_END);
  SimulateText(u"?");
  Pump();
  Key(VK_TAB, 1);
  EXPECT_TRUE(before->Focused());
  EXPECT_EQ(Row(0)->Text(), u"Value1?");
}

// A handler may free or hide the row it is told about, in the middle of typing or posting: the
// control goes on with the rows that remain.
TEST_F(RowEventsTest, ARowFreedOrHiddenFromItsOwnEditingEventsLeavesTheControlWorking) {
  struct Case {
    const char* what;
    std::function<void(TCustomdxInspectorControl*, TdxInspectorTextRow*)> hook;
  } cases[] = {
      {"freed after its value is saved",
       [](TCustomdxInspectorControl* insp, TdxInspectorTextRow* row) {
         insp->OnEdited = [row](TObject*, TdxInspectorNode*, TdxInspectorRow* r) {
           if (r == row) delete row;
         };
       }},
      {"hidden by its own change event",
       [](TCustomdxInspectorControl*, TdxInspectorTextRow* row) {
         row->OnChange = [row](TObject*) { row->SetVisible(false); };
       }},
      {"freed by its own change event",
       [](TCustomdxInspectorControl*, TdxInspectorTextRow* row) {
         row->OnChange = [row](TObject*) { delete row; };
       }},
      {"freed by the control's validate event",
       [](TCustomdxInspectorControl* insp, TdxInspectorTextRow* row) {
         insp->OnEditValidate = [row](TObject* Sender, String&, bool&) {
           if (Sender == row) delete row;
         };
       }},
      {"freed by the control's change event",
       [](TCustomdxInspectorControl* insp, TdxInspectorTextRow* row) {
         insp->OnEditChange = [row](TObject* Sender) {
           if (Sender == row) delete row;
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRowInspector(3);
    TdxInspectorTextRow* doomed = Row(1);
    TdxInspectorTextRow* next = Row(2);
    c.hook(insp_, doomed);
    insp_->SetFocus();
    Pump();
    Key(VK_DOWN);
    ASSERT_EQ(insp_->FocusedRow(), doomed);
    SimulateText(u"zz");
    Pump();
    Key(VK_DOWN);
    Pump();
    EXPECT_EQ(Shape(), "InspRow1 InspRow3");
    // Typing goes on in a row that is left.
    insp_->FocusedNode()->SetFocused(true);
    Key(VK_END);
    SimulateText(u"k");
    Pump();
    TdxInspectorRow* focused = insp_->FocusedRow();
    ASSERT_NE(focused, nullptr);
    Key(VK_UP);
    Key(VK_DOWN);
    EXPECT_TRUE(StringToUtf8(static_cast<TdxInspectorTextRow*>(focused)->Text()).ends_with("k"));
    EXPECT_EQ(next->Text().substr(0, 6), u"Value3");
    insp_->OnEdited = nullptr;
    insp_->OnEditChange = nullptr;
    insp_->OnEditValidate = nullptr;
    delete form_;
    form_ = nullptr;
  }
}

// The editing question may free the row it asks about: no editor opens on it and the control
// goes on with the rows that remain.
TEST_F(RowEventsTest, ARowFreedWhenItsEditorIsAskedForOpensNoEditor) {
  MakeRowInspector(3);
  TdxInspectorTextRow* doomed = Row(1);
  insp_->OnEditing = [&](TObject*, TdxInspectorNode*, TdxInspectorRow* Row, bool& Allow) {
    if (Row == doomed) {
      delete doomed;
      doomed = nullptr;
      Allow = false;
    }
  };
  insp_->SetFocus();
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(Shape(), "InspRow1 InspRow3");
  ASSERT_NE(insp_->FocusedRow(), nullptr);
  Key(VK_END);
  SimulateText(u"w");
  Pump();
  TdxInspectorTextRow* focused = static_cast<TdxInspectorTextRow*>(insp_->FocusedRow());
  Key(insp_->FocusedNode() == insp_->Items(0) ? VK_DOWN : VK_UP);
  EXPECT_TRUE(StringToUtf8(focused->Text()).ends_with("w"));
}

// The inspector freed by a handler of its own while it posts or types: the key ends there, the form
// lives on.
TEST_F(RowEventsTest, TheInspectorFreedFromItsOwnEditingEventsEndsTheKeyQuietly) {
  // Handlers 0 to 2 freeing it on a key; the saved-value handler again on a press on another row.
  for (int which = 0; which < 4; ++which) {
    SCOPED_TRACE(which);
    MakeRowInspector(3);
    TCustomdxInspectorControl* insp = insp_;
    auto* other = new TEdit(form_);
    other->SetParent(form_);
    other->SetBounds(0, 250, 50, 20);
    Pump();
    if (which == 0 || which == 3)
      insp->OnEdited = [insp](TObject*, TdxInspectorNode*, TdxInspectorRow*) { delete insp; };
    if (which == 1) insp->OnEditChange = [insp](TObject*) { delete insp; };
    if (which == 2) insp->OnEditValidate = [insp](TObject*, String&, bool&) { delete insp; };
    insp->SetFocus();
    Pump();
    SimulateText(u"a");
    Pump();
    if (which == 3)
      Click(insp, 30, RowMiddleOf(insp, 2));
    else
      Key(VK_DOWN);
    EXPECT_EQ(form_->FindComponent(u"Insp"), nullptr);
    other->SetFocus();
    SimulateText(u"b");
    Pump();
    EXPECT_EQ(other->Text(), u"b");
    delete form_;
    form_ = nullptr;
  }
}

}  // namespace
