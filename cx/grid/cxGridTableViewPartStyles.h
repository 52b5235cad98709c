// The table view's style slots for its parts (filter bar, footer, group rows, group-by box, header,
// indicator, preview) beside the content slots of record-based views.
#pragma once

#include "cx/grid/cxGridTableViewStyles.h"

class TcxGridColumn;
class TcxGridTableView;

// The numbers continue after the inherited slots because both kinds share one index space: if
// vsCustomTableLast is n, vsFilterBox is n + 1 and vsPreview is n + 7. Starting lower would make
// two slots answer to the same index.
enum {
  vsFilterBox = vsCustomTableLast + 1,
  vsFooter,
  vsGroup,
  vsGroupByBox,
  vsHeader,
  vsIndicator,
  vsPreview,
  // Has to name the last slot, so it moves when one is appended; a class adding its own slots can
  // then start at vsTableLast + 1.
  vsTableLast = vsPreview
};

using TcxGridGetGroupStyleEvent =
    std::function<void(TcxGridTableView* Sender, TcxCustomGridRecord* ARecord, int ALevel, TcxStyle*& AStyle)>;
using TcxGridGetHeaderStyleEvent =
    std::function<void(TcxGridTableView* Sender, TcxGridColumn* AColumn, TcxStyle*& AStyle)>;

// Footer, group, header and preview can take their style from a handler as well as from a slot;
// filter box, group-by box and indicator have only the slot.
class TcxGridTableViewStyles : public TcxCustomGridTableViewStyles {
  TRENVIK_CLASS(TcxGridTableViewStyles, TcxCustomGridTableViewStyles);

 public:
  using TcxCustomGridTableViewStyles::TcxCustomGridTableViewStyles;

  // These accessors hold no state of their own: the slot index is the only link between a property
  // and its style, so getter and setter must use the same one.
  TcxStyle* FilterBox() { return GetValue(vsFilterBox); }
  void SetFilterBox(TcxStyle* Value) { SetStyle(vsFilterBox, Value); }
  TcxStyle* Footer() { return GetValue(vsFooter); }
  void SetFooter(TcxStyle* Value) { SetStyle(vsFooter, Value); }
  TcxStyle* Group() { return GetValue(vsGroup); }
  void SetGroup(TcxStyle* Value) { SetStyle(vsGroup, Value); }
  TcxStyle* GroupByBox() { return GetValue(vsGroupByBox); }
  void SetGroupByBox(TcxStyle* Value) { SetStyle(vsGroupByBox, Value); }
  TcxStyle* Header() { return GetValue(vsHeader); }
  void SetHeader(TcxStyle* Value) { SetStyle(vsHeader, Value); }
  TcxStyle* Indicator() { return GetValue(vsIndicator); }
  void SetIndicator(TcxStyle* Value) { SetStyle(vsIndicator, Value); }
  TcxStyle* Preview() { return GetValue(vsPreview); }
  void SetPreview(TcxStyle* Value) { SetStyle(vsPreview, Value); }

  // Any of these may be empty, and the Get...Params methods test for that before calling. Writing
  // a field directly stores the handler but skips SetStyleEvent, which the setters below go
  // through with the slot the handler affects.
  TcxGridGetCellStyleEvent OnGetFooterStyle;
  TcxGridGetGroupStyleEvent OnGetGroupStyle;
  TcxGridGetHeaderStyleEvent OnGetHeaderStyle;
  TcxGridGetCellStyleEvent OnGetPreviewStyle;
  void SetOnGetFooterStyle(TcxGridGetCellStyleEvent Value) {
    SetStyleEvent(OnGetFooterStyle, std::move(Value), vsFooter);
  }
  void SetOnGetGroupStyle(TcxGridGetGroupStyleEvent Value) { SetStyleEvent(OnGetGroupStyle, std::move(Value), vsGroup); }
  void SetOnGetHeaderStyle(TcxGridGetHeaderStyleEvent Value) {
    SetStyleEvent(OnGetHeaderStyle, std::move(Value), vsHeader);
  }
  void SetOnGetPreviewStyle(TcxGridGetCellStyleEvent Value) {
    SetStyleEvent(OnGetPreviewStyle, std::move(Value), vsPreview);
  }

  void GetFooterParams(TcxCustomGridRecord* ARecord, TcxCustomGridTableItem* AItem, TcxStyleParams& AParams);
  // A record gives its own level.
  void GetGroupParams(TcxCustomGridRecord* ARecord, int ALevel, TcxStyleParams& AParams);
  // AColumn goes to the handler alone and is not dereferenced here, so a handler has to cope with
  // null if a caller passes it.
  void GetHeaderParams(TcxGridColumn* AColumn, TcxStyleParams& AParams);
  void GetPreviewParams(TcxCustomGridRecord* ARecord, TcxCustomGridTableItem* AItem, TcxStyleParams& AParams);
  // AData is untyped: the methods of this class pass a TcxGridContentPlace for footer, group and
  // preview, and null for the header.
  void GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) override;
  void Assign(TPersistent* Source) override;

 private:
  TcxGridTableView* GridTableView() const;
  // The handler's style, then the slot's, for a cell of a record's part.
  void GetCellPartParams(int AIndex, const TcxGridGetCellStyleEvent& AEvent, TcxCustomGridRecord* ARecord,
                         TcxCustomGridTableItem* AItem, TcxStyleParams& AParams);
};
