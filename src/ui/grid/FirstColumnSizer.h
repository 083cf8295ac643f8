#pragma once
// Lets the user drag the right edge of the grid's first column, which the view draws as its
// row header and corner, to change its width, as every other column's edge can be dragged in
// the title row. A drag is no click: the widgets it watches see none of its mouse events.
#include <QObject>

#include <functional>

class QWidget;

class TFirstColumnSizer : public QObject {
  Q_OBJECT
public:
  // `width` reads the column's width, `setWidth` applies a new one.
  TFirstColumnSizer(std::function<int()> width, std::function<void(int)> setWidth, QObject *parent);

  // Makes the right edge of the widget a handle for the column's edge.
  void Watch(QWidget *widget);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<int()> FWidth;
  std::function<void(int)> FSetWidth;
  bool FDragging = false;
  qreal FStartX = 0;
  int FStartWidth = 0;
};
