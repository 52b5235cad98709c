// A close-up handler of a list drop-down may free the editor, alone or with the form that owns it,
// whichever way the user closes the list; so may the handler of the value a pop-up (calculator,
// calendar, list) stores as it closes itself. Nothing of the editor or its pop-up is read afterwards
// (the sanitizers watch) and no pop-up stays shown.
#include <cctype>
#include <string>
#include <vector>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

// One way for the user to close an open list. The accepts field is what OnCloseUp must receive in
// Accept; the form is passed for the way that needs a place to click.
struct ListCloseWay {
  const char* name;
  bool accepts;
  void (*close)(TCustomForm* HostForm);
};

// The click outside goes to 350, 250 on the form, clear of the editor's cell, which ends at 160,
// 30 in its host.
const ListCloseWay kListCloseWays[] = {
    {"Esc", false, [](TCustomForm*) { SimulateKeyPress(VK_ESCAPE); }},
    {"Enter", true, [](TCustomForm*) { SimulateKeyPress(VK_RETURN); }},
    {"Alt+Up", true, [](TCustomForm*) { SimulateKeyPress(VK_UP, 4); }},
    {"a click outside", false,
     [](TCustomForm* HostForm) { SimulateClick(TSimButton::Left, HostForm->ClientToScreen(POINT{350, 250})); }},
};

struct ListEditor {
  const char* name;
  TdxInplaceDropDownEdit* (*make)(TTestContainer* Host);
};

// kDirectCloses picks from this table by index, 0 for pick and 1 for image, so a new order here
// would put the wrong editor under its labels. Both need at least two items, since
// ClickSecondListItem clicks the item with index 1.
const ListEditor kListEditors[] = {
    {"pick", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* {
       auto* edit = new TdxInplacePickEdit(Host);
       for (const char16_t* item : {u"Apple", u"Банан"}) edit->Items()->Add(item);
       return edit;
     }},
    {"image", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* {
       auto* edit = new TdxInplaceImageEdit(Host);
       for (const char16_t* v : {u"1", u"2"}) edit->Values()->Add(v);
       for (const char16_t* d : {u"мужской", u"женский"}) edit->Descriptions()->Add(d);
       edit->SetEditValue(Variant(String(u"1")));
       return edit;
     }},
};

class DxDropDownCloseUpFreeTest : public DxEditorsTest {
 protected:
  // The editor Make puts on a new host, in a cell, holding the focus.
  TdxInplaceDropDownEdit* ShowFocused(TdxInplaceDropDownEdit* (*Make)(TTestContainer* Host)) {
    // The make functions only build and fill the editor. It needs a parent and a visible cell
    // before it can take the focus, and the pump lets the focus messages finish before the caller
    // sends keys.
    TTestContainer* host = MakeHost();
    TdxInplaceDropDownEdit* edit = Make(host);
    edit->SetParent(host);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
};

// Two editors, four ways to close and two things to free give sixteen rounds, each on a fresh
// host.
TEST_F(DxDropDownCloseUpFreeTest, TheCloseUpHandlerMayFreeTheEditorOrItsForm) {
  for (const ListEditor& kind : kListEditors) {
    for (const ListCloseWay& way : kListCloseWays) {
      for (bool wholeForm : {false, true}) {
        SCOPED_TRACE(std::string(kind.name) + ", " + way.name +
                     (wholeForm ? ", freeing the owning form" : ", freeing the editor"));
        TdxInplaceDropDownEdit* edit = ShowFocused(kind.make);
        TCustomForm* form = GetParentForm(edit);
        // After the close, edit and form may both dangle. These weak references turn null when
        // their component goes, so they are what the checks read.
        TWeakComponent<TdxInplaceDropDownEdit> alive(edit);
        TWeakComponent<TCustomForm> hostForm(form);
        std::vector<bool> closeUps;
        // Accept is recorded before the free, while the code that passed it is still intact.
        edit->OnCloseUp = [&](TObject*, Variant&, bool& Accept) {
          closeUps.push_back(Accept);
          FreeEditorOrItsForm(alive.Get(), wholeForm);
        };
        Key(VK_DOWN, 4);
        ASSERT_TRUE(edit->DropDownShown);
        clock_->Advance(1000);
        way.close(form);
        Pump();
        // Comparing the whole vector checks the count along with the value: Enter must give
        // exactly {true}, Esc exactly {false}, and a second close-up would make it longer.
        EXPECT_EQ(closeUps, std::vector<bool>{way.accepts});
        EXPECT_EQ(alive.Get(), nullptr);
        // Holds in both directions: freeing the form must take it away, and freeing the editor
        // alone must leave it standing.
        EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
        if (hostForm) FreeForm(hostForm);
      }
    }
  }
}

// The calculator hands its result over as Enter closes it: the change handler that hears it may
// free the editor, alone or with its form, while the calculator is still closing.
TEST_F(DxDropDownCloseUpFreeTest, TheChangeHeardAsTheCalculatorClosesMayFreeTheEditorOrItsForm) {
  for (bool wholeForm : {false, true}) {
    SCOPED_TRACE(wholeForm ? "freeing the owning form" : "freeing the editor");
    TdxInplaceDropDownEdit* edit =
        ShowFocused([](TTestContainer* Host) -> TdxInplaceDropDownEdit* { return new TdxInplaceCalcEdit(Host); });
    TCustomForm* form = GetParentForm(edit);
    TWeakComponent<TdxInplaceDropDownEdit> alive(edit);
    TWeakComponent<TCustomForm> hostForm(form);
    Key(VK_F4);
    Type("2+3");
    ASSERT_TRUE(edit->DropDownShown);
    int changes = 0;
    // Attached only after the typing, because the pad writes to the editor as keys arrive and an
    // earlier change would free it too soon. Enter then works out 2+3, and the write of 5 is the
    // change that counts.
    edit->OnChange = [&](TObject*) {
      ++changes;
      FreeEditorOrItsForm(alive.Get(), wholeForm);
    };
    Key(VK_RETURN);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
    if (hostForm) FreeForm(hostForm);
  }
}

// --- The pop-up closing itself ---

// A key or click the open pop-up takes as its own closing command, storing its value into the editor:
// the handler that hears the value may free the editor, alone or with its form, while the pop-up and
// the editor's code that stored it are still running.

enum class StoredValueHandler { kChange, kDateChange, kCloseUp };

// The result becomes part of a test name, so each handler needs a text of its own.
const char* StoredValueHandlerName(StoredValueHandler Handler) {
  switch (Handler) {
    case StoredValueHandler::kChange: return "change";
    case StoredValueHandler::kDateChange: return "date change";
    default: return "close-up";
  }
}

// A free function, because the closing ways are plain function pointers and cannot reach the
// fixture. It pumps after the key, so a following key meets the pop-up already updated.
void PressInPopup(UINT Key, UINT Modifiers = 0) {
  SimulateKeyPress(Key, Modifiers);
  Application->ProcessMessages();
}

// R is in the pop-up's client coordinates. The pop-up may be freed during the click, so it is not
// used after that.
void ClickInPopup(TControl* Popup, const RECT& R) {
  const POINT centre{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
  SimulateClick(TSimButton::Left, Popup->ClientToScreen(centre));
}

// Puts the calendar on March 2024, so the cell of 20 March is in the month shown and Right steps
// to the 16th.
const TDateTime kDateShownFirst = EncodeDate(2024, 3, 15);

TdxInplaceDropDownEdit* MakeCalcEditOn(TTestContainer* Host) { return new TdxInplaceCalcEdit(Host); }

// With QuickClose set, "=" closes the pad by itself, with no Enter after it.
TdxInplaceDropDownEdit* MakeQuickCloseCalcEditOn(TTestContainer* Host) {
  auto* edit = new TdxInplaceCalcEdit(Host);
  edit->QuickClose = true;
  return edit;
}

TdxInplaceDropDownEdit* MakeDateEditOn(TTestContainer* Host) {
  auto* edit = new TdxInplaceDateEdit(Host);
  edit->SetEditValue(VarFromDateTime(kDateShownFirst));
  return edit;
}

// The cast is unchecked: it holds only for editors built by MakeDateEditOn.
TdxGridDatePopup* OpenCalendarOf(TdxInplaceDropDownEdit* Edit) {
  return static_cast<TdxInplaceDateEdit*>(Edit)->Calendar();
}

// The button is a template argument so that each instance is a plain function that fits
// DirectClose::close, which could not hold a lambda with captures.
template <RECT (TdxGridDatePopup::*Button)()>
void ClickCalendarButton(TdxInplaceDropDownEdit* Edit, TCustomForm*) {
  TdxGridDatePopup* calendar = OpenCalendarOf(Edit);
  ClickInPopup(calendar, (calendar->*Button)());
}

// Moves the pop-up's selection on by the key and takes it with Enter.
template <UINT Key>
void StepAndEnter(TdxInplaceDropDownEdit*, TCustomForm*) {
  // This key is fully handled before Enter is sent, so Enter takes the entry it moved to. Edit is
  // left unused, as Enter may free it.
  PressInPopup(Key);
  PressInPopup(VK_RETURN);
}

// Only for the list editors, whose drop-down window is a list box; the cast does not check this.
void ClickSecondListItem(TdxInplaceDropDownEdit* Edit, TCustomForm*) {
  auto* list = static_cast<TCustomListBox*>(Edit->DropDownWindow);
  ClickInPopup(list, list->ItemRect(1));
}

// One row of the table below: how to build the editor, what to type once its pop-up is open, how
// to close it, and which handlers to try. An empty typed text sends no keys.
struct DirectClose {
  const char* editor;
  const char* way;
  TdxInplaceDropDownEdit* (*make)(TTestContainer* Host);
  const char* typed;  // what the user types into the open pop-up first
  void (*close)(TdxInplaceDropDownEdit* Edit, TCustomForm* HostForm);
  std::vector<StoredValueHandler> heard;  // the handlers that hear the stored value
};

// Handlers in one row are tried in separate cases, never together. Clicking a list item names both
// the close-up and the change; Enter on an item names only the change, as its close-up is already
// met through kListCloseWays.
const DirectClose kDirectCloses[] = {
    {"calculator", "Enter", MakeCalcEditOn, "2+3",
     [](TdxInplaceDropDownEdit*, TCustomForm*) { PressInPopup(VK_RETURN); }, {StoredValueHandler::kChange}},
    {"quick-closing calculator", "=", MakeQuickCloseCalcEditOn, "2+3",
     [](TdxInplaceDropDownEdit*, TCustomForm*) { SimulateText(u"="); }, {StoredValueHandler::kChange}},
    // An error on the display is put back to 0 as the calculator closes, however it closes.
    {"calculator showing an error", "Esc", MakeCalcEditOn, "1/0=",
     [](TdxInplaceDropDownEdit*, TCustomForm*) { PressInPopup(VK_ESCAPE); }, {StoredValueHandler::kChange}},
    {"calculator showing an error", "F4", MakeCalcEditOn, "1/0=",
     [](TdxInplaceDropDownEdit*, TCustomForm*) { PressInPopup(VK_F4); }, {StoredValueHandler::kChange}},
    {"calculator showing an error", "a click outside", MakeCalcEditOn, "1/0=",
     [](TdxInplaceDropDownEdit*, TCustomForm* HostForm) {
       SimulateClick(TSimButton::Left, HostForm->ClientToScreen(POINT{350, 250}));
     },
     {StoredValueHandler::kChange}},
    {"date", "a click on a day", MakeDateEditOn, "",
     [](TdxInplaceDropDownEdit* Edit, TCustomForm*) {
       TdxGridDatePopup* calendar = OpenCalendarOf(Edit);
       ClickInPopup(calendar, calendar->DayCellRect(EncodeDate(2024, 3, 20)));
     },
     {StoredValueHandler::kDateChange}},
    {"date", "Today", MakeDateEditOn, "", ClickCalendarButton<&TdxGridDatePopup::TodayButtonRect>,
     {StoredValueHandler::kDateChange}},
    {"date", "Clear", MakeDateEditOn, "", ClickCalendarButton<&TdxGridDatePopup::ClearButtonRect>,
     {StoredValueHandler::kDateChange}},
    {"date", "Enter on the next day", MakeDateEditOn, "", StepAndEnter<VK_RIGHT>,
     {StoredValueHandler::kDateChange}},
    {"pick", "a click on an item", kListEditors[0].make, "", ClickSecondListItem,
     {StoredValueHandler::kCloseUp, StoredValueHandler::kChange}},
    {"pick", "Enter on an item", kListEditors[0].make, "", StepAndEnter<VK_DOWN>, {StoredValueHandler::kChange}},
    {"image", "a click on an item", kListEditors[1].make, "", ClickSecondListItem,
     {StoredValueHandler::kCloseUp, StoredValueHandler::kChange}},
    {"image", "Enter on an item", kListEditors[1].make, "", StepAndEnter<VK_DOWN>, {StoredValueHandler::kChange}},
};

// Points into kDirectCloses, which lasts as long as the program, so the cases can be copied
// freely.
struct DirectCloseCase {
  const DirectClose* close;
  StoredValueHandler handler;
  bool wholeForm;
};

// The rows name fifteen handlers in all, and each is run once freeing the editor and once freeing
// the form: thirty cases.
std::vector<DirectCloseCase> AllDirectCloseCases() {
  std::vector<DirectCloseCase> cases;
  for (const DirectClose& c : kDirectCloses)
    for (StoredValueHandler handler : c.heard)
      for (bool wholeForm : {false, true}) cases.push_back({&c, handler, wholeForm});
  return cases;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, and no duplicates.
// The date row with a click on a day becomes "date_a_click_on_a_day_date_change_form" when the
// form is freed.
std::string DirectCloseCaseName(const ::testing::TestParamInfo<DirectCloseCase>& Info) {
  const DirectCloseCase& c = Info.param;
  std::string name = std::string(c.close->editor) + " " + c.close->way + " " +
                     StoredValueHandlerName(c.handler) + (c.wholeForm ? " form" : " editor");
  // The cast matters because isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class DxPopupDirectCloseFreeTest : public DxDropDownCloseUpFreeTest,
                                   public ::testing::WithParamInterface<DirectCloseCase> {};

// Opens the pop-up, types, attaches the one handler under test, then closes. The order keeps the
// changes made by opening and typing away from the handler that frees.
TEST_P(DxPopupDirectCloseFreeTest, AHandlerOfTheValueThePopupStoresAsItClosesMayFreeTheEditorOrItsForm) {
  const DirectClose& way = *GetParam().close;
  const bool wholeForm = GetParam().wholeForm;
  TdxInplaceDropDownEdit* edit = ShowFocused(way.make);
  TCustomForm* form = GetParentForm(edit);
  TWeakComponent<TdxInplaceDropDownEdit> alive(edit);
  TWeakComponent<TCustomForm> hostForm(form);
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownWindow && IsWindowVisible(edit->DropDownWindow->Handle()));
  TWeakComponent<TWinControl> popup(edit->DropDownWindow);
  // Kept as a bare handle, since neither the editor nor the pop-up can be asked for it after the
  // close.
  const HWND popupWindow = edit->DropDownWindow->Handle();
  Type(way.typed);
  int heard = 0;
  // Held on the test's stack, so it outlives the editor whose event calls it. The editor is
  // fetched through the weak reference at the moment of the call.
  auto freeIt = [&] {
    ++heard;
    FreeEditorOrItsForm(alive.Get(), wholeForm);
  };
  switch (GetParam().handler) {
    case StoredValueHandler::kChange: edit->OnChange = [&](TObject*) { freeIt(); }; break;
    case StoredValueHandler::kDateChange:
      // Only the date rows list kDateChange, which is what makes this cast valid.
      static_cast<TdxInplaceDateEdit*>(edit)->OnEditDateChange = [&](TObject*) { freeIt(); };
      break;
    case StoredValueHandler::kCloseUp: edit->OnCloseUp = [&](TObject*, Variant&, bool&) { freeIt(); }; break;
  }
  clock_->Advance(1000);
  // The last use of edit and form as raw pointers; past this call only the weak references and the
  // handle are read.
  way.close(edit, form);
  Pump();
  // Exactly one: none would mean the value was stored unheard, and two that the closing code told
  // the handler again after the free.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(alive.Get(), nullptr);
  EXPECT_EQ(popup.Get(), nullptr) << "the pop-up goes with its editor";
  EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
  // IsWindow comes first because the handle normally names a destroyed window by now.
  EXPECT_FALSE(IsWindow(popupWindow) && IsWindowVisible(popupWindow));
  if (hostForm) FreeForm(hostForm);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxPopupDirectCloseFreeTest, ::testing::ValuesIn(AllDirectCloseCases()),
                         DirectCloseCaseName);

}  // namespace
