// Runs the tests with a Qt application object, a widget one for the window tests.
#include "OffscreenScreen.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

int main(int argc, char **argv) {
  // The one place the tests choose the offscreen platform; the programs they start inherit it.
  // Its screen is a common desktop's, which holds the main window at its designed size.
  const QTemporaryDir screenFolder;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", OffscreenPlatformWithScreen(QSize(1920, 1080), screenFolder.path()));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TTestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
