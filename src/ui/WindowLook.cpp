/*
 * Builds each font afresh on every call, sized in pixels where the height is to stay fixed and in
 * points where it follows the screen's resolution, and blackens a widget's text through its
 * palette.
 */
#include "WindowLook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {
// A named font with the kind to fall back on where the name is not installed.
QFont NamedFont(const QString &family, QFont::StyleHint hint) {
  QFont font(family);
  font.setStyleHint(hint);
  return font;
}
}  // namespace

QFont DesktopFont() {
  // A copy of the application's font, so the size set on it stays out of the rest of the program.
  QFont font = QApplication::font();
  font.setPixelSize(13);
  return font;
}

QFont TimesNewRomanFont() {
  QFont font = NamedFont(QStringLiteral("Times New Roman"), QFont::Serif);
  font.setPixelSize(13);
  return font;
}

QFont EditorTextFont() {
  QFont font = NamedFont(QStringLiteral("Courier New"), QFont::TypeWriter);
  font.setPixelSize(11);
  return font;
}

QFont GridFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setPointSize(8);
  return font;
}

QFont MainWindowFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  return font;
}

void MakeTextBlack(QWidget *widget) {
  QPalette palette = widget->palette();
  // Labels draw with WindowText, buttons with ButtonText and input fields with Text.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(QPalette::Active, role, Qt::black);
    palette.setColor(QPalette::Inactive, role, Qt::black);
  }
  widget->setPalette(palette);
}
