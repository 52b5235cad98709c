// The grid's handlers that a form file holds by name: the view's input events, the grid's, the
// level's and the styles' events, a column's properties chooser; and the settings that name another
// component or follow from the collection they are in.
#include <functional>
#include <vector>

#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/classes/Published.h"

namespace {

// Checks that events, a component reference and a collection item's setting survive being written
// as form text and read into another form. THandlersForm has one empty method for each handler
// signature; the tests never call them, they only compare which method and which form an event
// holds. NewFormWithGrid builds the source, while the target comes from NewForm with null fields,
// so what is found there came from the text.
class THandlersForm : public TForm {
  TRENVIK_CLASS(THandlersForm, TForm);

 public:
  explicit THandlersForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxGrid* Grid1 = nullptr;
  TcxGridLevel* Level1 = nullptr;
  TcxGridTableView* View1 = nullptr;
  TcxGridColumn* View1Column1 = nullptr;
  TcxGridDBTableView* DBView1 = nullptr;

  // One method can serve several events of the same signature: Key is bound to both OnKeyDown and
  // OnKeyUp, Mouse to OnMouseDown and OnMouseUp, WheelUpDown to both wheel directions.
  void Notify(TObject*) {}
  void DragDrop(TObject*, TObject*, int, int) {}
  void DragOver(TObject*, TObject*, int, int, TDragState, bool&) {}
  void EndDrag(TObject*, TObject*, int, int) {}
  void Key(TObject*, WORD&, TShiftState) {}
  void KeyPress(TObject*, Char&) {}
  void Mouse(TObject*, TMouseButton, TShiftState, int, int) {}
  void MouseMove(TObject*, TShiftState, int, int) {}
  void Wheel(TObject*, TShiftState, int, POINT, bool&) {}
  void WheelUpDown(TObject*, TShiftState, POINT, bool&) {}
  void StartDrag(TObject*, TDragObject*&) {}
  void ActiveTabChanged(TcxCustomGrid*, TcxGridLevel*) {}
  void FocusedViewChanged(TcxCustomGrid*, TcxCustomGridView*, TcxCustomGridView*) {}
  void LayoutChanged(TcxCustomGrid*, TcxCustomGridView*) {}
  void GetGridView(TcxGridLevel*, TcxCustomGridRecord*, TcxCustomGridView*&) {}
  void GetTabStyle(TcxGridLevel*, TcxGridLevel*, TcxStyle*&) {}
  void GetFooterStyle(TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridTableItem*, TcxStyle*&) {}
  void GetHeaderStyle(TcxGridTableView*, TcxGridColumn*, TcxStyle*&) {}
  void GetProperties(TcxCustomGridTableItem*, TcxCustomGridRecord*, TcxCustomEditProperties*&) {}
};

}  // namespace

TRENVIK_PUBLISHED(THandlersForm) {
  using F = THandlersForm;
  // A field name has to equal the component's own name, as set with SetName, for reading to fill
  // the field.
  P.Field("Grid1", &F::Grid1);
  P.Field("Level1", &F::Level1);
  P.Field("View1", &F::View1);
  P.Field("View1Column1", &F::View1Column1);
  P.Field("DBView1", &F::DBView1);
  // These strings are what the text holds after the equals sign, and what the first test compares
  // with the name of the method bound on the target.
  P.Method("Notify", &F::Notify);
  P.Method("DragDrop", &F::DragDrop);
  P.Method("DragOver", &F::DragOver);
  P.Method("EndDrag", &F::EndDrag);
  P.Method("Key", &F::Key);
  P.Method("KeyPress", &F::KeyPress);
  P.Method("Mouse", &F::Mouse);
  P.Method("MouseMove", &F::MouseMove);
  P.Method("Wheel", &F::Wheel);
  P.Method("WheelUpDown", &F::WheelUpDown);
  P.Method("StartDrag", &F::StartDrag);
  P.Method("ActiveTabChanged", &F::ActiveTabChanged);
  P.Method("FocusedViewChanged", &F::FocusedViewChanged);
  P.Method("LayoutChanged", &F::LayoutChanged);
  P.Method("GetGridView", &F::GetGridView);
  P.Method("GetTabStyle", &F::GetTabStyle);
  P.Method("GetFooterStyle", &F::GetFooterStyle);
  P.Method("GetHeaderStyle", &F::GetHeaderStyle);
  P.Method("GetProperties", &F::GetProperties);
}

namespace {

class CxGridPublishedHandlersTest : public CxControlsTest {
 protected:
  // Destroys the forms while the base fixture is still set up; the member's destructor would run
  // only after its TearDown.
  void TearDown() override {
    forms_.clear();
    CxControlsTest::TearDown();
  }

  // A form with a grid, a level showing a table view, and a column.
  THandlersForm* NewFormWithGrid() {
    // The fields are filled by hand here, since nothing is read into this form. The tests can then
    // reach the same objects through the same fields on the source and on the target.
    THandlersForm* form = NewForm();
    form->SetName(u"HandlersForm");
    form->Grid1 = new TcxGrid(form);
    form->Grid1->SetName(u"Grid1");
    form->Grid1->SetParent(form);
    form->View1 = new TcxGridTableView(form);
    form->View1->SetName(u"View1");
    form->Grid1->AddChildComponent(form->View1);
    form->Level1 = form->Grid1->RootLevel()->AddLevel();
    // The level needs its name so that reading can fill Level1, through which the level's own
    // event and its styles' event are reached.
    form->Level1->SetName(u"Level1");
    form->Level1->SetGridView(form->View1);
    form->View1Column1 = form->View1->CreateColumn();
    form->View1Column1->SetName(u"View1Column1");
    return form;
  }

  // An empty form without an owner; forms_ keeps it alive until TearDown, and its address does not
  // change as more forms are added.
  THandlersForm* NewForm() {
    forms_.push_back(std::make_unique<THandlersForm>(nullptr));
    return forms_.back().get();
  }

 private:
  std::vector<std::unique_ptr<THandlersForm>> forms_;
};

TEST_F(CxGridPublishedHandlersTest, EveryHandlerIsWrittenByNameAndBoundToTheReadingForm) {
  struct Case {
    // A function rather than a pointer, because each case is resolved twice: on the source to bind
    // the event and on the target to check it. It also reaches objects that have no field of their
    // own, such as a column's Styles().
    std::function<TObject*(THandlersForm*)> holder;
    const char16_t* event;
    const char16_t* method;
  };
  auto view = [](THandlersForm* f) -> TObject* { return f->View1; };
  // For example, {view, OnKeyUp, Key} binds the source view's OnKeyUp to Key, expects "OnKeyUp =
  // Key" in the text, and then expects the target view's OnKeyUp to hold the target form and the
  // method named Key.
  const std::vector<Case> cases = {
      {view, u"OnDblClick", u"Notify"},
      {view, u"OnDragDrop", u"DragDrop"},
      {view, u"OnDragOver", u"DragOver"},
      {view, u"OnEndDrag", u"EndDrag"},
      {view, u"OnKeyDown", u"Key"},
      {view, u"OnKeyPress", u"KeyPress"},
      {view, u"OnKeyUp", u"Key"},
      {view, u"OnMouseDown", u"Mouse"},
      {view, u"OnMouseMove", u"MouseMove"},
      {view, u"OnMouseUp", u"Mouse"},
      {view, u"OnMouseWheel", u"Wheel"},
      {view, u"OnMouseWheelDown", u"WheelUpDown"},
      {view, u"OnMouseWheelUp", u"WheelUpDown"},
      {view, u"OnStartDrag", u"StartDrag"},
      {[](THandlersForm* f) -> TObject* { return f->Grid1; }, u"OnActiveTabChanged", u"ActiveTabChanged"},
      {[](THandlersForm* f) -> TObject* { return f->Grid1; }, u"OnFocusedViewChanged", u"FocusedViewChanged"},
      {[](THandlersForm* f) -> TObject* { return f->Grid1; }, u"OnLayoutChanged", u"LayoutChanged"},
      {[](THandlersForm* f) -> TObject* { return f->Level1; }, u"OnGetGridView", u"GetGridView"},
      {[](THandlersForm* f) -> TObject* { return f->Level1->Styles(); }, u"OnGetTabStyle", u"GetTabStyle"},
      {[](THandlersForm* f) -> TObject* { return f->View1Column1->Styles(); }, u"OnGetFooterStyle",
       u"GetFooterStyle"},
      {[](THandlersForm* f) -> TObject* { return f->View1Column1->Styles(); }, u"OnGetHeaderStyle",
       u"GetHeaderStyle"},
      {[](THandlersForm* f) -> TObject* { return f->View1Column1; }, u"OnGetProperties", u"GetProperties"},
  };
  THandlersForm* source = NewFormWithGrid();
  // Every case is bound before the one write, so a single text carries them all together.
  for (const Case& c : cases)
    SetMethodProp(c.holder(source), c.event, TMethodRef{source, FindMethod(source->ClassType(), c.method)});
  const String text = FormText(source);

  THandlersForm* target = NewForm();
  ReadFormText(text, target);
  // The holders go through these fields, two of them on to Styles(), so a null one has to stop the
  // test here.
  ASSERT_NE(target->View1, nullptr);
  ASSERT_NE(target->Level1, nullptr);
  ASSERT_NE(target->View1Column1, nullptr);
  for (const Case& c : cases) {
    // The checks are shared by all the cases; the trace tells which event failed.
    SCOPED_TRACE(StringToUtf8(c.event));
    EXPECT_TRUE(Has(text, (String(c.event) + u" = " + c.method).c_str())) << StringToUtf8(text);
    const TMethodRef bound = GetMethodProp(c.holder(target), c.event);
    ASSERT_TRUE(bound);
    // The source's events held the source form. The text has only the method's name, so reading
    // must pair that name with the form being read.
    EXPECT_EQ(bound.Data, target);
    EXPECT_EQ(bound.Method->Name, c.method);
  }
  // Comparing the whole text also catches a setting lost or added on the way, beyond the events in
  // the table.
  EXPECT_EQ(FormText(target), text) << "written back as it was read";
}

TEST_F(CxGridPublishedHandlersTest, TheIncrementalSearchColumnIsWrittenByNameAndFoundWhenRead) {
  THandlersForm* source = NewFormWithGrid();
  // With no search column set, the property is left out of the text altogether.
  EXPECT_FALSE(Has(FormText(source), u"IncSearchItem"));
  source->View1->OptionsBehavior()->SetIncSearchItem(source->View1Column1);
  const String text = FormText(source);
  EXPECT_TRUE(Has(text, u"IncSearchItem = View1Column1")) << StringToUtf8(text);

  THandlersForm* target = NewForm();
  ReadFormText(text, target);
  ASSERT_NE(target->View1Column1, nullptr);
  // Compares pointers: the name must lead to the column created in the target form, not to the
  // source's column of the same name.
  EXPECT_EQ(target->View1->OptionsBehavior()->IncSearchItem(), target->View1Column1);
}

TEST_F(CxGridPublishedHandlersTest, ASummaryItemsPositionReadsBackWhereItsCollectionPutsIt) {
  THandlersForm* source = NewFormWithGrid();
  // Only this test needs the DB view, so it is made here. It is a child of the grid but no level
  // shows it.
  source->DBView1 = new TcxGridDBTableView(source);
  source->DBView1->SetName(u"DBView1");
  source->Grid1->AddChildComponent(source->DBView1);
  TcxDataSummary* summary = source->DBView1->DataController()->Summary();
  // This item and the skSum one below leave Position alone, so what they report after reading has
  // to follow from their collection.
  summary->FooterSummaryItems()->Add()->SetKind(skCount);
  summary->DefaultGroupSummaryItems()->Add()->SetKind(skSum);
  TcxDataSummaryItem* inGroupFooter = summary->DefaultGroupSummaryItems()->Add();
  inGroupFooter->SetKind(skMax);
  // The one position set by hand, and it differs from the spGroup that the other item of this
  // collection reports.
  inGroupFooter->SetPosition(spFooter);

  const String text = FormText(source);
  THandlersForm* target = NewForm();
  ReadFormText(text, target);
  ASSERT_NE(target->DBView1, nullptr);
  TcxDataSummary* read = target->DBView1->DataController()->Summary();
  // The counts are asserted first because the checks below index into both collections: one footer
  // item, and two group items in the order they were added.
  ASSERT_EQ(read->FooterSummaryItems()->Count(), 1) << StringToUtf8(text);
  ASSERT_EQ(read->DefaultGroupSummaryItems()->Count(), 2);
  // Without a set position, an item reads spFooter in the footer collection and spGroup in the
  // default group collection; the last item keeps its explicit spFooter in the group one.
  EXPECT_EQ(GetEnumProp(read->FooterSummaryItems()->Items(0), u"Position"), u"spFooter");
  EXPECT_EQ(GetEnumProp(read->DefaultGroupSummaryItems()->Items(0), u"Position"), u"spGroup");
  EXPECT_EQ(GetEnumProp(read->DefaultGroupSummaryItems()->Items(1), u"Position"), u"spFooter");
}

}  // namespace
