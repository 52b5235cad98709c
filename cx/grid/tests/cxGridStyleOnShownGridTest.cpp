// Styles put into a shown grid's slots, taken out and freed: the screen follows each change by
// itself, and shows the same as when the style was there before the form was shown.
#include <functional>
#include <memory>

#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Colors.h"

namespace cxGridStyleOnShown {

constexpr TColor kBack = static_cast<TColor>(0x0000FF00);  // lime
constexpr TColor kText = static_cast<TColor>(0x00FF0000);  // blue

struct SlotCase {
  const char* name;
  // Puts AStyle (or nil) into the slot under test.
  std::function<void(TcxGridDBTableView*, TcxStyle*)> set;
  // What the style carries.
  std::function<void(TcxStyle*)> fill;
};

int CountColor(const std::vector<TColor>& APixels, TColor AColor) {
  int n = 0;
  for (TColor c : APixels) n += static_cast<COLORREF>(c) == static_cast<COLORREF>(ColorToRGB(AColor));
  return n;
}

class CxGridStyleOnShownTest : public CxGridDBTableViewTest, public ::testing::WithParamInterface<SlotCase> {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    repository_ = new TcxStyleRepository(form_);
    style_ = static_cast<TcxStyle*>(repository_->CreateStyle(TcxStyle::StaticClass()));
    GetParam().fill(style_);
  }
  void Show() { ShowPlainRows(40, 100, 100, 300, 200); }
  std::vector<TColor> Shown() {
    Pump();
    return SitePixels(view_);
  }
  int Width() { return view_->Site()->ClientWidth(); }

  TcxStyleRepository* repository_ = nullptr;
  TcxStyle* style_ = nullptr;
};

TEST_P(CxGridStyleOnShownTest, StyleSetAfterShowPaintsAsOneSetBefore) {
  GetParam().set(view_, style_);
  Show();
  const std::vector<TColor> styledBefore = Shown();

  GetParam().set(view_, nullptr);
  const std::vector<TColor> plain = Shown();
  ASSERT_NE(PixelDifference(styledBefore, plain, Width()), "none") << "the style draws nothing";

  GetParam().set(view_, style_);
  EXPECT_EQ(PixelDifference(styledBefore, Shown(), Width()), "none");
}

TEST_P(CxGridStyleOnShownTest, ChangingAStyleInUseRepaintsTheGrid) {
  Show();
  const std::vector<TColor> plain = Shown();
  GetParam().set(view_, style_);
  const std::vector<TColor> styled = Shown();
  ASSERT_NE(PixelDifference(styled, plain, Width()), "none");

  // Emptying the style's values gives back the plain look, as the slot holding it hears of it.
  const TcxStyleValues assigned = style_->AssignedValues();
  style_->RestoreDefaults();
  EXPECT_EQ(PixelDifference(plain, Shown(), Width()), "none");
  GetParam().fill(style_);
  style_->SetAssignedValues(assigned);
  EXPECT_EQ(PixelDifference(styled, Shown(), Width()), "none");
}

TEST_P(CxGridStyleOnShownTest, StyleFreedWhileInUseLeavesTheSlotsAndTheLook) {
  Show();
  const std::vector<TColor> plain = Shown();
  GetParam().set(view_, style_);
  view_->Styles()->SetSelection(style_);
  ASSERT_NE(PixelDifference(Shown(), plain, Width()), "none");

  delete style_;
  EXPECT_EQ(view_->Styles()->Selection(), nullptr);
  EXPECT_EQ(repository_->Count(), 0);
  EXPECT_EQ(PixelDifference(plain, Shown(), Width()), "none");
}

TEST_P(CxGridStyleOnShownTest, RepositoryFreedBeforeOrAfterTheGrid) {
  GetParam().set(view_, style_);
  view_->Styles()->SetSelection(style_);
  Show();
  const std::vector<TColor> styled = Shown();
  delete repository_;
  EXPECT_EQ(view_->Styles()->Selection(), nullptr);
  EXPECT_NE(PixelDifference(styled, Shown(), Width()), "none") << "the freed style still draws";

  // The other order: a second repository outlives the grid whose slots hold its style.
  auto* later = new TcxStyleRepository(nullptr);
  std::unique_ptr<TcxStyleRepository> guard(later);
  auto* style = static_cast<TcxStyle*>(later->CreateStyle(TcxStyle::StaticClass()));
  GetParam().fill(style);
  GetParam().set(view_, style);
  Pump();
  delete grid_;
  delete view_;
  grid_ = nullptr;
  view_ = nullptr;
  style->SetColor(clRed);  // no slot of the freed view may hear of it
  Pump();
}

INSTANTIATE_TEST_SUITE_P(
    Slots, CxGridStyleOnShownTest,
    ::testing::Values(
        SlotCase{"ViewContentColor", [](TcxGridDBTableView* v, TcxStyle* s) { v->Styles()->SetContent(s); },
                 [](TcxStyle* s) { s->SetColor(kBack); }},
        SlotCase{"ViewContentTextColor", [](TcxGridDBTableView* v, TcxStyle* s) { v->Styles()->SetContent(s); },
                 [](TcxStyle* s) { s->SetTextColor(kText); }},
        SlotCase{"ColumnContentFont",
                 [](TcxGridDBTableView* v, TcxStyle* s) {
                   v->GetColumnByFieldName(u"SURNAME")->Styles()->SetContent(s);
                 },
                 [](TcxStyle* s) {
                   s->Font()->SetName(kFixedTestFontName);
                   s->Font()->SetHeight(-22);
                 }},
        SlotCase{"ViewHeaderColor", [](TcxGridDBTableView* v, TcxStyle* s) { v->Styles()->SetHeader(s); },
                 [](TcxStyle* s) { s->SetColor(kBack); }}),
    [](const ::testing::TestParamInfo<SlotCase>& I) { return std::string(I.param.name); });

// The in-place editor of a shown grid takes a content style changed while it is open.
class CxGridStyleOnEditorTest : public CxGridDBTableViewTest {};

TEST_F(CxGridStyleOnEditorTest, ContentStyleChangedWhileEditingReachesTheEditor) {
  auto* repository = new TcxStyleRepository(form_);
  auto* style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  TcxGridDBColumn* surname = Column(u"SURNAME");
  ShowPlainRows(40, 100, 100, 300, 200);
  FocusCell(1, u"SURNAME");
  Key(VK_RETURN);
  TcxCustomEdit* edit = view_->Controller()->EditingController()->Edit();
  ASSERT_TRUE(view_->Controller()->EditingController()->IsEditing());
  ASSERT_NE(edit, nullptr);
  Key(VK_END);  // the text unselected, in its own colours
  const RECT inside{0, 0, edit->ClientWidth(), edit->ClientHeight()};
  EXPECT_EQ(CountColor(ScreenPixels(edit, inside), kBack), 0);

  style->SetColor(kBack);
  style->SetTextColor(kText);
  surname->Styles()->SetContent(style);
  Pump();
  const std::vector<TColor> changedWhileOpen = ScreenPixels(edit, inside);
  EXPECT_GT(CountColor(changedWhileOpen, kBack), edit->ClientWidth() * edit->ClientHeight() / 3);
  EXPECT_GT(CountColor(changedWhileOpen, kText), 0) << "the editor's text keeps its colour";

  // The same editor opened with the style already there looks the same.
  Key(VK_ESCAPE);
  Key(VK_RETURN);
  ASSERT_TRUE(view_->Controller()->EditingController()->IsEditing());
  edit = view_->Controller()->EditingController()->Edit();
  Key(VK_END);
  EXPECT_EQ(PixelDifference(changedWhileOpen, ScreenPixels(edit, inside), inside.right), "none");

  // And a style freed while the editor shows it leaves the editor in the plain look.
  delete style;
  Pump();
  EXPECT_EQ(CountColor(ScreenPixels(edit, inside), kBack), 0);
}

}  // namespace cxGridStyleOnShown
