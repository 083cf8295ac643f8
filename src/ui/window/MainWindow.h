#pragma once
// The main window: above the grid a bar with the filter for any column and the count of shown
// devices; the grid with its filter inputs; at the right a panel with the family radio group;
// the hidden "Load" button and the menu bar with "File" (open a family file, export the rows
// shown, quit) and "Setup"; under the families the button that opens the comparison.
// Every user action goes to TForm1 through the error guard, after which the widgets show what
// the logic's models hold.
//
// The keyboard: Tab goes round the families, the filter for any column, the filter row and the
// grid; Ctrl+F goes to the current column's filter input; F10 or a lone Alt to the menu bar.
#include "FileView.h"
#include "GridFilter.h"
#include "GridViews.h"
#include "main.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TAllFamiliesControls;
class TFamilyRadioGroup;
class TGridView;
class TViewKeeper;
class TShortlistControls;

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
  QLabel *LeftOutRecords() const { return FLeftOutRecords; }
  const TGridFilter &Filter() const { return FFilter; }
  const TFileView &FileView() const { return FFileView; }
  const TGridViews &Views() const { return FViews; }
  TGridViews &Views() { return FViews; }
  TAllFamiliesControls *AllFamilies() const { return FAllFamilies; }
  QAction *OpenFileAction() const { return FOpenFile; }
  QAction *QuitAction() const { return FQuit; }
  QAction *ExportAction() const { return FExport; }
  TShortlistControls *Shortlist() const { return FShortlist; }

  // A family file to show when the window is first shown, in place of the family stored last.
  void OpenAtStart(const QString &fileName) { FStartFile = fileName; }

  // Runs an action of the logic under the error guard, then shows the models' state.
  bool Run(const std::function<void()> &action);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  void ShowModels();
  void ShowFamilySelection();
  void ShowCount(int shown, int total);
  void CreateGrid(QWidget *client);
  void CreateFilterBar(QWidget *client);
  void CreateSidePanel(QWidget *client);
  void CreateMenu();
  // The File menu, the drop of a file and the start with a file: MainWindowFiles.cpp.
  void CreateFileMenu();
  void ChooseFileToOpen();
  void ShowStartFile();
  void CreateViewMenu();
  void SetTabOrder();
  void PlaceControls();
  void CopyRows(const std::vector<int> &rows);
  void ExportShownRows();
  // A short message after the count, until the count next changes.
  void ShowCountNote(const QString &note);
  int Scaled(int pixels) const;

  std::unique_ptr<TForm1> FForm;
  TGridViews FViews{*FForm};
  TGridFilter FFilter;
  TFileView FFileView;
  QString FStartFile;
  TGridView *FGrid = nullptr;
  // Above the grid: the filter for any column, and beside it the count lines (the count, and
  // under it what the loader left out), one above the other.
  QWidget *FFilterBar = nullptr;
  QLineEdit *FAnyColumnFilter = nullptr;
  QLabel *FShownCount = nullptr;
  QLabel *FLeftOutRecords = nullptr;
  // At the right: the family group, and under it room for more controls.
  QWidget *FSidePanel = nullptr;
  TFamilyRadioGroup *FRadioGroup = nullptr;
  // Never shown, so nobody can press it: it is here because the program's design makes the
  // loader (TForm1::Button1Click) this button's click handler; the family group runs the
  // loader itself.
  QPushButton *FLoadButton = nullptr;
  QAction *FSetup = nullptr;
  TAllFamiliesControls *FAllFamilies = nullptr;
  QVBoxLayout *FCountLines = nullptr;
  QAction *FOpenFile = nullptr;
  QAction *FQuit = nullptr;
  QAction *FExport = nullptr;
  TShortlistControls *FShortlist = nullptr;
  bool FShown = false;
  // Why the choices of this run are not kept, when the settings file cannot be written.
  QString FSettingsNotKept;
  std::unique_ptr<TViewKeeper> FViewKeeper;  // after the filter it works on, so it goes first
};
