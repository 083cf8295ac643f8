#pragma once
// The fonts and text colour of the program's windows, each built in this one place.
#include <QFont>

class QWidget;

// "System" at a character height of 13 pixels: the desktop's own font at that height. The
// edit-file dialog and the question window.
QFont DesktopFont();
// "Times New Roman", 13 pixels: the editor's title line and the buttons of both dialogs.
QFont TimesNewRomanFont();
// "Courier New", 11 pixels: the editor's text box.
QFont EditorTextFont();
// "Courier New", 8 points: the device table's cells; its widths are measured in it too.
QFont GridFont();
// "Tahoma", 8 points: the main window's own font.
QFont MainWindowFont();

// Black text on the widget while its window is active or inactive; disabled text keeps the
// style's colour, so a disabled button still looks disabled.
void MakeTextBlack(QWidget *widget);
