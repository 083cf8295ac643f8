/*
 * Lets the user tick titles in a list that a search narrows down. The ticks live in FModel, which
 * holds every entry, while the list view looks at it through the proxy FFound; searching therefore
 * changes what is seen and never what is ticked. Entries reads FModel directly, and AskColumns
 * wraps the whole exchange in one modal call.
 */
#include "ColumnsDialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

TColumnsDialog::TColumnsDialog(const std::vector<TColumnEntry> &entries, QWidget *parent)
    : QDialog(parent),
      FModel(new QStandardItemModel(this)),
      FFound(new QSortFilterProxyModel(this)),
      FSearch(new QLineEdit(this)),
      FList(new QListView(this)) {
  setObjectName(QStringLiteral("ColumnsDialog"));
  setWindowTitle(QStringLiteral("Columns"));
  for (const TColumnEntry &entry : entries) {
    auto *item = new QStandardItem(entry.Title);
    item->setCheckable(true);
    item->setEditable(false);
    item->setCheckState(entry.Shown ? Qt::Checked : Qt::Unchecked);
    FModel->appendRow(item);
  }
  FFound->setSourceModel(FModel);
  FFound->setFilterCaseSensitivity(Qt::CaseInsensitive);

  FSearch->setObjectName(QStringLiteral("ColumnSearch"));
  FSearch->setPlaceholderText(QStringLiteral("Search"));
  FSearch->setAccessibleName(QStringLiteral("Search titles"));
  FSearch->setClearButtonEnabled(true);
  connect(FSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
    // The text is matched literally anywhere in a title, so a dot or a bracket means itself; an
    // empty text brings all titles back.
    FFound->setFilterFixedString(text);
    // The search may have removed the current row, so the first match becomes current; with no
    // match there is nothing to select.
    if (FFound->rowCount() > 0) FList->setCurrentIndex(FFound->index(0, 0));  // where Space then ticks
  });
  // The field's key presses pass through eventFilter before the field itself sees them.
  FSearch->installEventFilter(this);

  auto *label = new QLabel(QStringLiteral("&Columns shown:"), this);
  label->setBuddy(FList);
  FList->setObjectName(QStringLiteral("ColumnList"));
  FList->setAccessibleName(QStringLiteral("Columns shown"));
  FList->setModel(FFound);
  FList->setUniformItemSizes(true);  // quick with thousands of titles
  if (FFound->rowCount() > 0) FList->setCurrentIndex(FFound->index(0, 0));

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FSearch);
  layout->addWidget(label);
  layout->addWidget(FList);
  layout->addWidget(buttons);
  resize(sizeHint().expandedTo(QSize(320, 420)));  // room for long titles and a screenful of them
  FSearch->setFocus();
}

bool TColumnsDialog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == FSearch && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
      FList->setFocus(Qt::TabFocusReason);
      // The key is used up by the change of focus, so the list's current row does not move: the
      // first press lands on the first match, and the next one goes on from there.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Walks the source model, whose order is that of the entries given to the constructor, so position
// n in the result is still entry n.
std::vector<TColumnEntry> TColumnsDialog::Entries() const {
  std::vector<TColumnEntry> entries;
  for (int row = 0; row < FModel->rowCount(); ++row) {
    const QStandardItem *item = FModel->item(row);
    entries.push_back({item->text(), item->checkState() == Qt::Checked});
  }
  return entries;
}

std::optional<std::vector<TColumnEntry>> AskColumns(QWidget *parent, const std::vector<TColumnEntry> &entries) {
  TColumnsDialog dialog(entries, parent);
  // Escape and closing the window count as Cancel too. Nothing returned differs from an empty
  // vector, which is what OK gives for an empty list.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Entries();
}
