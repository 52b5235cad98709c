// Drop-down and combo box, spin edit, standard mask and memo where two of their features meet: a
// read-only setting against every gesture, a component freed while its list or repeat is pending,
// keys inside the editor's own selection rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "cx/editors/tests/cxPopupEditFixture.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Focus.h"
#include "platform/win/Shell.h"

namespace {

// Drives combo boxes, popup edits, spin edits, masked edits and other text editors with simulated
// keys, clicks, drags and clock steps, and checks the value, the events and the focus left behind.
// Most tests walk a table of named gestures, giving each round a fresh editor so that no state
// leaks into the next. Where an editor is freed from inside its own event, a weak reference both
// guards the delete and shows afterwards that the event came. Such rounds then send more input to
// the form, so that anything still pointing at the freed editor would be hit.
class ComboBoxMeets : public ShownEditForm {
 protected:
  TcxComboBox* PlaceCombo() {
    auto* combo = Place<TcxComboBox>(10, 10);
    for (const char16_t* item : {u"a", u"b", u"c", u"d"}) combo->ActiveProperties()->Items()->Add(item);
    combo->SetEditValue(String(u"b"));
    Settle();
    return combo;
  }
  // Button bounds are in the edit's client coordinates, while the simulated mouse takes screen
  // points, hence the conversion.
  static POINT ButtonCentre(TcxCustomEdit* AEdit) {
    const RECT r = AEdit->EditViewInfo()->Button(0)->Bounds;
    return AEdit->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // The list has to be open when this is called, since the row's place is asked of the list box
  // itself.
  static POINT RowCentre(TcxComboBox* ACombo, int ARow) {
    TcxComboBoxListBox* list = ACombo->ComboListBox();
    const RECT r = list->ItemRect(ARow);
    return list->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
};

TEST_F(ComboBoxMeets, ReadOnlyComboKeepsItsValueAgainstEveryGesture) {
  struct Gesture {
    const char* name;
    std::function<void(ComboBoxMeets*, TcxComboBox*)> act;
  };
  const std::vector<Gesture> gestures = {
      {"Alt+Down, Down, Enter",
       [](ComboBoxMeets*, TcxComboBox*) {
         // The second argument of Press holds the modifiers: 4 is Alt here, and further down 1 is
         // Shift and 2 is Ctrl.
         Press(VK_DOWN, 4);
         Press(VK_DOWN);
         Press(VK_RETURN);
       }},
      {"list row clicked",
       [](ComboBoxMeets*, TcxComboBox* c) {
         Press(VK_DOWN, 4);
         // A failed ASSERT inside a lambda leaves only the lambda; the test itself goes on to its
         // checks.
         ASSERT_TRUE(c->DroppedDown());
         ClickAt(RowCentre(c, 3));
       }},
      {"Down on the closed list", [](ComboBoxMeets*, TcxComboBox*) { Press(VK_DOWN); }},
      {"wheel on the closed list",
       [](ComboBoxMeets*, TcxComboBox* c) {
         // A negative delta turns the wheel down by one notch, which on a writable combo would
         // step from b towards c.
         SimulateWheel(-120, ScreenCentre(c));
         Settle();
       }},
      {"letter typed", [](ComboBoxMeets*, TcxComboBox*) { Type(u"d"); }},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    TcxComboBox* combo = PlaceCombo();
    // Set only after PlaceCombo has given the combo its value b, and the change counter is hooked
    // later still, so setting up is not counted.
    combo->ActiveProperties()->SetReadOnly(true);
    int changes = 0;
    combo->ActiveProperties()->OnEditValueChanged = [&](TObject*) { ++changes; };
    ClickAt(ScreenCentre(combo));
    g.act(this, combo);
    // Closes a list that the gesture may have left open, so each round is checked in the same
    // closed state.
    Press(VK_ESCAPE);
    EXPECT_EQ(VarToStr(combo->EditValue()), u"b");
    EXPECT_EQ(combo->Text(), u"b");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 0);
    delete combo;
  }
}

TEST_F(ComboBoxMeets, RevertableDoubleClickWrapsButNotOnAReadOnlyCombo) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly);
    TcxComboBox* combo = PlaceCombo();
    combo->ActiveProperties()->SetRevertable(true);
    // The last of the four items, so stepping on from it has to wrap: index 3 (d) goes to index 0
    // (a). Read-only is switched on afterwards, so that it bars the double click and not this
    // line.
    combo->SetItemIndex(3);
    combo->ActiveProperties()->SetReadOnly(readOnly);
    int changes = 0;
    combo->ActiveProperties()->OnEditValueChanged = [&](TObject*) { ++changes; };
    // Two clicks on one spot with no Settle between them make the double click. The whole pair
    // must give a single change, so the first click alone may not alter the value.
    SimulateClick(TSimButton::Left, ScreenCentre(combo));
    SimulateClick(TSimButton::Left, ScreenCentre(combo));
    Settle();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), readOnly ? u"d" : u"a");
    EXPECT_EQ(VarToStr(combo->EditValue()), readOnly ? u"d" : u"a");
    EXPECT_EQ(changes, readOnly ? 0 : 1);
    if (!readOnly) {
      EXPECT_EQ(combo->ItemIndex(), 0);
    }
    delete combo;
  }
}

TEST_F(ComboBoxMeets, ComboFreedOrHiddenWhileItsListIsShownLeavesNoListBehind) {
  for (const bool freed : {true, false}) {
    SCOPED_TRACE(freed ? "freed" : "form hidden");
    TcxComboBox* combo = PlaceCombo();
    ClickAt(ScreenCentre(combo));
    ClickAt(ButtonCentre(combo));
    ASSERT_TRUE(combo->DroppedDown());
    // Fetched while the combo is alive. After this the pointer is used only in the branch that
    // hides the form, because in the other the combo it came from is deleted.
    TcxCustomEditPopupWindow* popup = combo->PopupWindow();
    ASSERT_TRUE(popup->Visible());
    if (freed) {
      delete combo;
      Settle();
      // Input after the popup's owner went must reach nothing freed.
      Press(VK_DOWN);
      Press(VK_RETURN);
      SimulateClick(TSimButton::Left, POINT{200, 300});
      Settle();
    } else {
      Form()->Hide();
      Settle();
      EXPECT_FALSE(combo->DroppedDown());
      EXPECT_FALSE(popup->Visible());
      Form()->Show();
      Settle();
      // Read once the form is back, so it covers both hiding and showing: neither may take an item
      // or drop the value.
      EXPECT_EQ(VarToStr(combo->EditValue()), u"b");
      delete combo;
    }
  }
}

TEST_F(ComboBoxMeets, InplaceComboActivatedByAPressOnItsButtonOpensItsList) {
  for (const bool pressed : {true, false}) {
    SCOPED_TRACE(pressed ? "left button down" : "left button up");
    TInplaceHost host(Form());
    TcxComboBoxProperties properties(nullptr);
    for (const char16_t* item : {u"a", u"b", u"c"}) properties.Items()->Add(item);
    TcxInplaceEditList list;
    auto* combo = static_cast<TcxComboBox*>(list.GetEdit(&properties));
    combo->SetParent(host.Host());
    combo->SetBounds(10, 40, 160, 22);
    combo->SetEditValue(String(u"b"));
    Settle();
    // The button's bounds are read before the editor is activated, so its window is created first.
    combo->HandleNeeded();
    const RECT button = combo->EditViewInfo()->Button(0)->Bounds;
    // The point is in the host's coordinates, so the edit's own position is added. With the edit
    // at 10 and a button from 143 to 159, x is 10 + 151 = 161.
    const int x = combo->Left() + (button.left + button.right) / 2;
    const int y = combo->Top() + (button.top + button.bottom) / 2;
    // As a grid does: the press lands on the cell, which then opens its editor under the mouse.
    const POINT screen = host.Host()->ClientToScreen(POINT{x, y});
    if (pressed) {
      SimulateMouseDown(TSimButton::Left, screen);
      Settle();
    }
    std::unique_ptr<TcxCustomEditData> data;
    // The same point is passed in both rounds and only the shift state differs: with ssLeft the
    // list must open, and with an empty state the editor is activated but stays closed.
    combo->ActivateByMouse(pressed ? TShiftState{ssLeft} : TShiftState{}, x, y, data);
    Settle();
    // The release comes after the activation, so the list must also survive the button going up
    // over the edit.
    if (pressed) {
      SimulateMouseUp(TSimButton::Left, screen);
      Settle();
    }
    EXPECT_EQ(combo->DroppedDown(), pressed);
    // A click elsewhere closes it without taking an item.
    ClickAt(POINT{Form()->Left() + 300, Form()->Top() + 200});
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(VarToStr(combo->EditValue()), u"b");
    // Takes the editor off the host before the locals are destroyed; the edit list goes first,
    // then the properties, then the host.
    combo->SetParent(nullptr);
  }
}

TEST_F(ComboBoxMeets, EnterAndEscapeOnAnOpenListInACellStayWithTheList) {
  for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(key);
    TInplaceHost host(Form());
    TcxComboBoxProperties properties(nullptr);
    for (const char16_t* item : {u"a", u"b", u"c"}) properties.Items()->Add(item);
    auto* combo = static_cast<TcxComboBox*>(host.Open(&properties, String(u"b")));
    int containerSaw = 0;
    // Counts only the key under test, as the comparison adds 1 or 0; the Down presses that open
    // the list and move in it are left out.
    combo->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { containerSaw += Key == key; };
    Press(VK_DOWN, 4);
    ASSERT_TRUE(combo->DroppedDown());
    // Moves the list from b to c, so the two keys can be told apart: Enter takes c, Escape leaves
    // b.
    Press(VK_DOWN);
    Press(key);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(containerSaw, 0);
    EXPECT_EQ(std::count(host.containerKeys.begin(), host.containerKeys.end(), key), 0);
    EXPECT_EQ(combo->Text(), key == VK_RETURN ? u"c" : u"b");
    combo->SetParent(nullptr);
  }
}

TEST_F(ComboBoxMeets, FocusChangedFiresForTheApplicationButNotForTheComboOwnList) {
  TcxComboBox* combo = PlaceCombo();
  auto* next = Place<TcxTextEdit>(10, 60);
  std::vector<bool> seen;
  // Records what Focused() says at the moment of the event, so the order of gains and losses is
  // checked along with their number.
  combo->OnFocusChanged = [&](TObject*) { seen.push_back(combo->Focused()); };
  ClickAt(ScreenCentre(combo));
  EXPECT_EQ(seen, std::vector<bool>{true});
  SetApplicationActive(false);
  Settle();
  SetApplicationActive(true);
  Settle();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  // Emptied so that the list's part is judged alone; one stray event while the list is open or
  // clicked would leave an entry.
  seen.clear();
  // The list opened, a row pressed (the list takes the keys meanwhile), chosen: the combo kept the focus.
  Press(VK_DOWN, 4);
  ClickAt(RowCentre(combo, 2));
  EXPECT_EQ(combo->Text(), u"c");
  EXPECT_TRUE(combo->Focused());
  EXPECT_TRUE(seen.empty());
  ClickAt(ScreenCentre(next));
  EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(ComboBoxMeets, ComboFreedFromEachOfItsDropDownEvents) {
  struct Way {
    const char* name;
    // Receives the freeing function and hangs it on one event. The handler holds its own copy of
    // f, because the parameter is gone once hook returns.
    std::function<void(TcxComboBox*, std::function<void()>)> hook;
    std::function<void()> gesture;
  };
  const std::vector<Way> ways = {
      {"OnInitPopup by F4",
       [](TcxComboBox* c, std::function<void()> f) {
         c->ActiveProperties()->OnInitPopup = [f](TObject*) { f(); };
       },
       [] { Press(VK_F4); }},
      {"OnPopup by Alt+Down",
       [](TcxComboBox* c, std::function<void()> f) {
         c->ActiveProperties()->OnPopup = [f](TObject*) { f(); };
       },
       [] { Press(VK_DOWN, 4); }},
      {"OnCloseUp by Escape",
       [](TcxComboBox* c, std::function<void()> f) {
         c->ActiveProperties()->OnCloseUp = [f](TObject*) { f(); };
       },
       [] {
         Press(VK_DOWN, 4);
         Press(VK_ESCAPE);
       }},
      {"OnChange by Enter on the list",
       [](TcxComboBox* c, std::function<void()> f) {
         c->ActiveProperties()->OnChange = [f](TObject*) { f(); };
       },
       [] {
         Press(VK_DOWN, 4);
         Press(VK_DOWN);
         Press(VK_RETURN);
       }},
      {"OnEditValueChanged by the wheel",
       [](TcxComboBox* c, std::function<void()> f) {
         c->ActiveProperties()->OnEditValueChanged = [f](TObject*) { f(); };
       },
       [] {
         // This gesture is not handed the combo, so it uses a fixed screen point, which must lie
         // over the combo. Moving the form or the combo means changing it too.
         SimulateWheel(-120, POINT{140, 72});
         Settle();
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    TcxComboBox* combo = PlaceCombo();
    auto* next = Place<TcxTextEdit>(10, 60);
    TWeakComponent<TcxComboBox> alive(combo);
    ClickAt(ScreenCentre(combo));
    // Hooked after the click that gives the focus, so only the gesture can set it off. The check
    // on alive makes a repeated event harmless, and the delete comes last because it may take the
    // running handler with it.
    w.hook(combo, [&alive] {
      if (alive) delete alive.Get();
    });
    w.gesture();
    // Null only if the event was raised and its handler ran, so this also shows that the gesture
    // reaches the event it is named after.
    EXPECT_EQ(alive.Get(), nullptr);
    // Whatever the popup was doing, the form goes on taking input.
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    ClickAt(ScreenCentre(next));
    EXPECT_TRUE(next->Focused());
    delete next;
  }
}

TEST_F(ComboBoxMeets, PressOnTheListCutShortLeavesTheValueAndGivesTheKeysBackToTheEdit) {
  struct Cut {
    const char* name;
    bool fromButton;  // the press began on the drop-down button and was dragged into the list
    std::function<void(TcxComboBox*)> cut;
    // Whether the button should be let go over row 3. It counts only while the list is still open;
    // otherwise the release goes to the bare form.
    bool releasedOverRow;
  };
  const std::vector<Cut> cuts = {
      {"Escape while dragging from the button", true, [](TcxComboBox*) { Press(VK_ESCAPE); }, true},
      {"capture taken while dragging from the button", true,
       [](TcxComboBox* c) {
         // Giving the capture to the form takes it from the control that was following the drag.
         SetCapture(GetParentForm(c)->Handle());
         Settle();
       },
       true},
      {"form hidden while dragging from the button", true,
       [](TcxComboBox* c) {
         GetParentForm(c)->Hide();
         Settle();
         GetParentForm(c)->Show();
         Settle();
       },
       true},
      {"row pressed, then dragged off the list", false, [](TcxComboBox*) {}, false},
      {"row pressed, then Escape", false, [](TcxComboBox*) { Press(VK_ESCAPE); }, true},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    TcxComboBox* combo = PlaceCombo();
    int changes = 0;
    combo->ActiveProperties()->OnEditValueChanged = [&](TObject*) { ++changes; };
    ClickAt(ScreenCentre(combo));
    if (c.fromButton) {
      const POINT button = ButtonCentre(combo);
      SimulateMouseMove(button);
      // The button stays down from here until the common release below; pressing alone opens the
      // list, and the move carries the drag onto row 3, item d.
      SimulateMouseDown(TSimButton::Left, button);
      Settle();
      ASSERT_TRUE(combo->DroppedDown());
      SimulateMouseMove(RowCentre(combo, 3));
      Settle();
    } else {
      Press(VK_DOWN, 4);
      ASSERT_TRUE(combo->DroppedDown());
      SimulateMouseMove(RowCentre(combo, 3));
      SimulateMouseDown(TSimButton::Left, RowCentre(combo, 3));
      Settle();
    }
    c.cut(combo);
    // Once the cut has closed the list there is no row to aim at, so the point on the form is
    // used. For the press dragged off the list, whose cut does nothing, this release is the cut
    // itself.
    const POINT release = c.releasedOverRow && combo->DroppedDown()
                              ? RowCentre(combo, 3)
                              : POINT{Form()->Left() + 300, Form()->Top() + 200};
    SimulateMouseMove(release);
    SimulateMouseUp(TSimButton::Left, release);
    Settle();
    EXPECT_EQ(VarToStr(combo->EditValue()), u"b");
    EXPECT_EQ(combo->Text(), u"b");
    EXPECT_EQ(changes, 0);
    // Whichever way the press ended, no window of this thread may go on holding the mouse.
    EXPECT_EQ(GetCapture(), nullptr);
    // The edit's keys work again: Esc closes a list left open, Alt+Down opens it.
    Press(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(combo->Focused());
    Press(VK_DOWN, 4);
    EXPECT_TRUE(combo->DroppedDown());
    Press(VK_ESCAPE);
    delete combo;
  }
}

// --- Popup edit freed by its own drop-down events ---

TEST_F(CxPopupEditTest, AnEditFreedByItsOwnPopupEventsPutsThePanelBack) {
  enum class TFreeing { InitPopup, Popup, CloseUp };
  for (const TFreeing freeing : {TFreeing::InitPopup, TFreeing::Popup, TFreeing::CloseUp}) {
    SCOPED_TRACE(static_cast<int>(freeing));
    // From the second round on the fixture's edit is gone, so a new one is made and given the same
    // panel. That works only if the round before put the panel back.
    if (!edit) {
      edit = Add<TcxPopupEdit>(form, 10, 10, 200, 21);
      Props()->SetPopupControl(panel);
      edit->SetFocus();
      Pump();
    }
    TWeakComponent<TcxPopupEdit> alive(edit);
    auto freeIt = [&alive](TObject*) {
      if (alive) delete alive.Get();
    };
    if (freeing == TFreeing::InitPopup) Props()->OnInitPopup = freeIt;
    if (freeing == TFreeing::Popup) Props()->OnPopup = freeIt;
    if (freeing == TFreeing::CloseUp) Props()->OnCloseUp = freeIt;
    // A click elsewhere closes the popup that opened.
    OpenAndRun({{20, [&] { ClickAt(At(other, 5, 5)); }}, {60, [] {}}});
    EXPECT_EQ(alive.Get(), nullptr);
    // The pointer dangles after the delete; clearing it is what makes the next round build a new
    // edit.
    edit = nullptr;
    EXPECT_TRUE(cxShownPopups().empty());
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->Left(), 250);
  }
}

// --- Spin edit: stepping that frees the edit, and a refused step in a cell ---

class SpinEditMeets : public ShownEditForm {
 protected:
  static POINT UpButtonCentre(TcxSpinEdit* ASpin) {
    const RECT r = ASpin->EditViewInfo()->Button(1)->Bounds;
    return ASpin->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

 public:
  // Lets the test move time on by itself, so a held button repeats without real waiting. Public
  // because the test's lambdas reach it through a SpinEditMeets pointer, which protected access
  // would not allow from the class derived for a test.
  VirtualClockScope clock_;
};

TEST_F(SpinEditMeets, SpinFreedByItsOwnChangeEventWhileStepping) {
  struct Way {
    const char* name;
    std::function<void(SpinEditMeets*, TcxSpinEdit*)> step;
  };
  const std::vector<Way> ways = {
      {"Up key", [](SpinEditMeets*, TcxSpinEdit*) { Press(VK_UP); }},
      {"wheel",
       [](SpinEditMeets*, TcxSpinEdit* s) {
         SimulateWheel(120, ScreenCentre(s));
         Settle();
       }},
      {"held button",
       [](SpinEditMeets* t, TcxSpinEdit* s) {
         // Worked out before the press, as the edit may be freed by the time the button is
         // released at this point.
         const POINT p = UpButtonCentre(s);
         SimulateMouseDown(TSimButton::Left, p);
         Settle();
         // The clock moves on twice with the button still held, so a repeat left pending by the
         // freed edit would come due here.
         t->clock_->Advance(450);
         Settle();
         t->clock_->Advance(120);
         Settle();
         SimulateMouseUp(TSimButton::Left, p);
         Settle();
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    auto* spin = Place<TcxSpinEdit>(10, 10);
    auto* next = Place<TcxSpinEdit>(10, 60);
    TWeakComponent<TcxSpinEdit> alive(spin);
    spin->ActiveProperties()->OnChange = [&](TObject*) {
      if (alive) delete alive.Get();
    };
    ClickAt(ScreenCentre(spin));
    w.step(this, spin);
    EXPECT_EQ(alive.Get(), nullptr);
    // Tab makes the form look for its next control, which must be the remaining editor and not the
    // freed one.
    Press(VK_TAB);
    delete next;
  }
}

TEST_F(SpinEditMeets, UpInACellWithCanEditOffGoesToTheContainer) {
  TInplaceHost host(Form());
  TcxSpinEditProperties properties(nullptr);
  properties.SetCanEdit(false);
  auto* spin = static_cast<TcxSpinEdit*>(host.Open(&properties, 5));
  // With editing barred the spin edit has no use for Up: the text stays 5 and the key must turn up
  // among the container's keys.
  Press(VK_UP);
  EXPECT_EQ(spin->Text(), u"5");
  EXPECT_NE(std::find(host.containerKeys.begin(), host.containerKeys.end(), VK_UP), host.containerKeys.end());
  spin->SetParent(nullptr);
}

// --- Standard mask: keys over a selection ---

class StandardMaskKeys : public ShownEditForm {};

TEST_F(StandardMaskKeys, SelectionKeysBlankDigitsAndKeepLiterals) {
  struct Script {
    const char* name;
    std::function<void()> keys;
    const char16_t* text;
    int selStart;
  };
  const std::vector<Script> scripts = {
      {"two digits, Backspace",
       [] {
         // The digits fill places 1 and 2 and leave the caret at 3; Backspace blanks the 2 and
         // steps back, giving (1__)___ with the caret at 2.
         Type(u"12");
         Press(VK_BACK);
       },
       u"(1__)___", 2},
      {"Shift+End, Delete",
       [] {
         Type(u"123456");
         Press(VK_HOME);
         // Selects from the first digit place to the end, closing bracket included; Delete blanks
         // the six digits, keeps the bracket and leaves the caret at 1.
         Press(VK_END, 1);
         Press(VK_DELETE);
       },
       u"(___)___", 1},
      {"digit at the end",
       [] {
         Type(u"123456");
         Press(VK_END);
         // All places are filled and the caret stands at 8, past the last one, so the 9 is refused
         // and nothing moves.
         Type(u"9");
       },
       u"(123)456", 8},
      {"letter refused", [] { Type(u"x1"); }, u"(1__)___", 2},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.name);
    auto* edit = Place<TcxMaskEdit>(10, 10);
    // Brackets sit at 0 and 4 and digit places at 1 to 3 and 5 to 7; an underscore stands for an
    // empty place, so the text is eight characters long throughout.
    edit->ActiveProperties()->SetEditMask(u"(999)000;1;_");
    Settle();
    ClickAt(ScreenCentre(edit));
    // The click may leave the caret anywhere; Home brings it to the first digit place, where each
    // script starts.
    Press(VK_HOME);
    s.keys();
    EXPECT_EQ(edit->Text(), s.text);
    EXPECT_EQ(edit->SelStart(), s.selStart);
    delete edit;
  }
}

// --- Editors freed by their own change events, each on its own path ---

class EditorFreedByItsChange : public ShownEditForm {
 public:
  // Public for the same reason as the spin fixture's clock: the table's lambdas call it through a
  // pointer to the fixture.
  template <class T>
  T* PlaceEditor() {
    return Place<T>(10, 10);
  }
};

TEST_F(EditorFreedByItsChange, NothingRunsOnAfterTheEditorIsFreed) {
  struct Path {
    const char* name;
    std::function<TcxCustomTextEdit*(EditorFreedByItsChange*)> place;
    std::function<void()> gesture;
  };
  auto combo = [](EditorFreedByItsChange* t, TcxEditDropDownListStyle AStyle) {
    auto* c = t->PlaceEditor<TcxComboBox>();
    for (const char16_t* item : {u"alpha", u"beta", u"gamma"}) c->ActiveProperties()->Items()->Add(item);
    c->ActiveProperties()->SetDropDownListStyle(AStyle);
    c->ActiveProperties()->SetRevertable(true);
    // Starts at alpha, so typing g or b, or clearing the text, is a real change and raises the
    // events.
    c->SetItemIndex(0);
    return c;
  };
  const std::vector<Path> paths = {
      {"text clear key",
       [](EditorFreedByItsChange* t) {
         auto* e = t->PlaceEditor<TcxTextEdit>();
         // Must be the same combination the row's gesture presses, or nothing is cleared and no
         // event comes.
         e->ActiveProperties()->SetClearKey(scCxCtrl | VK_DELETE);
         e->SetEditValue(String(u"abc"));
         return e;
       },
       [] { Press(VK_DELETE, 2); }},
      {"memo Enter", [](EditorFreedByItsChange* t) { return t->PlaceEditor<TcxMemo>(); },
       [] { Press(VK_RETURN); }},
      {"fixed-list combo letter typed", [combo](EditorFreedByItsChange* t) { return combo(t, lsFixedList); },
       [] { Type(u"g"); }},
      {"edit-list combo completion typed",
       [combo](EditorFreedByItsChange* t) { return combo(t, lsEditFixedList); },
       [] {
         // Selects the whole of alpha, so the typed b replaces it and can be completed to beta
         // instead of being added to the old text.
         Press(VK_HOME);
         Press(VK_END, 1);
         Type(u"b");
       }},
      {"combo Ctrl+Delete clear key",
       [combo](EditorFreedByItsChange* t) {
         auto* c = combo(t, lsEditList);
         c->ActiveProperties()->SetClearKey(scCxCtrl | VK_DELETE);
         return c;
       },
       [] { Press(VK_DELETE, 2); }},
  };
  for (const Path& p : paths) {
    // Each path runs once per event, since the editor may be freed at either of two points in the
    // same change: five paths make ten rounds.
    for (const bool valueEvent : {false, true}) {
      SCOPED_TRACE(std::string(p.name) + (valueEvent ? ", OnEditValueChanged" : ", OnChange"));
      TcxCustomTextEdit* edit = p.place(this);
      auto* next = Place<TcxTextEdit>(10, 120);
      Settle();
      TWeakComponent<TcxCustomTextEdit> alive(edit);
      ClickAt(ScreenCentre(edit));
      auto freeIt = [&alive](TObject*) {
        if (alive) delete alive.Get();
      };
      if (valueEvent)
        edit->ActiveProperties()->OnEditValueChanged = freeIt;
      else
        edit->ActiveProperties()->OnChange = freeIt;
      p.gesture();
      EXPECT_EQ(alive.Get(), nullptr);
      Press(VK_ESCAPE);
      ClickAt(ScreenCentre(next));
      // Text arriving in the neighbour shows that focus and keyboard input still work after the
      // editor went.
      Type(u"z");
      EXPECT_EQ(next->Text(), u"z");
      // If the event did not come, the check above has failed but the test goes on; the editor is
      // removed here so the next round does not find it in the same place.
      if (alive) delete alive.Get();
      delete next;
    }
  }
}

}  // namespace
