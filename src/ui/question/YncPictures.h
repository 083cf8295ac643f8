#pragma once
// The question window's pictures, drawn in code: the 32 x 32 question icon and the 18 x 18
// button glyphs, each glyph with a greyed form for a disabled button.
#include <QIcon>
#include <QPixmap>

// A black question mark on a bright green disc with a black rim; the corners transparent.
QPixmap QuestionIcon();

enum class TYncGlyph { Yes, No, Cancel };
// Yes: a green check mark; No: a red no-entry sign (a circle with a bar); Cancel: a red cross.
QPixmap YncGlyph(TYncGlyph glyph, bool greyed = false);
QIcon YncGlyphIcon(TYncGlyph glyph);
