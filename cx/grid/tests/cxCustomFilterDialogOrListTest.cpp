// The custom filter dialog over a column whose two conditions stand in an OR sub-list beside another
// column's condition: the dialog shows both rows as stored, and OK writes them back, also after the
// first operator is changed by keys (the wildcard leaving the typed text with "like").
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/tests/cxGridFilterDialogsTestUtil.h"

namespace cx_custom_filter_dialog_or_list_test {

class CxCustomFilterDialogOrListTest : public CxGridFilterDialogsTest {
 protected:
  void SetUp() override {
    CxGridFilterDialogsTest::SetUp();
    TcxFilterCriteriaItemList* root = Criteria()->Root();
    root->AddItem(Column(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
    TcxFilterCriteriaItemList* list = root->AddItemList(fgkOr);
    list->AddItem(Column(u"SURNAME"), foLike, Variant(String(u"K%")), u"K%");
    list->AddItem(Column(u"SURNAME"), foEqual, Null(), u"blank");
  }
  TcxFilterCriteria* Criteria() { return view_->DataController()->Filter(); }
  TcxFilterDialog* Dialog() { return dynamic_cast<TcxFilterDialog*>(Screen->ActiveForm()); }
  static std::string BoxText(TcxComboBox* ABox) {
    const int i = ABox->ItemIndex();
    return i < 0 ? "<none>" : StringToUtf8(ABox->ActiveProperties()->Items()->Strings(i));
  }
  static std::string EditText(TcxCustomEdit* AEdit) {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(AEdit);
    return edit ? StringToUtf8(edit->Text()) : "<not a text editor>";
  }
  bool Run() {
    return RunColumnFilterDialog(view_, Criteria(), Column(u"SURNAME"), &properties_, nullptr, nullptr, u"Surname");
  }
  // "CITY op value" and "(SURNAME op value OR ...)" as the root holds them.
  static std::string Describe(TcxCustomFilterCriteriaItem* AItem) {
    if (auto* list = dynamic_cast<TcxFilterCriteriaItemList*>(AItem)) {
      std::string s = list->BoolOperatorKind() == fgkOr ? "OR(" : list->BoolOperatorKind() == fgkAnd ? "AND(" : "?(";
      for (int i = 0; i < list->Count(); ++i) s += (i ? ", " : "") + Describe(list->Items(i));
      return s + ")";
    }
    auto* item = static_cast<TcxFilterCriteriaItem*>(AItem);
    return std::to_string(item->OperatorKind()) + " " + StringToUtf8(item->DisplayValue()) +
           (VarIsNull(item->Value()) ? " null" : "");
  }

  TcxTextEditProperties properties_{nullptr};
  std::string shown_;
};

TEST_F(CxCustomFilterDialogOrListTest, ShowsTheOrListAndOkKeepsIt) {
  ScriptModalLoop({{20,
                    [this] {
                      TcxFilterDialog* d = Dialog();
                      ASSERT_NE(nullptr, d);
                      shown_ = BoxText(d->cbOperator1) + "|" + EditText(d->ValueEdit1()) + "|" +
                               BoxText(d->cbOperator2) + "|" + EditText(d->ValueEdit2()) + "|" +
                               (d->rbOr->Checked() ? "or" : "and") + "|" +
                               (d->lblSingle->Visible() ? "hints" : "no hints");
                    }},
                   {40, [this] { Click(Dialog()->btnOK, 5, 5); }}});
  EXPECT_TRUE(Run());
  EndScript();
  EXPECT_EQ("like|K%|is blank||or|hints", shown_);
  const std::string equal = std::to_string(foEqual), like = std::to_string(foLike);
  ASSERT_EQ(2, Criteria()->Root()->Count());
  EXPECT_EQ(fgkAnd, Criteria()->Root()->BoolOperatorKind());
  EXPECT_EQ(equal + " Oslo", Describe(Criteria()->Root()->Items(0)));
  EXPECT_EQ("OR(" + like + " K%, " + equal + " blank null)", Describe(Criteria()->Root()->Items(1)));
}

// "like" changed to "equals" by keys in the first combo box: the "%" leaves the first editor's text,
// the hints go, and OK stores the plain value.
TEST_F(CxCustomFilterDialogOrListTest, OperatorChangedByKeysDropsTheWildcard) {
  ScriptModalLoop({{20,
                    [this] {
                      TcxFilterDialog* d = Dialog();
                      ASSERT_NE(nullptr, d);
                      d->cbOperator1->SetFocus();
                    }},
                   {30,
                    [this] {
                      TcxFilterDialog* d = Dialog();
                      const int like = d->cbOperator1->ItemIndex();
                      for (int i = 0; i < like; ++i) Key(VK_UP);
                      shown_ = BoxText(d->cbOperator1) + "|" + EditText(d->ValueEdit1()) + "|" +
                               (d->lblSingle->Visible() ? "hints" : "no hints");
                    }},
                   {50, [this] { Click(Dialog()->btnOK, 5, 5); }}});
  EXPECT_TRUE(Run());
  EndScript();
  EXPECT_EQ("equals|K|no hints", shown_);
  const std::string equal = std::to_string(foEqual);
  ASSERT_EQ(2, Criteria()->Root()->Count());
  EXPECT_EQ("OR(" + equal + " K, " + equal + " blank null)", Describe(Criteria()->Root()->Items(1)));
}

}  // namespace cx_custom_filter_dialog_or_list_test
