#pragma once
// The lines beside the filter for any column that tell what the grid holds: how many devices
// are shown, and how many records of the file were left out.
#include <QString>

// "No family chosen" until a table is loaded, then "N of M devices".
QString CountLine(bool tableLoaded, qsizetype shown, qsizetype total);
// "N records without a device name left out"; empty when there are none.
QString LeftOutLine(qsizetype records);
