#pragma once
// The one place where an error of the logic meets the window: every call from a widget into
// the logic goes through Guarded, which shows an error in the error box and lets the program
// go on. Qt never sees an exception.
#include <QWidget>

#include <exception>
#include <functional>

// Shows the error box: the message (with a full stop rule), an error icon and OK, titled with
// the program file's name.
void ShowErrorBox(QWidget *parent, const QString &message);

// Runs the action; an error it raises is shown and the action ends. True when it ran through.
// `beforeErrorBox` brings the windows up to date with what the action changed before it
// failed, so the box is seen over the new state, not the old one; should that fail too, its
// error is shown after the first.
bool Guarded(QWidget *parent, const std::function<void()> &action,
             const std::function<void()> &beforeErrorBox = nullptr);

// Runs an action of the logic under the window's guard (TMainWindow::Run); true when it ran
// through.
using TGuard = std::function<bool(const std::function<void()> &)>;
