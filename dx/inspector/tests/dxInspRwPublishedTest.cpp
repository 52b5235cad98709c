// Rows copy their handlers with their settings, the graphic row's tool window settings come back from
// a form file, and the data-aware inspector declares the colour defaults it is made with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dx/inspector/dxDBInsp.h"
#include "dx/inspector/dxDBInspRwLookup.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwBlob.h"
#include "dx/inspector/dxInspRwButton.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwDate.h"
#include "dx/inspector/dxInspRwGraphic.h"
#include "dx/inspector/dxInspRwHyperLink.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwMRU.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspRwPopup.h"
#include "platform/classes/testing/FormText.h"
#include "platform/classes/Published.h"

namespace {

struct TRowEventCase {
  String Name;
  std::function<TdxInspectorRow*()> Make;
  std::function<void(TdxInspectorRow*)> Set;
  std::function<bool(TdxInspectorRow*)> Assigned;
};

// The event Member of a row of class Row, set to a handler that does nothing.
template <class Row, class C, class F>
TRowEventCase RowEvent(const char* Event, F C::*Member) {
  return {String(Row::StaticClass()->ClassName()) + u"." + S(Event), [] { return new Row(nullptr); },
          [Member](TdxInspectorRow* R) { static_cast<Row*>(R)->*Member = [](auto&&...) {}; },
          [Member](TdxInspectorRow* R) { return static_cast<bool>(static_cast<Row*>(R)->*Member); }};
}

TEST(DxInspRwPublished, AssignCopiesEveryRowKindsOwnHandlers) {
  const TRowEventCase cases[] = {
      RowEvent<TdxInspectorTextRow>("OnChange", &TdxInspectorRow::OnChange),
      RowEvent<TdxInspectorTextRow>("OnDrawCaption", &TdxInspectorRow::OnDrawCaption),
      RowEvent<TdxInspectorTextRow>("OnDrawValue", &TdxInspectorRow::OnDrawValue),
      RowEvent<TdxInspectorTextRow>("OnValidate", &TdxInspectorRow::OnValidate),
      RowEvent<TdxInspectorTextPickRow>("OnEditButtonClick", &TdxInspectorDropDownRow::OnEditButtonClick),
      RowEvent<TdxInspectorTextDateRow>("OnDateValidateInput", &TdxInspectorDateRow::OnDateValidateInput),
      RowEvent<TdxInspectorTextButtonRow>("OnButtonClick", &TdxInspectorButtonRow::OnButtonClick),
      RowEvent<TdxInspectorTextHyperLinkRow>("OnStartClick", &TdxInspectorHyperLinkRow::OnStartClick),
      RowEvent<TdxInspectorTextImageRow>("OnCloseUp", &TdxInspectorImageRow::OnCloseUp),
      RowEvent<TdxInspectorTextPickRow>("OnCloseUp", &TdxInspectorPickRow::OnCloseUp),
      RowEvent<TdxInspectorTextMRURow>("OnButtonClick", &TdxInspectorMRURow::OnButtonClick),
      RowEvent<TdxInspectorTextMRURow>("OnCloseUp", &TdxInspectorPickRow::OnCloseUp),
      RowEvent<TdxInspectorTextPopupRow>("OnCloseQuery", &TdxInspectorPopupRow::OnCloseQuery),
      RowEvent<TdxInspectorTextPopupRow>("OnCloseUp", &TdxInspectorPopupRow::OnCloseUp),
      RowEvent<TdxInspectorTextPopupRow>("OnInitPopup", &TdxInspectorPopupRow::OnInitPopup),
      RowEvent<TdxInspectorTextPopupRow>("OnPopup", &TdxInspectorPopupRow::OnPopup),
      RowEvent<TdxInspectorTextGraphicRow>("OnAssignPicture", &TdxInspectorGraphicRow::OnAssignPicture),
      RowEvent<TdxInspectorTextGraphicRow>("OnCustomClick", &TdxInspectorGraphicRow::OnCustomClick),
      RowEvent<TdxInspectorTextGraphicRow>("OnGetGraphicClass", &TdxInspectorGraphicRow::OnGetGraphicClass),
      RowEvent<TdxInspectorTextBlobRow>("OnAssignPicture", &TdxInspectorCustomBlobRow::OnAssignPicture),
      RowEvent<TdxInspectorTextBlobRow>("OnGetGraphicClass", &TdxInspectorCustomBlobRow::OnGetGraphicClass),
      RowEvent<TdxInspectorTextCheckRow>("OnToggleClick", &TdxInspectorCheckRow::OnToggleClick),
      RowEvent<TdxInspectorLookupRow>("OnCloseUp", &TdxInspectorLookupRow::OnCloseUp),
  };
  for (const TRowEventCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Name));
    std::unique_ptr<TdxInspectorRow> source(c.Make());
    std::unique_ptr<TdxInspectorRow> copy(c.Make());
    c.Set(source.get());
    ASSERT_TRUE(c.Assigned(source.get()));
    ASSERT_FALSE(c.Assigned(copy.get()));
    copy->Assign(source.get());
    EXPECT_TRUE(c.Assigned(copy.get()));
  }
}

// The base row also copies the two values its own list of copies used to leave out.
TEST(DxInspRwPublished, AssignCopiesTheImageIndexAndThePasswordChar) {
  TdxInspectorTextRow source(nullptr);
  source.SetImageIndex(3);
  source.SetPasswordChar(u'*');
  TdxInspectorTextRow copy(nullptr);
  copy.Assign(&source);
  EXPECT_EQ(copy.ImageIndex(), 3);
  EXPECT_EQ(copy.PasswordChar(), u'*');
}

// The graphic row's tool window settings are a sub-object of the row in the form file.
TEST(DxInspRwPublished, TheGraphicRowsToolWindowSettingsComeBackFromTheFormFile) {
  TdxInspectorTextGraphicRow written(nullptr);
  written.SetName(u"PhotoRow");
  const String plain = FormText(&written);
  EXPECT_EQ(plain.find(u"PopupToolBar."), String::npos) << "the defaults are left out\n"
                                                        << StringToUtf8(plain);

  TdxPopupToolBarWindow* tools = written.PopupToolBar();
  tools->SetAlignment(ptaLeft);
  tools->SetButtons(TdxPopupToolBarButtons{ptbCopy, ptbCustom});
  tools->SetCustomButtonCaption(u"Сканер");
  tools->SetIsPopupMenu(false);
  tools->SetShowCaptions(false);
  tools->SetVisible(false);
  TBitmap glyph;
  glyph.SetSize(8, 8);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(RECT{0, 0, 8, 8});
  tools->SetCustomButtonGlyph(&glyph);
  const String text = FormText(&written);
  for (const char16_t* line :
       {u"PopupToolBar.Alignment = ptaLeft", u"PopupToolBar.Buttons = [ptbCopy, ptbCustom]",
        u"PopupToolBar.IsPopupMenu = False", u"PopupToolBar.ShowCaptions = False",
        u"PopupToolBar.Visible = False", u"PopupToolBar.CustomButtonGlyph.Data"})
    EXPECT_NE(text.find(line), String::npos) << StringToUtf8(line) << "\n" << StringToUtf8(text);

  TdxInspectorTextGraphicRow read(nullptr);
  ReadFormText(text, &read);
  TdxPopupToolBarWindow* back = read.PopupToolBar();
  EXPECT_EQ(back->Alignment, ptaLeft);
  EXPECT_EQ(back->Buttons, (TdxPopupToolBarButtons{ptbCopy, ptbCustom}));
  EXPECT_EQ(back->CustomButtonCaption, u"Сканер");
  EXPECT_FALSE(back->IsPopupMenu());
  EXPECT_FALSE(back->ShowCaptions);
  EXPECT_FALSE(back->Visible);
  ASSERT_TRUE(back->HasCustomButtonGlyph());
  EXPECT_EQ(back->CustomButtonGlyph()->Width(), 8);
  EXPECT_EQ(back->CustomButtonGlyph()->Canvas()->Pixels(4, 4), clRed);
}

// An edit button's own picture is kept in the form file with the row's buttons.
TEST(DxInspRwPublished, AnEditButtonsGlyphComesBackFromTheFormFile) {
  TdxInspectorTextButtonRow written(nullptr);
  written.SetName(u"ButtonRow");
  ASSERT_GT(written.Buttons()->Count(), 0);
  TBitmap glyph;
  glyph.SetSize(6, 6);
  glyph.Canvas()->Brush()->SetColor(clLime);
  glyph.Canvas()->FillRect(RECT{0, 0, 6, 6});
  written.Buttons()->GetItem(0)->SetKind(bkGlyph);
  written.Buttons()->GetItem(0)->SetGlyph(&glyph);
  const String text = FormText(&written);
  EXPECT_NE(text.find(u"Glyph.Data"), String::npos) << StringToUtf8(text);

  TdxInspectorTextButtonRow read(nullptr);
  ReadFormText(text, &read);
  ASSERT_GT(read.Buttons()->Count(), 0);
  TdxEditButton* button = read.Buttons()->GetItem(0);
  EXPECT_EQ(button->Kind(), bkGlyph);
  ASSERT_TRUE(button->HasGlyph());
  EXPECT_EQ(button->Glyph()->Canvas()->Pixels(3, 3), clLime);
}

// Made with its own face colour, the inspector declares it: a new one writes neither.
TEST(DxInspRwPublished, TheInspectorsColourDefaultsAreTheOnesItIsMadeWith) {
  const TPropInfo* parentColor = GetPropInfo(TdxDBInspector::StaticClass(), u"ParentColor");
  const TPropInfo* color = GetPropInfo(TdxDBInspector::StaticClass(), u"Color");
  ASSERT_NE(parentColor, nullptr);
  ASSERT_NE(color, nullptr);
  EXPECT_TRUE(parentColor->HasDefault);
  EXPECT_EQ(parentColor->OrdDefault, 0);
  EXPECT_TRUE(color->HasDefault);
  EXPECT_EQ(color->OrdDefault, clBtnFace);

  TdxDBInspector inspector(nullptr);
  inspector.SetName(u"Card");
  const String fresh = FormText(&inspector);
  EXPECT_EQ(fresh.find(u"ParentColor"), String::npos) << StringToUtf8(fresh);
  EXPECT_EQ(fresh.find(u" Color = "), String::npos) << StringToUtf8(fresh);

  inspector.SetColor(clInfoBk);
  const String own = FormText(&inspector);
  EXPECT_NE(own.find(u"Color = clInfoBk"), String::npos) << StringToUtf8(own);
  TdxDBInspector read(nullptr);
  ReadFormText(own, &read);
  EXPECT_EQ(read.Color(), clInfoBk);
  EXPECT_FALSE(read.ParentColor());
}

}  // namespace
