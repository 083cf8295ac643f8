/*
 * Lets the base class paint the cell without its focus state, then draws the frame on top.
 */
#include "CurrentCellFrame.h"

#include <QPainter>

void TCurrentCellFrame::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyleOptionViewItem cell(option);
  cell.state &= ~QStyle::State_HasFocus;
  QStyledItemDelegate::paint(painter, cell, index);
  if (!(option.state & QStyle::State_HasFocus)) return;
  const bool highlighted = option.state & QStyle::State_Selected;
  painter->save();
  painter->setPen(option.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
  painter->setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the rectangle's width and height; shrinking it
  // keeps the frame inside the cell.
  painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  painter->restore();
}
