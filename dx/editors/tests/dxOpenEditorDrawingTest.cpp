// A drawing property changed on an open, focused editor draws as the same property set before the
// editor opened: the host's colours, font and alignment handed over while editing, and the
// editor's own look (selection bar, its buttons, a BLOB cell's paint style and kind).

#include <functional>
#include <string>
#include <vector>

#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dxEditorsTestSupport.h"

namespace open_editor_drawing {

// Runs one comparison over a table of editors and properties. Each case says how to make an
// editor, which text it gets and which single change to apply; the fixture opens such an editor,
// applies the change before or after opening, and returns the pixels of its window. The test takes
// three pictures, untouched, changed before and changed while open, and wants the last two equal
// and the first different. Small helper templates turn setters of concrete editor classes into
// functions on the common base, so the table can hold them side by side.
constexpr TColor kPaleBack = static_cast<TColor>(RGB(255, 255, 160));
constexpr TColor kGreenText = static_cast<TColor>(RGB(0, 140, 0));

// One row of the table. Make gets the owner of the new editor, Text is UTF-8 and is set before the
// change in every run, and Set is the change under test. Name also becomes part of the test's
// name, so it must be unique and hold only letters and digits.
struct TDrawCase {
  const char* Name;
  std::function<TdxInplaceEdit*(TComponent*)> Make;
  const char* Text;
  std::function<void(TdxInplaceEdit*)> Set;
};

// The lambda returns a TEdit pointer and std::function converts it to the base pointer, which lets
// one table hold makers of different classes.
template <class TEdit>
std::function<TdxInplaceEdit*(TComponent*)> Maker() {
  return [](TComponent* Owner) { return new TEdit(Owner); };
}

void SetPaleBack(TdxInplaceEdit* E) { E->SetColor(kPaleBack); }
void SetGreenText(TdxInplaceEdit* E) { E->Font()->SetColor(kGreenText); }
void SetBigBold(TdxInplaceEdit* E) {
  // A negative font height asks for a character height of 16 pixels, where a positive one would
  // count the cell with its internal leading.
  E->Font()->SetHeight(-16);
  E->Font()->SetStyle(TFontStyles{fsBold});
}
void SetRight(TdxInplaceEdit* E) { E->SetAlignment(taRightJustify); }
// The cast is unchecked: the class named here must be the one the row's Maker creates, or a base
// of it, otherwise the setter works on a wrong object.
template <class TEdit>
std::function<void(TdxInplaceEdit*)> On(std::function<void(TEdit*)> Set) {
  return [Set](TdxInplaceEdit* E) { Set(static_cast<TEdit*>(E)); };
}
// A masked editor: its text typed over a mask of fixed length.
std::function<TdxInplaceEdit*(TComponent*)> MaskMaker() {
  return [](TComponent* Owner) {
    auto* e = new TdxInplaceMaskEdit(Owner);
    // The mask takes two digits, a hyphen and two digits, so the text "12-34" of the masked rows
    // fills each place.
    e->SetEditMask(u"00-00;1;_");
    return static_cast<TdxInplaceEdit*>(e);
  };
}
// Works only for button editors that already own a button when they are made, since no row adds
// one first. The cast is unchecked here as well.
TdxEditButton* FirstButton(TdxInplaceEdit* E) { return static_cast<TdxInplaceButtonEdit*>(E)->Buttons()->GetItem(0); }

const std::vector<TDrawCase>& DrawCases() {
  // Static because the function hands out a reference, which must outlive the call. A new row
  // needs a change that is visible with its text, or the comparison with the untouched editor
  // fails.
  static const std::vector<TDrawCase> cases = {
      {"LinkBackground", Maker<TdxInplaceHyperLinkEdit>(), "http://x.org", SetPaleBack},
      {"LinkFont", Maker<TdxInplaceHyperLinkEdit>(), "http://x.org", SetBigBold},
      {"LinkAlignment", Maker<TdxInplaceHyperLinkEdit>(), "http://x.org", SetRight},
      {"TextColour", Maker<TdxInplaceTextEdit>(), "Abc", SetGreenText},
      {"TextBackground", Maker<TdxInplaceTextEdit>(), "Abc", SetPaleBack},
      {"TextFont", Maker<TdxInplaceTextEdit>(), "Abc", SetBigBold},
      {"SpinColour", Maker<TdxInplaceSpinEdit>(), "42", SetGreenText},
      {"SpinBackground", Maker<TdxInplaceSpinEdit>(), "42", SetPaleBack},
      {"DateFont", Maker<TdxInplaceDateEdit>(), "15.03.2023", SetBigBold},
      {"DateColour", Maker<TdxInplaceDateEdit>(), "15.03.2023", SetGreenText},
      {"CheckBackground", Maker<TdxInplaceCheckEdit>(), "", SetPaleBack},
      {"MemoColour", Maker<TdxInplaceMemoEdit>(), "Abc", SetGreenText},
      {"MemoBackground", Maker<TdxInplaceMemoEdit>(), "Abc", SetPaleBack},
      {"MemoFont", Maker<TdxInplaceMemoEdit>(), "Abc", SetBigBold},
      {"MemoRight", Maker<TdxInplaceMemoEdit>(), "Abc", SetRight},
      {"MemoNoSelectionBar", Maker<TdxInplaceMemoEdit>(), "Abc", On<TdxInplaceMemoEdit>([](auto* E) { E->SetSelectionBar(false); })},
      {"MemoScrollBar", Maker<TdxInplaceMemoEdit>(), "Abc", On<TdxInplaceMemoEdit>([](auto* E) {
         // "Abc" gives nothing to scroll, so choosing the bar is not enough: it must also be told
         // not to hide for the picture to change.
         E->SetScrollBars(ssVertical);
         E->SetHideScrollBars(false);
       })},
      {"MaskedColour", MaskMaker(), "12-34", SetGreenText},
      {"MaskedBackground", MaskMaker(), "12-34", SetPaleBack},
      {"MaskedRight", MaskMaker(), "12-34", SetRight},
      {"TextSelectionBar", Maker<TdxInplaceTextEdit>(), "Abc", On<TdxInplaceTextEdit>([](auto* E) { E->SetSelectionBar(true); })},
      {"RecentNoEllipsis", Maker<TdxInplaceMRUEdit>(), "Abc", On<TdxInplaceMRUEdit>([](auto* E) { E->SetShowEllipsis(false); })},
      {"ButtonKind", Maker<TdxInplaceButtonEdit>(), "Abc", [](TdxInplaceEdit* E) { FirstButton(E)->SetKind(bkDown); }},
      {"ButtonWidth", Maker<TdxInplaceButtonEdit>(), "Abc", [](TdxInplaceEdit* E) { FirstButton(E)->SetWidth(40); }},
      {"ButtonLeft", Maker<TdxInplaceButtonEdit>(), "Abc", [](TdxInplaceEdit* E) { FirstButton(E)->SetLeftAlignment(true); }},
      {"ButtonAdded", Maker<TdxInplaceButtonEdit>(), "Abc", On<TdxInplaceButtonEdit>([](auto* E) { E->Buttons()->Add()->SetKind(bkDown); })},
      {"ButtonHidden", Maker<TdxInplaceButtonEdit>(), "Abc", [](TdxInplaceEdit* E) { FirstButton(E)->SetVisible(false); }},
      {"ButtonTextNotEditable", Maker<TdxInplaceButtonEdit>(), "Abc", On<TdxInplaceButtonEdit>([](auto* E) { E->SetTextMode(1); })},
      {"BlobPaintedAsText", Maker<TdxInplaceBlobEdit>(), "Abc", On<TdxInplaceBlobEdit>([](auto* E) { E->SetBlobPaintStyle(bpsText); })},
      {"BlobKindPicture", Maker<TdxInplaceBlobEdit>(), "Abc", On<TdxInplaceBlobEdit>([](auto* E) { E->SetBlobKind(bekPict); })},
  };
  return cases;
}

}  // namespace open_editor_drawing

using namespace open_editor_drawing;

// The base class supplies hosts and message pumping, the interface supplies the row through
// GetParam, and each row runs as a test of its own.
class DxOpenEditorDrawingTest : public DxEditorsTest, public ::testing::WithParamInterface<TDrawCase> {
 protected:
  // The open editor's pixels, the property set before it opened (Before) or once it is open.
  std::vector<COLORREF> OpenPixels(bool SetBefore, bool SetAtAll = true) {
    const TDrawCase& c = GetParam();
    TTestContainer* host = MakeHost();
    TdxInplaceEdit* edit = c.Make(host);
    edit->SetParent(host);
    // The text goes in ahead of the change in both orders, so the moment of the change is the only
    // difference between the runs.
    edit->SetText(Utf8ToString(c.Text));
    if (SetAtAll && SetBefore) c.Set(edit);
    edit->ShowAt(RECT{10, 10, 160, 34});
    edit->SetFocus();
    // Lets the editor finish opening and painting first; without it a change made "while open"
    // could be drawn by the very first paint and a missing repaint would go unnoticed.
    Pump();
    if (SetAtAll && !SetBefore) c.Set(edit);
    // The caret's place is the same in both, the end of the text.
    edit->CaretToEnd();
    Pump();
    // A change must leave the editor visible and focused. If it did not, the pictures could differ
    // for that reason rather than for the property.
    EXPECT_TRUE(edit->IsVisible());
    EXPECT_EQ(GetFocus(), edit->Handle());
    lastEdit_ = edit;
    // The whole window: an editor's buttons lie outside its client area.
    RECT window{};
    GetWindowRect(edit->Handle(), &window);
    return ReadScreenPixels(window);
  }
  TdxInplaceEdit* lastEdit_ = nullptr;
};

// OpenPixels(false, false) applies no change at all. Its picture guards against a row that passes
// only because its property draws nothing, as equal pictures would then prove nothing.
TEST_P(DxOpenEditorDrawingTest, PropertySetWhileOpenDrawsAsSetBefore) {
  const std::vector<COLORREF> plain = OpenPixels(false, false);
  const std::vector<COLORREF> before = OpenPixels(true);
  const std::vector<COLORREF> whileOpen = OpenPixels(false);
  ASSERT_FALSE(before.empty());
  EXPECT_NE(before, plain) << "the property changes nothing on the screen";
  EXPECT_EQ(whileOpen, before);
}

// The row's name replaces the running number, so a failure ends in "/MemoFont" instead of an index
// that shifts when rows are added.
INSTANTIATE_TEST_SUITE_P(EachProperty, DxOpenEditorDrawingTest, ::testing::ValuesIn(DrawCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });
