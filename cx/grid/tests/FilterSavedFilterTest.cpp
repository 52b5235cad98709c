// A filter control's filter and settings kept and read back: a ".flt" file read into another control
// before and after it is linked, and the control written to a form file, its part fonts before and
// after the control's own font.
#include <gtest/gtest.h>

#include <filesystem>

#include "cx/data/cxVariants.h"
#include "cx/grid/tests/cxFilterControlFixture.h"
#include "platform/classes/testing/FormText.h"

namespace {

// A file name in a folder of its own, removed with it.
class FilterTempFile {
 public:
  FilterTempFile() {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("filter-outside-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
  }
  ~FilterTempFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  String Name(const char* AFile) const { return (dir_ / AFile).u16string(); }

 private:
  std::filesystem::path dir_;
};

// One row as text: level, kind, item, operator, values, so two controls' rows compare at a glance.
String FilterRowText(TcxCustomRowViewInfo* ARow) {
  String s = String(static_cast<size_t>(ARow->Level()), u' ');
  if (auto* g = dynamic_cast<TcxGroupViewInfo*>(ARow)) return s + g->BoolOperatorText();
  auto* c = static_cast<TcxConditionViewInfo*>(ARow);
  s += c->ItemText() + u" " + c->OperatorText();
  if (c->HasValues())
    for (const TcxValueInfo& v : c->Values())
      s += u" [" + (VarIsNull(v.Value) ? String(u"null") : VarToStr(v.Value)) + u"|" + v.ValueText + u"]";
  return s;
}

}  // namespace

class FilterSavedFilterTest : public FilterControlTest {
 protected:
  // NOT OR at the root: Name like "%ов" (with Cyrillic), Age between 5 and 1 entered backwards, an
  // AND group of Rate is blank and Name in ("Ёлка", "b", "c"), and Notes not like "x".
  void SetUp() override {
    FilterControlTest::SetUp();
    TcxFilterCriteriaItemList* root = ViewFilter()->Root();
    root->SetBoolOperatorKind(fgkNotOr);
    root->AddItem(name_, foLike, Variant(String(u"%ов")), u"%ов");
    Variant between;
    cxVarBetweenArrayCreate(Variant(5), Variant(1), between);
    root->AddItem(age_, foBetween, between, u"5 and 1");
    TcxFilterCriteriaItemList* group = root->AddItemList(fgkAnd);
    group->AddItem(rate_, foEqual, Null(), u"");
    Variant list;
    cxVarListArrayCreate(Variant(String(u"Ёлка")), list);
    cxVarListArrayAddValue(list, Variant(String(u"b")));
    cxVarListArrayAddValue(list, Variant(String(u"c")));
    group->AddItem(name_, foInList, list, u"(Ёлка, b, c)");
    root->AddItem(notes_, foNotLike, Variant(String(u"x")), u"x");
    Link();
    Show();
    ASSERT_EQ(filter_->RowCount(), 7);
  }

  TcxFilterControl* SecondControl() {
    auto* second = new TcxFilterControl(form_);
    second->SetParent(form_);
    second->SetBounds(8, 270, 480, 80);
    return second;
  }

  FilterTempFile temp_;
};

TEST_F(FilterSavedFilterTest, AFileReadBeforeTheControlIsLinkedIsRefusedAndChangesNothing) {
  const String file = temp_.Name("saved.flt");
  filter_->SaveToFile(file);
  auto* second = SecondControl();
  Pump();
  EXPECT_THROW(second->LoadFromFile(file), EcxFilterControlError);
  EXPECT_EQ(second->RowCount(), 1);
  EXPECT_TRUE(second->Criteria()->IsEmpty());
  // Linked afterwards the control shows the link's filter, and the file reads now.
  second->SetLinkComponent(view_);
  EXPECT_EQ(second->RowCount(), 7);
  second->Clear();
  second->LoadFromFile(file);
  ASSERT_EQ(second->RowCount(), 7);
  EXPECT_EQ(FilterRowText(second->Rows(2)), u" Age between [1|1] [5|5]");
  EXPECT_EQ(FilterRowText(second->Rows(5)), FilterRowText(filter_->Rows(5)));
}

class FilterFormFileTest : public FilterControlTest {};

TEST_F(FilterFormFileTest, PublishedSettingsWrittenToAFormFileReadBack) {
  filter_->SetNullString(u"(пусто)");
  filter_->SetShowLevelLines(false);
  filter_->SetWantTabs(true);
  filter_->SetHotTrackOnUnfocused(false);
  filter_->FontItem()->SetColor(clMaroon);
  filter_->FontValue()->SetStyle(TFontStyles{fsBold});
  filter_->FontCondition()->SetHeight(-21);
  const String text = FormText(filter_);
  auto read = ReadNewFromFormText<TcxFilterControl>(text);
  SCOPED_TRACE(StringToUtf8(text));
  EXPECT_EQ(read->NullString(), u"(пусто)");
  EXPECT_FALSE(read->ShowLevelLines());
  EXPECT_TRUE(read->WantTabs());
  EXPECT_FALSE(read->HotTrackOnUnfocused());
  EXPECT_EQ(read->FontItem()->Color(), clMaroon);
  EXPECT_EQ(read->FontValue()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(read->FontValue()->Color(), clBlue);
  EXPECT_EQ(read->FontCondition()->Height(), -21);
  EXPECT_EQ(read->FontCondition()->Color(), clNavy);
  EXPECT_EQ(read->FontBoolOperator()->Color(), clRed);
  EXPECT_EQ(read->FontBoolOperator()->Style(), TFontStyles{fsUnderline});
}

TEST_F(FilterFormFileTest, APartFontKeepsItsHeightWhateverSideOfTheControlsFontItIsWritten) {
  filter_->Font()->SetHeight(-20);
  filter_->FontValue()->SetHeight(-11);
  const String text = FormText(filter_);
  SCOPED_TRACE(StringToUtf8(text));
  const size_t font = text.find(u"  Font.Height");
  const size_t part = text.find(u"  FontValue.Height");
  ASSERT_NE(font, String::npos);
  ASSERT_NE(part, String::npos);
  // The same text with the two lines in the other order.
  auto lineAt = [&](size_t at) { return text.substr(at, text.find(u'\n', at) + 1 - at); };
  const String fontLine = lineAt(font), partLine = lineAt(part);
  String swapped = text;
  swapped.replace(std::max(font, part), lineAt(std::max(font, part)).size(), font > part ? partLine : fontLine);
  swapped.replace(std::min(font, part), lineAt(std::min(font, part)).size(), font > part ? fontLine : partLine);
  ASSERT_NE(swapped, text);
  for (const String& t : {text, swapped}) {
    SCOPED_TRACE(StringToUtf8(t));
    auto read = ReadNewFromFormText<TcxFilterControl>(t);
    EXPECT_EQ(read->Font()->Height(), -20);
    EXPECT_EQ(read->FontValue()->Height(), -11);
    // Part fonts not written follow the control's font.
    EXPECT_EQ(read->FontItem()->Height(), -20);
    EXPECT_EQ(read->FontBoolOperator()->Height(), -20);
  }
}
