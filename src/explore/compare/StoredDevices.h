#pragma once
// The devices of a shortlist kept from the last run, found again at start: each family's file
// read as choosing the family reads it, and each device taken from its row as the family view
// takes it, so the comparison shows what the files hold now. A device whose family is not one
// of the families, whose family's file cannot be read now, or that the file no longer holds is
// left out: a start shows what it can.
#include "Device.h"

#include <QString>
#include <QStringList>

#include <vector>

// The devices of `keys` that are found, in the order of `keys`.
std::vector<TDevice> FindStoredDevices(const std::vector<TDeviceKey> &keys, const QString &dataDirectory,
                                       const QStringList &families);
