#pragma once
// The main window driven as a user drives it and read as the user reads it: families shown
// from the work folder, a family chosen with a click on its radio item, a title, a device name
// or a cell clicked, the devices in view, the count line, the settings file. TWindowTest drives
// whichever window the test holds (a test that starts the program again holds a new one);
// TFamilyWindowTest holds one, shown with the PIC18 family chosen.
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "ValueListPopup.h"
#include "ValueListView.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <utility>
#include <vector>

class TWindowTest : public ::testing::Test {
public:  // so that tables of cases can drive it
  // The window the test drives.
  virtual TMainWindow &Main() = 0;

  using TFamilyFiles = std::vector<std::pair<QString, QByteArray>>;

  // Writes the families' files ("PIC18 MCU" and its bytes, say) and the settings that choose
  // family `selection` from this folder.
  void WriteFamilies(const TFamilyFiles &families, const QByteArray &selection = "3") {
    for (const auto &[family, csv] : families) Work.Write(family + QStringLiteral(".csv"), csv);
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", selection));
  }
  // The same, then the window shown, active as a desktop makes it.
  void ShowFamilies(const TFamilyFiles &families, const QByteArray &selection = "3") {
    WriteFamilies(families, selection);
    ShowActive();
  }
  void ShowActive() {
    Main().show();
    Main().activateWindow();  // an X display without a window manager activates nothing itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  }

  TGridView *Grid() { return Main().Grid(); }
  // The loaded table: the titles in row 0, the device names in column 0.
  const TStringGrid &Cells() { return Main().Form().StringGrid1; }
  QLineEdit *Input(int col) { return Grid()->FilterHeader()->Input(col); }

  // Chooses a family with a click on its radio item.
  void Choose(int family) {
    QRadioButton *button = Main().FamilyButton(family);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }

  // Clicks the title of a view column (the device names have none), as a user sorts by it.
  void ClickTitle(int section) {
    QHeaderView *header = Grid()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 4, Grid()->FilterHeader()->TitleHeight() / 2));
  }

  // Clicks the device name of a shown row.
  void ClickRowHeader(int viewRow) {
    QHeaderView *header = Grid()->verticalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(4, header->sectionViewportPosition(viewRow) + header->sectionSize(viewRow) / 2));
  }

  // Clicks a cell, scrolled into view first.
  void ClickCell(int viewRow, int viewColumn) {
    const QModelIndex cell = Grid()->model()->index(viewRow, viewColumn);
    Grid()->scrollTo(cell);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(cell).center());
  }

  // The device names in view, top to bottom.
  QStringList Shown() {
    QStringList names;
    for (int r = 0; r < Grid()->model()->rowCount(); ++r)
      names << Grid()->model()->headerData(r, Qt::Vertical).toString();
    return names;
  }

  // Opens the column's value list with Alt+Down in its input; null when none opened.
  TValueListPopup *OpenValueList(int col) {
    Input(col)->setFocus();
    QTest::keyClick(Input(col), Qt::Key_Down, Qt::AltModifier);
    return qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
  }
  // A value list's entries as listed, "name (count)", with a "+" before a checked one.
  static QStringList ValueListEntries(TValueListPopup *popup) {
    QStringList entries;
    const QAbstractItemModel *model = popup->List()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      entries << (index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked ? "+" : "") +
                     index.data().toString();
    }
    return entries;
  }

  // Waits until the window reads nothing off its thread (all families turned on, say), with the
  // window answering meanwhile.
  void WaitForReading() { WaitForReadingIn(Main()); }
  static void WaitForReadingIn(TMainWindow &window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.State().Reading(); }, 120000));
  }

  // The count line under the grid ("3 of 6 devices").
  QString Count() { return Main().ShownCount()->text(); }

  // The settings file as it is on disk now.
  QByteArray Settings() const { return SettingsFileIn(Work.Path()); }

  TWorkFolder Work;
};

class TFamilyWindowTest : public TWindowTest {
public:
  TMainWindow &Main() override { return Window; }

  // Writes the PIC18 family's file and the settings that choose it, then shows the window.
  void ShowPic18(const QByteArray &csv) { ShowFamilies({{QStringLiteral("PIC18 MCU"), csv}}); }

  TMainWindow Window;
};
