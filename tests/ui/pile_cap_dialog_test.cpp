// The four-pile cap in the window "全部工况校核": chosen from the list of types, its inputs typed
// on a page of their own, calculated through the same case rows as every type, refused with the
// key's Chinese message, and saved in and opened from the project document.

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <numbers>

#include "core/foundation_input.h"
#include "ui/all_cases_dialog.h"
#include "ui_test_support.h"

using namespace cranebase;
using namespace cranebase::ui;
using namespace cranebase::ui::test;

namespace {

TAllCasesDialog* OpenDialog(QWidget* form) {
  QTest::keyClick(Control(form, "Edit5"), Qt::Key_F9);
  auto* dialog = form->findChild<TAllCasesDialog*>(QStringLiteral("AllCasesDialog"));
  // The keyboard reaches it as it reaches the window a user works in.
  if (dialog != nullptr && !QTest::qWaitForWindowActive(dialog)) {
    qWarning("the all-cases window is not active");
  }
  return dialog;
}

QTableWidget* Table(TAllCasesDialog* dialog) {
  return Control<QTableWidget>(dialog, "CaseTable");
}

// Chooses a type from the window's list with the keyboard, as a user does: Home, then Down until
// its caption shows.
void ChooseType(TAllCasesDialog* dialog, const QString& caption) {
  auto* box = Control<QComboBox>(dialog, "FoundationTypeBox");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < box->count() && box->currentText() != caption; ++i) {
    QTest::keyClick(box, Qt::Key_Down);
  }
}

const QString kPileCap = QStringLiteral("桩基础");

// The cases of the worked example: 基本稳定性 in service, 暴风侵袭 out of service.
constexpr int kWorkingRow = static_cast<int>(TLoadCase::lcBasicStability);
constexpr int kStormRow = static_cast<int>(TLoadCase::lcStormAttack);

// Types a cell of a table as a user does: current cell, F2, the text, Enter.
void TypeIntoCell(QTableWidget* table, int row, int column, const QString& text) {
  table->setFocus();
  table->setCurrentCell(row, column);
  QTest::keyClick(table, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(table->window()->focusWidget());
  if (editor == nullptr) {
    qFatal("no editor opened in the table");
  }
  editor->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  // The delegate commits the text on Enter through a queued call.
  QCoreApplication::processEvents();
}

// The layers of the worked example, from the top: thickness, qsik, λ.
const QList<QStringList> kExampleLayers = {{"6", "40", "0.7"}, {"12", "60", "0.6"}};

// The worked example of the four-pile cap: cap 4.8 × 4.8 × 1.3 m, C35, HRB400, as 0.12 m, mast
// 1.6 m; piles Φ700 at s = 3.0 m, C30, ψc 0.75, 18 m through the two layers, qpk 1000 kPa, water
// at the cap's underside; working F1 1200, F2 60, M 1500, FH 40; non-working F1 1200, F2 0,
// M 2800, FH 110. The other three cases are not checked.
void TypeWorkedExample(TAllCasesDialog* dialog) {
  ChooseType(dialog, kPileCap);
  TypeInto(dialog, "OwnSize_b", QStringLiteral("4.8"));
  TypeInto(dialog, "OwnSize_h", QStringLiteral("1.3"));
  TypeInto(dialog, "Own_spacing", QStringLiteral("3.0"));
  TypeInto(dialog, "Own_diameter", QStringLiteral("0.7"));
  TypeInto(dialog, "Own_length", QStringLiteral("18"));
  TypeInto(dialog, "Own_qpk", QStringLiteral("1000"));
  TypeInto(dialog, "Own_concrete", QStringLiteral("C30"));
  TypeInto(dialog, "Own_psi_c", QStringLiteral("0.75"));
  TypeInto(dialog, "Own_water", QStringLiteral("0"));
  TypeInto(dialog, "OwnCode_mast", QStringLiteral("1.6"));
  TypeInto(dialog, "OwnCode_concrete", QStringLiteral("C35"));
  TypeInto(dialog, "OwnCode_steel", QStringLiteral("HRB400"));
  TypeInto(dialog, "OwnCode_as", QStringLiteral("0.12"));
  TypeInto(dialog, "OwnCode_basic_factor", QStringLiteral("1.35"));
  auto* layers = Control<QTableWidget>(dialog, "Own_layers");
  for (int row = 0; row < kExampleLayers.size(); ++row) {
    Click(Control(dialog, "OwnAdd_layers"));
    for (int column = 0; column < 3; ++column) {
      TypeIntoCell(layers, row, column, kExampleLayers[row][column]);
    }
  }
  QTableWidget* table = Table(dialog);
  const QMap<int, QStringList> loads = {{kWorkingRow, {"1500", "40", "1200", "60"}},
                                        {kStormRow, {"2800", "110", "1200", "0"}}};
  for (int row = 0; row < kLoadCaseCount; ++row) {
    if (!loads.contains(row)) {
      table->item(row, TAllCasesDialog::tcCase)->setCheckState(Qt::Unchecked);
      continue;
    }
    for (int column = 0; column < 4; ++column) {
      table->item(row, TAllCasesDialog::tcMoment + column)->setText(loads[row][column]);
    }
  }
}

double CellNumber(TAllCasesDialog* dialog, int row, const QString& key) {
  const int column = dialog->ResultColumnOf(key);
  if (column < 0) {
    qWarning("no column %s", qPrintable(key));
    return std::nan("");
  }
  bool number = false;
  const double value = Table(dialog)->item(row, column)->text().toDouble(&number);
  return number ? value : std::nan("");
}

QString CellText(TAllCasesDialog* dialog, int row, const QString& key) {
  const int column = dialog->ResultColumnOf(key);
  return column < 0 ? QStringLiteral("(no column %1)").arg(key)
                    : Table(dialog)->item(row, column)->text();
}

// The verdict columns of the pile cap's checks, as the answer names them.
const QStringList kVerdictKeys = {"bearing", "bearing_max",   "uplift",          "body",
                                  "bending", "punching_mast", "punching_corner", "shear"};

}  // namespace

class TestPileCapDialog : public TWindowTestCase {
  Q_OBJECT

 private slots:
  // The pile cap is chosen in this window: its page shows, the raft's current codes do not apply,
  // and the table's columns are its own checks'; back to a design type, the design's again. The
  // main window keeps its four radio buttons.
  void choosingTheTypeShowsItsPage_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("ownPage");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("absent");
    QTest::newRow("pile cap") << kPileCap << true << QStringLiteral("Nk_max")
                              << QStringLiteral("e");
    QTest::newRow("back to the square")
        << QStringLiteral("方形") << false << QStringLiteral("e") << QStringLiteral("Nk_max");
  }

  void choosingTheTypeShowsItsPage() {
    QFETCH(QString, caption);
    QFETCH(bool, ownPage);
    QFETCH(QString, present);
    QFETCH(QString, absent);
    TAllCasesDialog* dialog = OpenDialog(form_);
    QVERIFY(dialog != nullptr);
    ChooseType(dialog, kPileCap);
    ChooseType(dialog, caption);
    auto* tabs = Control<QTabWidget>(dialog, "ResultTabs");
    QWidget* page = dialog->findChild<QWidget*>(QStringLiteral("OwnInputPage"));
    QVERIFY(page != nullptr);
    const int at = tabs->indexOf(page);
    QCOMPARE(tabs->isTabVisible(at), ownPage);
    QCOMPARE(tabs->tabText(at), QStringLiteral("桩基础参数"));
    // The raft's current codes (fak, the soil) are no input of the pile cap.
    QCOMPARE(tabs->isTabVisible(1), !ownPage);
    QVERIFY(dialog->ResultColumnOf(present) >= 0);
    QCOMPARE(dialog->ResultColumnOf(absent), -1);
    QVERIFY2(Control<QLabel>(dialog, "FoundationLabel")->text().contains(caption),
             qPrintable(Control<QLabel>(dialog, "FoundationLabel")->text()));
    // The pile cap reads FH in every state (JGJ 94-2008 5.1.1 takes it with the moment), the
    // design's basic stability reads none.
    const bool fhTyped = Table(dialog)
                             ->item(kWorkingRow, TAllCasesDialog::tcHorizontalLoad)
                             ->flags()
                             .testFlag(Qt::ItemIsEditable);
    QCOMPARE(fhTyped, ownPage);
    QCOMPARE(form_->findChildren<QRadioButton*>().size(), 4 + kLoadCaseCount);
  }

  // The result area's context menu opens the all-cases window with the pile cap chosen; the main
  // window's own types stay on its radio buttons.
  void reachedFromTheResultAreasMenu() {
    auto* memo = Control<QPlainTextEdit>(form_, "Memo1");
    const QPoint inside(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside,
                            memo->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(memo->viewport(), &event);
    auto* menu = memo->findChild<QMenu*>(QStringLiteral("Memo1Menu"));
    QVERIFY(menu != nullptr);
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("桩基础（全部工况校核）…")) {
        entry = action;
      }
    }
    QVERIFY(entry != nullptr);
    entry->trigger();
    menu->close();
    auto* dialog = form_->findChild<TAllCasesDialog*>(QStringLiteral("AllCasesDialog"));
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Control<QComboBox>(dialog, "FoundationTypeBox")->currentText(), kPileCap);
    QCOMPARE(Control<QTabWidget>(dialog, "ResultTabs")->currentWidget()->objectName(),
             QStringLiteral("OwnInputPage"));
    QVERIFY(Control<QRadioButton>(form_, "RadioButton1")->isChecked());
  }

  // At 800×500 the pile cap's page keeps the window to the screen, its layers' table and its
  // buttons in reach.
  void pageFitsEightHundredByFiveHundred() {
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeWorkedExample(dialog);
    dialog->resize(800, 500);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->size(), QSize(800, 500));
    QCOMPARE(Control<QTabWidget>(dialog, "ResultTabs")->currentWidget()->objectName(),
             QStringLiteral("OwnInputPage"));
    auto* layers = Control<QTableWidget>(dialog, "Own_layers");
    QVERIFY(layers->viewport()->height() >= 2 * layers->rowHeight(0));
  }

  // The worked example, each state against the hand calculation: Gk = γc·b²·h, Nk = (Fk + Gk)/4,
  // Nk,max/min = Nk ± (M + FH·h)/(√2·s); the bars at the minimum 0.15 %·b·h; every check passes,
  // the working state pulls no pile.
  void workedExampleGivesTheHandNumbers_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("fk");
    QTest::addColumn<double>("moment");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<QString>("uplift");
    QTest::newRow("working state")
        << kWorkingRow << 1260.0 << 1500.0 << 40.0 << QStringLiteral("无拔力");
    QTest::newRow("non-working state, a pile pulled")
        << kStormRow << 1200.0 << 2800.0 << 110.0 << QStringLiteral("满足");
  }

  void workedExampleGivesTheHandNumbers() {
    QFETCH(int, row);
    QFETCH(double, fk);
    QFETCH(double, moment);
    QFETCH(double, horizontal);
    QFETCH(QString, uplift);
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeWorkedExample(dialog);
    Click(Control(dialog, "ComputeButton"));
    QCOMPARE(window_->Presenter->Messages, QStringList());

    const double b = 4.8;
    const double h = 1.3;
    const double s = 3.0;
    const double gk = 25 * b * b * h;  // 748.8
    const double nk = (fk + gk) / 4;
    const double lever = std::sqrt(2.0) * s;
    const double mk = moment + horizontal * h;
    // Forces are shown to 0.1 kN: within half of that of the hand value.
    constexpr double kForceShown = 0.05 + 1e-9;
    QVERIFY(std::abs(CellNumber(dialog, row, "Nk_max") - (nk + mk / lever)) <= kForceShown);
    QVERIFY(std::abs(CellNumber(dialog, row, "Nk_min") - (nk - mk / lever)) <= kForceShown);
    // Quk = π·d·Σqsik·li + qpk·π·d²/4, Ra = Quk/2.
    const double d = 0.7;
    const double quk =
        std::numbers::pi * d * (40 * 6 + 60 * 12) + 1000 * std::numbers::pi * d * d / 4;
    QVERIFY(std::abs(CellNumber(dialog, row, "Ra") - quk / 2) <= kForceShown);
    // Neither state's moment needs more than the minimum 0.15 %·4800·1300 mm².
    QVERIFY(std::abs(CellNumber(dialog, row, "As") - 0.0015 * 4800 * 1300) <= 0.5);
    for (const QString& key : kVerdictKeys) {
      const QString expected = key == QLatin1String("uplift") ? uplift : QStringLiteral("满足");
      QCOMPARE(CellText(dialog, row, QStringLiteral("verdict:") + key), expected);
    }
    // Without Rha the horizontal check is listed as not done.
    QCOMPARE(CellText(dialog, row, QStringLiteral("verdict:horizontal")), QStringLiteral("未验算"));
    QVERIFY(Control<QPushButton>(dialog, "SaveSheetButton")->isEnabled());

    // Its sheet is saved as the window saves every sheet, saying where.
    const QString saved = folder_->Path(QStringLiteral("sheet.html"));
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{saved, 1};
    Click(Control(dialog, "SaveSheetButton"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(QStringLiteral("桩基础验算")));
    QVERIFY(Control<QLabel>(dialog, "StatusLabel")->text().contains(QStringLiteral("sheet.html")));
  }

  // A case's load typed after 计算: the sheet of the pile cap asks first, as every type's does,
  // and a value of its page clears the results outright.
  void staleSheetIsAskedAbout() {
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeWorkedExample(dialog);
    Click(Control(dialog, "ComputeButton"));
    Table(dialog)->item(kStormRow, TAllCasesDialog::tcMoment)->setText(QStringLiteral("2900"));
    window_->Presenter->GoOnAnswer = false;
    Click(Control(dialog, "SaveSheetButton"));
    QCOMPARE(window_->Presenter->GoOnWarnings.size(), 1);
    QCOMPARE(window_->Presenter->SaveCaptions, QStringList());
    TypeInto(dialog, "Own_qpk", QStringLiteral("1100"));
    QVERIFY(!Control<QPushButton>(dialog, "SaveSheetButton")->isEnabled());
    QCOMPARE(CellText(dialog, kWorkingRow, QStringLiteral("Nk_max")), QString());
  }

  // One bad value: one message naming the key in Chinese, the box that holds it on the page with
  // the focus, and nothing computed.
  void badValueIsRefusedByItsKey_data() {
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("piles closer than three diameters")
        << QByteArray("Own_spacing") << QStringLiteral("1.5")
        << QStringLiteral("桩基础参数 spacing（桩中心距）");
    QTest::newRow("pile diameter not a number")
        << QByteArray("Own_diameter") << QStringLiteral("0.7m")
        << QStringLiteral("桩基础参数 diameter（桩径）不是数值");
    QTest::newRow("mast not given") << QByteArray("OwnCode_mast") << QString()
                                    << QStringLiteral("桩基础参数 mast（塔身截面边长）未填写");
    // The piles' concrete is in "piles", the cap's in "code": the message and the focus say
    // which.
    QTest::newRow("cap concrete unknown")
        << QByteArray("OwnCode_concrete") << QStringLiteral("C99")
        << QStringLiteral("桩基础参数 concrete（承台混凝土强度等级）");
    QTest::newRow("pile concrete unknown")
        << QByteArray("Own_concrete") << QStringLiteral("C99")
        << QStringLiteral("桩基础参数 concrete（桩身混凝土强度等级）");
    QTest::newRow("length not the layers' sum")
        << QByteArray("Own_length") << QStringLiteral("20")
        << QStringLiteral("桩基础参数 length（桩有效长度）");
  }

  void badValueIsRefusedByItsKey() {
    QFETCH(QByteArray, edit);
    QFETCH(QString, text);
    QFETCH(QString, named);
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeWorkedExample(dialog);
    TypeInto(dialog, edit.constData(), text);
    Click(Control(dialog, "ComputeButton"));
    QCOMPARE(window_->Presenter->Messages.size(), 1);
    QVERIFY2(window_->Presenter->Messages.front().startsWith(named),
             qPrintable(window_->Presenter->Messages.front()));
    QCOMPARE(CellText(dialog, kWorkingRow, QStringLiteral("Nk_max")), QString());
    QCOMPARE(CellText(dialog, kStormRow, QStringLiteral("verdict:bearing")), QString());
    QVERIFY(!Control<QPushButton>(dialog, "SaveSheetButton")->isEnabled());
    auto* tabs = Control<QTabWidget>(dialog, "ResultTabs");
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("OwnInputPage"));
    QCOMPARE(dialog->focusWidget(), Control(dialog, edit.constData()));
  }

  // A layer's bad cell names the layer and the key; the table takes the focus.
  void badLayerIsRefusedByItsPlace() {
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeWorkedExample(dialog);
    auto* layers = Control<QTableWidget>(dialog, "Own_layers");
    TypeIntoCell(layers, 1, 0, QStringLiteral("12 m"));
    Click(Control(dialog, "ComputeButton"));
    QCOMPARE(window_->Presenter->Messages.size(), 1);
    QVERIFY2(window_->Presenter->Messages.front().startsWith(
                 QStringLiteral("桩基础参数 layers 第 2 层 thickness（土层厚度）")),
             qPrintable(window_->Presenter->Messages.front()));
    QCOMPARE(CellText(dialog, kWorkingRow, QStringLiteral("Nk_max")), QString());
    QCOMPARE(dialog->focusWidget(), layers);
  }

  // The main window's foundation taken again turns the type to its own; the pile cap's page
  // keeps what was typed on it for when the pile cap is chosen again.
  void takingTheMainWindowKeepsThePage() {
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeWorkedExample(dialog);
    Click(Control(dialog, "TakeFromWindowButton"));
    QCOMPARE(Control<QComboBox>(dialog, "FoundationTypeBox")->currentText(),
             QStringLiteral("方形"));
    QVERIFY(!dialog->Project().Own.has_value());
    ChooseType(dialog, kPileCap);
    QCOMPARE(Control<QLineEdit>(dialog, "Own_spacing")->text(), QStringLiteral("3.0"));
    QCOMPARE(Control<QTableWidget>(dialog, "Own_layers")->rowCount(), 2);
    // The sizes are the foundation's: the main window's b now.
    QCOMPARE(Control<QLineEdit>(dialog, "OwnSize_b")->text(), QStringLiteral("5"));
  }

  // Rows are added below the current one and removed; a removed layer is gone from the document.
  void layersAreAddedAndRemoved() {
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeWorkedExample(dialog);
    auto* layers = Control<QTableWidget>(dialog, "Own_layers");
    layers->setCurrentCell(0, 0);
    Click(Control(dialog, "OwnAdd_layers"));
    QCOMPARE(layers->rowCount(), 3);
    QCOMPARE(layers->item(1, 0)->text(), QString());
    QCOMPARE(layers->item(2, 0)->text(), QStringLiteral("12"));
    Click(Control(dialog, "OwnRemove_layers"));
    QCOMPARE(layers->rowCount(), 2);
    QCOMPARE(layers->item(1, 0)->text(), QStringLiteral("12"));
    const project::TProject project = dialog->Project();
    QVERIFY(project.Own.has_value());
    const TOwnList* list = project.Own->List("layers");
    QVERIFY(list != nullptr);
    QCOMPARE(list->Items.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(*ItemText(list->Items[1], "qsik")), QStringLiteral("60"));
  }

  // Saved and opened again, the project keeps every pile input; the document holds them in
  // "piles" and "code", and the main window keeps its fields.
  void saveAndReopenKeepEveryInput() {
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeWorkedExample(dialog);
    TypeInto(dialog, "Own_rha", QStringLiteral("150"));
    TypeInto(dialog, "OwnCode_depth", QStringLiteral("2.0"));
    TypeInto(dialog, "OwnCode_gamma_m", QStringLiteral("19"));
    const QString saved = folder_->Path(QStringLiteral("piles.json"));
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{saved, 0};
    Click(Control(dialog, "SaveButton"));
    QVERIFY(!dialog->HasUnsavedChanges());

    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(document.value("shape").toString(), QStringLiteral("pile_cap"));
    const QJsonObject piles = document.value("piles").toObject();
    const QMap<QString, QString> expectedPiles = {
        {"spacing", "3.0"},  {"diameter", "0.7"}, {"length", "18"}, {"qpk", "1000"},
        {"concrete", "C30"}, {"psi_c", "0.75"},   {"water", "0"},   {"rha", "150"}};
    for (auto each = expectedPiles.begin(); each != expectedPiles.end(); ++each) {
      QCOMPARE(piles.value(each.key()).toString(), each.value());
    }
    const QJsonArray layers = piles.value("layers").toArray();
    QCOMPARE(layers.size(), 2);
    QCOMPARE(layers[1].toObject().value("lambda").toString(), QStringLiteral("0.6"));
    QCOMPARE(document.value("code").toObject().value("gamma_m").toString(), QStringLiteral("19"));
    QCOMPARE(document.value("fields").toObject().value("b").toString(), QStringLiteral("4.8"));

    // Everything changed before opening again.
    const QMap<QByteArray, QString> typed = {
        {"OwnSize_b", "4.8"},        {"OwnSize_h", "1.3"},     {"Own_spacing", "3.0"},
        {"Own_diameter", "0.7"},     {"Own_length", "18"},     {"Own_qpk", "1000"},
        {"Own_concrete", "C30"},     {"Own_psi_c", "0.75"},    {"Own_water", "0"},
        {"Own_rha", "150"},          {"OwnCode_mast", "1.6"},  {"OwnCode_concrete", "C35"},
        {"OwnCode_steel", "HRB400"}, {"OwnCode_as", "0.12"},   {"OwnCode_basic_factor", "1.35"},
        {"OwnCode_depth", "2.0"},    {"OwnCode_gamma_m", "19"}};
    for (auto each = typed.begin(); each != typed.end(); ++each) {
      TypeInto(dialog, each.key().constData(), QStringLiteral("9"));
    }
    Click(Control(dialog, "OwnRemove_layers"));
    window_->Presenter->SaveChangesAnswer = TDialogPresenter::TUnsavedChoice::ucDiscard;
    window_->Presenter->OpenAnswer = saved;
    Click(Control(dialog, "OpenButton"));
    QCOMPARE(window_->Presenter->Errors, QStringList());

    QCOMPARE(Control<QComboBox>(dialog, "FoundationTypeBox")->currentText(), kPileCap);
    for (auto each = typed.begin(); each != typed.end(); ++each) {
      QCOMPARE(Control<QLineEdit>(dialog, each.key().constData())->text(), each.value());
    }
    auto* table = Control<QTableWidget>(dialog, "Own_layers");
    QCOMPARE(table->rowCount(), kExampleLayers.size());
    for (int row = 0; row < kExampleLayers.size(); ++row) {
      for (int column = 0; column < 3; ++column) {
        QCOMPARE(table->item(row, column)->text(), kExampleLayers[row][column]);
      }
    }
    QCOMPARE(Table(dialog)->item(kStormRow, TAllCasesDialog::tcMoment)->text(),
             QStringLiteral("2800"));
    QCOMPARE(Table(dialog)->item(kWorkingRow + 1, TAllCasesDialog::tcCase)->checkState(),
             Qt::Unchecked);
    QVERIFY(!dialog->HasUnsavedChanges());
    // The main window has no pile cap: it keeps the square it held.
    QCOMPARE(Control<QLineEdit>(form_, "Edit1")->text(), QStringLiteral("5"));
    QVERIFY(Control<QRadioButton>(form_, "RadioButton1")->isChecked());
  }
};

QTEST_MAIN(TestPileCapDialog)
#include "pile_cap_dialog_test.moc"
