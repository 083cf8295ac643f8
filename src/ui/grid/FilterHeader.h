#pragma once
// The grid's title row with a row of filter inputs under the titles: one input under each
// column's title, and the device names' input under the corner cell. Inputs are made only for
// the columns in view (and the last column, where Shift+Tab enters the row), so a family of
// thousands of columns costs no more than a narrow one; Tab and Shift+Tab walk all columns.
// An input that gets the keyboard, by any path, is scrolled into view, and widens over its
// neighbours to show what is typed (at least a dozen characters); it has its column's width
// again when the keyboard leaves it. An input without the keyboard shows the start of its text.
//
// The inputs lie in a strip over the lower band of the title row, kept on the sections and the
// scroll, but the strip is the view's sibling, not its child: an item view tells a screen reader
// only of its cells and headers, so inputs inside it would never be heard.
#include <QHeaderView>
#include <QString>

#include <functional>
#include <map>

class QLineEdit;
class TFilterEscape;

// What an input shows, as the filter logic holds it.
struct TFilterInputState {
  QString Title;  // the column's title, for the input's accessible name
  QString Text;
  QString Error;    // why the input is no filter; empty when it is one
  QString Warning;  // what in a valid input looks like a slip; empty when nothing does
};

class TFilterHeader : public QHeaderView {
  Q_OBJECT
public:
  // `view` holds the header; the row of inputs goes to the view's parent, which it must have.
  // `stateOf` tells an input's state by grid column (0 is the device names).
  TFilterHeader(QWidget *view, std::function<TFilterInputState(int col)> stateOf);

  // The input of a grid column, made when it is first needed.
  QLineEdit *Input(int col);
  // Height of the titles above the inputs.
  int TitleHeight() const;
  // Lays the row of inputs over the band under the titles; `corner` is the view's corner cell,
  // in the view's coordinates, where the device names' input goes.
  void PlaceRow(const QRect &corner);
  // Takes every made input's text and validity from the logic again.
  void ShowInputs();
  // Moves the keyboard focus to a column's input.
  void FocusInput(int col, Qt::FocusReason reason = Qt::TabFocusReason);
  // Puts the inputs, in column order, between two widgets of the Tab chain; inputs made later
  // join them there. Ctrl+Tab and Ctrl+Shift+Tab in an input leave the row for those two.
  void PutInTabOrder(QWidget *before, QWidget *after);

  QSize sizeHint() const override;

signals:
  void InputEdited(int col, const QString &text);
  // The input's drop-down button, Alt+Down or F4 asks for the column's value list.
  void ValueListRequested(int col);
  // The view scrolls so that header section `section` is in view.
  void SectionToReveal(int section);
  // Escape in an empty input: the grid takes the keyboard back.
  void LeaveRequested();
  // Down or Return in an input holding text: the grid takes the keyboard, at the first shown row
  // of the input's column.
  void FirstRowRequested(int col);

public slots:
  // Makes the inputs of the sections now in view and moves every input to its section.
  void PlaceInputs();
  // After a horizontal scroll: titles move to their sections again, and so do the inputs.
  void FollowScroll();

protected:
  void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool event(QEvent *event) override;

private:
  int GridColumn(int section) const;
  int Section(int col) const;
  void SchedulePlacement();
  QLineEdit *MakeInput(int col);
  int ColumnOf(const QObject *input) const;
  int LastColumn() const;
  void ShowState(QLineEdit *input, int col);
  void MeasureInput();
  void PlaceInput(int col, QLineEdit *input);
  // The width of a column's input: its column's, or more while it is the wide one.
  int InputWidth(int col, const QLineEdit *input, int room) const;
  void Widen(int col, QLineEdit *input, Qt::FocusReason reason);
  void Narrow(int col, QLineEdit *input);

  std::function<TFilterInputState(int)> FStateOf;
  QWidget *FRow;   // the strip, in the view's parent; holds the device names' input
  QWidget *FBand;  // in the strip, over the header's viewport: clips the column inputs
  TFilterEscape *FEscape;
  std::map<int, QLineEdit *> FInputs;  // the inputs made so far, by grid column
  bool FPlacementDue = false;
  int FInputHeight = 0;
  int FInputChrome = 0;  // what an input needs beside its text: frame and margins
  int FButtonRoom = 0;   // and its drop-down button
  int FCornerWidth = 0;  // the device names' column
  int FWideColumn = -1;  // the input with the keyboard, or that lost it to a popup or another window
  QWidget *FBefore = nullptr, *FAfter = nullptr;  // the row's neighbours in the Tab chain
};
