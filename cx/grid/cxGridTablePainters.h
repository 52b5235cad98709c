// Painting of the table view: its parts in a fixed order (group-by box, filter bar, indicator,
// header, footer, then the rows), rows with their indents, separators and focus rectangles, and the
// data cells' grid lines collected during the rows pass and drawn in one call.
#pragma once

#include <memory>
#include <vector>

#include "cx/grid/cxGridCommon.h"
#include "cx/grid/cxGridCustomView.h"

// Declares the painters in three layers: view painters that order the whole drawing, records
// painters that walk the rows, and cell painters for everything smaller. A cell painter is entered
// through MainPaint, and descendants change its behaviour by overriding the hooks it calls, not
// the sequence itself. Geometry, colours and state are read from the view info a painter was
// created with, which the typed accessors cast to the matching class. Data cells reach back to the
// table painter during the rows pass to hand over their border lines.
class TcxCustomGridRecordsViewInfo;
class TcxGridRowsViewInfo;
class TcxCustomGridRecordViewInfo;
class TcxCustomGridRowViewInfo;
class TcxGridDataRowViewInfo;
class TcxGridGroupRowViewInfo;
class TcxGridTableDataCellViewInfo;
class TcxGridDataCellViewInfo;
class TcxGridGroupCellViewInfo;
class TcxCustomGridPartViewInfo;
class TcxGridColumnContainerViewInfo;
class TcxGridColumnHeaderViewInfo;
class TcxGridColumnHeaderSortingMarkViewInfo;
class TcxGridColumnHeaderFilterButtonViewInfo;
class TcxGridGroupByBoxViewInfo;
class TcxGridFooterViewInfo;
class TcxGridFooterCellViewInfo;
class TcxGridFilterViewInfo;
class TcxCustomGridFilterButtonViewInfo;
class TcxGridIndicatorViewInfo;
class TcxGridTableViewInfo;
class TcxGridTablePainter;

// A cell painted through the painter protocol when its painter follows it.
void PaintGridCell(TcxCustomGridCellViewInfo* ACell, TcxCanvas* ACanvas);

// Knows about records but no other parts. DrawRecords is virtual so that a descendant can wrap the
// pass, as TcxGridTablePainter does to batch grid lines.
class TcxCustomGridTablePainter : public TcxCustomGridPainter {
  TRENVIK_CLASS(TcxCustomGridTablePainter, TcxCustomGridPainter);

 public:
  using TcxCustomGridPainter::TcxCustomGridPainter;

 protected:
  void PaintContent() override;
  virtual void DrawRecords();
};

class TcxGridTablePainter : public TcxCustomGridTablePainter {
  TRENVIK_CLASS(TcxGridTablePainter, TcxCustomGridTablePainter);

 public:
  using TcxCustomGridTablePainter::TcxCustomGridTablePainter;
  // Null when the view has another kind of view info. PaintContent checks this once, and the part
  // methods rely on that check, so call them from there or test first.
  TcxGridTableViewInfo* TableViewInfo() const;
  // While the rows are drawn, cells hand their border lines here instead of drawing them.
  void AddGridLine(const RECT& R) { gridLines_.push_back(R); }
  // Ask this before calling AddGridLine: a line added outside the pass is discarded undrawn when
  // the next pass starts.
  bool IsCollectingGridLines() const { return collectingGridLines_; }

 protected:
  // Replaces the inherited content drawing instead of extending it.
  void PaintContent() override;
  void DrawRecords() override;
  // These hooks go through PaintGridCell, so a part that is null or hidden draws nothing. An
  // override should do the same, or the part's bounds stay open to the rows drawn later.
  virtual void DrawGroupByBox();
  virtual void DrawFilterBar();
  virtual void DrawIndicator();
  virtual void DrawHeader();
  virtual void DrawFooter();

 private:
  void DrawGridLines();

  // Holds the lines of one rows pass and is emptied at its start and end, so positions from an
  // earlier layout cannot reappear.
  std::vector<RECT> gridLines_;
  // True just while the inherited DrawRecords runs; the flush itself happens with it off.
  bool collectingGridLines_ = false;
};

// The records of one layout pass, drawn in list order.
class TcxCustomGridRecordsPainter {
 public:
  // Keeps both pointers without owning them; the canvas and the view info must outlive the
  // painter.
  TcxCustomGridRecordsPainter(TcxCanvas* ACanvas, TcxCustomGridRecordsViewInfo* AViewInfo)
      : canvas_(ACanvas), viewInfo_(AViewInfo) {}
  virtual ~TcxCustomGridRecordsPainter() = default;
  TcxCanvas* Canvas() const { return canvas_; }
  TcxCustomGridRecordsViewInfo* ViewInfo() const { return viewInfo_; }
  virtual void Paint();

 private:
  TcxCanvas* canvas_;
  TcxCustomGridRecordsViewInfo* viewInfo_;
};

class TcxGridRowsPainter : public TcxCustomGridRecordsPainter {
 public:
  using TcxCustomGridRecordsPainter::TcxCustomGridRecordsPainter;
  // The new-item row first, then the others.
  void Paint() override;
  // Static, so a row painter can call it without having a records painter at hand;
  // TcxGridDataRowPainter does so.
  static void DrawDataRowCells(TcxGridDataRowViewInfo* ARowViewInfo);
};

// A cell painter that follows the framework's protocol: before, paint, after, then clipping.
class TcxGridCellPainter : public TcxCustomGridCellPainter {
 public:
  using TcxCustomGridCellPainter::TcxCustomGridCellPainter;
  // Not virtual: the sequence is fixed, and descendants vary the hooks below. Nothing is called
  // for a cell outside the visible region.
  void MainPaint();
  TcxCustomGridPainter* ViewPainter() const;

 protected:
  virtual void BeforePaint() {}
  virtual void AfterPaint() {}
  // Return true when later drawing must not touch the cell. It is asked after AfterPaint; false
  // leaves the area open, so whatever is painted next may cover it.
  virtual bool ExcludeFromClipping() { return false; }
  TcxLookAndFeelPainterClass LookAndFeelPainter() const;
};

// Frames a record's drawing: the expand button before PaintCell, the focus rectangle after it.
// Descendants fill in PaintCell and inherit both.
class TcxCustomGridRecordPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;
  TcxCustomGridRecordViewInfo* RecordViewInfo() const;

 protected:
  void BeforePaint() override;
  void PaintCell() override {}
  void AfterPaint() override;
  virtual void DrawExpandButton();
  virtual void DrawFocusRect();
};

// Adds what rows have in common around their cells: group footers, level indents, the last
// horizontal line and the separator. A descendant's PaintCell paints its cells and then calls this
// one.
class TcxCustomGridRowPainter : public TcxCustomGridRecordPainter {
 public:
  using TcxCustomGridRecordPainter::TcxCustomGridRecordPainter;
  TcxCustomGridRowViewInfo* RowViewInfo() const;

 protected:
  void PaintCell() override;
  virtual void DrawFooters();
  virtual void DrawLevelIndents();
  virtual void DrawLevelIndent(int ALevel);
  virtual void DrawLastHorzGridLine();
  // Called by PaintCell when the separator width is not 0, so an override is not reached for a row
  // without a separator.
  virtual void DrawSeparator();
  // Skips empty rectangles, and leaves the canvas brush set to AColor after a fill.
  void FillRect(const RECT& R, TColor AColor);
};

class TcxGridDataRowPainter : public TcxCustomGridRowPainter {
 public:
  using TcxCustomGridRowPainter::TcxCustomGridRowPainter;

 protected:
  void PaintCell() override;
};

// A data row with a band beneath it, drawn after everything else in the row.
class TcxGridNewItemRowPainter : public TcxGridDataRowPainter {
 public:
  using TcxGridDataRowPainter::TcxGridDataRowPainter;

 protected:
  void PaintCell() override;
  virtual void DrawNewItemRowSeparator();
};

// Paints one group cell instead of data cells, and extends the separator with an indent piece so
// an expanded group joins its rows.
class TcxGridGroupRowPainter : public TcxCustomGridRowPainter {
 public:
  using TcxCustomGridRowPainter::TcxCustomGridRowPainter;

 protected:
  void PaintCell() override;
  void DrawSeparator() override;
};

class TcxGridTableDataCellPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;
  TcxGridTableDataCellViewInfo* DataCellViewInfo() const;

 protected:
  void DrawContent() override;
  void PaintCell() override;
  // Draws just when InvertSelect is off; otherwise the record painter marks the focus.
  virtual void DrawFocusRect();
};

// Adds line batching to the data cell. Self-exclusion and batching are tied together: a cell that
// excludes its bounds draws its borders immediately.
class TcxGridDataCellPainter : public TcxGridTableDataCellPainter {
 public:
  using TcxGridTableDataCellPainter::TcxGridTableDataCellPainter;

 protected:
  bool ExcludeFromClipping() override;
  void DrawBorder(TcxBorder ASide) override;
};

class TcxGridGroupCellPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;

 protected:
  // Draws the normal border first, then recolours part of the bottom one for an expanded group.
  void DrawBorder(TcxBorder ASide) override;
};

class TcxCustomGridPartPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;

 protected:
  // Parts are painted before the rows, and this is what keeps the rows from overwriting them.
  bool ExcludeFromClipping() override { return true; }
};

class TcxGridColumnContainerPainter : public TcxCustomGridPartPainter {
 public:
  using TcxCustomGridPartPainter::TcxCustomGridPartPainter;
  TcxGridColumnContainerViewInfo* ContainerViewInfo() const;

 protected:
  void DrawContent() override;
  virtual void DrawItems();
  // True suits items that exclude themselves from clipping, since the background then fills around
  // them. An item painter that returns false from ExcludeFromClipping would be painted over, so
  // its container needs false here.
  virtual bool DrawItemsFirst() { return true; }
};

class TcxGridHeaderPainter : public TcxGridColumnContainerPainter {
 public:
  using TcxGridColumnContainerPainter::TcxGridColumnContainerPainter;

 protected:
  bool DrawItemsFirst() override;
};

class TcxGridGroupByBoxPainter : public TcxGridColumnContainerPainter {
 public:
  using TcxGridColumnContainerPainter::TcxGridColumnContainerPainter;

 protected:
  // Adds the link lines after the inherited content, when the items' clipping has been undone.
  void DrawContent() override;
};

class TcxGridFooterPainter : public TcxGridColumnContainerPainter {
 public:
  using TcxGridColumnContainerPainter::TcxGridColumnContainerPainter;
  TcxGridFooterViewInfo* FooterViewInfo() const;

 protected:
  bool DrawItemsFirst() override;
  void DrawBorders() override;
  virtual void DrawSeparator();
};

// Also the base of the footer cell painter, so a change to PaintCell or the clipping rule here
// affects footers too.
class TcxGridColumnHeaderPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;
  TcxGridColumnHeaderViewInfo* HeaderViewInfo() const;

 protected:
  // Lets the header bar draw its background after its column headers without covering them.
  bool ExcludeFromClipping() override { return true; }
  // Left empty because DrawContent hands the borders to PaintHeader along with the face.
  void DrawBorders() override {}
  void DrawContent() override;
  void PaintCell() override;
  virtual void DrawPressed();
  // Tells a header painted in place from one painted onto another canvas, which shows neither a
  // pressed nor a hot state.
  bool IsOwnCanvas() const;
};

class TcxGridFooterCellPainter : public TcxGridColumnHeaderPainter {
 public:
  using TcxGridColumnHeaderPainter::TcxGridColumnHeaderPainter;

 protected:
  void DrawContent() override;
  // The inherited PaintCell still calls this for a pressed cell; the empty body keeps footer cells
  // from showing the header's pressed effect.
  void DrawPressed() override {}
};

class TcxGridColumnHeaderSortingMarkPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;

 protected:
  // Replaces the whole cell drawing, so no background or border is added and the mark sits
  // directly on what is already there.
  void PaintCell() override;
};

class TcxGridColumnHeaderFilterButtonPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;

 protected:
  // Like the sorting mark, it draws the button alone, with no cell background of its own.
  void PaintCell() override;
};

class TcxGridFilterPainter : public TcxCustomGridPartPainter {
 public:
  using TcxCustomGridPartPainter::TcxCustomGridPartPainter;

 protected:
  void PaintCell() override;
  virtual void DrawButtons();
};

class TcxCustomGridFilterButtonPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;
  TcxCustomGridFilterButtonViewInfo* ButtonViewInfo() const;

 protected:
  // A painted button stays intact whatever is drawn after it in the bar.
  bool ExcludeFromClipping() override { return true; }
};

class TcxGridFilterCloseButtonPainter : public TcxCustomGridFilterButtonPainter {
 public:
  using TcxCustomGridFilterButtonPainter::TcxCustomGridFilterButtonPainter;

 protected:
  void PaintCell() override;
};

class TcxGridFilterActivateButtonPainter : public TcxCustomGridFilterButtonPainter {
 public:
  using TcxCustomGridFilterButtonPainter::TcxCustomGridFilterButtonPainter;

 protected:
  void PaintCell() override;
};

class TcxGridFilterCustomizeButtonPainter : public TcxCustomGridFilterButtonPainter {
 public:
  using TcxCustomGridFilterButtonPainter::TcxCustomGridFilterButtonPainter;

 protected:
  void PaintCell() override;
};

// Not a part painter, so it sets the clipping rule itself. Its DrawContent orders background and
// items without the container's clipping scope.
class TcxGridIndicatorPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;
  TcxGridIndicatorViewInfo* IndicatorViewInfo() const;

 protected:
  bool ExcludeFromClipping() override { return true; }
  void DrawContent() override;
  virtual void DrawItems();
  virtual bool DrawItemsFirst();
};

class TcxCustomGridIndicatorItemPainter : public TcxGridCellPainter {
 public:
  using TcxGridCellPainter::TcxGridCellPainter;

 protected:
  // Required for the items-first order of the indicator; without it the background would wipe the
  // items out.
  bool ExcludeFromClipping() override { return true; }
};

class TcxGridIndicatorHeaderItemPainter : public TcxCustomGridIndicatorItemPainter {
 public:
  using TcxCustomGridIndicatorItemPainter::TcxCustomGridIndicatorItemPainter;

 protected:
  void PaintCell() override;
};

class TcxGridIndicatorRowItemPainter : public TcxCustomGridIndicatorItemPainter {
 public:
  using TcxCustomGridIndicatorItemPainter::TcxCustomGridIndicatorItemPainter;

 protected:
  void PaintCell() override;
};

// Unlike the header and row items, it draws the regular cell content first and then adds the
// footer's separator and border on top.
class TcxGridIndicatorFooterItemPainter : public TcxCustomGridIndicatorItemPainter {
 public:
  using TcxCustomGridIndicatorItemPainter::TcxCustomGridIndicatorItemPainter;

 protected:
  void PaintCell() override;
};
