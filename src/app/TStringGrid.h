#pragma once
// The grid as the program sees it: counts, cell texts, column widths, a canvas that measures
// text, and the selection. A widget draws it; this model holds no widget.
//
// A cell holds the id of its text in a text pool that the grid shares with the table it shows,
// so filling the grid from the table and moving its rows move ids, never texts.
#include "TextPool.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect &) const = default;
};

// Measures the width in pixels of a text in a font given by its face name.
using TTextMeasurer = std::function<int(const QString &fontName, const QString &text)>;

class TStringGrid {
public:
  static constexpr int DefaultColWidth = 120;

  TStringGrid(int colCount, int rowCount, TTextMeasurer measurer);

  // Counts never drop below 1; cell texts outside the size stay stored and show again when
  // the grid grows.
  int ColCount() const { return FColCount; }
  int RowCount() const { return FRowCount; }
  void SetColCount(int count);
  void SetRowCount(int count);

  // A cell never written reads as the empty text.
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString &text);
  // The row's ColCount texts.
  QStringList Rows(int row) const;
  // Cell c takes item c for every c below both the list's count and ColCount.
  void SetRows(int row, const QStringList &items);

  int ColWidths(int col) const;
  void SetColWidths(int col, int width);

  // The canvas: the face name of its font, and the width of a text in that font.
  const QString &CanvasFontName() const { return FCanvasFontName; }
  void SetCanvasFontName(const QString &name) { FCanvasFontName = name; }
  int TextWidth(const QString &text) const { return FMeasurer(FCanvasFontName, text); }

  const TGridRect &Selection() const { return FSelection; }
  // The selection that highlights a data row: its cells from column 1 to the last.
  TGridRect RowHighlight(int row) const { return {1, row, FColCount - 1, row}; }
  void SetSelection(const TGridRect &rect) { FSelection = rect; }

  // Redraws the view at once, before the handler that asks for it returns. Only the row
  // highlight asks, as the program's design has it; every other change reaches the screen
  // when the window syncs its view after the action.
  void Repaint() const;
  void SetOnRepaint(std::function<void()> onRepaint) { FOnRepaint = std::move(onRepaint); }

  // Rearranges rows in one step: new row first + k is old row order[k]. Only the cells inside
  // ColCount move, as when rows are exchanged cell by cell; the rest stay where they are.
  void PermuteRows(int first, const std::vector<int> &order);

  // The cells as ids into the grid's pool: two cells hold the same text exactly when they hold
  // the same id, so a column's cells can be grouped by text without comparing texts.
  using TId = TTextPool::TId;
  TId CellId(int col, int row) const;
  QStringView TextOf(TId id) const { return FPool->Text(id); }
  const TTextPool &Pool() const { return *FPool; }
  // Makes `pool` the grid's pool; the texts of the cells held so far are added to it.
  void UsePool(std::shared_ptr<TTextPool> pool);
  // Rows[row] from ids of the grid's pool: cell c takes ids[c] for every c below both `count`
  // and ColCount.
  void SetRowIds(int row, const TId *ids, int count);
  void SetCellId(int col, int row, TId id);
  // The ids stored for a row, for reading many of its cells at once: cell c is ids[c] where c is
  // below ids.size(), and the empty text beyond. The ids may also hold cells past ColCount;
  // they stay valid until the grid is next changed.
  class TRowIds {
  public:
    size_t size() const { return FPlaces ? FPlaces->size() : FIds.size(); }
    TId operator[](size_t col) const {
      if (!FPlaces) return FIds[col];
      const int32_t place = (*FPlaces)[col];
      return place < 0 ? TTextPool::EmptyId : FIds[size_t(place)];
    }

  private:
    friend class TStringGrid;
    TRowIds(std::span<const TId> ids, const std::vector<int32_t> *places) : FIds(ids), FPlaces(places) {}
    std::span<const TId> FIds;
    const std::vector<int32_t> *FPlaces;  // null: cell c is FIds[c]
  };
  TRowIds StoredRowIds(int row) const;
  // Asks the memory for a row's ids ahead of a StoredRowIds that will read them.
  void PrefetchRow(int row) const {
    if (row < 0 || size_t(row) >= FRows.size()) return;
    const char *bytes = reinterpret_cast<const char *>(FRows[size_t(row)].data());
    const size_t size = FRows[size_t(row)].size() * sizeof(TId);
    for (size_t at = 0; at < size; at += 64) __builtin_prefetch(bytes + at);
  }
  // The ids of column `col` in rows first .. first + out.size() - 1, as CellId gives them, read in
  // one pass that asks the memory for the rows ahead before it needs them.
  void ColumnIds(int col, int first, std::span<TId> out) const;

  // Rows that hold only some columns. A shape gives, for each grid column, the place of its
  // cell among a row's ids, or -1 where the row has no cell (the empty text); columns past its
  // size have none either. Many rows share one shape, so a row costs only its own cells however
  // many columns the grid has (tables joined side by side). Writing a cell of such a row makes
  // it an ordinary row again.
  // Raises the range error unless the places are -1 and 0 .. n - 1, each of these once.
  int AddRowShape(std::vector<int32_t> places);
  // Row `row` holds `ids`, placed by the shape; there must be one id per place.
  void SetShapedRow(int row, int shape, std::vector<TId> ids);

  // Every cell, width and shape forgotten, the selection cleared and a new empty pool taken: the
  // memory of what the grid showed is given back. The counts stay.
  void Clear();

private:
  void CheckCell(int col, int row) const;
  std::vector<TId> &StoredRow(int row, int cells);
  // The shape of a stored row; 0 for an ordinary row, whose cell c is its id c.
  uint32_t ShapeOf(size_t row) const { return row < FRowShapes.size() ? FRowShapes[row] : 0; }
  void MakeOrdinary(size_t row);
  bool ShapeReaches(uint32_t shape, size_t cols) const;
  void MoveWholeRows(size_t first, const std::vector<int> &order);

  int FColCount;
  int FRowCount;
  std::shared_ptr<TTextPool> FPool = std::make_shared<TTextPool>();
  std::vector<std::vector<TId>> FRows;  // stored rows, as far as any was written
  // By stored row while any row has a shape (else empty); shape 0 is no shape.
  std::vector<uint32_t> FRowShapes;
  struct TShape {
    std::vector<int32_t> Places;
    size_t Cells = 0;
  };
  std::vector<TShape> FShapes{TShape()};
  std::vector<int> FColWidths;  // as far as any was set
  QString FCanvasFontName;
  TTextMeasurer FMeasurer;
  TGridRect FSelection;
  std::function<void()> FOnRepaint;
};
