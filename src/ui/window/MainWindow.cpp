#include "MainWindow.h"

#include "AllFamiliesControls.h"
#include "AlternativesControls.h"
#include "BackgroundReadKeys.h"
#include "CountLines.h"
#include "ErrorGuard.h"
#include "ExportDialog.h"
#include "FamilyRadioGroup.h"
#include "FilterEscape.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MenuBarKeys.h"
#include "PlotPane.h"
#include "NearMissControls.h"
#include "RowCopy.h"
#include "SettingsFolderOption.h"
#include "ShortlistControls.h"
#include "SimpleIniFile.h"
#include "ValueListPopup.h"
#include "ViewKeeper.h"
#include "WindowKeys.h"
#include "WindowLook.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

namespace {

const QString kCaption = QStringLiteral("Partscope, v " PARTSCOPE_VERSION_DATE);

// The layout, in pixels at 96 dots per inch. The filter bar takes the top of the grid's place.
constexpr int kClientWidth = 1075, kClientHeight = 556;
constexpr QRect kGrid(8, 8, 948, 545);
constexpr int kFilterBarGap = 4;
constexpr QRect kRadioGroup(962, 8, 105, 233);
constexpr QRect kLoadButton(976, 339, 75, 25);

// Shaping a huge text takes seconds; beyond this length the width grows in proportion, which is
// exact for the grid's fixed-pitch font and plenty for any other (no screen is that wide).
constexpr qsizetype kMeasuredPrefix = 4096;

// The grid's text at the grid's size, in the face that the grid's canvas names.
int MeasureText(const QString &fontName, const QString &text) {
  QFont font = GridFont();
  font.setFamily(fontName);
  const QFontMetrics metrics(font);
  if (text.size() <= kMeasuredPrefix) return metrics.horizontalAdvance(text);
  const qint64 width = qint64(metrics.horizontalAdvance(text.left(kMeasuredPrefix))) * text.size() / kMeasuredPrefix;
  return int(std::min<qint64>(width, std::numeric_limits<int>::max() / 2));
}

}  // namespace

TMainWindow::TMainWindow() : FState(&MeasureText) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kCaption);
  setFont(MainWindowFont());

  auto *client = new QWidget(this);
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  setCentralWidget(client);
  client->installEventFilter(this);  // a dock beside it takes room: the controls follow

  CreateGrid(client);
  CreateFilterBar(client);
  CreateSidePanel(client);
  CreateMenu();
  CreateViewMenu();
  SetTabOrder();
  auto *findColumn = new QShortcut(TGridView::FilterShortcut(), this);
  connect(findColumn, &QShortcut::activated, FGrid, &TGridView::FocusCurrentColumnFilter);
  new TBackgroundReadKeys(
      this, FState, [this](const std::function<void()> &action) { return Run(action); }, [this] { ShowCount(); });

  resize(Scaled(kClientWidth), Scaled(kClientHeight) + menuBar()->sizeHint().height());
  ShowChanges();
  FGrid->setFocus();
}

void TMainWindow::CreateGrid(QWidget *client) {
  FGrid = new TGridView(
      FState, [this](int col, int row) { return Run([&] { FState.FixedCellClick(col, row); }); }, client);
  FGrid->setFont(GridFont());
  FGrid->horizontalHeader()->setFont(GridFont());
  FGrid->verticalHeader()->setFont(GridFont());
  connect(FGrid, &TGridView::ColumnInputEdited, this,
          [this](int col, const QString &text) { Run([&] { FState.SetColumnInput(col, text); }); });
  connect(FGrid, &TGridView::ColumnWidthDragged, this,
          [this](int col, int width) { Run([&] { FState.SetColumnWidth(col, width); }); });
  connect(FGrid, &TGridView::RowSelected, this, [this](int row) { Run([&] { FState.SelectRow(row); }); });

  // What the grid's context menu and Ctrl+C ask for.
  connect(FGrid, &TGridView::CopyRowRequested, this, [this] {
    if (const int row = FGrid->ShownHighlightedRow(); row >= 1) CopyRows({row});
  });
  connect(FGrid, &TGridView::CopyShownRowsRequested, this, [this] { CopyRows(FGrid->ShownRows()); });
  // A column's value list counts under the other filters, and writes the column's input.
  connect(FGrid->FilterHeader(), &TFilterHeader::ValueListRequested, this, [this](int col) {
    std::optional<TValuePicker> picker;
    if (!Guarded(this, [&] { picker.emplace(FState.ValuesOf(col)); })) return;
    TValueListPopup::Open(FGrid->FilterHeader()->Input(col), std::move(*picker),
                          [this, col](const QString &input) { Run([&] { FState.SetColumnInput(col, input); }); });
  });
  connect(FGrid, &TGridView::SortByValueRequested, this,
          [this](int col, TValueOrder order) { Run([&] { FState.SortByValue(col, order); }); });
  connect(FGrid, &TGridView::ClearFiltersRequested, this, [this] { Run([this] { FState.ClearFilters(); }); });
}

// Above the grid: the input for words in any column, as wide as there is room, and beside it
// the count of devices shown with what the loader left out under it; under them, as wide as the
// bar, the line that tells of the view (FNoteLines, filled by the all-families controls).
void TMainWindow::CreateFilterBar(QWidget *client) {
  FFilterBar = new QWidget(client);
  FNoteLines = new QVBoxLayout(FFilterBar);
  FNoteLines->setContentsMargins(0, 0, 0, 0);
  FNoteLines->setSpacing(0);
  auto *row = new QHBoxLayout;
  FNoteLines->addLayout(row);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Scaled(6));

  auto *label = new QLabel(QStringLiteral("Filter in any column"), FFilterBar);
  FAnyColumnFilter = new QLineEdit(FFilterBar);
  FAnyColumnFilter->setObjectName(QStringLiteral("AnyColumnFilter"));
  FAnyColumnFilter->setAccessibleName(QStringLiteral("Filter in any column"));
  FAnyColumnFilter->setToolTip(QStringLiteral("Rows in which every word occurs in some cell; \"two words\" is one"));
  label->setBuddy(FAnyColumnFilter);
  connect(FAnyColumnFilter, &QLineEdit::textEdited, this,
          [this](const QString &text) { Run([&] { FState.SetAnyColumnWords(text); }); });
  auto *escape = new TFilterEscape([this] { FGrid->setFocus(Qt::OtherFocusReason); }, this);
  escape->Watch(FAnyColumnFilter);
  row->addWidget(label);
  row->addWidget(FAnyColumnFilter, 1);

  auto *counts = new QWidget(FFilterBar);
  counts->setMinimumHeight(2 * counts->fontMetrics().height());  // room for both lines at any time
  auto *lines = new QVBoxLayout(counts);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(0);
  FShownCount = new QLabel(counts);
  FShownCount->setObjectName(QStringLiteral("ShownCount"));
  FLeftOutRecords = new QLabel(counts);
  FLeftOutRecords->setObjectName(QStringLiteral("LeftOutRecords"));
  lines->addStretch();
  lines->addWidget(FShownCount);
  lines->addWidget(FLeftOutRecords);
  lines->addStretch();
  row->addWidget(counts);
  FNearMisses = new TNearMissControls(FFilterBar, [this](bool shown) { Run([&] { FState.ShowNearMisses(shown); }); });
  row->addWidget(FNearMisses->CheckBox());
}

// At the right: the nine families, and the hidden "Load" button whose click handler is the
// loader.
void TMainWindow::CreateSidePanel(QWidget *client) {
  FSidePanel = new QWidget(client);
  auto *controls = new QVBoxLayout(FSidePanel);
  controls->setContentsMargins(0, 0, 0, 0);
  FRadioGroup = new TFamilyRadioGroup(
      QStringLiteral(" Family "), FState.Form().RadioGroup1.Items(),
      [this](int index) { Run([this, index] { FState.ChooseFamily(index); }); }, FSidePanel);
  FRadioGroup->setObjectName(QStringLiteral("RadioGroup1"));
  FRadioGroup->layout()->setContentsMargins(Scaled(4), Scaled(2), Scaled(2), Scaled(2));
  FRadioGroup->setFixedSize(Scaled(kRadioGroup.width()), Scaled(kRadioGroup.height()));
  controls->addWidget(FRadioGroup);
  // "All families" under the group, its families line under the count, and the View menu.
  FAllFamilies = new TAllFamiliesControls(
      FSidePanel, FNoteLines,
      [this](bool all) { Run([this, all] { all ? FState.ShowAllFamiliesInBackground() : FState.ShowFamilies(); }); },
      [this](bool shown) { Run([this, shown] { FState.ShowLeftOutColumns(shown); }); });
  controls->addWidget(FAllFamilies->CheckBox());
  FShortlist = new TShortlistControls(
      FState, FGrid, [this](const std::function<void()> &action) { return Run(action); },
      [this](const QString &note) { ShowCountNote(note); }, FSidePanel, this);
  FShortlist->CompareButton()->setFixedWidth(Scaled(kRadioGroup.width()));
  controls->addSpacing(Scaled(6));
  controls->addWidget(FShortlist->CompareButton());
  controls->addStretch();

  FLoadButton = new QPushButton(QStringLiteral("Load"), client);
  FLoadButton->setObjectName(QStringLiteral("Button1"));
  FLoadButton->setVisible(false);
  connect(FLoadButton, &QPushButton::clicked, this, [this] { Run([this] { FState.Load(); }); });
}

// "Setup", reached by the mouse, by Alt+S, and by F10 or a lone Alt then Enter or Down.
void TMainWindow::CreateMenu() {
  FSetup = menuBar()->addAction(QStringLiteral("&Setup"));  // the bar's own Alt+S
  FSetup->setObjectName(QStringLiteral("Setup1"));
  connect(FSetup, &QAction::triggered, this, [this] { Run([this] { FState.Setup(); }); });
  new TMenuBarKeys(this);
  new TWindowKeys(this);  // the window's keys work from its inputs too
  CreateFileMenu();       // after Setup, which stays the first item of the bar
  connect(FGrid, &TGridView::ContextMenuOpening, this, [this](QMenu *menu) { menu->addAction(FExport); });
}

void TMainWindow::CreateViewMenu() {
  QMenu *view = FAllFamilies->ViewMenu();  // it starts with "All families"
  menuBar()->addMenu(view);
  FNearMisses->AddTo(view);
  view->addSeparator();
  FViewKeeper =
      new TViewKeeper(FState, this, FGrid, [this](const std::function<void()> &action) { return Run(action); });
  FViewKeeper->AddCommands(view);
  FAlternatives = new TAlternativesControls(
      FState, FGrid, [this](const std::function<void()> &action) { return Run(action); }, view, this);
  FPlot = new TPlotPane(FState, this, [this](const std::function<void()> &action) { return Run(action); });
  FPlot->AddCommand(view);
}

// The grid (where the keyboard starts) and the hidden Load button come first, as the design has
// them; then the families, the filter for any column and the filter row, and round to the grid.
void TMainWindow::SetTabOrder() {
  std::vector<QWidget *> chain = {FGrid, FLoadButton};
  for (int i = 0; i < int(FState.Form().RadioGroup1.Items().size()); ++i) chain.push_back(FRadioGroup->Button(i));
  chain.push_back(FAllFamilies->CheckBox());
  chain.push_back(FShortlist->CompareButton());
  chain.push_back(FAnyColumnFilter);
  chain.push_back(FNearMisses->CheckBox());
  for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  FGrid->FilterHeader()->PutInTabOrder(FNearMisses->CheckBox(), FGrid);
  FPlot->PutInTabOrder(FShortlist->CompareButton());
}

void TMainWindow::CopyRows(const std::vector<int> &rows) {
  Guarded(this, [&] {
    QGuiApplication::clipboard()->setText(
        TabSeparatedText(NearMissTable(FState.Grid(), FState.NearMisses(), rows, FGrid->ShownColumns())));
  });
}

void TMainWindow::ExportShownRows() {
  const std::vector<int> rows = FGrid->ShownRows();
  const QString file = ExportWithDialog(this, QStringLiteral("Export shown rows"),
                                        NearMissTable(FState.Grid(), FState.NearMisses(), rows, FGrid->ShownColumns()),
                                        true, FState.DialogFolder().Start(),
                                        [this](const std::function<void()> &action) { return Run(action); });
  if (file.isEmpty() || !Run([&] { FState.UsedFile(file); })) return;
  ShowCountNote(RowsWrittenNote(qsizetype(rows.size()), file));
}

// The widgets read the logic's models, so they go first.
TMainWindow::~TMainWindow() { delete takeCentralWidget(); }

QRadioButton *TMainWindow::FamilyButton(int index) const { return FRadioGroup->Button(index); }

int TMainWindow::Scaled(int pixels) const { return pixels * logicalDpiX() / 96; }

bool TMainWindow::Run(const std::function<void()> &action) {
  const bool ran = Guarded(this, action, [this] { ShowChanges(); });
  if (ran) Guarded(this, [this] { ShowChanges(); });
  return ran;
}

// Once per action: the state works out what it changed, and each widget shows its part.
void TMainWindow::ShowChanges() {
  const TStateChanges changes = FState.TakeChanges();
  FGrid->Show(changes);
  // The words stay as typed while they are typed; a stored or cleared view shows its own.
  if (const QString &words = FState.Filter().AnyColumnInput(); FAnyColumnFilter->text() != words)
    FAnyColumnFilter->setText(words);
  FShortlist->Show(changes);
  FAlternatives->Show(changes);
  if (FPlot) FPlot->Show(changes);
  FNearMisses->Show(FState.NearMissesShown());
  ShowCount();
  ShowFamilySelection();
  // The families line makes the bar above the grid a line taller, or shorter when it goes; the
  // bar is placed again once its layout has taken the change.
  const TGridViews &views = FState.Views();
  FAllFamilies->ShowLeftOutColumns(FState.LeftOutColumnsShown());
  const QString familiesLine = views.FamiliesLine();
  // While all families are read the box shows what was asked for; unticking it drops the reading.
  if (FAllFamilies->Show(views.Kind() == TGridViewKind::AllFamilies || FState.ReadingAllFamilies(),
                         familiesLine.isEmpty() ? FSettingsNotKept : familiesLine))
    QMetaObject::invokeMethod(this, &TMainWindow::PlaceControls, Qt::QueuedConnection);
  setWindowTitle(CaptionShowingFile(kCaption, FState.FileView().ShownFile()));
}

void TMainWindow::ShowFamilySelection() { FRadioGroup->ShowSelection(FState.Form().RadioGroup1.ItemIndex()); }

void TMainWindow::ShowCount() {
  const qsizetype shown = qsizetype(FState.ShownRows().size()), total = FState.Grid().RowCount() - 1;
  const TNearMisses *nearMisses = FState.NearMisses();
  QString count = nearMisses ? CountLineWithNearMisses(FState.Views().TableShown(), shown - nearMisses->Count(), total,
                                                       nearMisses->Count())
                             : CountLine(FState.Views().TableShown(), shown, total);
  if (FState.Reading()) count = FState.ReadProgress();
  FShownCount->setText(count);
  FShownCount->setAccessibleName(count);
  const QString leftOut = LeftOutLine(FState.Views().LeftOutRecords());
  FLeftOutRecords->setText(leftOut);
  FLeftOutRecords->setAccessibleName(leftOut);
  FLeftOutRecords->setVisible(!leftOut.isEmpty());
}

void TMainWindow::ShowCountNote(const QString &note) {
  ShowCount();
  const QString line = FShownCount->text() + QStringLiteral(" \u2014 ") + note;
  FShownCount->setText(line);
  FShownCount->setAccessibleName(line);
}

void TMainWindow::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous() || FShown) return;
  FShown = true;  // the window is shown once, when the program starts
  if (const QScreen *screen = this->screen()) {
    const QRect inner = geometry(), frame = frameGeometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QRect place = FirstPlace(size(), margins, screen->availableGeometry());
    resize(place.size());
    move(place.topLeft());
  }
  const QString settings = TSimpleIniFile().FileName();
  if (CanWriteSettingsFile(settings)) {
    Start();
    return;
  }
  // That the choices will not be kept is said once: a first start writes the settings, and its
  // own error box names the file; a later one says it on the line under the count, which stays.
  // Every later write that fails has its box. The start waits until the window is on screen
  // (exposed), so that a box comes over it.
  FUnwritableSettings = settings;
  if (windowHandle()->isExposed())
    QMetaObject::invokeMethod(this, &TMainWindow::StartWithUnwritableSettings, Qt::QueuedConnection);
  else
    windowHandle()->installEventFilter(this);
}

bool TMainWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) PlaceControls();
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &TMainWindow::StartWithUnwritableSettings, Qt::QueuedConnection);
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainWindow::StartWithUnwritableSettings() {
  Guarded(this, [this] {
    if (TSimpleIniFile(FUnwritableSettings).SectionExists(SettingsSection))
      FSettingsNotKept = SettingsNotKeptLine(FUnwritableSettings);
  });
  Start();
}

void TMainWindow::Start() {
  if (FStartFile.isEmpty())
    Run([this] { FState.FormShow(); });
  else
    ShowStartFile();
  FViewKeeper->Restore();
  if (FStartView) Run([this] { FState.ApplyViewLine(*FStartView); });
}

void TMainWindow::closeEvent(QCloseEvent *event) {
  FViewKeeper->Store();
  QMainWindow::closeEvent(event);
}

void TMainWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  PlaceControls();
}

// The filter bar and the grid follow the left, right and (the grid) bottom edges; the side
// panel stays at the top right and the hidden button at the bottom right.
void TMainWindow::PlaceControls() {
  const QSize client = centralWidget()->size();
  const int right = client.width() - Scaled(kClientWidth);
  const int bottom = client.height() - Scaled(kClientHeight);
  const int width = Scaled(kGrid.width()) + right;
  const int barHeight = FFilterBar->sizeHint().height();
  FFilterBar->setGeometry(Scaled(kGrid.left()), Scaled(kGrid.top()), width, barHeight);
  const int gridTop = Scaled(kGrid.top()) + barHeight + Scaled(kFilterBarGap);
  FGrid->setGeometry(Scaled(kGrid.left()), gridTop, width, Scaled(kGrid.top() + kGrid.height()) + bottom - gridTop);
  FSidePanel->setGeometry(Scaled(kRadioGroup.left()) + right, Scaled(kRadioGroup.top()), Scaled(kRadioGroup.width()),
                          Scaled(kGrid.top() + kGrid.height()) + bottom - Scaled(kRadioGroup.top()));
  FLoadButton->setGeometry(Scaled(kLoadButton.left()) + right, Scaled(kLoadButton.top()) + bottom,
                           Scaled(kLoadButton.width()), Scaled(kLoadButton.height()));
}
