// The person card worked by hand: a new card made from the main window's "Добавить", its surname
// typed into the inspector with an emoji and a combining mark, a training record refused before the
// card is stored, the list left on the new card.
#include <gtest/gtest.h>

#include "app/TrenvikForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class CardByHand : public AppTest {
 protected:
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
  }
  // Types Text into the inspector row of Field and leaves the row with Enter.
  static void TypeInto(TdxDBInspector* Insp, const char16_t* Field, const String& Text) {
    TdxInspectorRow* row = nullptr;
    for (int i = 0; i < Insp->RowCount(); ++i)
      if (Insp->Rows(i)->GetFieldName() == Field) row = Insp->Rows(i);
    ASSERT_NE(row, nullptr);
    Insp->SetFocus();
    Insp->SetFocusedNode(row->Node());
    Insp->ShowEditor();
    Settle();
    ASSERT_NE(Insp->InplaceEditor(), nullptr);
    SimulateText(Text);
    SimulateKeyPress(VK_RETURN);
    Settle();
  }
};

TEST_F(CardByHand, ANewCardTypedInTheInspectorIsStoredAndTheListGoesToIt) {
  StartShowingList(10);
  int page = -1;
  WhenModal<TTrenvikForm>([&](TTrenvikForm* F) {
    page = F->PageControl1->ActivePageIndex();
    F->PeopleEdit->Execute();
    EXPECT_EQ(DataModule2->O_PEOPLE->State(), dsInsert) << "an empty card starts a new one";
    TypeInto(F->dxDBInspector2, u"FSTNAME", u"Ёлкин😀е\u0308");
    TypeInto(F->dxDBInspector2, u"SECNAME", u"Пётр");
    F->PageControl1->SetActivePageIndex(1);
    Settle();
    F->EduInsert->Execute();
    Settle();
    EXPECT_NE(DataModule2->O_EDU->State(), dsInsert) << "no record for a card not stored yet";
    F->PeoplePost->Execute();
    Settle();
    F->ACloseEduForm->Execute();
  });
  MainForm->AAddPeopleExecute(MainForm);
  RunUntilIdle();
  EXPECT_EQ(page, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Сначала заполните для новой записи рег. данные");
  EXPECT_EQ(boxes[0].Caption, "Отмена операции");
  EXPECT_EQ(Scalar("select count(*) from O_PEOPLE where FSTNAME = 'Ёлкин😀е\u0308' and SECNAME = 'Пётр'"), "1");
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()), "Ёлкин😀е\u0308")
      << "the list is left on the new card";
  EXPECT_EQ(Scalar("select count(*) from O_EDU where O_PEOPLEID not in (select O_PEOPLEID from O_PEOPLE)"), "0");
}

}  // namespace
