// The one-record dataset the read-only checks of the data-aware editors bind to, the field each
// kind of editor edits, and the sources that make the bound value read-only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conformance/tests/ReadOnlyPaths.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

// A field of each kind an editor edits; the one record holds a first value in each. With
// ANeighbours two more records (IDs 3 and 4) hold the same values, for the checks that move between
// records.
inline TMemoryDataSet* MakeReadOnlyPathsData(TComponent* AOwner, bool ANeighbours = false) {
  auto* data = new TMemoryDataSet(AOwner);
  data->AddFieldDef(u"ID", ftInteger);
  data->AddFieldDef(u"TEXT", ftString, 40);
  data->AddFieldDef(u"DAY", ftDateTime);
  data->AddFieldDef(u"HOUR", ftTime);
  data->AddFieldDef(u"AMOUNT", ftFloat);
  data->AddFieldDef(u"FLAG", ftBoolean);
  data->AddFieldDef(u"NOTE", ftMemo);
  data->AddFieldDef(u"PIC", ftGraphic);
  // Empty: the record is a root of a tree the data tree list shows.
  data->AddFieldDef(u"PARENT", ftInteger);
  for (int id : ANeighbours ? std::vector<int>{1, 3, 4} : std::vector<int>{1})
    data->AddRow({Variant(id), Variant(u"12345"), Variant(45000.25), Variant(0.25), Variant(12345.75), Variant(true),
                  Variant(u"a note"), BitmapValue(4, 4, clRed)});
  data->Open();
  return data;
}

// A value of the field's kind that differs from the record's first one, as code sets it.
inline Variant SecondValueOf(TField* AField) {
  switch (AField->DataType()) {
    case ftBoolean: return Variant(false);
    case ftDateTime: return Variant(45001.0);
    case ftTime: return Variant(0.5);
    case ftFloat: return Variant(678.25);
    case ftGraphic: return BitmapValue(6, 3, clBlue);
    default: break;
  }
  return Variant(u"678");
}

// The field an editor kind edits, by the first kind word its class name holds; the text field
// otherwise (an image list's combo box edits a text as any list does; the cx image edit and the
// dx graphic edit hold a picture).
struct TKindField {
  const char* kindWord;
  const char16_t* field;
};
inline constexpr TKindField kKindFields[] = {
    {"ImageComboBox", u"TEXT"}, {"Check", u"FLAG"},     {"Date", u"DAY"},   {"Time", u"HOUR"},
    {"Spin", u"AMOUNT"},        {"Calc", u"AMOUNT"},    {"Currency", u"AMOUNT"}, {"Memo", u"NOTE"},
    {"Blob", u"NOTE"},          {"Graphic", u"PIC"},    {"cxImage", u"PIC"},
};
inline const char16_t* FieldOfKind(const String& AClassName) {
  const std::string name = StringToUtf8(AClassName);
  for (const TKindField& kind : kKindFields)
    if (name.find(kind.kindWord) != std::string::npos) return kind.field;
  return u"TEXT";
}

// The field's value in the dataset's ARecord-th record (RecNo), a pending edit posted first.
inline Variant FieldValueAt(TDataSet* AData, TField* AField, int ARecord) {
  if (AData->State() != dsBrowse) AData->Post();
  AData->SetRecNo(ARecord);
  return AField->Value();
}

// What makes the bound value read-only: the field, the dataset, the column or row that shows it
// (its own read-only or editing option); or what keeps it from being edited as well: the control
// that shows it disabled.
enum TDataReadOnlySource { dsrField, dsrDataSet, dsrHostItem, dsrHostDisabled, dsrSourceCount };
inline constexpr const char* kDataReadOnlySourceNames[] = {"the field read-only", "the dataset read-only",
                                                           "the column or row read-only", "the control disabled"};

// Takes a path on a data-aware editor and tells what it changed: the field's value, the number of
// records, or the editor's text while it is open (AShownText answers nothing when it is closed);
// nothing when all are kept.
class TFieldPathChecker {
 public:
  TFieldPathChecker(std::function<bool()> AInOwnLoop = nullptr, std::function<void()> AEndLoop = nullptr)
      : loopBreaker_(std::move(AInOwnLoop), std::move(AEndLoop)) {}

  std::string Take(TDataSet* AData, TField* AField, const std::function<std::optional<String>()>& AShownText,
                   const std::function<void()>& APath) {
    const Variant valueBefore = AField->Value();
    const int recordsBefore = AData->RecordCount();
    const std::optional<String> textBefore = AShownText();
    loopBreaker_.Take([&] {
      APath();
      Application->ProcessMessages();
    });
    ++paths_;
    std::string changed;
    if (const std::optional<String> text = AShownText(); text && textBefore && *text != *textBefore)
      changed += "the editor's text \"" + StringToUtf8(*textBefore) + "\" became \"" + StringToUtf8(*text) + "\"; ";
    if (!(AField->Value() == valueBefore)) changed += "the field's value changed; ";
    if (AData->RecordCount() != recordsBefore) changed += "the record count changed; ";
    return changed;
  }
  int Paths() const { return paths_; }

 private:
  TPathLoopBreaker loopBreaker_;
  int paths_ = 0;
};

// A shown form made afresh for each case, with the one-record dataset and a source over it, on the
// virtual clock; the exceptions the application reports are kept in errors_, which a check expects
// empty.
class ReadOnlyDataOnFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreenSize(1024, 768);
    ResetInputState();
    FlushSimulatedInput();
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  }
  void TearDown() override {
    form_.reset();
    Pump();
    Application->OnException = nullptr;
    ResetInputState();
    FlushSimulatedInput();
  }
  static void Pump() { Application->ProcessMessages(); }

  // A fresh form, dataset and source; the one record holds each field's first value (and two
  // neighbours with ANeighbours).
  void MakeData(bool ANeighbours = false) {
    form_.reset();
    Pump();
    form_.reset(new TForm(nullptr));
    form_->SetBounds(100, 100, 460, 320);
    data_ = MakeReadOnlyPathsData(form_.get(), ANeighbours);
    source_ = new TDataSource(form_.get());
    source_->SetDataSet(data_);
  }

  VirtualClockScope clock_;
  std::unique_ptr<TForm> form_;
  TMemoryDataSet* data_ = nullptr;
  TDataSource* source_ = nullptr;
  TField* field_ = nullptr;
  std::vector<std::string> errors_;
};
