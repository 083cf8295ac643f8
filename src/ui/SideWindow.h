#pragma once
// A window of its own beside the main window (the comparison, the alternatives): a window to a
// screen reader, not one that ends the program when closed, opened beside the main window the
// first time and raised after.
#include <QWidget>

class TSideWindow : public QWidget {
  Q_OBJECT

public:
  explicit TSideWindow(QWidget *parent);

  // Shows and raises the window, placed beside `main` when it was not on screen.
  void OpenBeside(const QWidget *main);
};
