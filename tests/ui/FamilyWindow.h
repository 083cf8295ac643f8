#pragma once
// The main window with one family shown and the window active, as a user finds it once the
// family is chosen: for the tests of what the keyboard, the mouse and a screen reader meet.
#include "GridView.h"
#include "MainWindow.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"

#include <QTest>
#include <gtest/gtest.h>

class TFamilyWindowTest : public ::testing::Test {
public:  // so that tables of cases can drive it
  // Writes the PIC18 family's file and the settings that choose it, then shows the window.
  void ShowPic18(const QByteArray &csv) {
    Work.Write(QStringLiteral("PIC18 MCU.csv"), csv);
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", "3"));
    Window.show();
    Window.activateWindow();  // an X display without a window manager activates nothing itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  }

  TGridView *Grid() { return Window.Grid(); }

  // Clicks a cell, scrolled into view first.
  void ClickCell(int viewRow, int viewColumn) {
    const QModelIndex cell = Grid()->model()->index(viewRow, viewColumn);
    Grid()->scrollTo(cell);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(cell).center());
  }

  TWorkFolder Work;
  TMainWindow Window;
};
