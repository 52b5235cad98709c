// Styles of a view, of its columns and of a style sheet written to a form file and read back in each
// order the file can give them: every slot finds its style again and the screen shows the same pixels.
#include <string>
#include <utility>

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
        t.Repository->CreateStyleSheetWithOwner(TcxGridTableViewStyleSheet::StaticClass(), t.Form));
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

  // The text read into a new form; the read view's pixels are compared with AExpected.
  void ReadBackAndCompare(const String& AText, const std::vector<TColor>& AExpected) {
    TForm* read = MakeForm();
    ReadFormText(AText, read);
    auto* view = Find<TcxGridTableView>(read, "GridView");
    ASSERT_NE(nullptr, view);
    auto* repository = Find<TcxStyleRepository>(read, "Repository");
    ASSERT_NE(nullptr, repository);
    for (const char* name : {"ContentStyle", "BackgroundStyle", "SelectionStyle", "ColumnStyle", "Sheet"})
      ASSERT_NE(nullptr, Find<TComponent>(read, name)) << name << " is not in the form file";
    EXPECT_EQ(Find<TcxStyle>(read, "ContentStyle"), view->Styles()->Content());
    EXPECT_EQ(Find<TcxStyle>(read, "BackgroundStyle"), view->Styles()->Background());
    EXPECT_EQ(Find<TcxCustomStyleSheet>(read, "Sheet"), view->Styles()->StyleSheet());
    EXPECT_EQ(Find<TcxStyle>(read, "SelectionStyle"), view->Styles()->Selection());
    auto* column = Find<TcxGridColumn>(read, "ColB");
    ASSERT_NE(nullptr, column);
    EXPECT_EQ(Find<TcxStyle>(read, "ColumnStyle"), column->Styles()->Content());
    auto* columnStyle = Find<TcxStyle>(read, "ColumnStyle");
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

// The form file as written (the grid, then the repository with its styles), and with the repository
// moved before the grid, so that the view's and the columns' style references are read both before
// and after the styles they name.
TEST_F(CxGridStylesStreamOrderTest, StylesReadBackWhetherTheRepositoryComesBeforeOrAfterTheGrid) {
  StyledTable t = MakeTable();
  Style(t);
  const std::vector<TColor> shown = ShownPixels(t.View, t.Form);
  const std::string written = StringToUtf8(FormText(t.Form));
  Forget(t.Form);
  delete t.Form;
  Pump();

  const size_t grid = written.find("  object Grid: TcxGrid\n");
  const size_t repository = written.find("  object Repository: TcxStyleRepository\n");
  ASSERT_TRUE(grid != std::string::npos && repository != std::string::npos && grid < repository) << written;
  const size_t repositoryEnd = written.find("\n  end\n", repository) + 7;
  std::string repositoryFirst = written;
  const std::string block = written.substr(repository, repositoryEnd - repository);
  repositoryFirst.erase(repository, block.size());
  repositoryFirst.insert(grid, block);

  const std::pair<const char*, const std::string*> orders[] = {{"as written", &written},
                                                                 {"repository first", &repositoryFirst}};
  for (const auto& [order, text] : orders) {
    SCOPED_TRACE(order);
    ReadBackAndCompare(Utf8ToString(*text), shown);
  }
}

}  // namespace
