// View → Columns the files left out, through the real window on a sample family: turned on with
// Alt+V and its letter, the dropped columns and the marks after the others, a filter typed under
// one of them giving the devices a plain reading of the file gives, all remembered over a restart,
// and turned off with a click on the menu item, back to the loader's grid.
#include "AllFamiliesControls.h"
#include "FamilyWindow.h"
#include "SettingsBytes.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kPic10 = QStringLiteral(PARTSCOPE_SAMPLE_DATA "/PIC10 MCU.csv");

// The devices of the PIC10 sample whose last field, Volume Pricing, holds `text`, read plainly
// from the file: the names with the marks before ">" cut off.
QStringList DevicesPricedWith(const QString &text) {
  QFile file(kPic10);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList names;
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList fields = QString::fromLatin1(lines[i]).trimmed().split(u',');
    QString name = fields.front();
    name = name.mid(name.indexOf(u'>') + 1).trimmed();
    if (!name.isEmpty() && fields.back().contains(text)) names << name;
  }
  return names;
}

class LeftOutColumnsWindowTest : public TWindowTest {
protected:
  void SetUp() override { Work.Write("Partscope.ini", SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, "0")); }
  TMainWindow &Main() override { return *Window; }

  void Start() {
    Window = std::make_unique<TMainWindow>();
    ShowActive();
  }
  // The titles as the grid's header shows them.
  QStringList ShownTitles() {
    QStringList titles;
    for (int s = 0; s < Grid()->model()->columnCount(); ++s)
      titles << Grid()->model()->headerData(s, Qt::Horizontal).toString();
    return titles;
  }
  int Column(const QString &title) {
    for (int c = 0; c < Cells().ColCount(); ++c)
      if (Cells().Cells(c, 0) == title) return c;
    return -1;
  }
  QAction *LeftOut() { return Window->AllFamilies()->LeftOutAction(); }

  // Alt+V, then the item's letter in the menu that opens.
  void PressAltVThen(Qt::Key letter) {
    auto pressed = std::make_shared<bool>(false);
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, letter, pressed] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (!menu) return;
      timer->stop();
      timer->deleteLater();
      QTest::keyClick(menu, letter);
      *pressed = true;
    });
    timer->start();
    QTest::keyClick(Window.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([pressed] { return *pressed && !QApplication::activePopupWidget(); }));
  }

  std::unique_ptr<TMainWindow> Window;
};

TEST_F(LeftOutColumnsWindowTest, TurnedOnFromTheViewMenuFilteredAndRememberedOverARestart) {
  Start();
  const QStringList loaders = ShownTitles();
  const QString all = Count();
  ASSERT_FALSE(loaders.contains("Volume Pricing"));
  EXPECT_FALSE(LeftOut()->isChecked());

  PressAltVThen(Qt::Key_L);
  EXPECT_TRUE(LeftOut()->isChecked());
  EXPECT_EQ(ShownTitles(),
            loaders + QStringList({"Status", "Architecture", "Temperature Range", "Volume Pricing", "Status mark"}));
  const int mark = Column("Status mark");
  EXPECT_EQ(Cells().Cells(0, 2), "PIC10F200-I/P") << "the names stay cleaned";
  EXPECT_EQ(Cells().Cells(mark, 2), "Recommended");
  EXPECT_EQ(Cells().Cells(mark, 5), "") << "no mark";

  const QStringList expected = DevicesPricedWith("$0.4");
  ASSERT_GE(expected.size(), 2);
  ASSERT_LT(expected.size(), 18);
  TypeReplacing(Input(Column("Volume Pricing")), "$0.4");
  EXPECT_EQ(Shown(), expected);
  Grid()->scrollTo(Grid()->model()->index(0, Grid()->model()->columnCount() - 1));
  SaveScreenshot(Window.get(), "left-out-columns");
  Window->close();
  EXPECT_TRUE(Settings().contains("LeftOutColumns=1\r\n")) << Settings().toStdString();
  EXPECT_TRUE(Settings().contains("Filter.Volume Pricing=$0.4\r\n")) << Settings().toStdString();

  Start();
  EXPECT_TRUE(LeftOut()->isChecked());
  ASSERT_GT(Column("Volume Pricing"), 0);
  EXPECT_EQ(Input(Column("Volume Pricing"))->text(), "$0.4");
  EXPECT_EQ(Shown(), expected);

  // Off with a click on the item in the open menu: the loader's columns, and its devices.
  QMenu *view = Window->AllFamilies()->ViewMenu();
  QMenuBar *bar = Window->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
  QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(LeftOut()).center());
  EXPECT_FALSE(LeftOut()->isChecked());
  EXPECT_EQ(ShownTitles(), loaders);
  EXPECT_EQ(Count(), all);
}

}  // namespace
