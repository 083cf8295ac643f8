#pragma once
// Escape in a filter input: it clears the input when it holds text, as deleting the text would
// (so the filter follows at once, and Undo brings the text back); in an empty input it hands
// the keyboard on, to the grid.
#include <QObject>

#include <functional>

class QLineEdit;

class TFilterEscape : public QObject {
  Q_OBJECT
public:
  // `leave` runs on Escape in an empty input.
  TFilterEscape(std::function<void()> leave, QObject *parent);

  void Watch(QLineEdit *input);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<void()> FLeave;
};
