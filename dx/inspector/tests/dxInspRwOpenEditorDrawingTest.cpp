// A row's drawing setting changed while the row's editor is open draws in the open editor as the same
// setting given before it opened.

#include <functional>
#include <string>
#include <vector>

#include "InspectorTestSupport.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspRwPopup.h"
#include "platform/classes/StringList.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

class TDrawingInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

struct TRowSetting {
  const char* Name;
  TClass RowClass;
  std::function<void(TdxInspectorRow*)> Set;
  // The row's other settings and its value, given before anything is shown (the text "Abc" without).
  std::function<void(TdxInspectorRow*)> Prepare = {};
};

void UpperCase(TdxInspectorRow* R) { R->SetCharCase(ecUpperCase); }
void Password(TdxInspectorRow* R) { R->SetPasswordChar(u'*'); }

template <class TRow>
std::function<void(TdxInspectorRow*)> OnRow(std::function<void(TRow*)> Set) {
  return [Set](TdxInspectorRow* R) { Set(static_cast<TRow*>(R)); };
}

void TwoCodedValues(TdxInspectorRow* R) {
  auto* row = static_cast<TdxInspectorTextImageRow*>(R);
  TStringList values, descriptions;
  values.Add(u"1");
  values.Add(u"2");
  descriptions.Add(u"Abc");
  descriptions.Add(u"Def");
  row->SetValues(&values);
  row->SetDescriptions(&descriptions);
  row->SetText(u"1");
}

void GreyedCheck(TdxInspectorRow* R) {
  auto* row = static_cast<TdxInspectorTextCheckRow*>(R);
  row->SetValueChecked(u"Yes");
  row->SetValueUnchecked(u"No");
  row->SetText(u"");
}

// A drop-down button glyph of a solid colour the plain button never shows.
void RedButtonGlyph(TdxInspectorRow* R) {
  TBitmap glyph;
  glyph.SetWidth(9);
  glyph.SetHeight(9);
  glyph.Canvas()->Brush()->SetColor(clRed);
  RECT all{0, 0, 9, 9};
  glyph.Canvas()->FillRect(all);
  glyph.SetTransparent(false);
  static_cast<TdxInspectorDropDownRow*>(R)->SetButtonGlyph(&glyph);
}

const std::vector<TRowSetting>& RowSettings() {
  static const std::vector<TRowSetting> settings = {
      {"TextCharCase", TdxInspectorTextRow::StaticClass(), UpperCase},
      {"TextPasswordChar", TdxInspectorTextRow::StaticClass(), Password},
      {"MaskCharCase", TdxInspectorTextMaskRow::StaticClass(), UpperCase},
      {"MaskPasswordChar", TdxInspectorTextMaskRow::StaticClass(), Password},
      {"ImageShowDescription", TdxInspectorTextImageRow::StaticClass(),
       OnRow<TdxInspectorImageRow>([](auto* R) { R->SetShowDescription(true); }), TwoCodedValues},
      {"CheckNullStyle", TdxInspectorTextCheckRow::StaticClass(),
       OnRow<TdxInspectorCheckRow>([](auto* R) { R->SetShowNullFieldStyle(nsGrayedChecked); }), GreyedCheck},
      {"CheckBorder3D", TdxInspectorTextCheckRow::StaticClass(),
       OnRow<TdxInspectorCheckRow>([](auto* R) { R->SetBorder3D(true); }), GreyedCheck},
      {"PickButtonGlyph", TdxInspectorTextPickRow::StaticClass(), RedButtonGlyph},
      {"PopupHideEditCursor", TdxInspectorTextPopupRow::StaticClass(),
       OnRow<TdxInspectorPopupRow>([](auto* R) { R->SetHideEditCursor(true); })},
  };
  return settings;
}

}  // namespace

class DxInspRwOpenEditorDrawingTest : public InspectorTest, public ::testing::WithParamInterface<TRowSetting> {
 protected:
  // The open editor's pixels on a text row, the setting given before the editor opened, while it
  // is open, or not at all.
  std::vector<COLORREF> OpenPixels(bool SetAtAll, bool Before) {
    delete form_;
    form_ = nullptr;
    auto* insp = PlaceOnForm<TDrawingInspector>(300, 200);
    TFont proportional;  // the fixed test font draws every letter alike
    form_->Font()->Assign(&proportional);
    TdxInspectorRow* row = insp->AddRowOfClass(GetParam().RowClass);
    row->SetCaption(u"Name");
    if (GetParam().Prepare)
      GetParam().Prepare(row);
    else
      row->SetEditText(u"Abc");
    if (SetAtAll && Before) GetParam().Set(row);
    form_->Show();
    Pump();
    insp->SetFocus();
    insp->SetFocusedNode(insp->GetNodeByAbsoluteIndex(0));
    insp->ShowEditor();
    Pump();
    if (SetAtAll && !Before) GetParam().Set(row);
    Pump();
    TdxInplaceEdit* editor = insp->InplaceEditor();
    EXPECT_NE(editor, nullptr);
    if (!editor) return {};
    EXPECT_TRUE(editor->IsVisible());
    editor->CaretToEnd();  // the caret in the same place in each
    Pump();
    return ReadClientPixels(editor->Handle());
  }
};

TEST_P(DxInspRwOpenEditorDrawingTest, SettingGivenWhileOpenDrawsAsGivenBefore) {
  const std::vector<COLORREF> plain = OpenPixels(false, false);
  const std::vector<COLORREF> before = OpenPixels(true, true);
  const std::vector<COLORREF> whileOpen = OpenPixels(true, false);
  ASSERT_FALSE(before.empty());
  EXPECT_NE(before, plain) << "the setting changes nothing in the open editor";
  EXPECT_EQ(whileOpen, before);
}

INSTANTIATE_TEST_SUITE_P(EachSetting, DxInspRwOpenEditorDrawingTest, ::testing::ValuesIn(RowSettings()),
                         [](const auto& Info) { return std::string(Info.param.Name); });
