// The question window: its looks, its pictures and every way of answering it.
#include "YncWindow.h"
#include "UiSupport.h"
#include "YncPictures.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

// googletest builds a new fixture for each test, so both members are made before the test body
// runs and destroyed after it, the installation first because it is declared last.
struct TYncWindowFixture : ::testing::Test {
  TModalWatchdog Watchdog;
  TYncWindowInstallation Installation;
};

TEST_F(TYncWindowFixture, LooksAsDesigned) {
  // The handler has to be set before YesNoCancel is called, since that call returns only once the
  // question is answered. So the handler itself must end with an answer, here the click on Cancel.
  WhenModal("YNCForm", [](QWidget *window) {
    EXPECT_EQ(window->windowTitle(), "Question");
    EXPECT_EQ(window->size(), QSize(366, 93));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not sizeable";
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Child<QLabel>(window, "Image1")->geometry(), QRect(8, 16, 33, 33));
    EXPECT_EQ(Child<QLabel>(window, "Mededeling")->pos(), QPoint(60, 16));
    struct TButton {
      const char *Name;
      QString Caption;
      QRect Geometry;
    };
    // The three buttons are 105 wide with gaps of 15: 8 + 105 + 15 = 128, and 128 + 105 + 15 =
    // 248. The captions keep their ampersand because text() returns the mnemonic mark too.
    const TButton buttons[] = {{"BitBtn1", "&Yes", {8, 64, 105, 25}},
                               {"BitBtn2", "&No", {128, 64, 105, 25}},
                               {"BitBtn3", "Cancel", {248, 64, 105, 25}}};
    for (const TButton &b : buttons) {
      QPushButton *button = Child(window, b.Name);
      EXPECT_EQ(button->text(), b.Caption);
      EXPECT_EQ(button->geometry(), b.Geometry);
      EXPECT_EQ(button->iconSize(), QSize(18, 18));
      EXPECT_FALSE(button->icon().isNull());
      EXPECT_EQ(button->font().family(), "Times New Roman");
    }
    EXPECT_EQ(window->focusWidget(), Child(window, "BitBtn1")) << "Yes has the focus";
    // This chain is the Tab order, which the "Tab to No" case in EveryAnswer depends on.
    EXPECT_EQ(Child(window, "BitBtn1")->nextInFocusChain(), Child(window, "BitBtn2"));
    EXPECT_EQ(Child(window, "BitBtn2")->nextInFocusChain(), Child(window, "BitBtn3"));
    QTest::mouseClick(Child(window, "BitBtn3"), Qt::LeftButton);
  });
  EXPECT_EQ(YesNoCancel("File changed. Save?"), mrCancel);
}

// Each way of answering, on one and the same window.
TEST_F(TYncWindowFixture, EveryAnswer) {
  struct TCase {
    const char *Name;
    std::function<void(QWidget *)> Answer;
    uint16_t Expected;
  };
  const auto click = [](const char *button) {
    return [button](QWidget *window) { QTest::mouseClick(Child(window, button), Qt::LeftButton); };
  };
  // The key goes to the window itself and not to the focused button, unlike in the Tab case below.
  const auto key = [](Qt::Key key) { return [key](QWidget *window) { QTest::keyClick(window, key); }; };
  const TCase cases[] = {
      {"Yes", click("BitBtn1"), mrYes},
      {"No", click("BitBtn2"), mrNo},
      {"Cancel", click("BitBtn3"), mrCancel},
      {"the close box", [](QWidget *window) { window->close(); }, mrCancel},
      {"Esc", key(Qt::Key_Escape), mrCancel},
      {"Enter answers with Yes, which has the focus", key(Qt::Key_Return), mrYes},
      {"Tab to No, then Space",
       [](QWidget *window) {
         // The focus widget is asked for again before each key: Tab moves the focus from Yes to
         // No, so Space must go to the new one.
         QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
         QTest::keyClick(window->focusWidget(), Qt::Key_Space);
       },
       mrNo},
      {"after tabbing, the next question starts on Yes again", key(Qt::Key_Return), mrYes},
      {"ended any other way", [](QWidget *window) { static_cast<QDialog *>(window)->done(0); }, mrCancel},
  };
  QWidget *first = nullptr;
  // The order of the cases matters. The one "after tabbing" must follow the one that leaves the
  // focus on No, and the done(0) case must stay last, because the check of the result below leaves
  // out the last element.
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const QString message = QString::fromLatin1(c.Name) + "?";
    QString shown;
    WhenModal("YNCForm", [&](QWidget *window) {
      if (!first) first = window;
      EXPECT_EQ(window, first) << "one window for every question";
      shown = Child<QLabel>(window, "Mededeling")->text();
      c.Answer(window);
    });
    EXPECT_EQ(YesNoCancel(message), c.Expected);
    // This compares addresses, so the loop variable has to stay a reference into the array; a copy
    // would never match the last element.
    if (&c != &cases[std::size(cases) - 1]) {  // done(0) sets the window's result to 0 itself
      EXPECT_EQ(static_cast<QDialog *>(first)->result(), c.Expected) << "the window's own result";
    }
    EXPECT_EQ(shown, message);
    EXPECT_FALSE(first && first->isVisible()) << "hidden after the answer";
  }
}

TEST_F(TYncWindowFixture, ALongMessageWidensTheWindowAndIsShownWhole) {
  // Each joint between the repeats has three blanks in a row, one trailing and two leading, so
  // trimmed or collapsed blanks would fail the comparison of the text.
  const QString message = QString("  a long message, with its blanks kept ").repeated(3);
  WhenModal("YNCForm", [&](QWidget *window) {
    auto *label = Child<QLabel>(window, "Mededeling");
    EXPECT_EQ(label->text(), message);
    EXPECT_GT(window->width(), 366);
    EXPECT_LE(label->geometry().right(), window->width());
    QTest::keyClick(window, Qt::Key_Escape);
  });
  YesNoCancel(message);
  // The second question shows that the extra width does not stay: the window must shrink back to
  // 366 after the long message.
  WhenModal("YNCForm", [](QWidget *window) {
    EXPECT_EQ(window->width(), 366) << "a short message again: the design width";
    QTest::keyClick(window, Qt::Key_Escape);
  });
  YesNoCancel("Short?");
}

// Counts the pixels of the picture whose colour passes the test.
int CountPixels(const QPixmap &pixmap, const std::function<bool(QColor)> &test) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += test(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

// The colour tests built on this one skip the partly transparent pixels that smoothing leaves
// along edges.
bool Opaque(QColor c) { return c.alpha() == 255; }
bool Black(QColor c) { return Opaque(c) && c.red() < 40 && c.green() < 40 && c.blue() < 40; }
bool BrightGreen(QColor c) { return Opaque(c) && c.green() > 230 && c.red() < 30 && c.blue() < 30; }
// Wider than BrightGreen: a green of 128 with no red or blue passes here but not there.
bool Green(QColor c) { return Opaque(c) && c.green() > 100 && c.red() < 30 && c.blue() < 30; }
bool Red(QColor c) { return Opaque(c) && c.red() > 230 && c.green() < 30 && c.blue() < 30; }
// Saturation runs from 0 to 255 and is 0 for pure grey. A slight tint such as 200, 180, 180 gives
// 25 and still counts as grey, while 200, 160, 160 gives 51 and counts as coloured. Partly
// transparent pixels are included here.
bool Coloured(QColor c) { return c.alpha() > 0 && c.hsvSaturation() > 40; }

TEST(YncPictures, TheIconAndTheGlyphsAreDrawnAsDescribed) {
  const QPixmap icon = QuestionIcon();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  const QImage image = icon.toImage();
  for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
    EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << "transparent corners";
  EXPECT_TRUE(BrightGreen(image.pixelColor(6, 16))) << "the disc";
  EXPECT_TRUE(Black(image.pixelColor(16, 24))) << "the dot of the question mark";
  // Either of two neighbouring pixels will do, so the rim may begin one pixel further in.
  EXPECT_TRUE(Black(image.pixelColor(1, 16)) || Black(image.pixelColor(2, 16))) << "the rim";
  // These are lower bounds out of 32 x 32 = 1024 pixels, not exact counts, which leaves room for
  // small differences in drawing.
  EXPECT_GT(CountPixels(icon, Black), 60);
  EXPECT_GT(CountPixels(icon, BrightGreen), 250);

  struct TGlyph {
    TYncGlyph Glyph;
    std::function<bool(QColor)> Colour;
  };
  const TGlyph glyphs[] = {{TYncGlyph::Yes, Green}, {TYncGlyph::No, Red}, {TYncGlyph::Cancel, Red}};
  for (const TGlyph &g : glyphs) {
    const QPixmap normal = YncGlyph(g.Glyph);
    const QPixmap greyed = YncGlyph(g.Glyph, true);
    EXPECT_EQ(normal.size(), QSize(18, 18));
    EXPECT_GT(CountPixels(normal, g.Colour), 15);
    EXPECT_EQ(CountPixels(greyed, Coloured), 0) << "the disabled form is grey";
    // Any pixel that is not fully transparent counts, so greying may change colours but not the
    // number of pixels drawn.
    EXPECT_EQ(CountPixels(normal, [](QColor c) { return c.alpha() > 0; }),
              CountPixels(greyed, [](QColor c) { return c.alpha() > 0; }))
        << "the same shape";
  }

  // A look at the pictures, eight times enlarged.
  QPixmap sheet(32 * 8 + 3 * 18 * 8, 32 * 8);
  // A new pixmap starts with undefined content, which would show through the transparent parts.
  // The fill comes before the painter is opened on it.
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.drawPixmap(QRect(0, 0, 256, 256), icon);
  int x = 256;
  for (const TGlyph &g : glyphs) {
    painter.drawPixmap(QRect(x, 0, 144, 144), YncGlyph(g.Glyph));
    // The greyed form gets the 256 - 144 = 112 pixels left below the normal one, so it is enlarged
    // about six times, not eight.
    painter.drawPixmap(QRect(x, 144, 112, 112), YncGlyph(g.Glyph, true));
    // x takes the values 256, 400 and 544 and ends at 688, the width of the sheet.
    x += 144;
  }
  // Painting has to be finished before the label takes the pixmap.
  painter.end();
  QLabel view;
  view.setPixmap(sheet);
  view.resize(sheet.size());
  SaveScreenshot(&view, "YncPictures");
}

}  // namespace
