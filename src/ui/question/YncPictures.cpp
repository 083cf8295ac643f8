/*
 * Paints small pixmaps with QPainter instead of loading image files. Each picture starts as a
 * transparent square, so whatever the strokes leave uncovered shows the surface behind it.
 * YncGlyph picks the strokes by glyph and the colour by the greyed flag, and YncGlyphIcon calls it
 * twice to fill one QIcon.
 */
#include "YncPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kIconSize = 32;
constexpr int kGlyphSize = 18;
const QColor kBrightGreen(0x00, 0xFF, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kDisabledGrey(0x80, 0x80, 0x80);

QPixmap TransparentPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}
}  // namespace

QPixmap QuestionIcon() {
  QPixmap pixmap = TransparentPixmap(kIconSize);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(kBrightGreen);
  // The pen is centred on the ellipse's edge: from 1.5 to 30.5 with a width of 2 the rim reaches
  // 0.5 to 31.5, so the pixmap's 32 does not cut it.
  painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));

  // The mark: a hook (an arc running into a short stem) and a dot below.
  QPainterPath hook;
  hook.arcMoveTo(QRectF(10.5, 6.5, 11, 10), 160);
  // Positive angles run anticlockwise, so 160 - 250 = -90 ends the arc at the bottom of its
  // ellipse, (16, 16.5), and the stem drops straight from there.
  hook.arcTo(QRectF(10.5, 6.5, 11, 10), 160, -250);
  hook.lineTo(16, 19.5);
  painter.setPen(QPen(Qt::black, 3.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(hook);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QPointF(16, 24.5), 2.1, 2.1);
  return pixmap;
}

QPixmap YncGlyph(TYncGlyph glyph, bool greyed) {
  QPixmap pixmap = TransparentPixmap(kGlyphSize);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto colour = [greyed](const QColor &normal) { return greyed ? kDisabledGrey : normal; };
  switch (glyph) {
  case TYncGlyph::Yes: {
    painter.setPen(QPen(colour(kGreen), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {{3, 9.5}, {7, 14}, {15, 3.5}};
    painter.drawPolyline(tick, 3);
    break;
  }
  case TYncGlyph::No: {
    painter.setPen(QPen(colour(kRed), 2.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(2.2, 2.2, 13.6, 13.6));
    painter.drawLine(QPointF(4.6, 13.4), QPointF(13.4, 4.6));
    break;
  }
  case TYncGlyph::Cancel: {
    painter.setPen(QPen(colour(kRed), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(14, 14));
    painter.drawLine(QPointF(14, 4), QPointF(4, 14));
    break;
  }
  }
  return pixmap;
}

QIcon YncGlyphIcon(TYncGlyph glyph) {
  QIcon icon;
  icon.addPixmap(YncGlyph(glyph, false), QIcon::Normal);
  // Without a Disabled pixmap Qt would derive one from the Normal picture.
  icon.addPixmap(YncGlyph(glyph, true), QIcon::Disabled);
  return icon;
}
