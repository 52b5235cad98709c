// The properties form resources set on the data-aware tree view and the lookup tree edit.
#include "dx/dbtree/dxdbtrel.h"
#include "platform/classes/Published.h"

// The base tree view's own names and those of the framework's tree view that it promotes.
TRENVIK_PUBLISHED(TCustomdxTreeView) {
  using V = TCustomdxTreeView;
  P.Property("AutoExpand", &V::AutoExpand, &V::SetAutoExpand).Default(false);
  P.Property("HotTrack", &V::HotTrack, &V::SetHotTrack).Default(false);
  P.Property("RightClickSelect", &V::RightClickSelect, &V::SetRightClickSelect).Default(false);
  P.Property("RowSelect", &V::RowSelect, &V::SetRowSelect).Default(false);
  P.Property("ShowNodeHint", &V::ShowNodeHint, &V::SetShowNodeHint);
  P.Property("ToolTips", &V::ToolTips, &V::SetToolTips).Default(true);
  P.Event("OnAdvancedCustomDraw", &V::OnAdvancedCustomDraw);
  P.Event("OnCustomDraw", &V::OnCustomDraw);
  P.Event("OnCustomDrawItem", &V::OnCustomDrawItem);
  P.Event("OnDragDropIsCopy", &V::OnDragDropIsCopy);
  P.Event("OnDragDropTreeNode", &V::OnDragDropTreeNode);
  P.Event("OnEndDragTreeNode", &V::OnEndDragTreeNode);
}

TRENVIK_PUBLISHED(TdxDBTreeView) {
  P.Property("DataSource", &TdxDBTreeView::DataSource, &TdxDBTreeView::SetDataSource);
  P.Property("DisplayField", &TdxDBTreeView::DisplayField, &TdxDBTreeView::SetDisplayField);
  P.Property("ImageIndexField", &TdxDBTreeView::ImageIndexField, &TdxDBTreeView::SetImageIndexField);
  P.Property("KeyField", &TdxDBTreeView::KeyField, &TdxDBTreeView::SetKeyField);
  P.Property("ListField", &TdxDBTreeView::ListField, &TdxDBTreeView::SetListField);
  P.Property("ParentField", &TdxDBTreeView::ParentField, &TdxDBTreeView::SetParentField);
  P.Property("RootValue", &TdxDBTreeView::RootValue, &TdxDBTreeView::SetRootValue);
  P.Property("SeparatedSt", &TdxDBTreeView::SeparatedSt, &TdxDBTreeView::SetSeparatedSt);
  P.Property("StateIndexField", &TdxDBTreeView::StateIndexField, &TdxDBTreeView::SetStateIndexField);
  P.Property("RaiseOnError", &TdxDBTreeView::RaiseOnError, &TdxDBTreeView::SetRaiseOnError);
  P.Property("Options", &TdxDBTreeView::Options, &TdxDBTreeView::SetOptions);
  P.Property("SelectedIndex", &TdxDBTreeView::SelectedIndex, &TdxDBTreeView::SetSelectedIndex);
  P.Property("ShowButtons", &TdxDBTreeView::ShowButtons, &TdxDBTreeView::SetShowButtons).Default(true);
  P.Property("ShowLines", &TdxDBTreeView::ShowLines, &TdxDBTreeView::SetShowLines).Default(true);
  P.Property("ShowRoot", &TdxDBTreeView::ShowRoot, &TdxDBTreeView::SetShowRoot).Default(true);
  P.Property("ReadOnly", &TdxDBTreeView::ReadOnly, &TdxDBTreeView::SetReadOnly).Default(false);
  P.Property("HideSelection", &TdxDBTreeView::HideSelection, &TdxDBTreeView::SetHideSelection).Default(true);
  P.Property("Indent", &TdxDBTreeView::Indent, &TdxDBTreeView::SetIndent);
  P.Property("Images", &TdxDBTreeView::Images, &TdxDBTreeView::SetImages);
  P.Property("StateImages", &TdxDBTreeView::StateImages, &TdxDBTreeView::SetStateImages);
  P.Property("BorderStyle", &TdxDBTreeView::BorderStyle, &TdxDBTreeView::SetBorderStyle).Default(bsSingle);
  P.Property("SortType", &TdxDBTreeView::SortType, &TdxDBTreeView::SetSortType).Default(stNone);
  P.Property("Color", &TdxDBTreeView::Color, &TdxDBTreeView::SetColor)
      .Default(clWindow)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TdxDBTreeView::IsColorStored);
  P.Event("OnAddNewItem", &TdxDBTreeView::OnAddNewItem);
  P.Event("OnCreateNewKeyValue", &TdxDBTreeView::OnCreateNewKeyValue);
  P.Event("OnSetDisplayItemText", &TdxDBTreeView::OnSetDisplayItemText);
  P.Event("OnInsertNodeError", &TdxDBTreeView::OnInsertNodeError);
  P.Event("OnDBAction", &TdxDBTreeView::OnDBAction);
  P.Event("OnRefreshNode", &TdxDBTreeView::OnRefreshNode);
  P.Event("OnEditing", &TdxDBTreeView::OnEditing);
  P.Event("OnEdited", &TdxDBTreeView::OnEdited);
  P.Event("OnExpanding", &TdxDBTreeView::OnExpanding);
  P.Event("OnExpanded", &TdxDBTreeView::OnExpanded);
  P.Event("OnCollapsing", &TdxDBTreeView::OnCollapsing);
  P.Event("OnCompare", &TdxDBTreeView::OnCompare);
  P.Event("OnCollapsed", &TdxDBTreeView::OnCollapsed);
  P.Event("OnChanging", &TdxDBTreeView::OnChanging);
  P.Event("OnChange", &TdxDBTreeView::OnChange);
  P.Event("OnDeletion", &TdxDBTreeView::OnDeletion);
  P.Event("OnGetImageIndex", &TdxDBTreeView::OnGetImageIndex);
  P.Event("OnGetSelectedIndex", &TdxDBTreeView::OnGetSelectedIndex);
}

TRENVIK_PUBLISHED(TdxDBLookupTreeView) {
  P.Property("AssignField", &TdxDBLookupTreeView::AssignField, &TdxDBLookupTreeView::SetAssignField);
  P.Property("CanSelectParents", &TdxDBLookupTreeView::CanSelectParents,
             &TdxDBLookupTreeView::SetCanSelectParents);
  P.Property("DataField", &TdxDBLookupTreeView::DataField, &TdxDBLookupTreeView::SetDataField);
  P.Property("DataSource", &TdxDBLookupTreeView::DataSource, &TdxDBLookupTreeView::SetDataSource);
  P.Property("DisplayField", &TdxDBLookupTreeView::DisplayField, &TdxDBLookupTreeView::SetDisplayField);
  P.Property("DividedChar", &TdxDBLookupTreeView::DividedChar, &TdxDBLookupTreeView::SetDividedChar);
  P.Property("DropDownRows", &TdxDBLookupTreeView::DropDownRows, &TdxDBLookupTreeView::SetDropDownRows)
      .Default(7);
  P.Property("DropDownWidth", &TdxDBLookupTreeView::DropDownWidth, &TdxDBLookupTreeView::SetDropDownWidth)
      .Default(0);
  P.Property("ImageIndexField", &TdxDBLookupTreeView::ImageIndexField,
             &TdxDBLookupTreeView::SetImageIndexField);
  P.Property("KeyField", &TdxDBLookupTreeView::KeyField, &TdxDBLookupTreeView::SetKeyField);
  P.Property("ListField", &TdxDBLookupTreeView::ListField, &TdxDBLookupTreeView::SetListField);
  P.Property("ListSource", &TdxDBLookupTreeView::ListSource, &TdxDBLookupTreeView::SetListSource);
  P.Property("Options", &TdxDBLookupTreeView::Options, &TdxDBLookupTreeView::SetOptions);
  P.Property("ParentField", &TdxDBLookupTreeView::ParentField, &TdxDBLookupTreeView::SetParentField);
  P.Property("ReadOnly", &TdxDBLookupTreeView::ReadOnly, &TdxDBLookupTreeView::SetReadOnly).Default(false);
  P.Property("RootValue", &TdxDBLookupTreeView::RootValue, &TdxDBLookupTreeView::SetRootValue);
  P.Property("StateIndexField", &TdxDBLookupTreeView::StateIndexField,
             &TdxDBLookupTreeView::SetStateIndexField);
  P.Property("TextStyle", &TdxDBLookupTreeView::TextStyle, &TdxDBLookupTreeView::SetTextStyle);
  P.Property("TreeViewColor", &TdxDBLookupTreeView::TreeViewColor, &TdxDBLookupTreeView::SetTreeViewColor);
  P.Property("TreeViewCursor", &TdxDBLookupTreeView::TreeViewCursor, &TdxDBLookupTreeView::SetTreeViewCursor);
  P.Property("TreeViewFont", &TdxDBLookupTreeView::TreeViewFont, &TdxDBLookupTreeView::SetTreeViewFont);
  P.Property("TreeViewHint", &TdxDBLookupTreeView::TreeViewHint, &TdxDBLookupTreeView::SetTreeViewHint);
  P.Property("TreeViewPopupMenu", &TdxDBLookupTreeView::TreeViewPopupMenu,
             &TdxDBLookupTreeView::SetTreeViewPopupMenu);
  P.Property("TreeViewShowHint", &TdxDBLookupTreeView::TreeViewShowHint,
             &TdxDBLookupTreeView::SetTreeViewShowHint);
  P.Property("TreeViewSortType", &TdxDBLookupTreeView::TreeViewSortType,
             &TdxDBLookupTreeView::SetTreeViewSortType);
  P.Property("TreeViewStateImages", &TdxDBLookupTreeView::TreeViewStateImages,
             &TdxDBLookupTreeView::SetTreeViewStateImages);
  P.Property("TreeViewImages", &TdxDBLookupTreeView::TreeViewImages, &TdxDBLookupTreeView::SetTreeViewImages);
  P.Property("TreeViewIndent", &TdxDBLookupTreeView::TreeViewIndent, &TdxDBLookupTreeView::SetTreeViewIndent);
  P.Property("TreeViewReadOnly", &TdxDBLookupTreeView::TreeViewReadOnly,
             &TdxDBLookupTreeView::SetTreeViewReadOnly);
  P.Property("TreeViewShowButtons", &TdxDBLookupTreeView::TreeViewShowButtons,
             &TdxDBLookupTreeView::SetTreeViewShowButtons);
  P.Property("TreeViewShowLines", &TdxDBLookupTreeView::TreeViewShowLines,
             &TdxDBLookupTreeView::SetTreeViewShowLines);
  P.Property("TreeViewShowRoot", &TdxDBLookupTreeView::TreeViewShowRoot,
             &TdxDBLookupTreeView::SetTreeViewShowRoot);
  P.Property("Text", &TdxDBLookupTreeView::Text, &TdxDBLookupTreeView::SetText);
  P.Property("Color", &TdxDBLookupTreeView::Color, &TdxDBLookupTreeView::SetColor)
      .Default(clWindow)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TdxDBLookupTreeView::IsColorStored);
  P.Event("OnCloseUp", &TdxDBLookupTreeView::OnCloseUp);
  P.Event("OnDropDown", &TdxDBLookupTreeView::OnDropDown);
  P.Event("OnGetImageIndex", &TdxDBLookupTreeView::OnGetImageIndex);
  P.Event("OnGetSelectedIndex", &TdxDBLookupTreeView::OnGetSelectedIndex);
  P.Event("OnSetDisplayItemText", &TdxDBLookupTreeView::OnSetDisplayItemText);
  P.Event("OnAddNewItem", &TdxDBLookupTreeView::OnAddNewItem, &TdxDBLookupTreeView::SetOnAddNewItem);
  P.Event("OnCustomDraw", &TdxDBLookupTreeView::OnCustomDraw, &TdxDBLookupTreeView::SetOnCustomDraw);
}
