// The window as designed: every control in place with its text, tooltip, font and state, the
// keyboard order, the divider of the bottom band and the window's frame.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "core/foundation_input.h"
#include "ui_test_support.h"

using namespace cranebase::ui::test;
using cranebase::LoadCaseInfo;
using cranebase::TLoadCase;

namespace {

QString TextOf(const QWidget* widget) {
  QVariant text = widget->property("text");
  if (!text.isValid()) {
    text = widget->property("plainText");
  }
  return text.toString();
}

QString Hint(TLoadCase loadCase) {
  return QString::fromUtf8(LoadCaseInfo(loadCase).Hint);
}

// The names of the controls that hold the focus after each Tab (or Shift+Tab) from Button1.
QStringList WalkFocus(QWidget* form, Qt::KeyboardModifiers modifiers, int steps) {
  Control(form, "Button1")->setFocus();
  QStringList visited;
  for (int i = 0; i < steps; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    visited.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QStringLiteral("(none)"));
  }
  return visited;
}

// Label5 as the window draws it, cut from the window so that its background is the panel's.
QImage DrawnDisclaimer(QWidget* form) {
  QWidget* label = Control(form, "Label5");
  return form->grab(QRect(label->mapTo(form, QPoint(0, 0)), label->size()))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Whether a pixel is closer to the text colour than to the background: part of a stroke a reader
// sees.
bool IsInk(QRgb pixel, QColor text, QColor background) {
  return qGray(pixel) < (qGray(text.rgb()) + qGray(background.rgb())) / 2;
}

// The bounding box of the ink in a range of columns.
QRect InkBox(const QImage& image, int left, int right, QColor text, QColor background) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) {
      if (IsInk(image.pixel(x, y), text, background)) {
        ink |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

// The baseline of every line of the result area, from the top of its document, as the memo
// places its lines when it paints them: block after block, each as high as its bounding
// rectangle.
QList<qreal> MemoBaselines(QPlainTextEdit* memo) {
  QList<qreal> baselines;
  qreal top = 0;
  const QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
  for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
    const qreal height = layout->blockBoundingRect(block).height();
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QTextLine line = block.layout()->lineAt(i);
      baselines.append(top + line.y() + line.ascent());
    }
    top += height;
  }
  return baselines;
}

// A control with a ring of two pixels round it, as the window draws it.
QImage DrawnAround(QWidget* form, QWidget* control) {
  const QRect area(control->mapTo(form, QPoint(0, 0)) - QPoint(2, 2),
                   control->size() + QSize(4, 4));
  return form->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of two pictures that differ by at least a quarter of the range in some channel.
int ClearlyDifferent(const QImage& a, const QImage& b) {
  constexpr int kClearly = 64;
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
      count += difference >= kClearly ? 1 : 0;
    }
  }
  return count;
}

}  // namespace

class TestWindowLayout : public TWindowTestCase {
  Q_OBJECT

 private slots:
  void windowFrame() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("KESTRU_QDXW"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("KESTRU_QDXW"));
    QCOMPARE(form_->size(), QSize(738, 608));
    QCOMPARE(form_->minimumSize(), QSize(738, 608));
    QCOMPARE(form_->maximumSize(), QSize(738, 608));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form_->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form_->font().pixelSize(), 11);
  }

  void centredOnTheScreen() {
    // A coordinate that would be negative on a screen smaller than the window becomes 0.
    const QRect screen = form_->screen()->geometry();
    const QPoint centred(
        screen.x() + std::max(0, (screen.width() - form_->frameGeometry().width()) / 2),
        screen.y() + std::max(0, (screen.height() - form_->frameGeometry().height()) / 2));
    QCOMPARE(form_->frameGeometry().topLeft(), centred);
  }

  void fieldsTakeLongTexts() {
    const QString longText(100000, QLatin1Char('7'));
    for (const char* name : {"Edit1", "Edit6", "Edit10"}) {
      auto* edit = Control<QLineEdit>(form_, name);
      edit->setText(longText);
      QCOMPARE(edit->text().size(), longText.size());
    }
  }

  void controls_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    const auto row = [](const char* name, const char* parent, QRect geometry, const QString& text,
                        const QString& toolTip = QString(), bool visible = true,
                        bool enabled = true) {
      QTest::newRow(name) << QString::fromLatin1(parent) << geometry << text << toolTip << visible
                          << enabled;
    };
    const QString none;
    row("Panel5", "Form_main", {0, 0, 738, 73}, none);
    row("Panel2", "Form_main", {0, 73, 738, 197}, none);
    row("Panel3", "Form_main", {0, 270, 738, 227}, none);
    row("Panel1", "Form_main", {0, 497, 738, 111}, none);
    row("Label4", "Panel5", {248, 25, 242, 21}, QStringLiteral("塔式起重机基础计算软件"));

    row("Label2", "Panel2", {64, 30, 56, 14}, QStringLiteral("基础类型"));
    row("RadioButton1", "Panel2", {158, 30, 65, 17}, QStringLiteral("方形"));
    row("RadioButton2", "Panel2", {158, 56, 65, 17}, QStringLiteral("圆形"));
    row("RadioButton3", "Panel2", {320, 30, 89, 17}, QStringLiteral("十字形"));
    row("RadioButton4", "Panel2", {320, 56, 89, 17}, QStringLiteral("压重型"), none, true, false);
    row("Label3", "Panel2", {64, 94, 56, 14}, QStringLiteral("外形尺寸"));
    row("L1", "Panel2", {158, 92, 8, 16}, QStringLiteral("b"));
    row("Edit1", "Panel2", {174, 90, 77, 24}, none);
    row("Lm1", "Panel2", {254, 99, 8, 16}, QStringLiteral("m"));
    row("L2", "Panel2", {319, 92, 8, 16}, QStringLiteral("h"));
    row("Edit2", "Panel2", {335, 89, 77, 24}, none);
    row("Lm2", "Panel2", {416, 96, 8, 16}, QStringLiteral("m"));
    row("L3", "Panel2", {158, 130, 8, 16}, QStringLiteral("a"), none, false);
    row("Edit3", "Panel2", {174, 126, 77, 24}, none, none, false);
    row("Lm3", "Panel2", {254, 128, 8, 16}, QStringLiteral("m"), none, false);
    row("L4", "Panel2", {320, 128, 8, 16}, QStringLiteral("f"), none, false);
    row("Edit4", "Panel2", {335, 126, 77, 24}, none, none, false);
    row("Lm4", "Panel2", {416, 128, 8, 16}, QStringLiteral("m"), none, false);
    row("Label12", "Panel2", {35, 164, 84, 14}, QStringLiteral("地面许用应力"));
    row("Label13", "Panel2", {134, 167, 21, 14}, QStringLiteral("〔P"));
    row("Label1", "Panel2", {154, 174, 6, 12}, QStringLiteral("B"));
    row("Label14", "Panel2", {161, 167, 14, 14}, QStringLiteral("〕"));
    row("Edit5", "Panel2", {174, 161, 75, 24}, none);
    row("Label15", "Panel2", {251, 166, 24, 16}, QStringLiteral("kPa"));
    row("Image2", "Panel2", {464, 1, 273, 195}, none);

    row("Label16", "Panel3", {55, 24, 56, 14}, QStringLiteral("工况选择"));
    row("RadioButton5", "Panel3", {160, 18, 121, 17}, QStringLiteral("基本稳定性"),
        Hint(TLoadCase::lcBasicStability));
    row("RadioButton6", "Panel3", {316, 18, 121, 17}, QStringLiteral("动态稳定性"),
        Hint(TLoadCase::lcDynamicStability));
    row("RadioButton7", "Panel3", {160, 48, 113, 17}, QStringLiteral("暴风侵袭"),
        Hint(TLoadCase::lcStormAttack));
    row("RadioButton8", "Panel3", {316, 49, 113, 17}, QStringLiteral("突然卸载"),
        Hint(TLoadCase::lcSuddenUnloading));
    row("RadioButton9", "Panel3", {160, 78, 113, 17}, QStringLiteral("安装拆卸"),
        Hint(TLoadCase::lcInstallation));
    row("Label17", "Panel3", {59, 126, 56, 14}, QStringLiteral("载荷输入"));
    const QString moment = QStringLiteral("作用在基础上的弯矩");
    row("Label18", "Panel3", {156, 125, 7, 14}, QStringLiteral("M"), moment);
    row("Edit6", "Panel3", {174, 120, 77, 24}, none, moment);
    row("Label20", "Panel3", {256, 125, 28, 14}, QStringLiteral("kN.m"));
    const QString horizontal = QStringLiteral("作用在基础上的水平载荷");
    row("Label21", "Panel3", {308, 128, 7, 14}, QStringLiteral("F"), horizontal);
    row("Label23", "Panel3", {316, 136, 6, 12}, QStringLiteral("h"), horizontal);
    row("Edit7", "Panel3", {335, 120, 77, 24}, none, horizontal);
    row("Label22", "Panel3", {418, 125, 14, 14}, QStringLiteral("kN"));
    const QString selfWeight = QStringLiteral("整机自重");
    row("Label25", "Panel3", {155, 157, 7, 14}, QStringLiteral("F"), selfWeight);
    row("Label24", "Panel3", {165, 164, 6, 12}, QStringLiteral("1"), selfWeight);
    row("Edit8", "Panel3", {174, 152, 77, 24}, none, selfWeight);
    row("Label26", "Panel3", {256, 157, 14, 14}, QStringLiteral("kN"));
    const QString liftLoad = QStringLiteral("最大起重量(无系数)");
    row("Label28", "Panel3", {308, 157, 7, 14}, QStringLiteral("F"), liftLoad);
    row("Label27", "Panel3", {318, 164, 6, 12}, QStringLiteral("2"), liftLoad);
    row("Edit9", "Panel3", {335, 152, 77, 24}, none, liftLoad);
    row("Label29", "Panel3", {418, 157, 14, 14}, QStringLiteral("kN"));
    const QString foundationWeight = QStringLiteral("混凝土基础的重力");
    row("Label31", "Panel3", {156, 191, 7, 14}, QStringLiteral("F"), foundationWeight);
    row("Label30", "Panel3", {166, 200, 6, 12}, QStringLiteral("g"), foundationWeight);
    row("Edit10", "Panel3", {174, 186, 77, 24}, none, foundationWeight);
    row("Label32", "Panel3", {256, 191, 14, 14}, QStringLiteral("kN"));
    row("Image3", "Panel3", {463, 1, 274, 225}, none);

    row("Panel4", "Panel1", {1, 1, 256, 109}, none);
    row("Splitter6", "Panel1", {257, 1, 2, 109}, none);
    row("Memo1", "Panel1", {259, 1, 478, 109}, none);
    row("Button1", "Panel4", {24, 24, 75, 25}, QStringLiteral("计算"));
    row("Button2", "Panel4", {136, 24, 75, 25}, QStringLiteral("退出"));
    row("Label5", "Panel4", {16, 80, 216, 12},
        QStringLiteral("本软件为非商业软件，计算结果仅供参考"));
  }

  void controls() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QWidget* control = Control(form_, QTest::currentDataTag());
    QVERIFY(control->parentWidget() != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(TextOf(control), text);
    QCOMPARE(control->toolTip(), toolTip);
    QCOMPARE(control->isVisible(), visible);
    QCOMPARE(control->isEnabled(), enabled);
  }

  void fonts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    const QString song = QStringLiteral("宋体");
    const QString kai = QStringLiteral("楷体_GB2312");
    const QString hei = QStringLiteral("黑体");
    QTest::newRow("Label4") << song << 21 << true;
    QTest::newRow("Label2") << song << 14 << false;
    QTest::newRow("RadioButton1") << song << 14 << false;
    QTest::newRow("RadioButton5") << song << 14 << false;
    QTest::newRow("L1") << song << 16 << false;
    QTest::newRow("Edit1") << song << 16 << false;
    QTest::newRow("Edit5") << song << 16 << false;
    QTest::newRow("Label13") << song << 14 << false;
    QTest::newRow("Label1") << kai << 12 << false;
    QTest::newRow("Label15") << song << 16 << false;
    QTest::newRow("Label18") << song << 14 << false;
    QTest::newRow("Label21") << song << 14 << false;
    QTest::newRow("Label23") << hei << 12 << false;
    QTest::newRow("Label24") << kai << 12 << false;
    QTest::newRow("Label30") << kai << 12 << false;
    QTest::newRow("Edit10") << song << 16 << false;
    QTest::newRow("Button1") << song << 16 << true;
    QTest::newRow("Button2") << song << 16 << true;
    QTest::newRow("Label5") << song << 12 << false;
    QTest::newRow("Memo1") << song << 15 << false;
  }

  void fonts() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    const QFont font = Control(form_, QTest::currentDataTag())->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    // The Windows face is replaced by an installed one that can draw the window's Chinese text.
    const QRawFont drawn = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    QVERIFY2(drawn.supportsCharacter(QChar(0x57FA)),
             qPrintable(QStringLiteral("%1 has no Chinese glyphs").arg(drawn.familyName())));
  }

  void disclaimerIsGrey() {
    const QColor text = Control(form_, "Label5")->palette().color(QPalette::WindowText);
    QCOMPARE(text, QColor(128, 128, 128));
  }

  void disclaimerDrawsGrey() {
    // Every stroke in the grey, none darker: thin strokes washed out by smoothing read as faint,
    // strokes drawn in the button text colour as black.
    auto* label = Control<QLabel>(form_, "Label5");
    const QColor grey = label->palette().color(QPalette::WindowText);
    const QColor background = form_->palette().color(QPalette::Button);
    const QImage drawn = DrawnDisclaimer(form_);
    int ink = 0;
    int solid = 0;
    int darkest = 255;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        const QRgb pixel = drawn.pixel(x, y);
        if (pixel == background.rgb()) {
          continue;
        }
        ++ink;
        darkest = std::min(darkest, qGray(pixel));
        solid += std::abs(qGray(pixel) - qGray(grey.rgb())) <= 8 ? 1 : 0;
        QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                 qPrintable(QStringLiteral("tinted pixel at %1,%2").arg(x).arg(y)));
      }
    }
    QVERIFY2(ink > 0, "nothing drawn");
    QVERIFY2(darkest >= qGray(grey.rgb()) - 8,
             qPrintable(QStringLiteral("a pixel of grey level %1 is darker than the text colour")
                            .arg(darkest)));
    QVERIFY2(
        solid * 2 >= ink,
        qPrintable(QStringLiteral("only %1 of %2 drawn pixels in the grey").arg(solid).arg(ink)));
  }

  void disclaimerFaceDrawsEveryCharacter() {
    // The face that draws the disclaimer has every character of it: none is left to a fallback.
    auto* label = Control<QLabel>(form_, "Label5");
    const QRawFont drawn = QRawFont::fromFont(label->font(), QFontDatabase::SimplifiedChinese);
    for (const QChar c : label->text()) {
      QVERIFY2(drawn.supportsCharacter(c),
               qPrintable(QStringLiteral("%1 lacks %2").arg(drawn.familyName()).arg(c)));
    }
  }

  void disclaimerCommaIsAComma() {
    // The full-width comma, found by the advances of the text before and through it, has a head
    // and a tail: taller than a dot, and not a solid block.
    auto* label = Control<QLabel>(form_, "Label5");
    const QString text = label->text();
    const qsizetype comma = text.indexOf(QChar(0xFF0C));
    QVERIFY(comma > 0);
    const QFontMetrics metrics(label->font());
    const int left = metrics.horizontalAdvance(text.left(comma));
    const int right = metrics.horizontalAdvance(text.left(comma + 1));
    const QImage drawn = DrawnDisclaimer(form_);
    const QColor grey = label->palette().color(QPalette::WindowText);
    const QColor background = form_->palette().color(QPalette::Button);
    const QRect ink = InkBox(drawn, left, right, grey, background);
    QVERIFY2(!ink.isEmpty(), "no comma drawn");
    QVERIFY2(ink.height() > 2,
             qPrintable(QStringLiteral("the comma is a dot %1 px high").arg(ink.height())));
    int inked = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
      for (int x = ink.left(); x <= ink.right(); ++x) {
        inked += IsInk(drawn.pixel(x, y), grey, background) ? 1 : 0;
      }
    }
    QVERIFY2(
        inked < ink.width() * ink.height(),
        qPrintable(
            QStringLiteral("the comma is a solid %1×%2 block").arg(ink.width()).arg(ink.height())));
  }

  void initialState() {
    for (const char* name : {"RadioButton1", "RadioButton5"}) {
      QVERIFY2(Control<QRadioButton>(form_, name)->isChecked(), name);
    }
    for (const char* name : {"RadioButton2", "RadioButton3", "RadioButton4", "RadioButton6",
                             "RadioButton7", "RadioButton8", "RadioButton9"}) {
      QVERIFY2(!Control<QRadioButton>(form_, name)->isChecked(), name);
    }
    for (int i = 1; i <= 10; ++i) {
      const QByteArray name = "Edit" + QByteArray::number(i);
      QVERIFY2(Control<QLineEdit>(form_, name.constData())->text().isEmpty(), name.constData());
    }
    auto* memo = Control<QPlainTextEdit>(form_, "Memo1");
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(memo->isReadOnly());
    QVERIFY(memo->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form_->focusWidget(), Control(form_, "Button1"));
    QCOMPARE(QApplication::focusWidget(), Control(form_, "Button1"));
    QVERIFY(window_->Presenter->Errors.isEmpty());
  }

  void memoWrapsLongLines() {
    auto* memo = Control<QPlainTextEdit>(form_, "Memo1");
    memo->setPlainText(QString(200, QChar(0x57FA)));
    // One paragraph, laid out on several lines of the box's width.
    QCOMPARE(memo->document()->blockCount(), 1);
    QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
  }

  void tabOrder_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("loadCase");
    QTest::addColumn<QStringList>("order");
    const QStringList start = {"Button2", "Memo1"};
    QTest::newRow("square and basic stability at start-up")
        << QString() << QString()
        << start + QStringList{"Edit5", "Edit2", "Edit1", "RadioButton1", "RadioButton5", "Edit10",
                               "Edit8", "Edit6", "Edit7", "Edit9",        "Button1"};
    QTest::newRow("cross type shows a")
        << "RadioButton3" << QString()
        << start + QStringList{"Edit5",  "Edit2", "Edit3", "Edit1", "RadioButton3", "RadioButton5",
                               "Edit10", "Edit8", "Edit6", "Edit7", "Edit9",        "Button1"};
    QTest::newRow("circular type and installation")
        << "RadioButton2"
        << "RadioButton9"
        << start + QStringList{"Edit5", "Edit2", "Edit1", "RadioButton2", "RadioButton9", "Edit10",
                               "Edit8", "Edit6", "Edit7", "Edit9",        "Button1"};
    QTest::newRow("storm attack") << QString() << "RadioButton7"
                                  << start + QStringList{"Edit5",        "Edit2",        "Edit1",
                                                         "RadioButton1", "RadioButton7", "Edit10",
                                                         "Edit8",        "Edit6",        "Edit7",
                                                         "Edit9",        "Button1"};
  }

  void tabOrder() {
    QFETCH(QString, shape);
    QFETCH(QString, loadCase);
    QFETCH(QStringList, order);
    for (const QString& button : {shape, loadCase}) {
      if (!button.isEmpty()) {
        Click(Control(form_, button.toLatin1().constData()));
      }
    }
    QVERIFY(window_->Presenter->Errors.isEmpty());
    QCOMPARE(WalkFocus(form_, Qt::NoModifier, order.size()), order);

    QStringList backwards = order;
    std::reverse(backwards.begin(), backwards.end());
    backwards.removeFirst();
    backwards.append(QStringLiteral("Button1"));
    QCOMPARE(WalkFocus(form_, Qt::ShiftModifier, backwards.size()), backwards);
  }

  void ballastCannotBeChosen() {
    auto* ballast = Control<QRadioButton>(form_, "RadioButton4");
    Click(ballast);
    QVERIFY(!ballast->isChecked());
    QVERIFY(Control<QRadioButton>(form_, "RadioButton1")->isChecked());
    // Arrow keys move through the group but pass the greyed button by.
    for (const char* from : {"RadioButton1", "RadioButton2", "RadioButton3"}) {
      for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right}) {
        auto* start = Control<QRadioButton>(form_, from);
        start->setFocus();
        QTest::keyClick(start, key);
        QVERIFY2(!ballast->isChecked(), from);
        QVERIFY(QApplication::focusWidget() != ballast);
      }
    }
    QVERIFY(!Control(form_, "Edit4")->isVisible());
  }

  void splitterDrag_data() {
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("memoLeft");
    QTest::addColumn<int>("memoWidth");
    QTest::newRow("narrower result area") << 40 << 296 << 299 << 438;
    QTest::newRow("wider result area") << -15 << 241 << 244 << 493;
    QTest::newRow("left limit keeps the buttons with their margin") << -400 << 235 << 238 << 499;
    QTest::newRow("right limit keeps the result area") << 600 << 704 << 707 << 30;
  }

  void splitterDrag() {
    QFETCH(int, distance);
    QFETCH(int, panelWidth);
    QFETCH(int, memoLeft);
    QFETCH(int, memoWidth);
    QWidget* splitter = Control(form_, "Splitter6");
    const QPoint grip(1, 50);
    const QPoint target = splitter->mapToGlobal(grip) + QPoint(distance, 0);
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(splitter, splitter->mapFromGlobal(target));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, splitter->mapFromGlobal(target));
    QCOMPARE(Control(form_, "Panel4")->geometry(), QRect(1, 1, panelWidth, 109));
    QCOMPARE(splitter->geometry(), QRect(1 + panelWidth, 1, 2, 109));
    QCOMPARE(Control(form_, "Memo1")->geometry(), QRect(memoLeft, 1, memoWidth, 109));
  }

  void splitterKeepsTheButtonsWhole() {
    // Each button as drawn in the window before and after the divider is dragged as far left as
    // it goes.
    const auto drawn = [this](const char* name) {
      QWidget* button = Control(form_, name);
      return form_->grab(QRect(button->mapTo(form_, QPoint(0, 0)), button->size())).toImage();
    };
    const QImage button1 = drawn("Button1");
    const QImage button2 = drawn("Button2");
    QWidget* splitter = Control(form_, "Splitter6");
    const QPoint grip(1, 50);
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(splitter, grip - QPoint(300, 0));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, grip - QPoint(300, 0));
    QWidget* panel = Control(form_, "Panel4");
    QVERIFY(panel->width() < 256);
    for (const char* name : {"Button1", "Button2"}) {
      // Inside the panel's two bevels.
      QVERIFY2(panel->rect().adjusted(2, 2, -2, -2).contains(Control(form_, name)->geometry()),
               name);
    }
    QCOMPARE(drawn("Button1"), button1);
    QCOMPARE(drawn("Button2"), button2);
  }

  void memoLinesShareOneHeight_data() {
    QTest::addColumn<QString>("face");  // the result area's face; empty: the window's own
    QTest::addColumn<int>("dividerDrag");
    QTest::newRow("the square report") << QString() << 0;
    QTest::newRow("the report wrapped in a narrowed result area") << QString() << 300;
    // A desktop whose 宋体 is a face without Chinese: the Chinese characters come from another
    // face, with other heights.
    QTest::newRow("Chinese from a fallback face") << QStringLiteral("DejaVu Sans") << 0;
  }

  void memoLinesShareOneHeight() {
    QFETCH(QString, face);
    QFETCH(int, dividerDrag);
    auto* memo = Control<QPlainTextEdit>(form_, "Memo1");
    if (!face.isEmpty()) {
      QFont font = memo->font();
      font.setFamily(face);
      QVERIFY2(!QRawFont::fromFont(font).supportsCharacter(QChar(0x57FA)),
               qPrintable(face + QStringLiteral(" has Chinese")));
      memo->setFont(font);
    }
    if (dividerDrag != 0) {
      QWidget* splitter = Control(form_, "Splitter6");
      QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(1, 50));
      QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(1 + dividerDrag, 50));
    }
    TypeSquareExample(form_);
    Click(Control(form_, "Button1"));
    QCOMPARE(MemoLines(form_).size(), 5);
    const QList<qreal> baselines = MemoBaselines(memo);
    QVERIFY(baselines.size() >= (dividerDrag != 0 ? 6 : 5));
    QStringList distances;
    for (int i = 1; i < baselines.size(); ++i) {
      distances.append(QString::number(baselines[i] - baselines[i - 1]));
    }
    QVERIFY2(distances.count(distances.first()) == distances.size(),
             qPrintable(distances.join(QLatin1Char(' '))));
  }

  void noFocusMarkBeforeTheKeyboardIsUsed() {
    // At start-up 计算 holds the focus, as designed, and the window looks as it always did.
    QWidget* button1 = Control(form_, "Button1");
    QCOMPARE(QApplication::focusWidget(), button1);
    const QImage atStart = DrawnAround(form_, button1);
    // The mouse puts the focus into a field; 计算 without the focus looks the same.
    QTest::mouseClick(Control(form_, "Edit1"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Control(form_, "Edit1"));
    QCOMPARE(DrawnAround(form_, button1), atStart);
  }

  void focusMark_data() {
    QTest::addColumn<int>("unused");
    for (const char* stop :
         {"Button1", "Button2", "Memo1", "Edit5", "Edit1", "RadioButton1", "RadioButton5"}) {
      QTest::newRow(stop) << 0;
    }
  }

  void focusMark() {
    QWidget* control = Control(form_, QTest::currentDataTag());
    // The keyboard brings the focus onto the control, then takes it on to the next stop.
    Control(form_, "Button1")->setFocus();
    int steps = 0;
    do {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != control && ++steps < 20);
    QCOMPARE(QApplication::focusWidget(), control);
    const QImage focused = DrawnAround(form_, control);
    QTest::keyClick(control, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != control);
    const QImage unfocused = DrawnAround(form_, control);
    // A mark, not a caret: a text cursor alone is one column of about 16 pixels.
    const int marked = ClearlyDifferent(focused, unfocused);
    QVERIFY2(marked >= 40, qPrintable(QStringLiteral("%1 pixels differ clearly").arg(marked)));
  }

  void splitterIsBlack() {
    const QImage shown = Control(form_, "Splitter6")->grab().toImage();
    QCOMPARE(shown.pixelColor(0, 10), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(1, 100), QColor(Qt::black));
  }

  void closing_data() {
    QTest::addColumn<bool>("withReport");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("退出 button") << false << true;
    QTest::newRow("退出 button while a report is shown") << true << true;
    QTest::newRow("title bar close") << false << false;
    QTest::newRow("title bar close while a report is shown") << true << false;
  }

  void closing() {
    QFETCH(bool, withReport);
    QFETCH(bool, byButton);
    if (withReport) {
      Control<QPlainTextEdit>(form_, "Memo1")->setPlainText(QStringLiteral("基本稳定性"));
    }
    if (byButton) {
      Click(Control(form_, "Button2"));
    } else {
      QVERIFY(form_->close());
    }
    QVERIFY(!form_->isVisible());
    QVERIFY(window_->Presenter->Messages.isEmpty());
  }
};

QTEST_MAIN(TestWindowLayout)
#include "window_layout_test.moc"
