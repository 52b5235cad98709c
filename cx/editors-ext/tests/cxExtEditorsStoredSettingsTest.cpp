// The hyperlink, image combo and BLOB edits' own settings, away from their defaults, read from a
// form file in every order its values may come in: each reads back to the same form text, value and
// shown text.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors/tests/cxFormOrderCheck.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_ext_editors_stored_settings_test {

// Each case pairs a label with a function that creates an edit on a given form and gives it a set
// of property values; the single test hands every case to
// ExpectEveryValueReadFirstGivesTheSameEdit. The cases hold no expectations of their own, so a
// setting is covered by calling its setter here. The functions capture nothing and share no state,
// which lets the check run one on whatever form it passes in.
std::vector<FormOrderCase> Cases() {
  return {
      {"hyperlink start key",
       [](TForm* f) {
         auto* e = NamedEdit<TcxHyperLinkEdit>(f);
         e->ActiveProperties()->SetStartKey(scCxCtrl | 'L');
         e->ActiveProperties()->SetAutoSelect(true);
         e->ActiveProperties()->SetLinkColor(clMaroon);
         e->SetText(u"mailto:\u0436@example.org");
         return e;
       }},
      {"image combo layout",
       [](TForm* f) {
         auto* e = NamedEdit<TcxImageComboBox>(f);
         e->ActiveProperties()->Items()->Add(u"first", u"A", 0);
         // The item values differ in type, a string and a double, and this one equals the edit
         // value set below.
         e->ActiveProperties()->Items()->Add(u"second", 2.5, 1);
         e->ActiveProperties()->SetImageAlign(iaRight);
         e->ActiveProperties()->SetMultiLineText(true);
         e->ActiveProperties()->SetShowDescriptions(false);
         // Index 3 differs from both items' own indexes, 0 and 1.
         e->ActiveProperties()->SetDefaultImageIndex(3);
         e->SetEditValue(2.5);
         return e;
       }},
      {"blob memo",
       [](TForm* f) {
         auto* e = NamedEdit<TcxBlobEdit>(f);
         TcxCustomBlobEditProperties* p = e->ActiveProperties();
         // Memo settings go with the memo kind here, picture settings with the picture kind in the
         // next case.
         p->SetBlobEditKind(bekMemo);
         p->SetBlobPaintStyle(bpsText);
         p->SetAlwaysSaveData(false);
         p->SetMemoAutoReplace(true);
         p->SetMemoMaxLength(40);
         p->SetMemoWantReturns(false);
         p->SetMemoWordWrap(false);
         p->SetPopupHeight(300);
         p->SetPopupWidth(180);
         return e;
       }},
      {"blob picture",
       [](TForm* f) {
         auto* e = NamedEdit<TcxBlobEdit>(f);
         TcxCustomBlobEditProperties* p = e->ActiveProperties();
         p->SetBlobEditKind(bekPict);
         p->SetBlobPaintStyle(bpsDefault);
         p->SetPictureAutoSize(false);
         p->SetPictureFilter(u"Bitmaps|*.bmp");
         p->SetPictureGraphicClassName(u"TBitmap");
         p->SetShowExPopupItems(false);
         p->SetShowPicturePopup(false);
         return e;
       }},
  };
}

class CxExtEditorsStoredSettingsTest : public CxControlsTest {};

TEST_F(CxExtEditorsStoredSettingsTest, EveryValueReadFirstGivesTheSameEditor) {
  for (const auto& c : Cases()) {
    // All cases run in one test, so the trace tells which editor failed.
    SCOPED_TRACE(c.editor);
    ExpectEveryValueReadFirstGivesTheSameEdit(c.make);
  }
}

}  // namespace cx_ext_editors_stored_settings_test
