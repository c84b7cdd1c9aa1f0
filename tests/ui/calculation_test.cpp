// "计算" as a user runs it: field texts typed in, the button clicked, the report read back from
// Memo1, and messages and faults reaching the right box while the previous report stays.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui_test_support.h"

using namespace cranebase::ui::test;

namespace {

// Field texts in the order Edit1 … Edit10: b (or d), h, a, f, [PB], M, FH, F1, F2, Fg.
using TFields = QStringList;

const TFields kSquareExample = {"5", "1", "", "", "200", "1000", "", "400", "100", "440"};

const QStringList kSquareReport = {QStringLiteral("基本稳定性"), QStringLiteral("e=1 m"),
                                   QStringLiteral("0 度角：c=2 m   q=88 kPa"),
                                   QStringLiteral("45度角：c=1.845 m   q=112 kPa"),
                                   QStringLiteral("结论：稳定性校核通过  地面压应力校核通过")};

// Types every field, hidden ones through setText since the user cannot reach them.
void FillFields(QWidget* form, const TFields& fields) {
  for (int i = 0; i < fields.size(); ++i) {
    const QByteArray name = "Edit" + QByteArray::number(i + 1);
    auto* edit = Control<QLineEdit>(form, name.constData());
    if (edit->isVisible()) {
      TypeInto(form, name.constData(), fields[i]);
    } else {
      edit->setText(fields[i]);
    }
  }
}

void Choose(QWidget* form, const QString& shape, const QString& loadCase) {
  for (const QString& button : {shape, loadCase}) {
    if (!button.isEmpty()) {
      Click(Control(form, button.toLatin1().constData()));
    }
  }
}

}  // namespace

class TestCalculation : public TWindowTestCase {
  Q_OBJECT

 private slots:
  void squareExampleTypedAndComputed() {
    QTest::keyClicks(Control(form_, "Edit1"), QStringLiteral("5"));
    QTest::keyClicks(Control(form_, "Edit2"), QStringLiteral("1"));
    QTest::keyClicks(Control(form_, "Edit5"), QStringLiteral("200"));
    QTest::keyClicks(Control(form_, "Edit6"), QStringLiteral("1000"));
    QTest::keyClicks(Control(form_, "Edit8"), QStringLiteral("400"));
    QTest::keyClicks(Control(form_, "Edit9"), QStringLiteral("100"));
    QTest::keyClicks(Control(form_, "Edit10"), QStringLiteral("440"));
    QTest::mouseClick(Control(form_, "Button1"), Qt::LeftButton);
    QCOMPARE(MemoLines(form_), kSquareReport);
    QVERIFY(window_->Presenter->Messages.isEmpty());
    QVERIFY(window_->Presenter->Errors.isEmpty());
  }

  void reports_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("loadCase");
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<QStringList>("report");
    QTest::newRow("square under basic stability ignores FH")
        << QString() << QString()
        << TFields{"5", "1", "", "", "200", "1000", "not read", "400", "100", "440"}
        << kSquareReport;
    QTest::newRow("square ignores the hidden a")
        << QString() << QString()
        << TFields{"5", "1", "letters", "", "200", "1000", "", "400", "100", "440"}
        << kSquareReport;
    QTest::newRow("circular takes Edit1 as the diameter")
        << "RadioButton2" << QString() << kSquareExample
        << QStringList{QStringLiteral("基本稳定性"), QStringLiteral("e=1 m"),
                       QStringLiteral("c=1.281 m   q=140 kPa"),
                       QStringLiteral("结论：稳定性校核通过  地面压应力校核通过")};
    QTest::newRow("cross with its arm width a")
        << "RadioButton3" << QString()
        << TFields{"5", "1", "1", "", "200", "1000", "", "400", "100", "440"}
        << QStringList{QStringLiteral("基本稳定性"), QStringLiteral("e=1 m"),
                       QStringLiteral("c=0.641 m   q=418 kPa"),
                       QStringLiteral("结论：稳定性校核通过  地面压应力校核未通过")};
  }

  void reports() {
    QFETCH(QString, shape);
    QFETCH(QString, loadCase);
    QFETCH(TFields, fields);
    QFETCH(QStringList, report);
    Choose(form_, shape, loadCase);
    FillFields(form_, fields);
    Click(Control(form_, "Button1"));
    QCOMPARE(MemoLines(form_), report);
    QVERIFY(window_->Presenter->Messages.isEmpty());
    QVERIFY(window_->Presenter->Errors.isEmpty());
  }

  void loadCaseReachesTheReport_data() {
    QTest::addColumn<QString>("loadCase");
    QTest::addColumn<QString>("caption");
    QTest::newRow("dynamic stability") << "RadioButton6" << QStringLiteral("动态稳定性");
    QTest::newRow("storm attack") << "RadioButton7" << QStringLiteral("暴风侵袭");
    QTest::newRow("sudden unloading") << "RadioButton8" << QStringLiteral("突然卸载");
    QTest::newRow("installation") << "RadioButton9" << QStringLiteral("安装拆卸");
  }

  void loadCaseReachesTheReport() {
    QFETCH(QString, loadCase);
    QFETCH(QString, caption);
    Choose(form_, QString(), loadCase);
    FillFields(form_, {"5", "1", "", "", "200", "1000", "10", "400", "100", "440"});
    Click(Control(form_, "Button1"));
    const QStringList lines = MemoLines(form_);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(), caption);
  }

  void newReportReplacesTheOldOne() {
    FillFields(form_, kSquareExample);
    Click(Control(form_, "Button1"));
    Click(Control(form_, "Button1"));
    QCOMPARE(MemoLines(form_), kSquareReport);
    Choose(form_, QStringLiteral("RadioButton2"), QString());
    Click(Control(form_, "Button1"));
    QCOMPARE(MemoLines(form_).size(), 4);
  }

  void messages_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("loadCase");
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty b") << QString() << QString()
                             << TFields{"", "1", "", "", "200", "1000", "", "400", "100", "440"}
                             << QStringLiteral("外形尺寸b输入错误，请重新输入");
    QTest::newRow("empty d under the circular type")
        << "RadioButton2" << QString()
        << TFields{"", "1", "", "", "200", "1000", "", "400", "100", "440"}
        << QStringLiteral("外形尺寸d输入错误，请重新输入");
    QTest::newRow("letters in b and [PB] name only b")
        << QString() << QString() << TFields{"x", "1", "", "", "y", "1000", "", "400", "100", "440"}
        << QStringLiteral("外形尺寸b输入错误，请重新输入");
    QTest::newRow("blank h") << QString() << QString()
                             << TFields{"5", " ", "", "", "200", "1000", "", "400", "100", "440"}
                             << QStringLiteral("外形尺寸h输入错误，请重新输入");
    QTest::newRow("empty a under the cross type")
        << "RadioButton3" << QString()
        << TFields{"5", "1", "", "", "200", "1000", "", "400", "100", "440"}
        << QStringLiteral("外形尺寸a输入错误，请重新输入");
    QTest::newRow("thousands separator in [PB]")
        << QString() << QString()
        << TFields{"5", "1", "", "", "1,000", "1000", "", "400", "100", "440"}
        << QStringLiteral("地面许用应力[PB]输入错误，请重新输入");
    QTest::newRow("sign alone in M")
        << QString() << QString() << TFields{"5", "1", "", "", "200", "-", "", "400", "100", "440"}
        << QStringLiteral("弯矩M输入错误，请重新输入");
    QTest::newRow("letters in FH under dynamic stability")
        << QString() << "RadioButton6"
        << TFields{"5", "1", "", "", "200", "1000", "abc", "400", "100", "440"}
        << QStringLiteral("水平载荷FH输入错误，请重新输入");
    QTest::newRow("empty F1") << QString() << QString()
                              << TFields{"5", "1", "", "", "200", "1000", "", "", "100", "440"}
                              << QStringLiteral("整机自重F1输入错误，请重新输入");
    QTest::newRow("full-width digits in F2")
        << QString() << QString()
        << TFields{"5", "1", "", "", "200", "1000", "", "400", "１００", "440"}
        << QStringLiteral("最大起重量F2输入错误，请重新输入");
    QTest::newRow("empty Fg") << QString() << QString()
                              << TFields{"5", "1", "", "", "200", "1000", "", "400", "100", ""}
                              << QStringLiteral("基础的重量Fg输入错误，请重新输入");
    QTest::newRow("implausible data")
        << QString() << QString()
        << TFields{"5", "1", "", "", "200", "100000", "", "400", "100", "440"}
        << QStringLiteral("输入数据不合理，请重新输入");
  }

  void messages() {
    QFETCH(QString, shape);
    QFETCH(QString, loadCase);
    QFETCH(TFields, fields);
    QFETCH(QString, message);
    FillFields(form_, kSquareExample);
    Click(Control(form_, "Button1"));
    QCOMPARE(MemoLines(form_), kSquareReport);

    Choose(form_, shape, loadCase);
    FillFields(form_, fields);
    Click(Control(form_, "Button1"));
    QCOMPARE(window_->Presenter->Messages, QStringList{message});
    QVERIFY(window_->Presenter->Errors.isEmpty());
    QCOMPARE(MemoLines(form_), kSquareReport);
  }

  void faults_data() {
    QTest::addColumn<QString>("loadCase");
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<QString>("error");
    QTest::newRow("zero moment divides by zero")
        << QString() << TFields{"5", "1", "", "", "200", "0", "", "400", "100", "440"}
        << QStringLiteral("Floating point division by zero.");
    QTest::newRow("self weight beyond the double range")
        << QString() << TFields{"5", "1", "", "", "200", "1000", "", "1e400", "100", "440"}
        << QStringLiteral("Floating point overflow.");
    QTest::newRow("no load at all under storm attack")
        << "RadioButton7" << TFields{"5", "1", "", "", "200", "0", "0", "0", "100", "0"}
        << QStringLiteral("Invalid floating point operation.");
    QTest::newRow("no vertical load under storm attack")
        << "RadioButton7" << TFields{"5", "1", "", "", "200", "1000", "0", "0", "100", "0"}
        << QStringLiteral("Floating point division by zero.");
  }

  void faults() {
    QFETCH(QString, loadCase);
    QFETCH(TFields, fields);
    QFETCH(QString, error);
    FillFields(form_, kSquareExample);
    Click(Control(form_, "Button1"));

    Choose(form_, QString(), loadCase);
    FillFields(form_, fields);
    Click(Control(form_, "Button1"));
    QCOMPARE(window_->Presenter->Errors, QStringList{error});
    QVERIFY(window_->Presenter->Messages.isEmpty());
    QCOMPARE(MemoLines(form_), kSquareReport);

    // The window goes on: the next calculation works.
    Choose(form_, QString(), QStringLiteral("RadioButton5"));
    FillFields(form_, kSquareExample);
    Click(Control(form_, "Button1"));
    QCOMPARE(MemoLines(form_), kSquareReport);
    QCOMPARE(window_->Presenter->Errors.size(), 1);
  }

  void enterInAFieldDoesNotCompute() {
    FillFields(form_, kSquareExample);
    QTest::keyClick(Control(form_, "Edit10"), Qt::Key_Return);
    QTest::keyClick(Control(form_, "Edit10"), Qt::Key_Escape);
    QVERIFY(MemoLines(form_).isEmpty());
    QVERIFY(form_->isVisible());
  }

  void keysOnAFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("computes");
    QTest::addColumn<bool>("closes");
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Enter on 计算") << "Button1" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("keypad Enter on 计算")
        << "Button1" << int(Qt::Key_Enter) << keypad << true << false;
    QTest::newRow("Space on 计算") << "Button1" << int(Qt::Key_Space) << none << true << false;
    QTest::newRow("Ctrl+Enter on 计算")
        << "Button1" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("Esc on 计算") << "Button1" << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("Enter on 退出") << "Button2" << int(Qt::Key_Return) << none << false << true;
    QTest::newRow("keypad Enter on 退出")
        << "Button2" << int(Qt::Key_Enter) << keypad << false << true;
    QTest::newRow("Space on 退出") << "Button2" << int(Qt::Key_Space) << none << false << true;
  }

  void keysOnAFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, computes);
    QFETCH(bool, closes);
    FillFields(form_, kSquareExample);
    Control(form_, button.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget()->objectName(), button);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(MemoLines(form_), computes ? kSquareReport : QStringList());
    QCOMPARE(form_->isVisible(), !closes);
    QVERIFY(window_->Presenter->Messages.isEmpty());
  }

  void enterInAnEditBox_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* edit : {"Edit1", "Edit5", "Edit9"}) {
      QTest::addRow("Enter in %s", edit) << edit << int(Qt::Key_Return) << int(Qt::NoModifier);
      QTest::addRow("keypad Enter in %s", edit)
          << edit << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
  }

  void enterInAnEditBox() {
    // No button is the window's default: Enter where the user types leaves everything as it was,
    // also right after "计算" had the focus.
    QFETCH(QString, edit);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FillFields(form_, kSquareExample);
    Control(form_, "Button1")->setFocus(Qt::TabFocusReason);
    Control(form_, edit.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget()->objectName(), edit);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QVERIFY(MemoLines(form_).isEmpty());
    QVERIFY(form_->isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), edit);
    QVERIFY(window_->Presenter->Messages.isEmpty());
  }
};

QTEST_MAIN(TestCalculation)
#include "calculation_test.moc"
