// Choosing a foundation type: the picture of Image2, the letters of the dimension labels and the
// rows shown, and what happens when the type's picture cannot be loaded.

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "graphics/pictures.h"
#include "ui/widgets.h"
#include "ui_test_support.h"

using namespace cranebase::ui::test;
using cranebase::ui::TPictureBox;

namespace {

// The three arrays run in parallel: index n names the field, the unit and the symbol of row n + 1.
// ShownRows walks them with a fixed count of four, so a new row needs an entry in each array and a
// higher count there.
const char* const kRowEdits[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
const char* const kRowUnits[] = {"Lm1", "Lm2", "Lm3", "Lm4"};
const char* const kRowSymbols[] = {"L1", "L2", "L3", "L4"};

// "1100": rows 1 and 2 shown, rows 3 and 4 hidden.
QString ShownRows(QWidget* form) {
  QString shown;
  for (int row = 0; row < 4; ++row) {
    // isVisible() is true only when the parents are shown too, so the form must be on the screen
    // before this is asked.
    const bool edit = Control(form, kRowEdits[row])->isVisible();
    const bool unit = Control(form, kRowUnits[row])->isVisible();
    const bool symbol = Control(form, kRowSymbols[row])->isVisible();
    // Comparing the field with the other two is enough to know that all three agree.
    if (edit != unit || edit != symbol) {
      // The message takes the place of the pattern. It can equal no string of 0 and 1, so the
      // caller's QCOMPARE fails and prints which row is torn, counted from 1 like the controls.
      return QStringLiteral("row %1 is shown only in part").arg(row + 1);
    }
    shown += edit ? QLatin1Char('1') : QLatin1Char('0');
  }
  return shown;
}

QString LabelText(QWidget* form, const char* name) {
  return Control<QLabel>(form, name)->text();
}

}  // namespace

// Drives the type's radio buttons in the window and reads back labels, rows, picture and recorded
// messages. form_, window_ and folder_ come from the base class. Each test counts on a fresh
// start: the square chosen, its drawn picture shown, the picture files in place and nothing
// recorded. QTest runs each slot once, or once per row where a slot of the same name ending in
// _data supplies rows.
class TestFoundationType : public TWindowTestCase {
  Q_OBJECT

 private slots:
  // The rows cover the six ordered changes between square, circular and cross. The square is
  // chosen at the start, so a change from it needs one click and the others need two; the last
  // click is the type under test.
  void switching_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("letterB");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("picture");
    QTest::newRow("circular after square") << QStringList{"RadioButton2"} << "d"
                                           << "1100"
                                           << "yuan.bmp";
    QTest::newRow("cross after square") << QStringList{"RadioButton3"} << "b"
                                        << "1110"
                                        << "shizi.bmp";
    QTest::newRow("cross after circular") << QStringList{"RadioButton2", "RadioButton3"} << "b"
                                          << "1110"
                                          << "shizi.bmp";
    // Passing through the cross first makes the pattern go from 1110 back to 1100, so row 3 has to
    // be hidden again, not just left alone.
    QTest::newRow("square after cross") << QStringList{"RadioButton3", "RadioButton1"} << "b"
                                        << "1100"
                                        << "fangxing.bmp";
    QTest::newRow("circular after cross") << QStringList{"RadioButton3", "RadioButton2"} << "d"
                                          << "1100"
                                          << "yuan.bmp";
    // Here the letter does the work: the circular type has turned it to d, and the square must
    // turn it back to b.
    QTest::newRow("square after circular") << QStringList{"RadioButton2", "RadioButton1"} << "b"
                                           << "1100"
                                           << "fangxing.bmp";
  }

  void switching() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, letterB);
    QFETCH(QString, rows);
    QFETCH(QString, picture);
    // Texts in every row, hidden ones included: a change of type keeps them all.
    TypeInto(form_, "Edit1", QStringLiteral("5"));
    TypeInto(form_, "Edit2", QStringLiteral("1.5"));
    // Rows 3 and 4 are hidden while the square is chosen, and a hidden field cannot take the
    // keyboard focus, so their texts are set directly.
    Control<QLineEdit>(form_, "Edit3")->setText(QStringLiteral("0.8"));
    Control<QLineEdit>(form_, "Edit4")->setText(QStringLiteral("0.3"));
    TypeInto(form_, "Edit5", QStringLiteral("200"));
    Control(form_, "Button1")->setFocus();

    for (const QString& button : clicks) {
      // The temporary byte array lives until the end of the whole statement, so the pointer stays
      // valid during the call.
      Click(Control(form_, button.toLatin1().constData()));
    }

    QVERIFY(Control<QRadioButton>(form_, clicks.last().toLatin1().constData())->isChecked());
    QCOMPARE(LabelText(form_, "L1"), letterB);
    QCOMPARE(LabelText(form_, "L2"), QStringLiteral("h"));
    // The texts of L3 and L4 are checked even when their rows are hidden, since a label keeps its
    // text whether shown or not.
    QCOMPARE(LabelText(form_, "L3"), QStringLiteral("a"));
    QCOMPARE(LabelText(form_, "L4"), QStringLiteral("f"));
    for (const char* unit : kRowUnits) {
      QCOMPARE(LabelText(form_, unit), QStringLiteral("m"));
    }
    QCOMPARE(ShownRows(form_), rows);
    // The picture is recognised by its colour, which works only while the test files differ in
    // colour.
    QCOMPARE(ShownColour(Control(form_, "Image2")), PictureColour(picture));
    QCOMPARE(Control<QLineEdit>(form_, "Edit1")->text(), QStringLiteral("5"));
    QCOMPARE(Control<QLineEdit>(form_, "Edit2")->text(), QStringLiteral("1.5"));
    QCOMPARE(Control<QLineEdit>(form_, "Edit3")->text(), QStringLiteral("0.8"));
    QCOMPARE(Control<QLineEdit>(form_, "Edit4")->text(), QStringLiteral("0.3"));
    QCOMPARE(Control<QLineEdit>(form_, "Edit5")->text(), QStringLiteral("200"));
    QVERIFY(MemoLines(form_).isEmpty());
    // RadioButton5 stays checked next to the chosen type, so the two choices must remain in
    // separate exclusive groups.
    QVERIFY(Control<QRadioButton>(form_, "RadioButton5")->isChecked());
    QVERIFY(window_->Presenter->Errors.isEmpty());
    QVERIFY(window_->Presenter->Messages.isEmpty());
  }

  void pictureIsStretchedToTheBox() {
    Click(Control(form_, "RadioButton2"));
    // The test picture is 40 x 20, its left half coloured: drawn stretched, the colour fills the
    // left half of the 273 x 195 box and white the right half.
    const QImage shown = Control(form_, "Image2")->grab().toImage();
    // grab() returns device pixels, so this size holds only at a device pixel ratio of 1.
    QCOMPARE(shown.size(), QSize(273, 195));
    // The colour should end near x = 136.5, half of 273, and the points at 130 and 145 keep clear
    // of that blurred edge. Scaling that kept the proportions would make the picture only about
    // 136 high (273 × 20 / 40), so it could not cover both y = 5 and y = 190.
    QCOMPARE(shown.pixelColor(5, 5), PictureColour(QStringLiteral("yuan.bmp")));
    QCOMPARE(shown.pixelColor(130, 190), PictureColour(QStringLiteral("yuan.bmp")));
    QCOMPARE(shown.pixelColor(145, 5), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(268, 190), QColor(Qt::white));
  }

  void startUpDrawingUntilATypeIsChosen() {
    auto* image2 = Control<TPictureBox>(form_, "Image2");
    QCOMPARE(image2->Picture(), cranebase::graphics::DrawSquareBlockPicture());
    // Clicking the type that is already chosen reads no file.
    Click(Control(form_, "RadioButton1"));
    QCOMPARE(image2->Picture(), cranebase::graphics::DrawSquareBlockPicture());
    Click(Control(form_, "RadioButton2"));
    Click(Control(form_, "RadioButton1"));
    // Coming back to the square is a real change, so the file's picture now replaces the one drawn
    // at start-up.
    QCOMPARE(ShownColour(image2), PictureColour(QStringLiteral("fangxing.bmp")));
  }

  void chosenTypeClickedAgainReadsNothing() {
    Click(Control(form_, "RadioButton2"));
    // With the file gone, any further read of it would show up as an error.
    folder_->Remove(QStringLiteral("pic/yuan.bmp"));
    Click(Control(form_, "RadioButton2"));
    QVERIFY(window_->Presenter->Errors.isEmpty());
    QCOMPARE(ShownColour(Control(form_, "Image2")), PictureColour(QStringLiteral("yuan.bmp")));

    // Only choosing it anew reads the file again and finds it gone.
    Click(Control(form_, "RadioButton1"));
    Click(Control(form_, "RadioButton2"));
    // The list is compared whole: exactly one error, so neither the repeated click nor the return
    // to the square added one.
    QCOMPARE(window_->Presenter->Errors,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                             .arg(folder_->Path(QStringLiteral("pic/yuan.bmp")))});
  }

  // An empty "before" means starting from the square, and an empty "picture" means the one drawn
  // at start-up is still expected. In each row the letter or the pattern differs from what the
  // chosen type would show: the cross after the square would give 1110, so a remaining 1100 proves
  // that the rows were not touched.
  void missingPicture_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("letterB");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("picture");
    QTest::newRow("cross after square without shizi.bmp") << QStringList() << "shizi.bmp"
                                                          << "RadioButton3"
                                                          << "b"
                                                          << "1100" << QString();
    QTest::newRow("circular after square without yuan.bmp") << QStringList() << "yuan.bmp"
                                                            << "RadioButton2"
                                                            << "b"
                                                            << "1100" << QString();
    QTest::newRow("square after cross without fangxing.bmp")
        << QStringList{"RadioButton3"} << "fangxing.bmp"
        << "RadioButton1"
        << "b"
        << "1110"
        << "shizi.bmp";
    QTest::newRow("cross after circular without shizi.bmp")
        << QStringList{"RadioButton2"} << "shizi.bmp"
        << "RadioButton3"
        << "d"
        << "1100"
        << "yuan.bmp";
  }

  void missingPicture() {
    QFETCH(QStringList, before);
    QFETCH(QString, missing);
    QFETCH(QString, chosen);
    QFETCH(QString, letterB);
    QFETCH(QString, rows);
    QFETCH(QString, picture);
    for (const QString& button : before) {
      Click(Control(form_, button.toLatin1().constData()));
    }
    // Removed only after the earlier clicks, so the single error expected below belongs to the
    // chosen type.
    folder_->Remove(QStringLiteral("pic/") + missing);

    Click(Control(form_, chosen.toLatin1().constData()));

    QCOMPARE(window_->Presenter->Errors,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                             .arg(folder_->Path(QStringLiteral("pic/") + missing))});
    QVERIFY(window_->Presenter->Messages.isEmpty());
    // The new type stays chosen; picture, letters and rows stay those of the previous one.
    QVERIFY(Control<QRadioButton>(form_, chosen.toLatin1().constData())->isChecked());
    QCOMPARE(LabelText(form_, "L1"), letterB);
    QCOMPARE(ShownRows(form_), rows);
    auto* image2 = Control<TPictureBox>(form_, "Image2");
    if (picture.isEmpty()) {
      QCOMPARE(image2->Picture(), cranebase::graphics::DrawSquareBlockPicture());
    } else {
      QCOMPARE(ShownColour(image2), PictureColour(picture));
    }
  }

  void picturesThatAreNoBitmaps_data() { AddNotBitmapRows(); }

  // The file exists but its content is refused, which gives a message without a path. The outcome
  // is otherwise that of a missing file: the letter stays b, not d, and the drawn picture stays.
  void picturesThatAreNoBitmaps() {
    QFETCH(QByteArray, content);
    folder_->WriteBytes(QStringLiteral("pic/yuan.bmp"), content);
    Click(Control(form_, "RadioButton2"));
    QCOMPARE(window_->Presenter->Errors, QStringList{QStringLiteral("Bitmap image is not valid.")});
    QCOMPARE(LabelText(form_, "L1"), QStringLiteral("b"));
    QCOMPARE(Control<TPictureBox>(form_, "Image2")->Picture(),
             cranebase::graphics::DrawSquareBlockPicture());
  }

  // After the failed switch the chosen button and the visible rows disagree: the cross is checked
  // while the square's two rows are shown. The test computes in that state and then leaves it
  // through a switch that succeeds.
  void hiddenFieldIsValidatedAfterAFailedSwitch() {
    folder_->Remove(QStringLiteral("pic/shizi.bmp"));
    Click(Control(form_, "RadioButton3"));
    QCOMPARE(window_->Presenter->Errors.size(), 1);
    QVERIFY(!Control(form_, "Edit3")->isVisible());

    // The compute command goes by the chosen button: the cross type wants a, hidden or not.
    TypeSquareExample(form_);
    Click(Control(form_, "Button1"));
    QCOMPARE(window_->Presenter->Messages,
             QStringList{QStringLiteral("外形尺寸a输入错误，请重新输入")});
    QVERIFY(MemoLines(form_).isEmpty());

    // A type whose picture exists brings the rows into line again.
    Click(Control(form_, "RadioButton2"));
    // Errors accumulate, so a count still at 1 means that the second switch reported nothing.
    QCOMPARE(window_->Presenter->Errors.size(), 1);
    QCOMPARE(LabelText(form_, "L1"), QStringLiteral("d"));
    QCOMPARE(ShownRows(form_), QStringLiteral("1100"));
  }

  void reportStaysThroughTypeChanges() {
    TypeSquareExample(form_);
    Click(Control(form_, "Button1"));
    const QStringList report = MemoLines(form_);
    // Makes sure there is a report at all; otherwise the comparisons below could pass on two empty
    // lists.
    QCOMPARE(report.size(), 5);
    // Starting from the square, each of the four clicks is a real change of type.
    for (const char* button : {"RadioButton2", "RadioButton3", "RadioButton1", "RadioButton3"}) {
      Click(Control(form_, button));
      QCOMPARE(MemoLines(form_), report);
    }
    QVERIFY(window_->Presenter->Messages.isEmpty());
    QVERIFY(window_->Presenter->Errors.isEmpty());
  }

  void ballastTypeWhenItsButtonIsEnabled() {
    auto* ballast = Control<QRadioButton>(form_, "RadioButton4");
    // A disabled button ignores clicks, so it has to be enabled before the type can be chosen.
    ballast->setEnabled(true);
    Click(ballast);
    QCOMPARE(ShownRows(form_), QStringLiteral("1111"));
    QCOMPARE(LabelText(form_, "L1"), QStringLiteral("b"));
    QCOMPARE(LabelText(form_, "L3"), QStringLiteral("a"));
    QCOMPARE(LabelText(form_, "L4"), QStringLiteral("f"));
    QCOMPARE(ShownColour(Control(form_, "Image2")), PictureColour(QStringLiteral("yazhong.bmp")));

    TypeSquareExample(form_);
    // With a filled in, the first calculation stops at f. Once f is 0.5, the second gets past the
    // fields and is refused for the type itself, so the fields are checked before the type.
    TypeInto(form_, "Edit3", QStringLiteral("1"));
    Click(Control(form_, "Button1"));
    TypeInto(form_, "Edit4", QStringLiteral("0.5"));
    Click(Control(form_, "Button1"));
    QCOMPARE(window_->Presenter->Messages,
             (QStringList{QStringLiteral("外形尺寸f输入错误，请重新输入"),
                          QStringLiteral("系统目前不支持压重型基础")}));
    QVERIFY(MemoLines(form_).isEmpty());
  }

  void focusStaysWhereItWas() {
    auto* edit = Control(form_, "Edit5");
    edit->setFocus();
    // focusWidget() is null while the application has no active window, so this confirms the
    // starting point before the type changes.
    QCOMPARE(QApplication::focusWidget(), edit);
    // The handler runs when the type changes by other means than a click, and moves no focus.
    Control<QRadioButton>(form_, "RadioButton2")->setChecked(true);
    // The changed letter proves that the handler ran; without it the focus check below would prove
    // nothing.
    QCOMPARE(LabelText(form_, "L1"), QStringLiteral("d"));
    QCOMPARE(QApplication::focusWidget(), edit);
  }
};

// Generates main() with a QApplication. The class with Q_OBJECT is defined in a .cpp, so its moc
// output has to be included after it.
QTEST_MAIN(TestFoundationType)
#include "foundation_type_test.moc"
