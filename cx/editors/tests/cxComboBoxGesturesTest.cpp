// A combo box's list opened and ended by each of the ways a user or a program ends it, typed
// search over characters of several units, and read-only refusing every path that changes the item.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_combo_box_gestures_test {

// Drives a shown combo box with simulated keys, clicks, drags and wheel turns, and checks which
// item is current afterwards. Most tests get their combo box from ShownCombo, and PopupShown tells
// from the popup's own window whether the list is on screen. Each test loops over its cases and
// builds a new form for each one. A case ends by deleting the form, calling Forget on it and
// pumping, so the next one doesn't inherit a popup, a focus or a half-finished press.
constexpr UINT kAlt = 4;

class ComboBoxGestures : public CxControlsTest {
 protected:
  // Leaves no item selected, so a test that needs a starting item sets the index itself and pumps.
  // The default style wants the text to be an item.
  TcxComboBox* ShownCombo(TForm* form, std::initializer_list<const char16_t*> items,
                          TcxEditDropDownListStyle style = lsEditFixedList) {
    auto* combo = Add<TcxComboBox>(form, 10, 10, 150, 24);
    combo->ActiveProperties()->SetDropDownListStyle(style);
    for (auto* s : items) combo->ActiveProperties()->Items()->Add(s);
    ShowFocused(form, combo);
    return combo;
  }
  // The checks run from the popup object to its handle to its visibility and stop at the first
  // that fails, so a popup without a window counts as closed and Handle() is not asked for.
  static bool PopupShown(TcxComboBox* c) {
    return c->PopupWindow() && c->PopupWindow()->HandleAllocated() &&
           IsWindowVisible(c->PopupWindow()->Handle());
  }
};

enum class Ending { ClickElsewhere, Escape, OwnerHidden, AltUp, Enter };

// Each case starts on item 0, opens the list and presses Down twice, moving the highlight 0, 1, 2.
// An accepting end therefore gives index 2 and "three"; the others must leave index 0 and "one",
// although the highlight had moved.
TEST_F(ComboBoxGestures, ListEndedEachWayTakesTheHighlightedItemOnlyWhenAccepted) {
  const std::pair<Ending, bool> cases[] = {{Ending::ClickElsewhere, false},
                                           {Ending::Escape, false},
                                           {Ending::OwnerHidden, false},
                                           {Ending::AltUp, true},
                                           {Ending::Enter, true}};
  for (auto [ending, accepts] : cases) {
    SCOPED_TRACE(static_cast<int>(ending));
    auto* form = MakeForm();
    auto* other = Add<TcxComboBox>(form, 10, 200, 150, 24);
    auto* combo = ShownCombo(form, {u"one", u"two", u"three"});
    combo->SetItemIndex(0);
    Pump();
    Key(VK_F4);
    ASSERT_TRUE(PopupShown(combo));
    Key(VK_DOWN);
    Key(VK_DOWN);
    switch (ending) {
      case Ending::ClickElsewhere: Click(other, 5, 5); break;
      case Ending::Escape: Key(VK_ESCAPE); break;
      case Ending::OwnerHidden: form->Hide(); Pump(); break;
      case Ending::AltUp: Key(VK_UP, kAlt); break;
      case Ending::Enter: Key(VK_RETURN); break;
    }
    EXPECT_FALSE(PopupShown(combo));
    EXPECT_EQ(combo->ItemIndex(), accepts ? 2 : 0);
    EXPECT_EQ(combo->Text(), accepts ? u"three" : u"one");
    // Only this ending leaves the form hidden. Opening the list once more shows that closing it
    // through its owner left nothing behind that blocks F4.
    if (ending == Ending::OwnerHidden) {
      // Shown again, the combo box opens as before.
      ShowFocused(form, combo);
      Key(VK_F4);
      EXPECT_TRUE(PopupShown(combo));
      Key(VK_ESCAPE);
    }
    delete form;
    Forget(form);
    Pump();
  }
}

// Where the press starts: on the first row of the list opened by F4, or on the button, which opens
// the list; either way it is dragged to the third row and released there.
enum class PressStart { OnTheList, OnTheButton };
// How the press goes on before its release.
enum class PressEnd { Released, CancelMode, CaptureTaken, Escape };

// Crosses two press starts with four endings, eight cases in all. The pointer ends on row 2 each
// time, so index 2 means the release was taken and index 0 means the press had been cut short.
TEST_F(ComboBoxGestures, ListPicksTheRowUnderTheReleaseOnlyWhenNothingCutThePressShort) {
  const std::pair<PressEnd, bool> cases[] = {{PressEnd::Released, true},
                                             {PressEnd::CancelMode, false},
                                             {PressEnd::CaptureTaken, false},
                                             {PressEnd::Escape, false}};
  for (PressStart start : {PressStart::OnTheList, PressStart::OnTheButton})
    for (auto [end, picks] : cases) {
      // Tens give the start and units the ending: 12 is a press on the button whose capture was
      // taken.
      SCOPED_TRACE(static_cast<int>(start) * 10 + static_cast<int>(end));
      auto* form = MakeForm();
      auto* other = Add<TcxComboBox>(form, 10, 200, 150, 24);
      auto* combo = ShownCombo(form, {u"one", u"two", u"three", u"four"});
      combo->SetItemIndex(0);
      Pump();
      // Fetched before the list is opened, as the row height is needed for the first press; the
      // same pointer then serves for the whole drag.
      auto* list = combo->ComboListBox();
      ASSERT_NE(list, nullptr);
      const int rowH = list->GetItemHeight(-1);
      if (start == PressStart::OnTheList) {
        Key(VK_F4);
        ASSERT_TRUE(PopupShown(combo));
        MoveTo(list, 10, rowH / 2);
        Down(list, 10, rowH / 2);
      } else {
        // The press opens the list and is not released here, so the moves below continue it over
        // the list's rows.
        MoveTo(combo, combo->Width() - 8, 10);
        Down(combo, combo->Width() - 8, 10);
        ASSERT_TRUE(PopupShown(combo));
      }
      // A row's middle is its index times the height plus half of it: with a height of 16, y is 24
      // for row 1 and 40 for row 2.
      MoveTo(list, 12, rowH + rowH / 2);
      MoveTo(list, 14, rowH * 2 + rowH / 2);
      ASSERT_TRUE(PopupShown(combo));
      switch (end) {
        case PressEnd::Released: break;
        // The message goes to the window that holds the mouse, or to the focused one if none does.
        case PressEnd::CancelMode: SendMessage(GetCapture() ? GetCapture() : GetFocus(), WM_CANCELMODE, 0, 0); break;
        case PressEnd::CaptureTaken:
          // Another window takes the mouse, then lets it go: the release reaches the list again.
          SetCapture(other->Handle());
          Pump();
          ReleaseCapture();
          break;
        case PressEnd::Escape: Key(VK_ESCAPE); break;
      }
      Pump();
      // Sent after every ending, at the same point over "three", so a cut press is also tried with
      // a late release.
      Up(list, 14, rowH * 2 + rowH / 2);
      EXPECT_EQ(combo->ItemIndex(), picks ? 2 : 0);
      EXPECT_EQ(combo->Text(), picks ? u"three" : u"one");
      // Only a pick has to close the list; after the other endings its state is left open.
      if (picks) {
        EXPECT_FALSE(PopupShown(combo));
      }
      // A capture left behind would draw the next case's mouse input to the wrong window.
      EXPECT_EQ(GetCapture(), nullptr);
      delete form;
      Forget(form);
      Pump();
    }
}

// The two emoji share their first code unit and differ in the second, so matching by one unit
// would stop at item 0 instead of 1. The plain letter already finds item 2, and the combining mark
// typed after it must keep that item.
TEST_F(ComboBoxGestures, TypedSearchTakesEmojiAndCombiningMarkWhole) {
  for (auto style : {lsFixedList, lsEditFixedList}) {
    SCOPED_TRACE(static_cast<int>(style));
    auto* form = MakeForm();
    auto* combo = ShownCombo(form, {u"\U0001F600a", u"\U0001F601b", u"\u0435\u0308c", u"\u0435d"}, style);
    SimulateText(u"\U0001F601");
    Pump();
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), u"\U0001F601b");
    combo->SetItemIndex(-1);
    SimulateText(u"\u0435\u0308");
    Pump();
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), u"\u0435\u0308c");
    delete form;
    Forget(form);
    Pump();
  }
}

TEST_F(ComboBoxGestures, ReadOnlyRefusesKeysWheelAndListClicks) {
  for (bool afterShow : {false, true}) {
    SCOPED_TRACE(afterShow);
    auto* form = MakeForm();
    // Built by hand because ShownCombo shows the form at once, while one of the two cases must set
    // read-only before that.
    auto* combo = Add<TcxComboBox>(form, 10, 10, 150, 24);
    for (auto* s : {u"one", u"two", u"three"}) combo->ActiveProperties()->Items()->Add(s);
    combo->SetItemIndex(0);
    if (!afterShow) combo->ActiveProperties()->SetReadOnly(true);
    form->Show();
    Pump();
    if (afterShow) combo->ActiveProperties()->SetReadOnly(true);
    combo->SetFocus();
    Pump();
    Key(VK_DOWN);
    Key(VK_NEXT);
    Key(VK_END);
    SimulateText(u"t");
    Pump();
    SimulateWheel(-120, At(combo, 20, 12));
    Pump();
    EXPECT_EQ(combo->ItemIndex(), 0);
    // A read-only combo box may open its list or refuse to; both pass. If it opens, a click on row
    // 2 must still leave item 0 current.
    if (!combo->DroppedDown()) Key(VK_F4);
    if (PopupShown(combo)) {
      auto* list = combo->ComboListBox();
      ASSERT_NE(list, nullptr);
      const int rowH = list->GetItemHeight(-1);
      Click(list, 10, rowH * 2 + rowH / 2);
      Key(VK_ESCAPE);
    }
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Text(), u"one");
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace cx_combo_box_gestures_test
