#include "MainWindow.h"

#include "ErrorGuard.h"
#include "FamilyRadioGroup.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "RowCopy.h"
#include "ValueListPopup.h"
#include "WindowLook.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

#include <optional>

namespace {

// The layout, in pixels at 96 dots per inch.
constexpr int kClientWidth = 1075, kClientHeight = 556;
constexpr QRect kGrid(8, 8, 948, 545);
constexpr QRect kRadioGroup(962, 8, 105, 233);
constexpr QRect kLoadButton(976, 339, 75, 25);
// Below the family group, in the free space at the right.
constexpr QRect kAnyColumnLabel(962, 246, 105, 30);
constexpr QRect kAnyColumnFilter(962, 277, 105, 22);
constexpr QRect kShownCount(962, 305, 105, 32);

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

TMainWindow::TMainWindow() : FForm(std::make_unique<TForm1>(&MeasureText)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Partscope, v 2012-03-15"));
  setFont(MainWindowFont());

  auto *client = new QWidget(this);
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  setCentralWidget(client);

  CreateGrid(client);
  CreateFilterControls(client);
  CreateFamilyGroup(client);
  CreateMenu();

  setTabOrder(FGrid, FLoadButton);
  setTabOrder(FLoadButton, FRadioGroup->Button(0));
  setTabOrder(FRadioGroup->Button(0), FAnyColumnFilter);
  resize(Scaled(kClientWidth), Scaled(kClientHeight) + menuBar()->sizeHint().height());
  FGrid->setFocus();
}

void TMainWindow::CreateGrid(QWidget *client) {
  FGrid = new TGridView(
      FForm->StringGrid1, FFilter,
      [this](int col) { return size_t(col) < FForm->FullTitles.size() ? FForm->FullTitles[size_t(col)] : QString(); },
      [this](int col, int row) { Run([&] { FForm->StringGrid1FixedCellClick(col, row); }); }, client);
  FGrid->setFont(GridFont());
  FGrid->horizontalHeader()->setFont(GridFont());
  FGrid->verticalHeader()->setFont(GridFont());
  FForm->StringGrid1.SetOnRepaint([this] {
    FGrid->Sync();
    FGrid->viewport()->repaint();
  });
}

// The nine families, and the hidden "Load" button whose click handler is the loader.
void TMainWindow::CreateFamilyGroup(QWidget *client) {
  FLoadButton = new QPushButton(QStringLiteral("Load"), client);
  FLoadButton->setObjectName(QStringLiteral("Button1"));
  FLoadButton->setVisible(false);
  connect(FLoadButton, &QPushButton::clicked, this, [this] { Run([this] { FForm->Button1Click(); }); });

  FRadioGroup = new TFamilyRadioGroup(
      QStringLiteral(" Family "), FForm->RadioGroup1.Items(),
      [this](int index) { Run([this, index] { FForm->RadioGroup1.SetItemIndex(index); }); }, client);
  FRadioGroup->setObjectName(QStringLiteral("RadioGroup1"));
  FRadioGroup->layout()->setContentsMargins(Scaled(4), Scaled(2), Scaled(2), Scaled(2));
  FForm->RadioGroup1.OnChanged = [this] { ShowFamilySelection(); };
  ShowFamilySelection();
}

void TMainWindow::CreateMenu() {
  FSetup = menuBar()->addAction(QStringLiteral("Setup"));
  FSetup->setObjectName(QStringLiteral("Setup1"));
  connect(FSetup, &QAction::triggered, this, [this] { Run([this] { FForm->Setup1Click(); }); });
}

// The input for words in any column, the count of devices shown, and what the grid's context
// menu and Ctrl+C ask for.
void TMainWindow::CreateFilterControls(QWidget *client) {
  FAnyColumnLabel = new QLabel(QStringLiteral("Filter in any column"), client);
  FAnyColumnLabel->setWordWrap(true);
  FAnyColumnLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  FAnyColumnFilter = new QLineEdit(client);
  FAnyColumnFilter->setObjectName(QStringLiteral("AnyColumnFilter"));
  FAnyColumnFilter->setAccessibleName(QStringLiteral("Filter in any column"));
  FAnyColumnFilter->setToolTip(QStringLiteral("Rows in which every word occurs in some cell; \"two words\" is one"));
  FAnyColumnLabel->setBuddy(FAnyColumnFilter);
  connect(FAnyColumnFilter, &QLineEdit::textEdited, this, [this](const QString &text) {
    FFilter.SetAnyColumnFilter(text);
    FGrid->Sync();
  });
  FShownCount = new QLabel(client);
  FShownCount->setObjectName(QStringLiteral("ShownCount"));
  FShownCount->setWordWrap(true);
  FShownCount->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  connect(FGrid, &TGridView::ShownRowsChanged, this, [this](int shown, int total) {
    FShownCount->setText(ShownCountText(shown, total));
    FShownCount->setAccessibleName(FShownCount->text());
  });
  FShownCount->setText(ShownCountText(qsizetype(FGrid->ShownRows().size()), FForm->StringGrid1.RowCount() - 1));

  connect(FGrid, &TGridView::CopyRowRequested, this, [this] {
    if (const int row = FGrid->ShownHighlightedRow(); row >= 1) CopyRows({row});
  });
  connect(FGrid, &TGridView::CopyShownRowsRequested, this, [this] { CopyRows(FGrid->ShownRows()); });
  connect(FGrid, &TGridView::SortRequested, this,
          [this](int col) { Run([this, col] { FForm->StringGrid1FixedCellClick(col, 0); }); });
  // A column's value list counts under the other filters, and writes the column's input.
  connect(FGrid->FilterHeader(), &TFilterHeader::ValueListRequested, this, [this](int col) {
    std::optional<TValuePicker> picker;
    if (!Guarded(this, [&] { picker.emplace(TValueList(FForm->StringGrid1, FFilter, col)); })) return;
    TValueListPopup::Open(FGrid->FilterHeader()->Input(col), std::move(*picker), [this, col](const QString &input) {
      Run([&] { FFilter.SetColumnFilter(FForm->StringGrid1, col, input); });
    });
  });
  connect(FGrid, &TGridView::ClearFiltersRequested, this, [this] {
    FFilter.Clear();
    FAnyColumnFilter->clear();
    FGrid->Sync();
  });
}

void TMainWindow::CopyRows(const std::vector<int> &rows) {
  QGuiApplication::clipboard()->setText(RowsAsTabText(FForm->StringGrid1, rows));
}

// The widgets read the logic's models, so they go first.
TMainWindow::~TMainWindow() { delete takeCentralWidget(); }

QRadioButton *TMainWindow::FamilyButton(int index) const { return FRadioGroup->Button(index); }

int TMainWindow::Scaled(int pixels) const { return pixels * logicalDpiX() / 96; }

bool TMainWindow::Run(const std::function<void()> &action) {
  const auto showModels = [this] {
    FGrid->Sync();
    ShowFamilySelection();
  };
  const bool ran = Guarded(this, action, showModels);
  if (ran) showModels();
  return ran;
}

void TMainWindow::ShowFamilySelection() { FRadioGroup->ShowSelection(FForm->RadioGroup1.ItemIndex()); }

void TMainWindow::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous() || FShown) return;
  FShown = true;  // the window is shown once, when the program starts
  if (const QScreen *screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  Run([this] { FForm->FormShow(); });
}

// The grid follows all four edges, the radio group and the filter for any column stay at the
// top right and the hidden button at the bottom right.
void TMainWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  const QSize client = centralWidget()->size();
  const int right = client.width() - Scaled(kClientWidth);
  const int bottom = client.height() - Scaled(kClientHeight);
  FGrid->setGeometry(Scaled(kGrid.left()), Scaled(kGrid.top()), Scaled(kGrid.width()) + right,
                     Scaled(kGrid.height()) + bottom);
  FRadioGroup->setGeometry(Scaled(kRadioGroup.left()) + right, Scaled(kRadioGroup.top()), Scaled(kRadioGroup.width()),
                           Scaled(kRadioGroup.height()));
  FLoadButton->setGeometry(Scaled(kLoadButton.left()) + right, Scaled(kLoadButton.top()) + bottom,
                           Scaled(kLoadButton.width()), Scaled(kLoadButton.height()));
  for (auto [widget, rect] : {std::pair<QWidget *, QRect>{FAnyColumnLabel, kAnyColumnLabel},
                              {FAnyColumnFilter, kAnyColumnFilter},
                              {FShownCount, kShownCount}})
    widget->setGeometry(Scaled(rect.left()) + right, Scaled(rect.top()), Scaled(rect.width()), Scaled(rect.height()));
}
