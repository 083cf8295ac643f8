#pragma once
// The remembered view in the settings file: a section of its own, [View], beside the program's
// [Partscope], read and written through the same INI layer and its safe write. One key per item:
//
//   Geometry=x,y,width,height[,maximized]   the window's normal place; absent for the default
//   HiddenColumns=title,title,…              the titles out of sight, in the order hidden
//   Filter.<title>=input[,input…]            the inputs under the columns with that title
//   AnyColumnFilter=words                    the words for any column
//   AllFamilies=1                            all families shown; absent for a family or a file
//   LeftOutColumns=1                         the columns the files left out shown; absent when not
//   Compare=family,name,family,name,…        the devices chosen for comparison, in their order
//   LastFolder=folder                        where the file dialogs start: an absolute folder
//   Plot=1                                   the plot pane shown; absent when not
//   PlotX=title  PlotY=title                 its axes' columns; absent for Pins and Progr (Kb)
//   PlotLogX=1  PlotLogY=1                   an axis on a log scale; absent when linear
//   NearMisses=1                             the near misses shown; absent when not
//
// Titles and inputs are escaped (SettingsText.h), so any text survives. A section written by
// hand is read as far as it makes sense: key names in any case, the first of a repeated key,
// and whatever is unknown, malformed or out of range is passed over, never an error.
#include "IniFile.h"
#include "StoredView.h"

inline const QString ViewSectionName = QStringLiteral("View");

TIniKeys ViewSectionKeys(const TStoredView &view);
TStoredView ParseViewSection(const TIniKeys &keys);

TStoredView ReadStoredView(const TIniFile &settings);
// Writes the section when what it holds differs from `view`; a view with nothing to keep
// removes it. Raises EIniFileException when the file cannot be written; the file then stays as
// it was.
void WriteStoredView(TIniFile &settings, const TStoredView &view);
