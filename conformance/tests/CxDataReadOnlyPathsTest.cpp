// Every cx editor kind the registered repository items give, as a column's properties of a DB table
// view over a one-record dataset, made read-only by each source that can make it so (the bound
// field, the dataset, the column's editing option) before its editor opens or while it is open: no
// path a user takes changes the field. A pending edit posted after the field or the dataset became
// read-only is refused, and a value set in code while the editor is open is the one the field keeps.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "conformance/tests/CxEditorOnForm.h"
#include "conformance/tests/ReadOnlyData.h"
#include "conformance/tests/ReadOnlyPaths.h"
#include "cx/data/cxVariants.h"
#include "cx/editors/cxDropDownEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "platform/data/DataSource.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/rtl/Clock.h"

namespace {

// Faults the check shows that are not mended yet: a path of an editor kind whose change contains
// Change is tolerated and printed; an entry that no longer shows fails the check.
struct TKnownDataFault {
  const char* PropertiesClass;
  const char* Path;
  const char* Change;
  const char* Reason;
};
const std::vector<TKnownDataFault> kKnownDataFaults = {};
const TKnownDataFault* FindKnownDataFault(TClass AProperties, const char* APath, const std::string& AChange) {
  for (const TKnownDataFault& fault : kKnownDataFaults)
    if (StringToUtf8(AProperties->ClassName()) == fault.PropertiesClass && std::string(APath) == fault.Path &&
        AChange.find(fault.Change) != std::string::npos && AChange.find("the field's value") == std::string::npos)
      return &fault;
  return nullptr;
}

class CxDataReadOnlyPathsTest : public CxEditorOnFormTest {
 protected:
  // A fresh dataset and a grid over it with one column of the properties class, bound to the field
  // of its kind, focused on the one record.
  void MakeGrid(TClass APropertiesClass) {
    if (grid_) delete grid_;
    delete source_;
    delete data_;
    Pump();
    data_ = MakeReadOnlyPathsData(nullptr);
    source_ = new TDataSource(nullptr);
    source_->SetDataSet(data_);
    field_ = data_->FieldByName(FieldOfKind(APropertiesClass->ClassName()));
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(10, 10, 360, 220);
    view_ = new TcxGridDBTableView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    column_ = view_->CreateColumn();
    column_->DataBinding()->SetFieldName(field_->FieldName());
    column_->SetPropertiesClass(APropertiesClass);
    AddListItems(column_->Properties(), kReadOnlyListItems);
    column_->SetWidth(300);
    view_->DataController()->SetKeyFieldNames(u"ID");
    view_->DataController()->SetDataSource(source_);
    Pump();
    view_->Site()->SetFocus();
    view_->Controller()->SetFocusedItem(column_);
    view_->Controller()->FocusRecord(0);
    Pump();
  }
  void SetUp() override {
    CxEditorOnFormTest::SetUp();
    // The grid asks before Ctrl+Delete deletes the record: the answer is No.
    SetMessageBoxHook([](const String&, const String&, UINT) { return IDNO; });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    delete grid_;
    grid_ = nullptr;
    delete source_;
    delete data_;
    CxEditorOnFormTest::TearDown();
  }

  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  TcxCustomEdit* OpenEdit() {
    TcxCustomEdit* edit = Editing()->IsEditing() ? Editing()->Edit() : nullptr;
    return edit && edit->Parent() ? edit : nullptr;
  }
  void ShowEditor() {
    column_->SetEditing(true);
    Pump();
  }

  // Closes the editor accepting what it holds, as Enter does in a one-line editor, and posts the
  // record.
  void PostEditor() {
    if (Editing()->IsEditing()) Editing()->HideEditor(true);
    Pump();
    if (data_->State() == dsEdit) data_->Post();
  }

  void SetReadOnly(TDataReadOnlySource ASource, bool AValue) {
    switch (ASource) {
      case dsrField: field_->SetReadOnly(AValue); break;
      case dsrDataSet: data_->SetReadOnly(AValue); break;
      case dsrHostItem: column_->Options()->SetEditing(!AValue); break;
      case dsrHostDisabled: grid_->SetEnabled(!AValue); break;
      default: break;
    }
    Pump();
  }

  // Takes the path on the editor, opened again when an earlier path closed it and the grid lets it
  // open.
  void Check(const char* APath, const std::function<void()>& ATake) {
    SCOPED_TRACE(APath);
    if (!OpenEdit()) ShowEditor();
    const std::string changed = checker_.Take(data_, field_, [this]() -> std::optional<String> {
      if (auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(OpenEdit())) return textEdit->Text();
      return std::nullopt;
    }, ATake);
    if (changed.empty()) return;
    if (const TKnownDataFault* fault = FindKnownDataFault(column_->Properties()->ClassType(), APath, changed)) {
      shownFaults_.insert(fault);
      return;
    }
    ADD_FAILURE() << changed;
  }

  void TakeEveryPath() {
    const std::vector<TNamedUserPath> commands = {
        {"CutToClipboard", [this] { if (TcxCustomEdit* edit = OpenEdit()) edit->CutToClipboard(); }},
        {"PasteFromClipboard", [this] { if (TcxCustomEdit* edit = OpenEdit()) edit->PasteFromClipboard(); }},
        {"Undo", [this] { if (auto* edit = dynamic_cast<TcxCustomTextEdit*>(OpenEdit())) edit->Undo(); }},
        {"Enter", [] { SimulateKeyPress(VK_RETURN); }}};
    TakeValueChangingPaths(
        [this]() -> TControl* {
          if (TcxCustomEdit* edit = OpenEdit()) return edit;
          return view_->Site();
        },
        [this]() -> TWinControl* {
          auto* dropDown = dynamic_cast<TcxCustomDropDownEdit*>(OpenEdit());
          return dropDown && dropDown->HasPopupWindow() ? dropDown->PopupWindow() : nullptr;
        },
        commands, [this](const char* APath, const TUserPath& ATake) { Check(APath, ATake); });
  }

  TMemoryDataSet* data_ = nullptr;
  TDataSource* source_ = nullptr;
  TField* field_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxGridDBColumn* column_ = nullptr;
  TFieldPathChecker checker_;
  std::set<const TKnownDataFault*> shownFaults_;
};

TEST_F(CxDataReadOnlyPathsTest, NoUserPathChangesAReadOnlyField) {
  const std::vector<TClass> classes = RegisteredPropertiesClasses();
  ASSERT_GE(classes.size(), 15u) << "the registry reaches the editor kinds";
  int cases = 0;
  for (TClass cls : classes)
    for (int source = 0; source < dsrSourceCount; ++source)
      for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(StringToUtf8(cls->ClassName()) + ", " + kDataReadOnlySourceNames[source] +
                     (whileOpen ? " while the editor is open" : " before the editor opens"));
        MakeGrid(cls);
        if (!whileOpen) SetReadOnly(static_cast<TDataReadOnlySource>(source), true);
        ShowEditor();
        if (whileOpen) SetReadOnly(static_cast<TDataReadOnlySource>(source), true);
        EXPECT_TRUE(PutPathsClipboard(form_->Handle(), u"678"));
        TakeEveryPath();
        ++cases;
      }
  for (const TKnownDataFault& fault : kKnownDataFaults) {
    if (shownFaults_.contains(&fault))
      std::printf("known fault: %s, %s: %s\n", fault.PropertiesClass, fault.Path, fault.Reason);
    else
      ADD_FAILURE() << fault.PropertiesClass << ", " << fault.Path << ": no longer shows; take it off the list";
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("classes", static_cast<int>(classes.size()));
  RecordProperty("cases", cases);
  RecordProperty("paths", checker_.Paths());
}

// An edit left pending in the editor when the field or the dataset becomes read-only is not written
// when the editor posts it.
TEST_F(CxDataReadOnlyPathsTest, APendingEditPostedAfterTheFieldBecameReadOnlyIsRefused) {
  int posted = 0;
  for (TClass cls : RegisteredPropertiesClasses())
    for (const TDataReadOnlySource source : {dsrField, dsrDataSet}) {
      SCOPED_TRACE(StringToUtf8(cls->ClassName()) + ", " + kDataReadOnlySourceNames[source]);
      MakeGrid(cls);
      ShowEditor();
      TcxCustomEdit* edit = OpenEdit();
      if (!edit) continue;
      const Variant valueBefore = field_->Value();
      edit->SetEditValue(SecondValueOf(field_));
      edit->SetModified(true);
      edit->SetModifiedAfterEnter(true);
      SetReadOnly(source, true);
      PostEditor();
      EXPECT_TRUE(field_->Value() == valueBefore) << "the field keeps its value";
      ++posted;
    }
  EXPECT_GE(posted, 30) << "the editors open on a writable field";
}

// A value the program sets in the field while the editor is open is what the editor holds and
// shows and what the field keeps when the editor closes (an image combo box's value no item has too).
TEST_F(CxDataReadOnlyPathsTest, AValueSetInCodeWhileTheEditorIsOpenIsTheOneStored) {
  int textsCompared = 0;
  for (TClass cls : RegisteredPropertiesClasses()) {
    SCOPED_TRACE(StringToUtf8(cls->ClassName()));
    MakeGrid(cls);
    ShowEditor();
    const Variant first = field_->Value();
    const Variant second = SecondValueOf(field_);
    auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(OpenEdit());
    const String textBefore = textEdit ? textEdit->Text() : String();
    data_->Edit();
    field_->SetValue(second);
    Pump();
    if (TcxCustomEdit* edit = OpenEdit()) {
      EXPECT_TRUE(cxVariantsEqual(edit->EditValue(), field_->Value())) << "the open editor holds it";
      // A text that tells the two values apart shows the new one.
      TcxCustomEditProperties* properties = column_->Properties();
      if (edit == textEdit && properties->GetDisplayText(first) != properties->GetDisplayText(second)) {
        EXPECT_NE(StringToUtf8(textEdit->Text()), StringToUtf8(textBefore)) << "the open editor shows it";
        ++textsCompared;
      }
    }
    PostEditor();
    EXPECT_TRUE(field_->Value() == second) << "the field keeps the value set in code";
  }
  EXPECT_GE(textsCompared, 10) << "the text editors open with a text for each value";
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
