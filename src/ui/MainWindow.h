#pragma once
// The main window: the grid with its filter inputs, the family radio group, the filter for
// any column with the count of shown devices, the hidden "Load" button and the menu bar with
// "Setup". Every user action goes to TForm1 through the error guard, after which the widgets
// show what the logic's models hold.
#include "GridFilter.h"
#include "GridViews.h"
#include "main.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TAllFamiliesControls;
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
  QLineEdit *AnyColumnFilter() const { return FAnyColumnFilter; }
  QLabel *ShownCount() const { return FShownCount; }
  const TGridFilter &Filter() const { return FFilter; }
  const TGridViews &Views() const { return FViews; }
  TAllFamiliesControls *AllFamilies() const { return FAllFamilies; }

  // Runs an action of the logic under the error guard, then shows the models' state.
  bool Run(const std::function<void()> &action);

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void ShowFamilySelection();
  void ShowView();
  void CreateGrid(QWidget *client);
  void CreateFilterControls(QWidget *client);
  void CreateFamilyGroup(QWidget *client);
  void CreateMenu();
  void CopyRows(const std::vector<int> &rows);
  int Scaled(int pixels) const;

  std::unique_ptr<TForm1> FForm;
  TGridViews FViews{*FForm};
  TGridFilter FFilter;
  TGridView *FGrid = nullptr;
  QLabel *FAnyColumnLabel = nullptr;
  QLineEdit *FAnyColumnFilter = nullptr;
  QLabel *FShownCount = nullptr;
  TFamilyRadioGroup *FRadioGroup = nullptr;
  // Never shown, so nobody can press it: it is here because the program's design makes the
  // loader (TForm1::Button1Click) this button's click handler; the family group runs the
  // loader itself.
  QPushButton *FLoadButton = nullptr;
  QAction *FSetup = nullptr;
  TAllFamiliesControls *FAllFamilies = nullptr;
  bool FShown = false;
};
