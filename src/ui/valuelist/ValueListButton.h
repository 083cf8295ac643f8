#pragma once
// The small drop-down button at the right end of a filter input, and the keys that do what it
// does, as in a combo box: Alt+Down and F4. An input too narrow to spare the room for it shows
// no button, so that a click anywhere in it lands in the text.
#include <functional>

class QLineEdit;

void AddValueListButton(QLineEdit *input, std::function<void()> open);
