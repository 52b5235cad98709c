/*
 * Exchanges memo text, raw bytes and pictures between blob fields and their inspector rows. Both
 * rows save through SetBlobFieldValue, which picks the way of storing from the type of the
 * variant, and then read the field back into Value. The blob row loads, re-reads and compares
 * through FieldBlobValue, so its start value and its later comparisons have the same form.
 */
#include "dx/inspector/dxDBInspRwBlob.h"

#include "platform/data/FieldTypes.h"
#include "platform/forms/Graphic.h"
#include "platform/rtl/Streams.h"

TRENVIK_PUBLISHED(TdxInspectorBlobRow) {
  P.Property("FieldName", &TdxInspectorBlobRow::GetFieldName, &TdxInspectorBlobRow::SetFieldName);
  P.Property("BlobKind", &TdxInspectorBlobRow::BlobKind, &TdxInspectorBlobRow::SetBlobKind).Default(bkAuto);
}
TRENVIK_PUBLISHED(TdxInspectorDBGraphicRow) {
  P.Property("FieldName", &TdxInspectorDBGraphicRow::GetFieldName, &TdxInspectorDBGraphicRow::SetFieldName);
}

// Field must not be null; the callers here test it first.
void SetBlobFieldValue(TField* Field, const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value)) {
    Field->Clear();
    return;
  }
  if (VarIsStr(Value)) {
    auto* blob = dynamic_cast<TBlobField*>(Field);
    // A byte string goes into a blob field unconverted. Other strings, and byte strings for a
    // field that is no blob, take the field's text route.
    if (blob && Value.Type() == varString)
      blob->SetAsBytes(Value.AsAnsiString());
    else
      Field->SetAsString(Value.AsString());
    return;
  }
  auto* graphic = VarIsObject(Value) ? dynamic_cast<TGraphic*>(Value.AsObject()) : nullptr;
  auto* blob = dynamic_cast<TBlobField*>(Field);
  if (!graphic || graphic->Empty() || !blob) {
    Field->Clear();  // no picture
    return;
  }
  TMemoryStream stream;
  graphic->SaveToStream(&stream);
  blob->LoadFromStream(&stream);
}

void TdxInspectorBlobRow::GetBlobValue(Variant& Value) {
  Value = Field() ? Field()->Value() : Variant(String());
}

// The row's BlobKind is resolved against the bound field; without a field the row's own kind
// answers.
TdxBlobEditKind TdxInspectorBlobRow::GetBlobEditKind() {
  return Field() ? BlobEditKindForField(BlobKind(), Field()) : BlobEditKind();
}

void TdxInspectorBlobRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Editor);
  if (!blob || !Field()) {
    inherited::SaveEditValue(Editor, Value);
    return;
  }
  Variant editing;
  blob->GetEditingValue(editing);
  SetBlobFieldValue(Field(), editing);
  Value = FieldBlobValue();
}

void TdxInspectorBlobRow::InitEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Editor);
  if (!blob || !Field()) {
    inherited::InitEditValue(Editor, Value);
    return;
  }
  Value = FieldBlobValue();
  blob->SetBlobValue(Value);
}

bool TdxInspectorBlobRow::IsValueEqual(const Variant& Value) {
  if (!Field()) return inherited::IsValueEqual(Value);
  const Variant current = FieldBlobValue();
  // The types must match before the values are compared, so text and a byte string with the same
  // characters count as different.
  return VarType(current) == VarType(Value) && current == Value;
}

// Call this with a field present, since it is used without a test; SaveEditValue, InitEditValue
// and IsValueEqual return earlier without one.
Variant TdxInspectorBlobRow::FieldBlobValue() {
  return GetBlobEditKind() == bekMemo ? Variant(Field()->AsString()) : Field()->Value();
}

void TdxInspectorDBGraphicRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  auto* graphic = dynamic_cast<TdxInplaceGraphicEdit*>(Editor);
  if (!graphic || !Field()) {
    inherited::SaveEditValue(Editor, Value);
  } else {
    Variant editing;
    graphic->GetEditingValue(editing);
    SetBlobFieldValue(Field(), editing);
  }
  // Both branches end here, so Value reports what the field holds after the save.
  if (Field()) Value = Field()->Value();
}
