// Styles of a view, of its columns and of a style sheet written to a form file and read back in each
// order the file can give them: every slot finds its style again and the screen shows the same pixels.
#include <string>

#include "platform/classes/testing/FormText.h"
#include "cx/grid/cxGridTableViewStyleSheet.h"
#include "cx/grid/tests/cxGridStyledTableTestUtil.h"

namespace {

class CxGridStylesStreamOrderTest : public CxGridStyledTableTest {
 protected:
  // Yellow content, an aqua background, a bold red column and a sheet that gives the selection.
  static void Style(StyledTable& t) {
    TcxStyle* content = t.NewStyle(u"ContentStyle");
    content->SetColor(clYellow);
    TcxStyle* background = t.NewStyle(u"BackgroundStyle");
    background->SetColor(clAqua);
    TcxStyle* column = t.NewStyle(u"ColumnStyle");
    column->SetTextColor(clRed);
    column->Font()->SetStyle(TFontStyles{fsBold});
    TcxStyle* selection = t.NewStyle(u"SelectionStyle");
    selection->SetColor(clFuchsia);
    auto* sheet = static_cast<TcxGridTableViewStyleSheet*>(
        t.Repository->CreateStyleSheet(TcxGridTableViewStyleSheet::StaticClass()));
    sheet->SetName(S("Sheet"));
    sheet->Styles()->SetSelection(selection);
    t.View->Styles()->SetContent(content);
    t.View->Styles()->SetBackground(background);
    t.View->Styles()->SetStyleSheet(sheet);
    t.Columns[1]->Styles()->SetContent(column);
  }

  std::vector<TColor> ShownPixels(TcxGridTableView* AView, TForm* AForm) {
    AForm->Show();
    AView->Site()->SetFocus();
    Pump();
    return SitePixels(AView);
  }

  template <class T>
  static T* Find(TComponent* ARoot, const char* AName) {
    return dynamic_cast<T*>(ARoot->FindComponent(S(AName)));
  }
  // Styles and sheets belong to the repository, as the form file names them ("Repository.Sheet").
  template <class T>
  static T* InRepository(TComponent* ARoot, const char* AName) {
    auto* repository = Find<TcxStyleRepository>(ARoot, "Repository");
    return repository ? Find<T>(repository, AName) : nullptr;
  }

  // The text read into a new form; the read view's pixels are compared with AExpected.
  void ReadBackAndCompare(const String& AText, const std::vector<TColor>& AExpected) {
    TForm* read = MakeForm();
    ReadFormText(AText, read);
    auto* view = Find<TcxGridTableView>(read, "GridView");
    ASSERT_NE(nullptr, view);
    auto* repository = Find<TcxStyleRepository>(read, "Repository");
    ASSERT_NE(nullptr, repository);
    EXPECT_EQ(InRepository<TcxStyle>(read, "ContentStyle"), view->Styles()->Content());
    EXPECT_EQ(InRepository<TcxStyle>(read, "BackgroundStyle"), view->Styles()->Background());
    EXPECT_EQ(InRepository<TcxCustomStyleSheet>(read, "Sheet"), view->Styles()->StyleSheet());
    EXPECT_EQ(InRepository<TcxStyle>(read, "SelectionStyle"), view->Styles()->Selection());
    auto* column = Find<TcxGridColumn>(read, "ColB");
    ASSERT_NE(nullptr, column);
    EXPECT_EQ(InRepository<TcxStyle>(read, "ColumnStyle"), column->Styles()->Content());
    auto* columnStyle = InRepository<TcxStyle>(read, "ColumnStyle");
    ASSERT_NE(nullptr, columnStyle) << std::string(StringToUtf8(AText));
    EXPECT_EQ(repository, columnStyle->StyleRepository());
    EXPECT_EQ((TcxStyleValues{TcxStyleValue::svFont, TcxStyleValue::svTextColor}), columnStyle->AssignedValues());
    EXPECT_EQ(clDefault, columnStyle->Color());
    FillRecords(view);
    EXPECT_EQ(AExpected, ShownPixels(view, read)) << std::string(StringToUtf8(AText));
    Forget(read);
    delete read;
    Pump();
  }
};

TEST_F(CxGridStylesStreamOrderTest, StylesReadBackWhetherTheRepositoryComesBeforeOrAfterTheGrid) {
  for (bool repositoryFirst : {true, false}) {
    SCOPED_TRACE(repositoryFirst ? "repository first" : "grid first");
    StyledTable t = MakeTable(repositoryFirst);
    Style(t);
    const std::vector<TColor> shown = ShownPixels(t.View, t.Form);
    const String text = FormText(t.Form);
    Forget(t.Form);
    delete t.Form;
    Pump();
    ReadBackAndCompare(text, shown);
  }
}

}  // namespace
