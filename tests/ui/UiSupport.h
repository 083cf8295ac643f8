#pragma once
// Helpers for driving real windows: answering a modal box that a click opens.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

// Watches for the next modal window and hands it to `act` (which must close it).
inline void WhenModalAppears(std::function<void(QWidget *)> act) {
  auto *timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget *modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start();
}

// Records the text and title of the next error box and presses its OK.
struct TErrorBoxWatch {
  QString Text, Title;
  bool Seen = false;
  TErrorBoxWatch() {
    WhenModalAppears([this](QWidget *modal) {
      if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        Seen = true;
        Text = box->text();
        Title = box->windowTitle();
        box->accept();
      } else {
        modal->close();
      }
    });
  }
};
