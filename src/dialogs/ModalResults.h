#pragma once
// The modal results that pass between the dialogs and their callers.

constexpr int mrNone = 0;  // the dialog goes on
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
