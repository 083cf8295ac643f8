#pragma once
// The lines beside the filter for any column that tell what the grid holds: how many devices
// are shown, and how many records of the file were left out.
#include <QString>

// "N of M devices": the rows shown of the grid's data rows.
QString ShownCountText(qsizetype shown, qsizetype total);
// "No family chosen" until a table is loaded, then "N of M devices".
QString CountLine(bool tableLoaded, qsizetype shown, qsizetype total);
// The count with the near misses shown among the rows: "12 of 307 devices, 5 near misses", where
// `shown` counts the devices that pass every filter.
QString CountLineWithNearMisses(bool tableLoaded, qsizetype shown, qsizetype total, qsizetype nearMisses);
// "N records without a device name left out"; empty when there are none.
QString LeftOutLine(qsizetype records);

// The notes on the line under the count, about what the grid shows:
// after a family failed to load, while the group marks it: "The grid still shows PIC18 MCU";
QString StillShownLine(const QString &shown);
// a family file read that holds binary bytes: "PIC12 MCU.csv does not look like a text file";
QString NotTextLine(const QString &fileName);
// the settings file that cannot be written at start: "… cannot be written: the choices of this
// run will not be kept".
QString SettingsNotKeptLine(const QString &settingsFile);
