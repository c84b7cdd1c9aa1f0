// The decimal separator comes from the user's regional settings. CTest runs this program with a
// German locale, whose separator is the comma.

#include <QEvent>
#include <QLocale>
#include <QTest>

#include "core/number_text.h"
#include "ui_test_support.h"

using namespace cranebase::ui::test;

class TestLocale : public TWindowTestCase {
  Q_OBJECT

 private slots:
  void separatorOfTheLocale() {
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QCOMPARE(QString::fromStdString(form_->DecimalSeparator()), QStringLiteral(","));
  }

  void fieldsAndReportUseIt() {
    TypeSquareExample(form_);
    TypeInto(form_, "Edit1", QStringLiteral("5,0"));
    Click(Control(form_, "Button1"));
    QCOMPARE(MemoLines(form_).value(3), QStringLiteral("45度角：c=1,845 m   q=112 kPa"));

    TypeInto(form_, "Edit1", QStringLiteral("5.0"));
    Click(Control(form_, "Button1"));
    QCOMPARE(window_->Presenter->Messages,
             QStringList{QStringLiteral("外形尺寸b输入错误，请重新输入")});
  }

  void readAgainOnLocaleChange() {
    // The settings change to ones with the full stop, as the system announces.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(form_, &change);
    QCOMPARE(QString::fromStdString(form_->DecimalSeparator()), QStringLiteral("."));
    TypeSquareExample(form_);
    Click(Control(form_, "Button1"));
    QCOMPARE(MemoLines(form_).value(3), QStringLiteral("45度角：c=1.845 m   q=112 kPa"));
    QLocale::setDefault(before);
    QCoreApplication::sendEvent(form_, &change);
    QCOMPARE(QString::fromStdString(form_->DecimalSeparator()), QStringLiteral(","));
  }
};

QTEST_MAIN(TestLocale)
#include "locale_test.moc"
