// Rules of the editors with buttons and links on a shown form: the click key reaches only a
// default button, assigned settings bring their buttons, the MRU list keeps out what should not
// enter it and its glyph goes to the button left, and the hyperlink starts only on a real text and
// a real shortcut.
#include <memory>
#include <string>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/GraphicsObjects.h"
#include "platform/win/Input.h"
#include "platform/win/Shell.h"


// The modifier bit of Ctrl for simulated keys.
constexpr UINT kButtonRulesCtrl = 2;
// Common ground for the tests of this group and the base of the hyperlink fixture further down.
// SetUp makes the form but leaves it hidden, so a test can add and configure its controls first
// and show them when it is ready.
class CxButtonEditorsRulesTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 200);
  }
  // The form is shown first because a control in a hidden window cannot take the focus. Pumping
  // after each step lets its messages be handled before the test sends keys.
  void ShowAndFocus(TWinControl* AControl) {
    form_->Show();
    Pump();
    AControl->SetFocus();
    Pump();
  }
  // Copies the list as UTF-8 strings, order included, so a whole list can be compared in one
  // expectation and printed readably when it fails.
  static std::vector<std::string> Items(TStrings* AItems) {
    std::vector<std::string> items;
    for (int i = 0; i < AItems->Count(); ++i) items.push_back(StringToUtf8(AItems->Strings(i)));
    return items;
  }

  TForm* form_ = nullptr;
};

TEST_F(CxButtonEditorsRulesTest, TheClickKeyClicksOnlyTheDefaultButton) {
  auto* edit = Add<TcxButtonEdit>(form_, 10, 10, 160, 21);
  std::vector<int> clicks;
  edit->Properties()->OnButtonClick = [&](TObject*, int AIndex) { clicks.push_back(AIndex); };
  ASSERT_EQ(edit->Properties()->Buttons()->Count(), 1);
  EXPECT_EQ(edit->Properties()->Buttons()->Items(0)->Kind, bkEllipsis);
  ShowAndFocus(edit);

  Key(VK_RETURN, kButtonRulesCtrl);
  EXPECT_TRUE(clicks.empty()) << "a button that is not the default one does not answer Ctrl+Enter";

  // Only this flag changes between the two identical key presses, so the click that now arrives
  // with index 0 is due to it alone.
  edit->Properties()->Buttons()->Items(0)->SetDefault(true);
  Pump();
  Key(VK_RETURN, kButtonRulesCtrl);
  EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(CxButtonEditorsRulesTest, AssignedSettingsBringTheirButtonsIntoTheEditsOwnProperties) {
  auto* edit = Add<TcxButtonEdit>(form_, 10, 10, 160, 21);
  // Remembered before the assignment, so that the later comparison can tell a copy into the same
  // object from a swap of objects.
  TcxCustomEditProperties* own = edit->Properties();
  {
    auto given = std::make_unique<TcxButtonEditProperties>(nullptr);
    // A new properties object already holds its ellipsis button, so the added one gets index 1.
    // The edit also starts with one button: a result of 2 shows that the assigned buttons replace
    // its own, where appending would give 1 + 2 = 3.
    given->Buttons()->Add()->Kind = bkDown;
    given->Buttons()->Items(1)->Default = true;
    given->SetReadOnly(true);
    edit->SetProperties(given.get());
  }
  ASSERT_EQ(edit->Properties(), own) << "the edit keeps its own properties object";
  ASSERT_EQ(own->Buttons()->Count(), 2);
  EXPECT_EQ(own->Buttons()->Items(0)->Kind, bkEllipsis);
  EXPECT_EQ(own->Buttons()->Items(1)->Kind, bkDown);
  EXPECT_TRUE(own->Buttons()->Items(1)->Default);
  EXPECT_TRUE(own->ReadOnly()) << "and the settings stay after the given object is gone";
}

TEST_F(CxButtonEditorsRulesTest, TheMRUListTakesNoEmptyTextAndNothingFromAReadOnlyEdit) {
  auto* edit = Add<TcxMRUEdit>(form_, 10, 10, 160, 21);
  TStringList* items = edit->ActiveProperties()->LookupItems();
  items->Add(u"x");
  items->Add(u"y");
  edit->AddItem(String());
  EXPECT_EQ(Items(items), (std::vector<std::string>{"x", "y"})) << "an empty text is never added";

  ShowAndFocus(edit);
  edit->SetText(u"first");
  // Posting the value puts the text into the list, and at the front: x, y becomes first, x, y.
  edit->PostEditValue();
  EXPECT_EQ(Items(items), (std::vector<std::string>{"first", "x", "y"}));
  edit->ActiveProperties()->SetReadOnly(true);
  edit->SetText(u"second");
  edit->PostEditValue();
  EXPECT_EQ(Items(items), (std::vector<std::string>{"first", "x", "y"})) << "a read-only edit adds nothing";
  // Made editable again so that the additions below are governed by the item limit alone.
  edit->ActiveProperties()->SetReadOnly(false);

  // A negative limit is stored as 0, and 0 means no limit. The list holds three texts at this
  // point, and the ten different ones added next bring it to 13.
  edit->ActiveProperties()->SetMaxItemCount(-3);
  EXPECT_EQ(edit->ActiveProperties()->MaxItemCount(), 0);
  for (const char16_t* text : {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"}) edit->AddItem(text);
  EXPECT_EQ(items->Count(), 13) << "without a limit every text is kept";
}

TEST_F(CxButtonEditorsRulesTest, WithoutTheEllipsisTheGlyphGoesToTheDropDownButton) {
  auto* edit = Add<TcxMRUEdit>(form_, 10, 10, 160, 21);
  TcxCustomMRUEditProperties* properties = edit->ActiveProperties();
  TcxEditButtons* buttons = properties->Buttons();
  // The drop-down button has index 0 and the ellipsis index 1. Hiding the ellipsis keeps it in the
  // collection, so the indexes hold and only VisibleCount falls, from 2 to 1.
  ASSERT_EQ(buttons->Count(), 2);
  EXPECT_EQ(buttons->VisibleCount(), 2);
  EXPECT_EQ(buttons->Items(1)->Kind, bkEllipsis);
  EXPECT_TRUE(buttons->Items(1)->Default);

  auto glyph = std::make_unique<TBitmap>();
  glyph->SetWidth(8);
  glyph->SetHeight(8);
  // The ellipsis is hidden before the picture is given, so the picture has to find the button that
  // is left, the one at index 0. Its kind turns to bkGlyph for as long as it has a picture.
  properties->SetShowEllipsis(false);
  properties->SetButtonGlyph(glyph.get());
  form_->Show();
  Pump();
  EXPECT_EQ(buttons->VisibleCount(), 1) << "only the drop-down button stays";
  EXPECT_FALSE(buttons->Items(1)->Visible);
  EXPECT_TRUE(buttons->Items(0)->HasGlyph()) << "the glyph is the drop-down button's";
  EXPECT_EQ(buttons->Items(0)->Kind, bkGlyph);

  properties->SetButtonGlyph(nullptr);
  Pump();
  EXPECT_EQ(buttons->Items(0)->Kind, bkDown) << "without a picture it is a drop-down button again";
}

TEST_F(CxButtonEditorsRulesTest, TheMRUListOfAnEditorGoesBackIntoTheColumnsProperties) {
  TcxMRUEditProperties column(nullptr);
  TcxMRUEditProperties editor(nullptr);
  editor.LookupItems()->Add(u"newest");
  editor.LookupItems()->Add(u"older");
  // Update works from the object it is called on towards its argument: the editor's list is
  // written into the column's, which was empty, and keeps its order.
  editor.Update(&column);
  EXPECT_EQ(Items(column.LookupItems()), (std::vector<std::string>{"newest", "older"}));
}

// Puts a recording launcher in place of the shell, so a test can see what a link would have opened
// while no program starts.
class CxHyperLinkStartTest : public CxButtonEditorsRulesTest {
 protected:
  void SetUp() override {
    CxButtonEditorsRulesTest::SetUp();
    SetShellLauncher([this](const std::vector<std::string>& argv) {
      // Keeps the last argument of the command. A command without arguments is recorded as an
      // empty string, so launched_ being empty really means that no launch was asked for.
      // Returning true reports success to the caller.
      launched_.push_back(argv.empty() ? std::string() : argv.back());
      return true;
    });
    edit_ = Add<TcxHyperLinkEdit>(form_, 10, 10, 200, 21);
  }
  void TearDown() override {
    // The launcher is shared by the whole program and captures this fixture. Left in place, it
    // would be called on a destroyed object by a later test.
    SetShellLauncher(nullptr);
    CxButtonEditorsRulesTest::TearDown();
  }
  // Shows the form, then clicks twice at the middle of the edit. The text has to be set before the
  // call, as the clicks act on whatever the edit holds then.
  void DoubleClick() {
    form_->Show();
    Pump();
    const RECT r = edit_->ClientRect();
    Click(edit_, r.right / 2, r.bottom / 2);
    SimulateClick(TSimButton::Left, At(edit_, r.right / 2, r.bottom / 2));
    Pump();
  }

  TcxHyperLinkEdit* edit_ = nullptr;
  std::vector<std::string> launched_;
};

TEST_F(CxHyperLinkStartTest, ABlankTextNeverReachesTheShellAndAZeroStartKeyStartsNothing) {
  edit_->SetText(u"   ");
  DoubleClick();
  EXPECT_TRUE(launched_.empty()) << "a text of blanks opens nothing";

  int started = 0;
  // Assigned only after the blank text was tried, so that part ran without a handler and a launch
  // would have shown up in launched_.
  edit_->ActiveProperties()->OnStartClick = [&](TObject*) { ++started; };
  edit_->SetText(u"report.txt");
  edit_->SetFocus();
  Pump();
  // The text is now one that could be opened, so the key alone decides. Enter is tried with Ctrl
  // and without, and neither may match a start key of 0.
  edit_->ActiveProperties()->SetStartKey(0);
  Key(VK_RETURN, kButtonRulesCtrl);
  Key(VK_RETURN);
  EXPECT_EQ(started, 0) << "a start key of 0 starts the link on no key";
  edit_->ActiveProperties()->SetStartKey(cxShortCut(VK_F5, {}));
  Key(VK_F5);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(launched_.empty()) << "the handler replaces the shell";
}

TEST_F(CxHyperLinkStartTest, SingleClickMakesTheEditLiveInCellsWithoutAnnouncingAChange) {
  TcxCustomHyperLinkEditProperties* properties = edit_->ActiveProperties();
  int changes = 0;
  properties->OnPropertiesChanged = [&](TObject*) { ++changes; };
  EXPECT_FALSE(properties->GetSupportedOperations().Contains(esoAlwaysHotTrack));
  properties->SetSingleClick(true);
  EXPECT_TRUE(properties->GetSupportedOperations().Contains(esoAlwaysHotTrack));
  properties->SetSingleClick(false);
  EXPECT_FALSE(properties->GetSupportedOperations().Contains(esoAlwaysHotTrack));
  // Both switches of SingleClick changed the supported operations, yet neither is counted. The
  // colour change that follows proves the counter is connected, so the 0 is not just a handler
  // that never runs.
  EXPECT_EQ(changes, 0);
  properties->SetLinkColor(clRed);
  EXPECT_EQ(changes, 1) << "a new link colour is announced";
}

TEST_F(CxHyperLinkStartTest, WithSingleClickThePointerIsAHandOverTheEditAndComesBackAfter) {
  edit_->ActiveProperties()->SetSingleClick(true);
  // A pointer other than the hand is set first, so the last check can tell a restored pointer from
  // one left over from the hover.
  edit_->SetCursor(crIBeam);
  form_->Show();
  Pump();
  // Entering and leaving are noticed when the application idles.
  MoveTo(edit_, 20, 10);
  Application->DoMouseIdle();
  EXPECT_EQ(edit_->Cursor(), crHandPoint);
  // The edit spans 10 to 210 across the form, so 300 is well outside it.
  MoveTo(form_, 300, 150);
  Application->DoMouseIdle();
  EXPECT_EQ(edit_->Cursor(), crIBeam) << "leaving brings back the remembered pointer";
}
