#pragma once
// Draws the grid's cells, with a frame around the one the keyboard is on in its row's text
// colour: the style's own focus frame is a faint tint that a highlighted row hides.
#include <QStyledItemDelegate>

class TCurrentCellFrame : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
