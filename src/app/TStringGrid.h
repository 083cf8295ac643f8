#pragma once
// The grid as the program sees it: counts, cell texts, column widths, a canvas that measures
// text, and the selection. A widget draws it; this model holds no widget.
#include <QString>
#include <QStringList>

#include <functional>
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
  void SetSelection(const TGridRect &rect) { FSelection = rect; }

  // Redraws the view at once.
  void Repaint() const;
  void SetOnRepaint(std::function<void()> onRepaint) { FOnRepaint = std::move(onRepaint); }

  // Rearranges rows in one step: new row first + k is old row order[k]. Only the cells inside
  // ColCount move, as when rows are exchanged cell by cell; the rest stay where they are.
  void PermuteRows(int first, const std::vector<int> &order);

private:
  void CheckCell(int col, int row) const;

  int FColCount;
  int FRowCount;
  std::vector<QStringList> FRows;  // stored rows, as far as any was written
  std::vector<int> FColWidths;     // as far as any was set
  QString FCanvasFontName;
  TTextMeasurer FMeasurer;
  TGridRect FSelection;
  std::function<void()> FOnRepaint;
};
