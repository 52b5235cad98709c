// The grid's names that a form file could not hold before: a table view's and a column's event
// handlers, and the filter control's part fonts and Tab switch.
#include <vector>

#include "cx/grid/cxFilterControl.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/classes/Published.h"

namespace {

// Sends a form through its text and back: a source form is built in code, FormText writes it, and
// ReadFormText fills a second form that starts empty. TEventsForm gives the reader its published
// names: fields that receive the components of the same name, and methods that handler names are
// resolved to. Each instance keeps its own Heard list, so the entries show which form a handler
// was bound to.
class TEventsForm : public TForm {
  TRENVIK_CLASS(TEventsForm, TForm);

 public:
  explicit TEventsForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxGrid* Grid1 = nullptr;
  TcxGridTableView* View1 = nullptr;
  TcxGridColumn* View1Column1 = nullptr;
  TcxFilterControl* Filter1 = nullptr;
  std::vector<String> Heard;
  void View1FocusedItemChanged(TcxCustomGridTableView*, TcxCustomGridTableItem*, TcxCustomGridTableItem*) {
    Heard.push_back(u"focused item");
  }
  void View1LeftPosChanged(TObject*) { Heard.push_back(u"left pos"); }
  void Column1HeaderClick(TObject*) { Heard.push_back(u"header click"); }
};

}  // namespace

// The names here must match the component names set in the tests and the method names given to
// Bind. The tests never assign the fields themselves; reading fills them by name.
TRENVIK_PUBLISHED(TEventsForm) {
  P.Field("Grid1", &TEventsForm::Grid1);
  P.Field("View1", &TEventsForm::View1);
  P.Field("View1Column1", &TEventsForm::View1Column1);
  P.Field("Filter1", &TEventsForm::Filter1);
  P.Method("View1FocusedItemChanged", &TEventsForm::View1FocusedItemChanged);
  P.Method("View1LeftPosChanged", &TEventsForm::View1LeftPosChanged);
  P.Method("Column1HeaderClick", &TEventsForm::Column1HeaderClick);
}

namespace {

class CxGridPublishedEventsTest : public CxControlsTest {
 protected:
  // The forms go before the base fixture tears down; left to the member's destructor they would
  // outlive it.
  void TearDown() override {
    forms_.clear();
    CxControlsTest::TearDown();
  }
  // The form has no owner, so forms_ alone frees it. The returned pointer stays valid when the
  // vector grows, because only the unique_ptrs move.
  TEventsForm* NewForm() {
    forms_.push_back(std::make_unique<TEventsForm>(nullptr));
    return forms_.back().get();
  }
  // Looks the method up by its published name and pairs it with the form instance, which gives the
  // handler a name that can be written to the text.
  static void Bind(TObject* AObject, const char16_t* AEvent, TEventsForm* AForm, const char16_t* AMethod) {
    SetMethodProp(AObject, AEvent, TMethodRef{AForm, FindMethod(AForm->ClassType(), AMethod)});
  }

 private:
  std::vector<std::unique_ptr<TEventsForm>> forms_;
};

TEST_F(CxGridPublishedEventsTest, ViewAndColumnHandlersAreWrittenAndBoundAgainWhenRead) {
  TEventsForm* source = NewForm();
  source->SetName(u"EventsForm");
  auto* grid = new TcxGrid(source);
  grid->SetName(u"Grid1");
  grid->SetParent(source);
  auto* view = new TcxGridTableView(source);
  view->SetName(u"View1");
  grid->AddChildComponent(view);
  grid->RootLevel()->AddLevel()->SetGridView(view);
  TcxGridColumn* column = view->CreateColumn();
  column->SetName(u"View1Column1");
  Bind(view, u"OnFocusedItemChanged", source, u"View1FocusedItemChanged");
  Bind(view, u"OnLeftPosChanged", source, u"View1LeftPosChanged");
  Bind(column, u"OnHeaderClick", source, u"Column1HeaderClick");

  const String text = FormText(source);
  EXPECT_TRUE(Has(text, u"OnFocusedItemChanged = View1FocusedItemChanged")) << StringToUtf8(text);
  EXPECT_TRUE(Has(text, u"OnHeaderClick = Column1HeaderClick")) << StringToUtf8(text);

  TEventsForm* target = NewForm();
  ReadFormText(text, target);
  ASSERT_NE(target->View1, nullptr);
  ASSERT_NE(target->View1Column1, nullptr);
  ASSERT_TRUE(target->View1->OnFocusedItemChanged);
  // The handlers are called through the events, and Heard is the target's own list, so an event
  // still bound to the source form would leave its entry missing here.
  target->View1->OnFocusedItemChanged(target->View1, nullptr, target->View1Column1);
  target->View1->OnLeftPosChanged(target->View1);
  target->View1Column1->OnHeaderClick(target->View1Column1);
  EXPECT_EQ(target->Heard, (std::vector<String>{u"focused item", u"left pos", u"header click"}));
}

TEST_F(CxGridPublishedEventsTest, TheFilterControlsItemFontAndTabSwitchSurviveTheFormFile) {
  TEventsForm* source = NewForm();
  source->SetName(u"EventsForm");
  auto* filter = new TcxFilterControl(source);
  filter->SetName(u"Filter1");
  filter->SetParent(source);
  // Taken before anything is changed, as the baseline for what is left out of the text.
  const String defaultText = FormText(source);
  EXPECT_FALSE(Has(defaultText, u"FontItem")) << "a part font as the control makes it is not written";
  EXPECT_FALSE(Has(defaultText, u"WantTabs"));

  filter->FontItem()->SetColor(clMaroon);
  filter->FontItem()->SetStyle(TFontStyles{fsBold});
  filter->SetWantTabs(true);
  // Characters outside ASCII, so the text has to carry those unharmed too.
  filter->SetNullString(u"\u043f\u0443\u0441\u0442\u043e");
  TEventsForm* target = NewForm();
  ReadFormText(FormText(source), target);
  ASSERT_NE(target->Filter1, nullptr);
  EXPECT_EQ(target->Filter1->FontItem()->Color(), clMaroon);
  EXPECT_EQ(target->Filter1->FontItem()->Style(), TFontStyles{fsBold});
  EXPECT_TRUE(target->Filter1->WantTabs());
  EXPECT_EQ(target->Filter1->NullString(), u"\u043f\u0443\u0441\u0442\u043e");
  EXPECT_EQ(target->Filter1->FontCondition()->Color(), clNavy) << "the other part fonts keep their defaults";
}

}  // namespace
