#pragma once
// The main window: the grid, the family radio group, the hidden "Load" button and the menu
// bar with "Setup". Every user action goes to TForm1 through the error guard, after which
// the widgets show what the logic's models hold.
#include "main.h"

#include <QMainWindow>

class QPushButton;
class QRadioButton;
class TFamilyRadioGroup;
class TGridView;

class TMainWindow : public QMainWindow {
  Q_OBJECT
public:
  TMainWindow();
  ~TMainWindow() override;

  TForm1 &Form() { return *FForm; }
  TGridView *Grid() const { return FGrid; }
  QRadioButton *FamilyButton(int index) const;
  QAction *SetupAction() const { return FSetup; }

  // Runs an action of the logic under the error guard, then shows the models' state.
  bool Run(const std::function<void()> &action);

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void ShowFamilySelection();
  int Scaled(int pixels) const;

  std::unique_ptr<TForm1> FForm;
  TGridView *FGrid = nullptr;
  TFamilyRadioGroup *FRadioGroup = nullptr;
  QPushButton *FLoadButton = nullptr;
  QAction *FSetup = nullptr;
  bool FShown = false;
};
