#pragma once
// The main window: above the grid a bar with the filter for any column and the count of shown
// devices; the grid with its filter inputs; at the right a panel with the family radio group;
// the hidden "Load" button and the menu bar with "Setup", "File" (open a family file, export
// the rows shown, quit) and "View" (all families, the columns, reset); under the families the
// "All families" box and the button that opens the comparison.
// The window owns its state (TWindowState). Every user action goes to the state through the
// one guard, Run, after which the widgets show what the action changed.
//
// The keyboard: Tab goes round the families, the filter for any column, the filter row and the
// grid; Ctrl+F goes to the current column's filter input; F10 or a lone Alt to the menu bar.
#include "WindowState.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TAllFamiliesControls;
class TAlternativesControls;
class TFamilyRadioGroup;
class TGridView;
class TViewKeeper;
class TNearMissControls;
class TShortlistControls;
class TPlotPane;

class TMainWindow : public QMainWindow {
  Q_OBJECT
public:
  TMainWindow();
  ~TMainWindow() override;

  TWindowState &State() { return FState; }
  TForm1 &Form() { return FState.Form(); }
  TGridView *Grid() const { return FGrid; }
  QRadioButton *FamilyButton(int index) const;
  QAction *SetupAction() const { return FSetup; }
  QLineEdit *AnyColumnFilter() const { return FAnyColumnFilter; }
  QLabel *ShownCount() const { return FShownCount; }
  QLabel *LeftOutRecords() const { return FLeftOutRecords; }
  const TGridViews &Views() const { return FState.Views(); }
  TAllFamiliesControls *AllFamilies() const { return FAllFamilies; }
  QAction *OpenFileAction() const { return FOpenFile; }
  QAction *ExportAction() const { return FExport; }
  TShortlistControls *Shortlist() const { return FShortlist; }
  TAlternativesControls *Alternatives() const { return FAlternatives; }
  TPlotPane *Plot() const { return FPlot; }
  TNearMissControls *NearMisses() const { return FNearMisses; }

  // A family file to show when the window is first shown, in place of the family stored last.
  void OpenAtStart(const QString &fileName) { FStartFile = fileName; }
  // A view named on the command line, applied once the start-up and the view kept have run.
  void OpenViewAtStart(const TViewLine &view) { FStartView = view; }

  // Runs an action on the window's state under the error guard, then shows what it changed.
  bool Run(const std::function<void()> &action);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  void ShowChanges();
  void ShowFamilySelection();
  void ShowCount();
  void CreateGrid(QWidget *client);
  void CreateFilterBar(QWidget *client);
  void CreateSidePanel(QWidget *client);
  void CreateMenu();
  // The File menu, the drop of a file and the start with a file: MainWindowFiles.cpp.
  void CreateFileMenu();
  void ChooseFileToOpen();
  void ShowStartFile();
  // Start-up once the window is shown: the family stored or the file named, then the view kept.
  void Start();
  // The same where the settings file cannot be written, once the window is on screen.
  void StartWithUnwritableSettings();
  void CreateViewMenu();
  void SetTabOrder();
  void PlaceControls();
  void CopyRows(const std::vector<int> &rows);
  void ExportShownRows();
  // A short message after the count, until the count next changes.
  void ShowCountNote(const QString &note);
  int Scaled(int pixels) const;

  TWindowState FState;
  QString FStartFile;
  std::optional<TViewLine> FStartView;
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
  QVBoxLayout *FNoteLines = nullptr;  // the filter bar: its row, then the line under it
  QAction *FOpenFile = nullptr;
  QAction *FQuit = nullptr;
  QAction *FExport = nullptr;
  TShortlistControls *FShortlist = nullptr;
  bool FShown = false;
  // Why the choices of this run are not kept, when the settings file cannot be written.
  QString FSettingsNotKept;
  QString FUnwritableSettings;  // the settings file, when it cannot be written
  TViewKeeper *FViewKeeper = nullptr;
  TAlternativesControls *FAlternatives = nullptr;
  TPlotPane *FPlot = nullptr;
  TNearMissControls *FNearMisses = nullptr;  // beside the count, and in the View menu
};
