#pragma once
// The grid's title row with a row of filter inputs under the titles: one input under each
// column's title, and the device names' input under the corner cell (placed by the view, which
// owns the corner). Inputs are made only for the columns in view, so a family of thousands of
// columns costs no more than a narrow one; Tab and Shift+Tab walk all columns, scrolling the
// one they reach into view.
#include <QHeaderView>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;

// What an input shows, as the filter logic holds it.
struct TFilterInputState {
  QString Title;  // the column's title, for the input's accessible name
  QString Text;
  QString Error;  // why the input is no filter; empty when it is one
  QString Warning;  // what in a valid input looks like a slip; empty when nothing does
};

class TFilterHeader : public QHeaderView {
  Q_OBJECT
public:
  // `stateOf` tells an input's state by grid column (0 is the device names). The grid column
  // of header section s is s + 1.
  TFilterHeader(QWidget *parent, std::function<TFilterInputState(int col)> stateOf);

  // The input of a grid column, made when it is first needed. `cornerParent` holds column 0's.
  QLineEdit *Input(int col);
  // Height of the titles above the inputs.
  int TitleHeight() const;
  // Puts column 0's input in the lower part of the corner cell.
  void PlaceCornerInput(QWidget *cornerParent, const QRect &corner);
  // Takes every made input's text and validity from the logic again.
  void ShowInputs();
  // Moves the keyboard focus to a column's input, scrolling it into view first.
  void FocusInput(int col);

  QSize sizeHint() const override;

signals:
  void InputEdited(int col, const QString &text);
  // The input's drop-down button, Alt+Down or F4 asks for the column's value list.
  void ValueListRequested(int col);
  // The view scrolls so that header section `section` is in view.
  void SectionToReveal(int section);

public slots:
  // Makes the inputs of the sections now in view and moves every input to its section.
  void PlaceInputs();

protected:
  void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool event(QEvent *event) override;

private:
  void SchedulePlacement();
  QLineEdit *MakeInput(int col, QWidget *parent);
  void ShowState(QLineEdit *input, int col);
  void MeasureInputHeight();

  std::function<TFilterInputState(int)> FStateOf;
  std::vector<QLineEdit *> FInputs;  // by grid column; null where none is made yet
  QWidget *FCornerParent = nullptr;
  bool FPlacementDue = false;
  int FInputHeight = 0;
};
