#include "MainWindow.h"

#include "ErrorGuard.h"
#include "FamilyRadioGroup.h"
#include "GridView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// The layout, in pixels at 96 dots per inch.
constexpr int kClientWidth = 1075, kClientHeight = 556;
constexpr QRect kGrid(8, 8, 948, 545);
constexpr QRect kRadioGroup(962, 8, 105, 233);
constexpr QRect kLoadButton(976, 339, 75, 25);

QFont GridFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setPointSize(8);
  return font;
}

// Shaping a huge text takes seconds; beyond this length the width grows in proportion, which is
// exact for the grid's fixed-pitch font and plenty for any other (no screen is that wide).
constexpr qsizetype kMeasuredPrefix = 4096;

int MeasureText(const QString &fontName, const QString &text) {
  QFont font(fontName);
  font.setPointSize(8);
  const QFontMetrics metrics(font);
  if (text.size() <= kMeasuredPrefix) return metrics.horizontalAdvance(text);
  const qint64 width = qint64(metrics.horizontalAdvance(text.left(kMeasuredPrefix))) * text.size() / kMeasuredPrefix;
  return int(std::min<qint64>(width, std::numeric_limits<int>::max() / 2));
}

}  // namespace

TMainWindow::TMainWindow() : FForm(std::make_unique<TForm1>(&MeasureText)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Partscope, v 2012-03-15"));
  QFont windowFont(QStringLiteral("Tahoma"));
  windowFont.setPointSize(8);
  setFont(windowFont);

  auto *client = new QWidget(this);
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  setCentralWidget(client);

  FGrid = new TGridView(
      FForm->StringGrid1, [this](int col, int row) { Run([&] { FForm->StringGrid1FixedCellClick(col, row); }); },
      client);
  FGrid->setFont(GridFont());
  FGrid->horizontalHeader()->setFont(GridFont());
  FGrid->verticalHeader()->setFont(GridFont());
  FForm->StringGrid1.SetOnRepaint([this] {
    FGrid->Sync();
    FGrid->viewport()->repaint();
  });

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

  FSetup = menuBar()->addAction(QStringLiteral("Setup"));
  FSetup->setObjectName(QStringLiteral("Setup1"));
  connect(FSetup, &QAction::triggered, this, [this] { Run([this] { FForm->Setup1Click(); }); });

  setTabOrder(FGrid, FLoadButton);
  setTabOrder(FLoadButton, FRadioGroup->Button(0));
  resize(Scaled(kClientWidth), Scaled(kClientHeight) + menuBar()->sizeHint().height());
  FGrid->setFocus();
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

// The grid follows all four edges, the radio group stays at the top right and the hidden
// button at the bottom right.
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
}
