// Fields that share another field's storage, the order of item and internal fields, per-record
// detail objects and the relation list that owns the detail field.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace {

// Three integer columns on one controller. The members a, b and c keep the item indexes that
// AddColumn returned, so they stop matching once an item is removed and the fields have to be
// fetched again by position.
struct FarController {
  FarController() {
    dc = cxCreateDataController<TTestController>(nullptr);
    a = dc->AddColumn("A", TcxIntegerValueType::Class());
    b = dc->AddColumn("B", TcxIntegerValueType::Class());
    c = dc->AddColumn("C", TcxIntegerValueType::Class());
  }
  TcxCustomDataField* Field(int AItem) { return dc->GetItemField(AItem); }
  std::unique_ptr<TTestController> dc;
  int a, b, c;
};

}  // namespace

// B and C borrow A's value definition, then A's item is removed. The storage has to pass to one of
// the borrowers with its values intact, since otherwise both would be left without a definition.
TEST(cxDataFieldsAndRelations, FieldsSharingStorageSurviveTheOwnersRemoval) {
  FarController f;
  TcxCustomDataField* fa = f.Field(f.a);
  TcxCustomDataField* fb = f.Field(f.b);
  TcxCustomDataField* fc = f.Field(f.c);
  fb->SetReferenceField(fa);
  fc->SetReferenceField(fb);  // followed to the root
  EXPECT_EQ(fc->ReferenceField(), fa);
  EXPECT_EQ(fc->GetValueDef(), fa->GetValueDef());
  fa->SetReferenceField(fc);  // would make fa refer to itself: ignored
  EXPECT_EQ(fa->ReferenceField(), nullptr);

  // Each row supplies a single value, for A. B and C read 5 and 7 too because they resolve to the
  // same definition.
  Fill(f.dc.get(), {{5}, {7}});
  EXPECT_EQ(f.dc->Values(1, f.b).AsInteger(), 7);
  EXPECT_EQ(f.dc->Values(1, f.c).AsInteger(), 7);

  // A referring field's own settings do not touch the shared storage.
  fb->SetTextStored(true);
  EXPECT_FALSE(fb->GetTextStored());
  fb->SetValueTypeClass(TcxStringValueType::Class());
  EXPECT_EQ(fb->GetValueTypeClass(), TcxIntegerValueType::Class());
  EXPECT_EQ(f.dc->Values(0, f.b).AsInteger(), 5);

  // Removing A makes B the new root and leaves C referring to B. The items shift down by one, so B
  // is now item 0 and C is item 1, and the old pointer fa must not be used from here on.
  f.dc->RemoveItem(f.dc->items[0].get());
  ASSERT_EQ(f.dc->GetItemCount(), 2);
  fb = f.dc->GetItemField(0);
  fc = f.dc->GetItemField(1);
  EXPECT_EQ(fb->ReferenceField(), nullptr);
  EXPECT_EQ(fc->ReferenceField(), fb);
  EXPECT_NE(fb->GetValueDef(), nullptr);
  // The definition is handed over, not only kept: its Link has to name B now that A is gone.
  EXPECT_EQ(fb->GetValueDef()->Link(), fb);
  EXPECT_EQ(f.dc->Values(0, 0).AsInteger(), 5);
  EXPECT_EQ(f.dc->Values(1, 1).AsInteger(), 7);
  // Writing through C shows up in B, which proves that the two still share one slot after the
  // handover.
  f.dc->SetValue(0, 1, 9);
  EXPECT_EQ(f.dc->Values(0, 0).AsInteger(), 9);
}

TEST(cxDataFieldsAndRelations, InternalFieldsStayBehindTheItemFields) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  dc->AddColumn("A", TcxIntegerValueType::Class());
  // The internal field is created before B, yet the list must end up as A, B, internal. Item index
  // and field index agree only while internal fields stay at the end.
  TcxCustomDataField* internal = dc->CreateInternalField();
  int b = dc->AddColumn("B", TcxStringValueType::Class());
  TcxCustomDataFieldList* fields = dc->Fields();
  EXPECT_EQ(fields->GetItemCount(), 2);
  EXPECT_EQ(fields->GetItem(fields->GetCount() - 1), internal);
  EXPECT_EQ(dc->GetItemField(b), fields->GetItem(1));
  EXPECT_EQ(fields->FindByItem(dc->items[1].get()), fields->GetItem(1));
  // Clearing the flag makes all three fields count as item fields; setting it again brings the
  // internal count back to 1.
  internal->SetIsInternal(false);
  EXPECT_EQ(fields->GetItemCount(), fields->GetCount());
  internal->SetIsInternal(true);
  EXPECT_EQ(fields->InternalCount(), 1);
}

TEST(cxDataFieldsAndRelations, DetailObjectSlotsAndActiveRelation) {
  TcxDetailObject detail;
  EXPECT_EQ(detail.ActiveRelationIndex, -1);
  detail.SetRelationCount(0);
  EXPECT_EQ(detail.ActiveRelationIndex, -1);
  // Going from no relation to one selects relation 0. A later change of the count leaves an index
  // that is still in range alone, so 1 survives the counts 3 and 2 below.
  detail.SetRelationCount(1);
  EXPECT_EQ(detail.ActiveRelationIndex, 0);
  detail.ActiveRelationIndex = 1;
  detail.SetRelationCount(3);
  EXPECT_EQ(detail.ActiveRelationIndex, 1);
  detail.SetRelationCount(2);
  EXPECT_EQ(detail.GetLinkObjectCount(), 3);  // never shrinks
  EXPECT_TRUE(detail.IsEmpty());
  // Reading outside the slots, below or above, gives null and does not throw.
  EXPECT_EQ(detail.GetLinkObject(-1), nullptr);
  EXPECT_EQ(detail.GetLinkObject(7), nullptr);
  auto* link = new TObject;
  // Writing slot 5 grows the list from 3 to 6 slots, and the detail object owns the link from here
  // on.
  detail.SetLinkObject(5, link);
  EXPECT_EQ(detail.GetLinkObjectCount(), 6);
  EXPECT_EQ(detail.GetLinkObject(5), link);
  EXPECT_FALSE(detail.IsEmpty());
  detail.ClearLinkObjects();  // frees the link (ASan would tell otherwise)
  EXPECT_EQ(detail.GetLinkObjectCount(), 0);
  EXPECT_TRUE(detail.IsEmpty());
}

TEST(cxDataFieldsAndRelations, TheDetailFieldLivesAsLongAsARelation) {
  FarController master;
  Fill(master.dc.get(), {{1}, {2}});
  TcxCustomDataRelationList* relations = master.dc->GetRelations();
  TObject levelA, levelB;
  TcxCustomDataRelation* first = relations->Add(&levelA);
  TcxCustomDataField* detailField = relations->DetailField();
  ASSERT_NE(detailField, nullptr);
  EXPECT_TRUE(detailField->IsInternal());
  EXPECT_EQ(detailField->GetValueTypeClass(), TcxObjectValueType::Class());
  EXPECT_EQ(relations->FindByItem(&levelA), first);

  // No detail controller linked: no detail object is kept.
  EXPECT_EQ(relations->GetDetailObject(0), nullptr);
  // Only with a linked detail controller does GetDetailObject make an object. It then returns the
  // same one on later calls, and it throws for record 2 because the records are 0 and 1.
  auto pattern = cxCreateDataController<TTestController>(nullptr);
  pattern->LinkToRelation(first, true);
  EXPECT_EQ(first->DetailDataController, pattern.get());
  TcxDetailObject* object = relations->GetDetailObject(1);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->ActiveRelationIndex, 0);
  EXPECT_EQ(relations->GetDetailObject(1), object);
  EXPECT_THROW(relations->GetDetailObject(2), EcxInvalidDataControllerOperation);

  // Leaves expanded state on record 1, so that deleting the relations below has something to
  // clear.
  master.dc->ChangeDetailExpanding(1, true);
  EXPECT_TRUE(master.dc->GetDetailExpanding(1));
  TcxCustomDataRelation* second = relations->Add(&levelB);
  EXPECT_EQ(relations->GetCount(), 2);
  EXPECT_EQ(second->GetIndex(), 1);
  EXPECT_EQ(relations->DetailField(), detailField);

  // Deleting a relation takes it out of the list by itself. Once the last one goes, the pattern
  // loses its master relation, the internal field disappears and record 1 reads as collapsed,
  // while the ordinary column values stay.
  delete second;
  delete first;
  EXPECT_EQ(pattern->GetMasterRelation(), nullptr);
  EXPECT_EQ(relations->GetCount(), 0);
  EXPECT_EQ(relations->DetailField(), nullptr);
  EXPECT_EQ(master.dc->Fields()->InternalCount(), 0);
  EXPECT_FALSE(master.dc->GetDetailExpanding(1));
  EXPECT_EQ(master.dc->Values(1, master.a).AsInteger(), 2);
}

TEST(cxDataFieldsAndRelations, UnlinkingTheLastDetailControllerDropsTheDetailObjects) {
  FarController master;
  Fill(master.dc.get(), {{1}, {2}});
  TObject level;
  TcxCustomDataRelation* relation = master.dc->GetRelations()->Add(&level);
  auto pattern = cxCreateDataController<TTestController>(nullptr);
  pattern->LinkToRelation(relation, true);
  // Both calls leave per-record state behind: record 0 is expanded and record 1 has active
  // relation 0.
  master.dc->ChangeDetailExpanding(0, true);
  master.dc->ChangeDetailActiveRelationIndex(1, 0);
  ASSERT_NE(master.dc->GetRelations()->StoredDetailObject(0), nullptr);
  // The relation itself stays in the list; only its detail controller is gone. That alone must
  // drop the stored objects, so record 0 reads as collapsed and record 1 falls back to -1.
  pattern->LinkToRelation(nullptr, false);
  EXPECT_EQ(relation->DetailDataController, nullptr);
  EXPECT_EQ(master.dc->GetRelations()->GetDetailObject(0), nullptr);
  EXPECT_EQ(master.dc->GetRelations()->StoredDetailObject(0), nullptr);
  EXPECT_FALSE(master.dc->GetDetailExpanding(0));
  EXPECT_EQ(master.dc->GetDetailActiveRelationIndex(1), -1);
  EXPECT_EQ(master.dc->Values(0, master.a).AsInteger(), 1);
}

TEST(cxDataFieldsAndRelations, ChangingOneFieldsTypeKeepsTheOtherFieldsValues) {
  FarController f;
  Fill(f.dc.get(), {{1, 2, 3}, {4, 5, 6}});
  // B lies between A and C, so a new type for it may move its neighbour's slot. The values of A
  // and C must come through unchanged, and B must accept text afterwards.
  f.dc->ChangeValueTypeClass(f.b, TcxStringValueType::Class());
  EXPECT_EQ(f.dc->GetItemValueTypeClass(f.b), TcxStringValueType::Class());
  EXPECT_EQ(f.dc->Values(1, f.a).AsInteger(), 4);
  EXPECT_EQ(f.dc->Values(1, f.c).AsInteger(), 6);
  f.dc->SetValue(1, f.b, Ansi("x"));
  EXPECT_EQ(f.dc->Values(1, f.b).AsString(), u"x");
  EXPECT_EQ(f.dc->Values(0, f.c).AsInteger(), 3);
}

TEST(cxDataFieldsAndRelations, AssignedRelationListsCopyTheirItemsInOrder) {
  FarController one, two;
  TObject levelA, levelB, levelC;
  one.dc->GetRelations()->Add(&levelA);
  one.dc->GetRelations()->Add(&levelB);
  two.dc->GetRelations()->Add(&levelC);
  // Assign replaces what the target held, so levelC is no longer found. The copies name the same
  // level objects but belong to the target's controller, which still has its detail field.
  two.dc->GetRelations()->Assign(one.dc->GetRelations());
  TcxCustomDataRelationList* copied = two.dc->GetRelations();
  ASSERT_EQ(copied->GetCount(), 2);
  EXPECT_EQ(copied->GetItem(0)->Item(), &levelA);
  EXPECT_EQ(copied->GetItem(1)->Item(), &levelB);
  EXPECT_EQ(copied->FindByItem(&levelC), nullptr);
  EXPECT_EQ(copied->GetItem(1)->GetDataController(), two.dc.get());
  EXPECT_NE(copied->DetailField(), nullptr);
}
