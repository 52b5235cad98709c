// The import's matching dialogs as the user meets them: each simple dialog's pages and buttons and
// the key of the focused row whatever closed it, the place-of-work dialog's name of the focused
// node, the person dialog's search box and unknown sex, and the progress window's frame.
#include "app/PeopleDlg.h"
#include "app/RayonDepDlg.h"
#include "app/ReferenceDlg.h"
#include "app/tests/TransferTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/forms/PageControl.h"
#include "platform/win/Input.h"

namespace {

class MatchingDialogsTest : public TransferTest {
 protected:
  static void Key(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
  // Shows Dialog modally, runs Script inside its loop and answers the modal result.
  void AddPerson(const char* Surname, const char* FirstName) {
    DataModule2->ADOConnection1->DbConnection().InsertRow(
        u"O_PEOPLE", {u"FSTNAME", u"SECNAME", u"M_SEXID"},
        {Variant(Utf8ToString(Surname)), Variant(Utf8ToString(FirstName)), Variant(1)}, {u"O_PEOPLEID"});
  }
  template <class T>
  int ShowWith(T* Dialog, std::function<void(T*)> Script) {
    WhenModal<T>(Script);
    return Dialog->ShowModal();
  }
};

struct SimpleDialogCase {
  const char* name;
  std::function<TReferenceDlg*(TComponent*)> make;
  std::function<TDataSet*()> dataSet;
  const char* keyField;
  std::vector<std::pair<std::string, int>> buttons;  // caption and result, in the panel
};

TEST_F(MatchingDialogsTest, SimpleDialogsOfferTheirListsAndAnswerTheFocusedKeyOnAnyClose) {
  const SimpleDialogCase cases[] = {
      {"institution", [](TComponent* o) -> TReferenceDlg* { return NewForm<TCollageDlg>(o); },
       [] { return static_cast<TDataSet*>(DataModule2->M_COLLAGE); }, "M_COLLAGEID",
       {{"OK", mrOk}, {"Отмена", mrCancel}}},  // the program's language, as its other dialogs
      {"kind", [](TComponent* o) -> TReferenceDlg* { return NewForm<TKatEduDlg>(o); },
       [] { return static_cast<TDataSet*>(DataModule2->M_KATEDU); }, "M_KATEDUID",
       {{"OK", mrOk}, {"Отмена", mrCancel}, {"Пропустить", 5}}},
      {"sex", [](TComponent* o) -> TReferenceDlg* { return NewForm<TSexDlg>(o); },
       [] { return static_cast<TDataSet*>(DataModule2->M_SEX); }, "M_SEXID",
       {{"OK", mrOk}, {"Отмена", mrCancel}, {"Пропустить", 5}}},
  };
  Exec("insert into M_COLLAGE (NAME) values ('Академия')");
  Exec("insert into M_COLLAGE (NAME) values ('Институт')");
  Exec("insert into M_KATEDU (M_KATEDUNAME) values ('Курсы')");
  Exec("insert into M_KATEDU (M_KATEDUNAME) values ('Семинар')");
  for (const SimpleDialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDataSet* data = c.dataSet();
    data->Close();
    std::unique_ptr<TReferenceDlg> dlg(c.make(Window()));
    EXPECT_TRUE(data->Active());  // opened by the dialog when closed
    EXPECT_EQ(Text(dlg->Caption()), "Выбор");
    EXPECT_EQ(Text(dlg->TabSheet1->Caption()), "Ассоциировать(связать) с существующей");
    EXPECT_EQ(Text(dlg->TabSheet2->Caption()), "Добавить новую");
    std::vector<std::pair<std::string, int>> buttons;
    for (TButton* b : {dlg->OKBtn, dlg->CancelBtn, dlg->SkipBtn})
      if (b) buttons.emplace_back(Text(b->Caption()), b->ModalResult());
    std::sort(buttons.begin(), buttons.end());
    auto expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
    EXPECT_TRUE(dlg->OKBtn->Default());
    EXPECT_TRUE(dlg->CancelBtn->Cancel());
    ASSERT_GE(data->RecordCount(), 2);

    // Esc closes as Cancel; the key of the row the user moved to still comes back.
    dlg->Memo1->SetText(u"staged text");
    dlg->PageControl1->SetActivePageIndex(0);
    const int result = ShowWith<TReferenceDlg>(dlg.get(), [&](TReferenceDlg* d) {
      d->dxDBGrid1->SetFocus();
      Key(VK_HOME, 2);
      Key(VK_DOWN);
      Key(VK_ESCAPE);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(data->RecNo(), 2);
    EXPECT_EQ(dlg->SelectedID, data->FieldByName(Utf8ToString(c.keyField))->AsInteger());

    // The window's own close (Alt+F4) answers Cancel as well.
    const int closed = ShowWith<TReferenceDlg>(dlg.get(), [&](TReferenceDlg*) { Key(VK_F4, 4); });
    EXPECT_EQ(closed, mrCancel);
  }
}

// The screen pixels of Grid's rows drawn in the selection's colour.
int MatchListHighlightedPixels(TdxDBGrid* Grid) {
  RECT rows{};
  Grid->GetRowsRect(rows);
  HDC dc = GetDC(nullptr);
  int n = 0;
  for (int y = rows.top; y < rows.bottom; y += 2)
    for (int x = rows.left; x < rows.right; x += 2) {
      const POINT at = Grid->ClientToScreen(POINT{x, y});
      n += GetPixel(dc, at.x, at.y) == static_cast<COLORREF>(ColorToRGB(clHighlight));
    }
  ReleaseDC(nullptr, dc);
  return n;
}

// A name nothing matched ("курсы ПК", "муж.") is asked about with no entry of the list shown as
// chosen, wherever the list stands: OK then asks for a choice and keeps the dialog; the entry the
// user moves to is drawn chosen and is the one OK takes.
TEST_F(MatchingDialogsTest, ANameNothingMatchedOpensTheListWithNoEntryChosen) {
  Exec("insert into M_KATEDU (M_KATEDUNAME) values ('Курсы')");
  Exec("insert into M_KATEDU (M_KATEDUNAME) values ('Семинар')");
  struct TCase {
    const char* Staged;
    std::function<TReferenceDlg*(TComponent*)> Make;
    TDataSet* List;
    const char16_t* KeyField;
  };
  const TCase cases[] = {
      {"курсы ПК", [](TComponent* o) -> TReferenceDlg* { return NewForm<TKatEduDlg>(o); }, DataModule2->M_KATEDU,
       u"M_KATEDUID"},
      {"муж.", [](TComponent* o) -> TReferenceDlg* { return NewForm<TSexDlg>(o); }, DataModule2->M_SEX,
       u"M_SEXID"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Staged);
    std::unique_ptr<TReferenceDlg> dlg(c.Make(Window()));
    dlg->Memo1->SetText(Utf8ToString(c.Staged));
    dlg->PageControl1->SetActivePageIndex(0);
    int before = -1, refused = -1, after = -1;
    size_t asked = 0;
    boxes.clear();
    // OK is weighed by the dialog's loop: the second part runs once the loop has answered it.
    const int result = ShowWith<TReferenceDlg>(dlg.get(), [&](TReferenceDlg* d) {
      d->dxDBGrid1->SetFocus();
      Pump();
      before = MatchListHighlightedPixels(d->dxDBGrid1);
      ClickAt(d->OKBtn, d->OKBtn->Width() / 2, d->OKBtn->Height() / 2);
      Pump();
      WhenModal<TReferenceDlg>([&](TReferenceDlg* d) {
        asked = boxes.size();
        refused = d->Visible() && d->ModalResult() == mrNone;
        d->dxDBGrid1->SetFocus();
        Key(VK_DOWN);
        Pump();
        after = MatchListHighlightedPixels(d->dxDBGrid1);
        ClickAt(d->OKBtn, d->OKBtn->Width() / 2, d->OKBtn->Height() / 2);
        Pump();
      });
    });
    EXPECT_EQ(before, 0) << "no entry drawn as chosen";
    ASSERT_EQ(asked, 1u);
    EXPECT_EQ(boxes[0].Text, "Запись не выбрана: выберите её в списке");
    EXPECT_EQ(refused, 1) << "OK without a choice keeps the dialog";
    EXPECT_GT(after, 50) << "the entry moved to is drawn chosen";
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dlg->SelectedID, c.List->FieldByName(c.KeyField)->AsInteger());
  }
}

// The colour at the right end of Grid's row Node, where no name reaches.
COLORREF RowEndColour(TdxDBGrid* Grid, TdxTreeListNode* Node) {
  RECT r{};
  Grid->GetNodeRect(Node, r);
  const POINT at = Grid->ClientToScreen(POINT{r.right - 4, (r.top + r.bottom) / 2});
  HDC dc = GetDC(nullptr);
  const COLORREF colour = GetPixel(dc, at.x, at.y);
  ReleaseDC(nullptr, dc);
  return colour;
}

// Before the user picks an entry the current row looks as the others do, also while the list has
// no focus (the dialog opens with it on the page control, or it moves to the buttons); once picked,
// it is drawn chosen there too, and OK takes it.
TEST_F(MatchingDialogsTest, AnEntryIsDrawnChosenOnlyOnceItIsChosenWhereverTheFocusIs) {
  Exec("insert into M_COLLAGE (NAME) values ('Академия')");
  Exec("insert into M_COLLAGE (NAME) values ('Институт')");
  const std::pair<const char*, std::function<TReferenceDlg*(TComponent*)>> cases[] = {
      {"муж.", [](TComponent* o) -> TReferenceDlg* { return NewForm<TSexDlg>(o); }},
      {"Академия наук", [](TComponent* o) -> TReferenceDlg* { return NewForm<TCollageDlg>(o); }},
  };
  for (const auto& [staged, make] : cases) {
    SCOPED_TRACE(staged);
    std::unique_ptr<TReferenceDlg> dlg(make(Window()));
    dlg->Memo1->SetText(Utf8ToString(staged));
    dlg->PageControl1->SetActivePageIndex(0);
    bool asOthersOnOpening = false, asOthersOnButtons = false, chosenOnButtons = false;
    int picked = 0;
    boxes.clear();
    const int result = ShowWith<TReferenceDlg>(dlg.get(), [&](TReferenceDlg* d) {
      TdxDBGrid* grid = d->dxDBGrid1;
      Pump();
      const auto drawnAsOthers = [grid] {
        TdxTreeListNode* current = grid->FocusedNode();
        TdxTreeListNode* other = grid->GetAbsoluteNode(current->GetAbsoluteIndex() == 0 ? 1 : 0);
        return RowEndColour(grid, current) == RowEndColour(grid, other);
      };
      asOthersOnOpening = drawnAsOthers();
      d->OKBtn->SetFocus();
      Pump();
      asOthersOnButtons = drawnAsOthers();
      RECT r{};
      grid->GetNodeRect(grid->GetAbsoluteNode(1), r);
      ClickAt(grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      Pump();
      picked = grid->DataSource()->DataSet()->FieldByName(grid->KeyField())->AsInteger();
      d->OKBtn->SetFocus();
      Pump();
      chosenOnButtons = !drawnAsOthers();
      ClickAt(d->OKBtn, d->OKBtn->Width() / 2, d->OKBtn->Height() / 2);
      Pump();
    });
    EXPECT_TRUE(asOthersOnOpening) << "the list's current row is not drawn as chosen";
    EXPECT_TRUE(asOthersOnButtons) << "nor once the focus is on the buttons";
    EXPECT_TRUE(chosenOnButtons) << "the row picked stays drawn chosen";
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dlg->SelectedID, picked);
  }
}

TEST_F(MatchingDialogsTest, PlaceOfWorkDialogNamesItsFieldsAndTheFocusedNodeAndClosesItsListWhenFreed) {
  TADODataSet* data = DataModule2->M_RAYON_DEP;
  auto* dlg = NewForm<TRayonDepDlg>(Window());
  ASSERT_EQ(dlg->ComboBoxEx1->Items()->Count(), 2);
  EXPECT_EQ(Text(dlg->ComboBoxEx1->Items()->Strings(0)), "государственный");
  EXPECT_EQ(Text(dlg->ComboBoxEx1->Items()->Strings(1)), "муниципальный");
  // The kind of body has its caption above its combo, as the name box has.
  const TControl* caption = nullptr;
  for (int i = 0; i < dlg->TabSheet2->ControlCount(); ++i)
    if (auto* label = dynamic_cast<TLabel*>(dlg->TabSheet2->Controls(i));
        label && Text(label->Caption()) == "вид органа власти")
      caption = label;
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->Visible());
  EXPECT_LE(caption->Top() + caption->Height(), dlg->ComboBoxEx1->Top());
  EXPECT_GT(caption->Top(), dlg->LabeledEdit1->Top() + dlg->LabeledEdit1->Height());
  EXPECT_EQ(caption->Left(), dlg->ComboBoxEx1->Left());
  dlg->PageControl1->SetActivePageIndex(0);
  std::string named, current;
  ShowWith<TRayonDepDlg>(dlg, [&](TRayonDepDlg* d) {
    d->dxDBTreeList1->SetFocus();
    Key(VK_HOME, 2);
    Key(VK_DOWN);
    RunUntilIdle();
    named = Text(d->Label3->Caption());
    current = Text(data->FieldByName(u"LONGNAME")->AsString());
    Key(VK_ESCAPE);
  });
  EXPECT_FALSE(current.empty());
  EXPECT_EQ(named, current);
  EXPECT_EQ(dlg->SelectedID, data->FieldByName(u"M_RAYON_DEPID")->AsInteger());
  delete dlg;
  EXPECT_FALSE(data->Active());
}

TEST_F(MatchingDialogsTest, PersonDialogFindsTheNearestFollowingSurnameAndLeavesAnUnknownSexUnchosen) {
  AddPerson("Борисов", "Иван");
  AddPerson("Гусев", "Олег");
  MainForm->ARefreshExecute(MainForm);
  auto* dlg = NewForm<TPeopleDlg>(Window());
  EXPECT_EQ(Text(dlg->TabSheet1->Caption()), "Выбор из картотеки");
  EXPECT_EQ(Text(dlg->TabSheet2->Caption()), "новая запись");
  EXPECT_EQ(dlg->ComboBoxEx2->ItemIndex(), 0);
  TDataSet* seek = DataModule2->PeopleSeek;
  ASSERT_TRUE(seek->Active());
  dlg->PageControl1->SetActivePageIndex(0);
  dlg->LabeledEdit4->SetText(u"Борисоа");  // no such surname: Борисов is the nearest after it
  const int result = ShowWith<TPeopleDlg>(dlg, [&](TPeopleDlg* d) {
    d->LabeledEdit4->SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(Text(seek->FieldByName(u"FSTNAME")->AsString()), "Борисов");
    EXPECT_EQ(d->ModalResult(), mrNone) << "Enter in the search box is the search's, not the OK button's";
    d->LabeledEdit4->SetText(u"Гусеа");
    Key('X');  // any other key moves nothing
    Key(VK_BACK);
    EXPECT_EQ(Text(seek->FieldByName(u"FSTNAME")->AsString()), "Борисов");
    Key(VK_RETURN);
    EXPECT_EQ(Text(seek->FieldByName(u"FSTNAME")->AsString()), "Гусев");
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(dlg->SelectedID, seek->FieldByName(u"O_PEOPLEID")->AsInteger());

  // A sex key the combo has no item for (one the import added) selects none and answers 0.
  Exec("insert into M_SEX (NAME) values ('не указан')");
  dlg->SetSexKey(3);
  EXPECT_EQ(dlg->ComboBoxEx2->ItemIndex(), -1);
  EXPECT_EQ(dlg->SexKey(), 0);
  delete dlg;
}

TEST_F(MatchingDialogsTest, ProgressWindowHasAFixedFrameWithoutIconsAndItsTwoCounters) {
  std::unique_ptr<TMessageForm> progress(NewForm<TMessageForm>(Window()));
  EXPECT_EQ(progress->BorderStyle(), bsSingle);
  EXPECT_TRUE(progress->BorderIcons().Empty());
  EXPECT_EQ(Text(progress->LabeledEdit1->EditLabel()->Caption()), "обработано записей");
  EXPECT_EQ(Text(progress->LabeledEdit2->EditLabel()->Caption()), "не распознано записей");
}

}  // namespace
