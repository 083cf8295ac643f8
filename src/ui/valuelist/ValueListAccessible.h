#pragma once
// What a screen reader is told about a value list: one list named "Values: <title>" whose
// entries are check boxes named "<value> (<count>)", checked or not, with a toggle action.
// Qt would announce the entries as plain list items; a factory gives the list view these
// interfaces instead.

// Installs the factory that gives every TValueListView these interfaces; the first call does it.
void InstallValueListAccessibility();
