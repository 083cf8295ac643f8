/*
 * Carries the view out to the clipboard and back in again as one piece of text. CopyView captures
 * the state and writes it; OpenView reads the clipboard, lets the user edit the text and applies
 * it. Work on the state runs inside FRun, whose result tells OpenView whether to finish or ask
 * again.
 */
#include "ViewLineCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>

TViewLineCommands::TViewLineCommands(TWindowState &state, QWidget *window, QMenu *fileMenu, TGuard run)
    : QObject(window), FState(state), FWindow(window), FRun(std::move(run)) {
  FCopy = fileMenu->addAction(QStringLiteral("&Copy view as command"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                              this, &TViewLineCommands::CopyView);
  FCopy->setObjectName(QStringLiteral("CopyViewAsCommand"));
  FOpen = fileMenu->addAction(QStringLiteral("Open &view from clipboard\u2026"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this, &TViewLineCommands::OpenView);
  FOpen->setObjectName(QStringLiteral("OpenViewFromClipboard"));
}

void TViewLineCommands::CopyView() {
  FRun([this] { QGuiApplication::clipboard()->setText(ViewCommandLine(FState.CapturedViewLine())); });
}

void TViewLineCommands::OpenView() {
  // Read once, before the loop: a later round starts from the user's edited text, even if the
  // clipboard has changed since.
  QString text = QGuiApplication::clipboard()->text().trimmed();
  for (;;) {
    QInputDialog dialog(FWindow);
    dialog.setObjectName(QStringLiteral("OpenViewDialog"));
    dialog.setWindowTitle(QStringLiteral("Open view"));
    dialog.setLabelText(QStringLiteral("&Command line of the view (as File > Copy view as command writes it):"));
    dialog.setTextValue(text);
    dialog.resize(FWindow->width() * 2 / 3, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return;
    text = dialog.textValue();
    // Reading the line and applying it share one guarded call, so a failure in either brings the
    // dialog back.
    if (FRun([this, &text] { FState.ApplyViewLine(ReadViewLine(text)); })) return;
  }
}
