#pragma once
// The small drop-down button at the right end of a filter input, and the keys that do what it
// does, as in a combo box: Alt+Down and F4.
#include <functional>

class QLineEdit;

void AddValueListButton(QLineEdit *input, std::function<void()> open);
