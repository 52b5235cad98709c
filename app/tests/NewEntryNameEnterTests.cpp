// A new entry's name in the import's questions about an institution, a kind of training or a sex is
// one line: Enter typed in it takes the dialog's default button (OK) and stores the name as typed,
// with no line break in it.
#include "app/PeopleDlg.h"
#include "app/PeopleJoin.h"
#include "app/ReferenceDlg.h"
#include "app/tests/TransferTestSupport.h"
#include "platform/win/Input.h"

namespace {

class NewEntryNameEnterTest : public ImportTest {
 protected:
  // Each test answers its dialogs by keys, one after the other.
  void SetUp() override {
    ImportTest::SetUp();
    SetMessagePumpHook(nullptr);
  }
  // On the new-entry page, reached by Ctrl+Tab, " X" typed at the end of the staged name, then Enter;
  // Next, when given, answers the dialog that follows.
  template <class T>
  void AnswerWithTypedName(std::function<void()> Next = nullptr) {
    WhenModal<T>([Next](T* d) {
      if (Next) Next();
      d->PageControl1->SetFocus();
      SimulateKeyPress(VK_TAB, 2);
      Pump();
      ASSERT_EQ(d->PageControl1->ActivePageIndex(), 1);
      d->Memo1->SetFocus();
      SimulateKeyPress(VK_END, 2);
      SimulateText(u" X");
      SimulateKeyPress(VK_RETURN);
      Pump();
      if (d->ModalResult() == mrNone) {
        ADD_FAILURE() << "Enter in the name left the dialog open, its name: " << Text(d->Memo1->Text());
        d->SetModalResult(mrCancel);
      }
    });
  }
  void ImportStaged() { Window()->AAddDataExecute(Window()); }
};

TEST_F(NewEntryNameEnterTest, InstitutionsName) {
  TransferBook book;
  book.Sheet("Лист1", true).Text(0, 5, "Новый вуз").Row(4, KnownPersonRow("Курсы"));
  Read(Save(book));
  AnswerWithTypedName<TCollageDlg>();
  ImportStaged();
  EXPECT_EQ(Rows("select NAME from M_COLLAGE where NAME like 'Новый вуз%'"), std::vector<std::string>{"Новый вуз X"});
  EXPECT_EQ(Staged("NOTE"), std::vector<std::string>{"OK"});
}

TEST_F(NewEntryNameEnterTest, KindOfTrainingsName) {
  StageRows({KnownPersonRow("Неведомое")});
  AnswerWithTypedName<TKatEduDlg>();
  ImportStaged();
  EXPECT_EQ(Rows("select M_KATEDUNAME from M_KATEDU where M_KATEDUNAME like 'Неведомое%'"),
            std::vector<std::string>{"Неведомое X"});
  EXPECT_EQ(Staged("NOTE"), std::vector<std::string>{"OK"});
}

// The sex is asked about a person the index does not know yet: the card is then picked from the list.
TEST_F(NewEntryNameEnterTest, SexsName) {
  StageRows({{"Тестова", "Тест", "Тестович", "средний", "17.05.1980", "инженер", "Администрация района", "Курсы",
              "Программа", "01.02.2025"}});
  AnswerWithTypedName<TSexDlg>([this] {
    WhenModal<TPeopleDlg>([this](TPeopleDlg* p) {
      // The copy of the staged values onto the picked card follows: nothing copied.
      WhenModal<TPeopleJoinForm>([](TPeopleJoinForm* j) { j->SetModalResult(mrCancel); });
      p->SeekSurname(u"Тестов");
      p->SetModalResult(mrOk);
    });
  });
  ImportStaged();
  EXPECT_EQ(Rows("select NAME from M_SEX where NAME like 'средний%'"), std::vector<std::string>{"средний X"});
  EXPECT_EQ(Staged("NOTE"), std::vector<std::string>{"OK"});
}

}  // namespace
