// Settings that draw, given to a shown editor (or to the repository item it borrows its properties
// from), leave the same pixels as on a twin that had them before it was shown.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxRepositoryItemOf.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// One row of the comparison: make builds an editor in its starting state and apply changes it.
// Both twins go through the same two functions, so only the moment of the change differs.
struct TDrawnSetting {
  const char* name;
  std::function<TcxCustomEdit*(TWinControl*)> make;
  // Changes the settings of the edit: its properties (maybe a repository item's) and, unless
  // AProperties only is asked for, its style.
  std::function<void(TcxCustomEdit*, TcxCustomEditProperties*)> apply;
  // True when apply touches nothing but the properties it is handed, so that they may be a
  // repository item's. Rows that change the style, the enabled state or the item index work on the
  // edit itself and set it to false.
  bool propertiesOnly = true;
};

// Wraps the creation of one editor class in a function that can be called for any parent, so that
// both twins get equal bounds and the same initial values.
template <class TEditor>
std::function<TcxCustomEdit*(TWinControl*)> Maker(std::function<void(TEditor*)> AInit) {
  // The initialiser is captured by copy because the returned function is stored in the table and
  // called long after Maker has returned.
  return [AInit](TWinControl* AParent) -> TcxCustomEdit* {
    auto* e = new TEditor(AParent);
    e->SetParent(AParent);
    e->SetBounds(0, 0, 150, 60);
    // Runs last, when the editor already has its parent and bounds.
    AInit(e);
    return e;
  };
}

// An unchecked cast: each row has to pair its maker with a properties class that the made editor
// really uses.
template <class TProps>
TProps* As(TcxCustomEditProperties* P) {
  return static_cast<TProps*>(P);
}

// Builds five starting editors and reuses them over the rows. Each row copies the maker it needs,
// so the locals may go when the table is returned.
std::vector<TDrawnSetting> DrawnSettings() {
  auto text = Maker<TcxTextEdit>([](TcxTextEdit* e) {
    // Without AutoSize the edit keeps the full 60 pixels from Maker, which leaves vertical
    // centring room to show a difference.
    e->SetAutoSize(false);
    e->SetEditValue(Variant(String(u"Side я")));
  });
  auto check = Maker<TcxCheckBox>([](TcxCheckBox* e) { e->Properties()->SetCaption(u"Choice"); });
  // Seven words in a memo 150 pixels wide, so that turning the wrapping off has lines to change.
  auto memo = Maker<TcxMemo>([](TcxMemo* e) { e->SetEditValue(Variant(String(u"one two three four five six seven"))); });
  auto spin = Maker<TcxSpinEdit>([](TcxSpinEdit* e) {
    e->SetAutoSize(false);
    e->SetEditValue(Variant(12));
  });
  // The list is filled but no item is chosen; the row that sets the item index relies on there
  // being a second item.
  auto combo = Maker<TcxComboBox>([](TcxComboBox* e) {
    e->SetAutoSize(false);
    e->ActiveProperties()->Items()->Add(u"first");
    e->ActiveProperties()->Items()->Add(u"second");
  });
  return {
      {"text right aligned", text, [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->SetHorzAlignment(taRightJustify); }},
      {"text centred vertically", text,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->Alignment()->SetVert(taVCenter); }},
      {"text as password", text,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { As<TcxCustomTextEditProperties>(p)->SetEchoMode(eemPassword); }},
      {"text upper case", text,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { As<TcxCustomTextEditProperties>(p)->SetCharCase(ecUpperCase); }},
      {"text with a button", text, [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->Buttons()->Add()->SetKind(bkEllipsis); }},
      {"text coloured", text, [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->Style()->SetColor(clYellow); }, false},
      {"text without border", text,
       [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->Style()->SetBorderStyle(ebsNone); }, false},
      {"text red font", text, [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->Style()->Font()->SetColor(clRed); }, false},
      {"check box caption", check,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { As<TcxCustomCheckBoxProperties>(p)->SetCaption(u"Другой"); }},
      {"check box right aligned", check,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->SetHorzAlignment(taRightJustify); }},
      {"check box null inactive", check,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { As<TcxCustomCheckBoxProperties>(p)->SetNullStyle(nssInactive); }},
      {"check box multi-line", check,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) {
         // The caption is lengthened together with the multi-line switch, since the short "Choice"
         // would look the same on one row or several.
         As<TcxCustomCheckBoxProperties>(p)->SetCaption(u"a caption long enough to wrap over rows");
         As<TcxCustomCheckBoxProperties>(p)->SetMultiLine(true);
       }},
      {"memo centred", memo, [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->SetHorzAlignment(taCenter); }},
      {"memo without wrapping", memo,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { As<TcxCustomMemoProperties>(p)->SetWordWrap(false); }},
      {"memo vertical bar", memo,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { As<TcxCustomMemoProperties>(p)->SetScrollBars(ssVertical); }},
      {"spin left aligned", spin, [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->SetHorzAlignment(taLeftJustify); }},
      {"spin of floats", spin,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { As<TcxCustomSpinEditProperties>(p)->SetValueType(vtFloat); }},
      {"combo fixed list", combo,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) {
         As<TcxCustomComboBoxProperties>(p)->SetDropDownListStyle(lsFixedList);
       }},
      {"combo right aligned", combo, [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->SetHorzAlignment(taRightJustify); }},
      {"combo button hidden", combo,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->Buttons()->Items(0)->SetVisible(false); }},
      {"combo button of text", combo,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) {
         // Caption and kind belong together: the caption is given first and the kind then makes
         // the button show it.
         p->Buttons()->Items(0)->Caption = u"Ж";
         p->Buttons()->Items(0)->SetKind(bkText);
       }},
      {"combo wide button", combo, [](TcxCustomEdit*, TcxCustomEditProperties* p) { p->Buttons()->Items(0)->SetWidth(40); }},
      {"text left button", text,
       [](TcxCustomEdit*, TcxCustomEditProperties* p) {
         // The button is already in the collection when its kind and side are set, so on the shown
         // twin each setter changes a live editor.
         TcxEditButton* b = p->Buttons()->Add();
         b->SetKind(bkEllipsis);
         b->SetLeftAlignment(true);
       }},
      {"spin flat buttons", spin, [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->Style()->SetButtonStyle(btsFlat); },
       false},
      {"spin buttons hidden when inactive", spin,
       [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->Style()->SetButtonTransparency(ebtHideInactive); }, false},
      {"text larger font", text,
       [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->Style()->Font()->SetSize(14); }, false},
      {"text two edges", text,
       [](TcxCustomEdit* e, TcxCustomEditProperties*) {
         // The single border makes the edges visible, and only the left and bottom ones are kept.
         e->Style()->SetBorderStyle(ebsSingle);
         e->Style()->SetEdges(TcxBorders{bLeft, bBottom});
       },
       false},
      {"text disabled", text, [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->SetEnabled(false); }, false},
      {"check box disabled", check, [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->SetEnabled(false); }, false},
      {"combo disabled", combo, [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->SetEnabled(false); }, false},
      {"memo coloured", memo, [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->Style()->SetColor(clAqua); }, false},
      {"check box coloured", check, [](TcxCustomEdit* e, TcxCustomEditProperties*) { e->Style()->SetColor(clAqua); },
       false},
      {"combo current item", combo,
       [](TcxCustomEdit* e, TcxCustomEditProperties*) { static_cast<TcxComboBox*>(e)->SetItemIndex(1); }, false},
  };
}

// Holds the comparison that both tests run: build two equal editors, change one before and one
// after showing, and count the pixels in which they differ.
class CxEditorsDrawnSettingsTwin : public CxControlsTest {
 protected:
  // The pixels of the edit's whole window as the screen shows them.
  std::vector<TColor> Shown(TcxCustomEdit* AEdit) { return ScreenPixels(AEdit, RECT{0, 0, AEdit->Width(), AEdit->Height()}); }

  // Two twins side by side on a shown form, the first given the setting before showing, the second
  // after (through AViaItem: to the repository item it uses); false when their pixels differ.
  void Compare(const TDrawnSetting& ASetting, bool AViaItem) {
    TForm* form = MakeForm(50, 50, 600, 200);
    form->SetColor(clWhite);
    // A plain edit that takes the focus, so that neither twin is drawn as the focused one.
    auto* focus = Add<TEdit>(form, 10, 150, 60, 24);
    // Each twin sits at the origin of its own panel, so the two have the same surroundings and
    // position and can be compared pixel by pixel.
    auto* before = new TPanel(form);
    before->SetParent(form);
    before->SetBounds(10, 10, 180, 100);
    auto* after = new TPanel(form);
    after->SetParent(form);
    after->SetBounds(250, 10, 180, 100);
    TcxCustomEdit* early = ASetting.make(before);
    TcxCustomEdit* late = ASetting.make(after);
    // The early twin gets the setting while the form is still hidden, so its first painting
    // already includes it.
    ASetting.apply(early, early->GetActiveProperties());
    TcxRepositoryItemOf* item = nullptr;
    if (AViaItem) {
      // The item is created for the class of properties the late twin uses, so that the casts in
      // apply hold for the item's properties too.
      item = new TcxRepositoryItemOf(form, late->GetActiveProperties()->ClassType());
      // The item starts from what the maker set on the late twin; from bare defaults the twins
      // would differ by more than the tested setting.
      item->Properties()->Assign(late->Properties());
      // A check box's caption belongs to the control's own settings and is not copied with them.
      if (auto* check = dynamic_cast<TcxCustomCheckBoxProperties*>(item->Properties()))
        check->SetCaption(static_cast<TcxCustomCheckBoxProperties*>(late->Properties())->Caption());
      late->SetRepositoryItem(item);
    }
    form->Show();
    focus->SetFocus();
    // Lets the late twin be painted in its old state before it is changed. Otherwise the setting
    // could slip in ahead of the first painting and nothing would have to be redrawn.
    Pump();
    // Through an item the edit itself is not told anything directly: the change is made on the
    // item's properties and has to travel to the edit that borrows them.
    ASetting.apply(late, AViaItem ? item->Properties() : late->GetActiveProperties());
    Pump();
    // Sizes are compared first and fatally, because the loop below walks both pixel lists with one
    // index and needs them equally long. It also catches a setting that resizes only one of the
    // twins.
    ASSERT_EQ(early->Width(), late->Width());
    ASSERT_EQ(early->Height(), late->Height());
    const std::vector<TColor> a = Shown(early), b = Shown(late);
    int differing = 0;
    // Each comparison adds 1 for a differing pixel and 0 for an equal one, so the failure message
    // tells how large the difference is.
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0) << ASetting.name << (AViaItem ? " (through a repository item)" : "");
    // A picture of the form is kept only for a failing setting, under that setting's name.
    if (differing) KeepCheckedWindow(form->Handle(), ASetting.name);
    Forget(form);
    // Frees the panels, both editors and the item along with the form, so each setting starts from
    // a new one.
    delete form;
    Pump();
  }
};

TEST_F(CxEditorsDrawnSettingsTwin, ASettingGivenAfterShowingDrawsAsOneGivenBefore) {
  for (const TDrawnSetting& s : DrawnSettings()) Compare(s, false);
}

// Leaves out the rows that work on the edit itself, since a repository item has only properties to
// lend.
TEST_F(CxEditorsDrawnSettingsTwin, ASettingGivenToTheBorrowedItemAfterShowingDrawsAsOneGivenBefore) {
  for (const TDrawnSetting& s : DrawnSettings())
    if (s.propertiesOnly) Compare(s, true);
}

}  // namespace
