// The window "全部工况校核" as a user runs it: opened with F9 and filled from the main window,
// projects opened, typed and saved, and its results set against the all-cases function that the
// batch tool runs.

#include <sys/stat.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "compute/all_cases.h"
#include "compute/check_list.h"
#include "compute/code_input.h"
#include "core/number_text.h"
#include "core/report.h"
#include "project/document.h"
#include "ui/all_cases_dialog.h"
#include "ui_test_support.h"

using namespace cranebase;
using namespace cranebase::ui;
using namespace cranebase::ui::test;

namespace {

using TColumn = TAllCasesDialog::TColumn;

TAllCasesDialog* OpenDialog(QWidget* form) {
  QTest::keyClick(Control(form, "Edit5"), Qt::Key_F9);
  return form->findChild<TAllCasesDialog*>(QStringLiteral("AllCasesDialog"));
}

QTableWidget* Table(TAllCasesDialog* dialog) {
  return Control<QTableWidget>(dialog, "CaseTable");
}

QString Cell(TAllCasesDialog* dialog, int row, int column) {
  return Table(dialog)->item(row, column)->text();
}

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The result column with the key; fails the test where the dialog has none.
int Column(TAllCasesDialog* dialog, const QString& key) {
  const int column = dialog->ResultColumnOf(key);
  if (column < 0) {
    qWarning("no column %s", qPrintable(key));
  }
  return column;
}

// Opens a project document through "打开…" from a file of the working folder.
void OpenDocument(TRecordingPresenter* presenter, TAllCasesDialog* dialog, TWorkingFolder& folder,
                  const QByteArray& document) {
  folder.WriteBytes(QStringLiteral("project.json"), document);
  presenter->OpenAnswer = folder.Path(QStringLiteral("project.json"));
  Click(Control(dialog, "OpenButton"));
}

// The text of a PDF, as a user's tools read it.
QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    return QStringLiteral("pdftotext failed");
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The particulars' edit boxes, in the order of the sheet's header.
const char* const kParticularEdits[] = {"ProjectNameEdit", "CraneEdit", "DesignerEdit",
                                        "CheckerEdit", "DateEdit"};

QStringList ShownParticulars(TAllCasesDialog* dialog) {
  QStringList shown;
  for (const char* name : kParticularEdits) {
    shown.append(Control<QLineEdit>(dialog, name)->text());
  }
  return shown;
}

// Types the particulars into their boxes as a user does, in the order of kParticularEdits.
void TypeParticulars(TAllCasesDialog* dialog, const QStringList& particulars) {
  for (int i = 0; i < particulars.size(); ++i) {
    TypeInto(dialog, kParticularEdits[i], particulars[i]);
  }
}

const QStringList kParticulars = {QStringLiteral("滨江花园 3# 塔吊基础"), QStringLiteral("QTZ80"),
                                  QStringLiteral("张三"), QStringLiteral("李四"),
                                  QStringLiteral("2026-12-20")};

QString Today() {
  return QDate::currentDate().toString(Qt::ISODate);
}

// Projects with loads of their own per case, named after what they check.
void AddProjectRows() {
  QTest::addColumn<QByteArray>("document");
  QTest::newRow("square, every case its own loads") << QByteArray(R"({
    "shape": "square", "fields": {"b": "5", "h": "1.5", "PB": "200", "Fg": "440"},
    "cases": {"basic": {"M": "1000", "F1": "400", "F2": "100"},
              "dynamic": {"M": "1200", "FH": "30", "F1": "400", "F2": "100"},
              "storm": {"M": "1800", "FH": "60", "F1": "400", "F2": "0"},
              "unloading": {"M": "900", "FH": "20", "F1": "400", "F2": "100"},
              "installation": {"M": "700", "FH": "15", "F1": "300", "F2": "0"}}})");
  QTest::newRow("cross, storm and installation only") << QByteArray(R"({
    "shape": "cross", "fields": {"b": "8", "a": "2", "h": "1.5", "PB": "200", "M": "2000",
                                 "FH": "50", "F1": "500", "F2": "60", "Fg": "1500"},
    "cases": {"storm": {"M": "3200", "FH": "90", "F2": "0"}, "installation": {"M": "900"}},
    "project": {"name": "示例工程", "crane": "QTZ80"}})");
  QTest::newRow("circular, all five on the shared loads") << QByteArray(R"({
    "shape": "circular", "fields": {"b": "6", "h": "1.5", "PB": "150", "M": "1500", "FH": "40",
                                    "F1": "450", "F2": "80", "Fg": "1000"}})");
  QTest::newRow("square, a case overturns and one is implausible") << QByteArray(R"({
    "shape": "square", "fields": {"b": "5", "h": "1.5", "PB": "200", "Fg": "440"},
    "cases": {"basic": {"M": "1000", "F1": "400", "F2": "100"},
              "storm": {"M": "9000", "FH": "60", "F1": "400", "F2": "0"},
              "installation": {"M": "0", "FH": "0", "F1": "-2000", "F2": "0"}}})");
}

}  // namespace

class TestAllCasesDialog : public TWindowTestCase {
  Q_OBJECT

 private slots:
  void filledFromTheMainWindow_data() {
    QTest::addColumn<QByteArray>("shapeButton");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("square") << QByteArray("RadioButton1")
                            << QStringList{"基础类型：方形", "b = 5 m", "h = 1 m", "[PB] = 200 kPa",
                                           "Fg = 440 kN"};
    QTest::newRow("circular") << QByteArray("RadioButton2")
                              << QStringList{"基础类型：圆形", "d = 5 m", "h = 1 m"};
    QTest::newRow("cross") << QByteArray("RadioButton3")
                           << QStringList{"基础类型：十字形", "b = 5 m", "a = 2 m"};
  }

  void filledFromTheMainWindow() {
    QFETCH(QByteArray, shapeButton);
    QFETCH(QStringList, shown);
    Click(Control(form_, shapeButton.constData()));
    TypeSquareExample(form_);
    Control<QLineEdit>(form_, "Edit3")->setText(QStringLiteral("2"));
    TAllCasesDialog* dialog = OpenDialog(form_);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->windowTitle().contains(QStringLiteral("全部工况校核")));
    QCOMPARE(dialog->font().family(), QStringLiteral("宋体"));
    const QString foundation = Control<QLabel>(dialog, "FoundationLabel")->text();
    for (const QString& part : shown) {
      QVERIFY2(foundation.contains(part), qPrintable(foundation));
    }
    for (int row = 0; row < kLoadCaseCount; ++row) {
      QCOMPARE(Table(dialog)->item(row, TAllCasesDialog::tcCase)->checkState(), Qt::Checked);
      QCOMPARE(Cell(dialog, row, TAllCasesDialog::tcCase),
               Utf8(LoadCaseInfo(static_cast<TLoadCase>(row)).Caption));
      QCOMPARE(Cell(dialog, row, TAllCasesDialog::tcMoment), QStringLiteral("1000"));
      QCOMPARE(Cell(dialog, row, TAllCasesDialog::tcSelfWeight), QStringLiteral("400"));
      QCOMPARE(Cell(dialog, row, TAllCasesDialog::tcMaxLiftLoad), QStringLiteral("100"));
    }

    // Taken again: the foundation follows the main window, the loads typed per case stay.
    Table(dialog)->item(2, TAllCasesDialog::tcMoment)->setText(QStringLiteral("1800"));
    TypeInto(form_, "Edit5", QStringLiteral("250"));
    Click(Control(dialog, "TakeFromWindowButton"));
    QVERIFY(Control<QLabel>(dialog, "FoundationLabel")
                ->text()
                .contains(QStringLiteral("[PB] = 250 kPa")));
    QCOMPARE(Cell(dialog, 2, TAllCasesDialog::tcMoment), QStringLiteral("1800"));
    // F9 again shows the same window with what was typed.
    dialog->close();
    QCOMPARE(OpenDialog(form_), dialog);
    QCOMPARE(Cell(dialog, 2, TAllCasesDialog::tcMoment), QStringLiteral("1800"));
  }

  void resultsEqualTheCore_data() { AddProjectRows(); }

  void resultsEqualTheCore() {
    QFETCH(QByteArray, document);
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_, document);
    QVERIFY(window_->Presenter->Errors.isEmpty());
    Click(Control(dialog, "ComputeButton"));
    QVERIFY2(window_->Presenter->Messages.isEmpty(),
             qPrintable(window_->Presenter->Messages.join('\n')));

    const project::TProject project =
        project::ParseProject(document.toStdString(), project::TDocumentKind::dkProject);
    const TAllCasesResult all = RunCases(project.Shape, project::CaseRequests(project));
    std::array<bool, kLoadCaseCount> checked{};
    const int first = TAllCasesDialog::tcFirstResult;
    for (const TCaseRow& caseRow : all.Cases) {
      const int row = static_cast<int>(caseRow.Result.LoadCase);
      checked[row] = true;
      QCOMPARE(Table(dialog)->item(row, TAllCasesDialog::tcCase)->checkState(), Qt::Checked);
      // A case whose resultant leaves the base is judged too: it fails stability, with the
      // reason beside it.
      if (caseRow.Reported() || caseRow.HasVerdicts()) {
        QStringList notes;
        for (const std::string& note : CaseNotes(caseRow, TCheckSet::csDesign)) {
          notes.append(Utf8(note));
        }
        QCOMPARE(Cell(dialog, row, Column(dialog, "notes")), notes.join(QStringLiteral("；")));
        // Each cell reads as the case row shows its values, the directions side by side.
        QCOMPARE(Cell(dialog, row, Column(dialog, "e")), Utf8(caseRow.Loads.back().Text));
        for (const TCheckRow& check : caseRow.Checks) {
          QMap<QString, QStringList> texts;
          for (const TShownValue& value : check.Values) {
            texts[Utf8(value.Key).remove(QRegularExpression(QStringLiteral("[0-9]+$")))].append(
                Utf8(value.Text));
          }
          for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            QCOMPARE(Cell(dialog, row, Column(dialog, it.key())), it.value().join(" / "));
          }
          QCOMPARE(Cell(dialog, row, Column(dialog, "verdict:" + Utf8(check.Entry->Key))),
                   Utf8(check.VerdictText));
        }
      } else {
        QCOMPARE(Cell(dialog, row, first), Utf8(caseRow.ShownMessage));
        QVERIFY(Table(dialog)->columnSpan(row, first) > 1);
      }
      // A governing case stands out in bold, in the window's face like every other.
      bool governs = false;
      for (const TCheckRow& check : caseRow.Checks) {
        QCOMPARE(Cell(dialog, row, Column(dialog, "governing")).contains(Utf8(check.Entry->Name)),
                 check.Governing);
        governs = governs || check.Governing;
      }
      const QFont caseFont = Table(dialog)->item(row, TAllCasesDialog::tcCase)->font();
      QCOMPARE(caseFont.family(), QStringLiteral("宋体"));
      QCOMPARE(caseFont.bold(), governs);
    }
    for (int row = 0; row < kLoadCaseCount; ++row) {
      if (!checked[row]) {
        QCOMPARE(Table(dialog)->item(row, TAllCasesDialog::tcCase)->checkState(), Qt::Unchecked);
        QCOMPARE(Cell(dialog, row, first), QString());
      }
    }
    QStringList closing;
    for (const TGoverningCase& governing : all.Governing) {
      closing.append(Utf8(GoverningText(governing)));
    }
    QCOMPARE(Control<QLabel>(dialog, "GoverningLabel")->text().split('\n'), closing);
    QCOMPARE(Control<QLabel>(dialog, "VerdictLabel")->text(),
             Utf8(OverallVerdictText(all.Verdict)));
    QVERIFY(Control<QPushButton>(dialog, "SaveSheetButton")->isEnabled());
    QVERIFY(Control<QPushButton>(dialog, "PrintButton")->isEnabled());
  }

  void openSaveRoundTrip_data() { AddProjectRows(); }

  void openSaveRoundTrip() {
    QFETCH(QByteArray, document);
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_, document);
    const QString saved = folder_->Path(QString()) + QStringLiteral("/saved.json");
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{saved, 0};
    Click(Control(dialog, "SaveButton"));
    QVERIFY(window_->Presenter->Errors.isEmpty());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const project::TProject read =
        project::ParseProject(file.readAll().toStdString(), project::TDocumentKind::dkProject);
    const project::TProject original =
        project::ParseProject(document.toStdString(), project::TDocumentKind::dkProject);
    QCOMPARE(read.Shape, original.Shape);
    QCOMPARE(Utf8(read.Info.Name), Utf8(original.Info.Name));
    QCOMPARE(Utf8(read.Info.Crane), Utf8(original.Info.Crane));
    const std::vector<TCaseRequest> readCases = project::CaseRequests(read);
    const std::vector<TCaseRequest> originalCases = project::CaseRequests(original);
    QCOMPARE(readCases.size(), originalCases.size());
    for (std::size_t i = 0; i < readCases.size(); ++i) {
      QCOMPARE(readCases[i].LoadCase, originalCases[i].LoadCase);
      for (const TFieldDescription& field : Fields()) {
        // A field the case does not read may differ: FH under basic stability.
        if (FieldIsRead(field.Field, read.Shape, readCases[i].LoadCase)) {
          QCOMPARE(Utf8(readCases[i].Texts[field.Field]),
                   Utf8(originalCases[i].Texts[field.Field]));
        }
      }
    }
    // Opened again, the dialog shows the same table.
    const QString before = QString::fromStdString(project::WriteProject(dialog->Project()));
    OpenDocument(window_->Presenter, dialog, *folder_,
                 QByteArray::fromStdString(project::WriteProject(read)));
    QCOMPARE(QString::fromStdString(project::WriteProject(dialog->Project())), before);
  }

  void unreadableProjectIsRefusedInTheErrorBox_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("reason");
    QTest::newRow("broken JSON on line 2")
        << QByteArray("{\"shape\": \"cross\",\n\"fields\": {\"b\": \"8\" \"h\": \"1\"}}")
        << QStringLiteral("项目文件第 2 行第 23 列：JSON 语法错误");
    QTest::newRow("cut short") << QByteArray("{\"shape\": \"cross\",")
                               << QStringLiteral(
                                      "项目文件第 1 行第 19 列：JSON 语法错误，"
                                      "文件在此处意外结束");
    // 工程 in GBK, as an editor set to a Chinese code page saves it.
    QTest::newRow("not UTF-8") << QByteArray(
                                      "{\"shape\": \"cross\", \"project\": {\"name\": \"\xb9"
                                      "\xa4\xb3\xcc\"}}")
                               << QStringLiteral(
                                      "项目文件第 1 行第 41 列：含有不是 UTF-8 "
                                      "编码的字节，项目文件须为 UTF-8 编码");
    // The JSON library reports such a number as out of range, not as a syntax error.
    QTest::newRow("number beyond the double range after an unknown shape")
        << QByteArray(R"({"shape": "hexagon", "fields": {"b": 1e400}})")
        << QStringLiteral("项目文件第 1 行第 42 列：数值 1e400 超出双精度数的范围");
    QTest::newRow("unknown shape")
        << QByteArray(R"({"shape": "hexagon", "fields": {"b": "5"}})")
        << QStringLiteral(
               "未知的基础形式 \"hexagon\"（应为 \"square\"（方形）、\"circular\"（圆形）、"
               "\"cross\"（十字形）、\"ballast\"（压重型）之一）");
    QTest::newRow("a foundation value in a case")
        << QByteArray(R"({"shape": "cross", "cases": {"storm": {"M": "3200", "b": "9"}}})")
        << QStringLiteral(
               "工况 \"storm\" 中的字段 \"b\" 不是载荷：工况只能给出 \"M\"、\"FH\"、"
               "\"F1\"、\"F2\"，\"b\" 应写在 \"fields\" 中");
    QTest::newRow("unknown case")
        << QByteArray(R"({"shape": "cross", "cases": {"wind": {}}})")
        << QStringLiteral(
               "\"cases\" 中未知的工况 \"wind\"（应为 \"basic\"（基本稳定性）、"
               "\"dynamic\"（动态稳定性）、\"storm\"（暴风侵袭）、"
               "\"unloading\"（突然卸载）、\"installation\"（安装拆卸）之一）");
    QTest::newRow("a particular not a text")
        << QByteArray(R"({"shape": "cross", "project": {"date": 20261217}})")
        << QStringLiteral("\"project\" 中的 \"date\"（日期）应为文本");
  }

  void unreadableProjectIsRefusedInTheErrorBox() {
    QFETCH(QByteArray, document);
    QFETCH(QString, reason);
    TAllCasesDialog* dialog = OpenDialog(form_);
    const std::string before = project::WriteProject(dialog->Project());
    OpenDocument(window_->Presenter, dialog, *folder_, document);
    // The whole text is Chinese but for the document's own names, and nothing of the window
    // changed.
    QCOMPARE(window_->Presenter->Errors,
             QStringList{WithChineseFullStop(
                 QStringLiteral("工程文件 %1 无法读取：%2")
                     .arg(folder_->Path(QStringLiteral("project.json")), reason))});
    QCOMPARE(project::WriteProject(dialog->Project()), before);
    QVERIFY(!dialog->HasUnsavedChanges());
  }

  void typedProjectRunsThroughTheBatchTool() {
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    QTableWidget* table = Table(dialog);
    table->item(1, TAllCasesDialog::tcHorizontalLoad)->setText(QStringLiteral("30"));
    table->item(2, TAllCasesDialog::tcMoment)->setText(QStringLiteral("1800"));
    table->item(2, TAllCasesDialog::tcHorizontalLoad)->setText(QStringLiteral("60"));
    table->item(2, TAllCasesDialog::tcMaxLiftLoad)->setText(QStringLiteral("0"));
    table->item(3, TAllCasesDialog::tcCase)->setCheckState(Qt::Unchecked);
    table->item(4, TAllCasesDialog::tcHorizontalLoad)->setText(QStringLiteral("10"));
    Click(Control(dialog, "ComputeButton"));
    QVERIFY(window_->Presenter->Messages.isEmpty());
    const QString saved = folder_->Path(QString()) + QStringLiteral("/typed.json");
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{saved, 0};
    Click(Control(dialog, "SaveButton"));

    QProcess cli;
    cli.start(
        QStringLiteral(CRANEBASE_CLI_PATH),
        {QStringLiteral("--project"), saved, QStringLiteral("--format"), QStringLiteral("text")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QString answer = QString::fromUtf8(cli.readAllStandardOutput());
    // The batch tool's table has a row per checked case and the dialog's closing lines.
    QVERIFY2(!answer.contains(QStringLiteral("突然卸载")), qPrintable(answer));
    for (const QString& line : Control<QLabel>(dialog, "GoverningLabel")->text().split('\n') +
                                   QStringList{Control<QLabel>(dialog, "VerdictLabel")->text()}) {
      QVERIFY2(answer.contains(line), qPrintable(line + QStringLiteral(" not in\n") + answer));
    }
    for (int row : {0, 1, 2, 4}) {
      QVERIFY2(answer.contains(Cell(dialog, row, Column(dialog, "c")).section(' ', 0, 0)),
               qPrintable(answer));
    }
  }

  void badInputNamesTheRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters in storm's M") << 2 << int(TAllCasesDialog::tcMoment) << "M";
    QTest::newRow("empty F1 of installation") << 4 << int(TAllCasesDialog::tcSelfWeight) << "";
    QTest::newRow("two separators in dynamic's FH")
        << 1 << int(TAllCasesDialog::tcHorizontalLoad) << "1..5";
  }

  void badInputNamesTheRow() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    TypeSquareExample(form_);
    TypeInto(form_, "Edit7", QStringLiteral("20"));
    TAllCasesDialog* dialog = OpenDialog(form_);
    // A good run first, whose results the bad input must take away.
    Click(Control(dialog, "ComputeButton"));
    QVERIFY(!Cell(dialog, 0, Column(dialog, "e")).isEmpty());
    Table(dialog)->item(row, column)->setText(text);
    const QString before = QString::fromStdString(project::WriteProject(dialog->Project()));
    Click(Control(dialog, "ComputeButton"));

    const project::TProject project = dialog->Project();
    const TCaseRequest request = project::CaseRequests(project)[static_cast<std::size_t>(row)];
    const std::optional<TInvalidField> invalid =
        ValidateInputs(request.Texts, project.Shape, request.LoadCase);
    QVERIFY(invalid.has_value());
    QCOMPARE(window_->Presenter->Messages,
             QStringList{Utf8(LoadCaseInfo(request.LoadCase).Caption) + QStringLiteral("：") +
                         Utf8(invalid->Message)});
    for (int r = 0; r < kLoadCaseCount; ++r) {
      for (int c = TAllCasesDialog::tcFirstResult; c < Table(dialog)->columnCount(); ++c) {
        QCOMPARE(Cell(dialog, r, c), QString());
      }
    }
    QCOMPARE(Control<QLabel>(dialog, "GoverningLabel")->text(), QString());
    QCOMPARE(Control<QLabel>(dialog, "VerdictLabel")->text(), QString());
    QVERIFY(!Control<QPushButton>(dialog, "SaveSheetButton")->isEnabled());
    QVERIFY(!Control<QPushButton>(dialog, "PrintButton")->isEnabled());
    QCOMPARE(QString::fromStdString(project::WriteProject(dialog->Project())), before);
    QCOMPARE(Table(dialog)->currentRow(), row);
    QCOMPARE(Table(dialog)->currentColumn(), column);
  }

  // A bad text in the foundation's own fields is the foundation's, the same for every case: its
  // message names the field and no case.
  void badFoundationFieldNamesNoCase() {
    TypeSquareExample(form_);
    TypeInto(form_, "Edit5", QStringLiteral("200 kPa"));
    TAllCasesDialog* dialog = OpenDialog(form_);
    Click(Control(dialog, "ComputeButton"));
    QCOMPARE(window_->Presenter->Messages,
             QStringList{QStringLiteral("地面许用应力[PB]输入错误，请重新输入")});
  }

  // Basic stability reads no FH: its cell says so, cannot be edited, and keeps what a document
  // gave it.
  void fhOfBasicStabilityIsShownAsNotUsed() {
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_, QByteArray(R"({
      "shape": "square", "fields": {"b": "5", "h": "1.5", "PB": "200", "Fg": "440"},
      "cases": {"basic": {"M": "1000", "FH": "30", "F1": "400", "F2": "100"},
                "storm": {"M": "1200", "FH": "60", "F1": "400", "F2": "0"}}})"));
    QTableWidgetItem* basic = Table(dialog)->item(0, TAllCasesDialog::tcHorizontalLoad);
    QCOMPARE(basic->text(), QStringLiteral("不计"));
    QVERIFY(!(basic->flags() & Qt::ItemIsEditable));
    QTableWidgetItem* storm = Table(dialog)->item(2, TAllCasesDialog::tcHorizontalLoad);
    QCOMPARE(storm->text(), QStringLiteral("60"));
    QVERIFY(storm->flags() & Qt::ItemIsEditable);
    const project::TProject project = dialog->Project();
    QCOMPARE(project.Cases->front().Own[fiHorizontalLoad].value_or(""), std::string("30"));
  }

  // Today's codes take FH in the working state as well: with their box checked the cell of
  // basic stability is typed into like any other, and unchecking shows "不计" again while the
  // typed value is kept for saving and for checking the box once more.
  void fhOfBasicStabilityIsReadWithTodaysCodes() {
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_, QByteArray(R"({
      "shape": "square", "fields": {"b": "5", "h": "1.5", "PB": "200", "Fg": "440"},
      "cases": {"basic": {"M": "1000", "FH": "30", "F1": "400", "F2": "100"}},
      "code": {"fak": "180", "soil": "clay", "depth": "1.5", "mast": "1.7"}})"));
    auto* codes = Control<QCheckBox>(dialog, "CodeCheckBox");
    QVERIFY(codes->isChecked());
    QTableWidgetItem* basic = Table(dialog)->item(0, TAllCasesDialog::tcHorizontalLoad);
    QCOMPARE(basic->text(), QStringLiteral("30"));
    QVERIFY(basic->flags() & Qt::ItemIsEditable);
    basic->setText(QStringLiteral("45"));
    QCOMPARE(dialog->Project().Cases->front().Own[fiHorizontalLoad].value_or(""),
             std::string("45"));

    codes->setChecked(false);
    QCOMPARE(basic->text(), QStringLiteral("不计"));
    QVERIFY(!(basic->flags() & Qt::ItemIsEditable));
    QCOMPARE(dialog->Project().Cases->front().Own[fiHorizontalLoad].value_or(""),
             std::string("45"));
    codes->setChecked(true);
    QCOMPARE(basic->text(), QStringLiteral("45"));
    QVERIFY(basic->flags() & Qt::ItemIsEditable);
  }

  // Ctrl+A, then Ctrl+C: the whole table, heads first, as tab-separated text for a spreadsheet.
  void copiesTheTableAsTabSeparatedText() {
    TypeSquareExample(form_);
    TypeInto(form_, "Edit7", QStringLiteral("20"));
    TAllCasesDialog* dialog = OpenDialog(form_);
    Click(Control(dialog, "ComputeButton"));
    QTableWidget* table = Table(dialog);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + kLoadCaseCount);
    const QStringList heads = lines.front().split('\t');
    QCOMPARE(heads.size(), table->columnCount());
    QCOMPARE(heads.front(), QStringLiteral("工况"));
    QVERIFY(heads.contains(QStringLiteral("c (m) 0° / 45°")));
    for (int row = 0; row < kLoadCaseCount; ++row) {
      const QStringList cells = lines[row + 1].split('\t');
      QCOMPARE(cells.size(), table->columnCount());
      for (int column = 0; column < table->columnCount(); ++column) {
        QCOMPARE(cells[column], Cell(dialog, row, column));
      }
    }
  }

  // 未通过 and the overall verdict stand out, in red and bold.
  void failuresStandOut() {
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_, QByteArray(R"({
      "shape": "square", "fields": {"b": "5", "h": "1.5", "PB": "100", "Fg": "440"},
      "cases": {"basic": {"M": "1000", "F1": "400", "F2": "100"}}})"));
    Click(Control(dialog, "ComputeButton"));
    const int pressure = Column(dialog, "verdict:pressure");
    const int stability = Column(dialog, "verdict:stability");
    QCOMPARE(Cell(dialog, 0, pressure), QStringLiteral("未通过"));
    QCOMPARE(Cell(dialog, 0, stability), QStringLiteral("通过"));
    const QTableWidgetItem* failed = Table(dialog)->item(0, pressure);
    QVERIFY(failed->font().bold());
    QVERIFY(!Table(dialog)->item(0, stability)->font().bold());
    QVERIFY(failed->foreground().color().red() > 150 && failed->foreground().color().green() < 60);
    const QLabel* verdict = Control<QLabel>(dialog, "VerdictLabel");
    QCOMPARE(verdict->text(), QStringLiteral("总结论：校核未通过"));
    QVERIFY(verdict->font().bold());
    QVERIFY(verdict->palette().color(QPalette::WindowText).red() > 150);
  }

  // At 800×500 every control is there to use: the buttons whole and apart, the table with its
  // head and the five cases in reach of its scroll bar, the verdict clear of the buttons.
  void usableAtEightHundredByFiveHundred() {
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    Click(Control(dialog, "ComputeButton"));
    dialog->resize(800, 500);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->size(), QSize(800, 500));
    const QRect inside = dialog->rect();
    std::vector<QRect> buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      const QRect place(button->mapTo(dialog, QPoint(0, 0)), button->size());
      QVERIFY2(inside.contains(place), qPrintable(button->objectName()));
      QVERIFY2(button->width() >= button->sizeHint().width() * 9 / 10,
               qPrintable(button->objectName()));
      for (const QRect& other : buttons) {
        QVERIFY2(!other.intersects(place), qPrintable(button->objectName()));
      }
      buttons.push_back(place);
    }
    QTableWidget* table = Table(dialog);
    QVERIFY(table->viewport()->height() >= 3 * table->rowHeight(0));
    const QLabel* verdict = Control<QLabel>(dialog, "VerdictLabel");
    const int verdictBottom = verdict->mapTo(dialog, QPoint(0, verdict->height())).y();
    const int buttonsTop = Control(dialog, "ComputeButton")->mapTo(dialog, QPoint(0, 0)).y();
    QVERIFY(buttonsTop - verdictBottom >= 8);
  }

  // Each column is as wide as its texts, and the width left over goes to the loads and results,
  // not to one column.
  void columnsFitTheirTextsAndShareTheRest() {
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    Click(Control(dialog, "ComputeButton"));
    dialog->resize(1400, 500);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTableWidget* table = Table(dialog);
    int total = 0;
    const QFontMetrics metrics(table->font());
    for (int column = 0; column < table->columnCount(); ++column) {
      const int width = table->columnWidth(column);
      total += width;
      const QString head = table->horizontalHeaderItem(column)->text();
      QVERIFY2(width >= table->horizontalHeader()->sectionSizeHint(column), qPrintable(head));
      for (int row = 0; row < kLoadCaseCount; ++row) {
        if (table->columnSpan(row, column) == 1 && column != Column(dialog, "notes")) {
          QVERIFY2(width > metrics.horizontalAdvance(Cell(dialog, row, column)), qPrintable(head));
        }
      }
    }
    QVERIFY(std::abs(total - table->viewport()->width()) <= 1);
    const int widest = table->columnWidth(Column(dialog, "notes"));
    QVERIFY(widest < table->viewport()->width() / 2);
  }

  // The current codes' values open and save with the project, and their results equal the case
  // rows the batch tool answers from.
  void currentCodesOpenComputeAndSave() {
    QFile example(QStringLiteral(CRANEBASE_SOURCE_DIR "/examples/square_tower_crane_code.json"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray document = example.readAll();
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_, document);
    QVERIFY(Control<QCheckBox>(dialog, "CodeCheckBox")->isChecked());
    QCOMPARE(Control<QLineEdit>(dialog, "Code_fak")->text(), QStringLiteral("180"));
    QCOMPARE(Control<QComboBox>(dialog, "Code_soil")->currentText(),
             QStringLiteral("e 及 IL 均小于 0.85 的黏性土"));
    // ηb and ηd belong to the soil class "custom" alone.
    QVERIFY(!Control<QLineEdit>(dialog, "Code_eta_b")->isEnabled());
    const project::TProject opened =
        project::ParseProject(document.toStdString(), project::TDocumentKind::dkProject);
    QVERIFY(dialog->Project().Code == opened.Code);

    Click(Control(dialog, "ComputeButton"));
    QVERIFY2(window_->Presenter->Messages.isEmpty(),
             qPrintable(window_->Presenter->Messages.join('\n')));
    const project::TProject project = dialog->Project();
    const auto code =
        std::get<TCodeInput>(ReadCodeInput(*project.Code, project.Shape, project.Fields));
    const TAllCasesResult all =
        RunCases(project.Shape, project::CaseRequests(project), kFullStop, code);
    QTableWidget* table = Control<QTableWidget>(dialog, "CodeTable");
    QStringList heads;
    for (int column = 0; column < table->columnCount(); ++column) {
      heads.append(table->horizontalHeaderItem(column)->text());
    }
    for (const TCaseRow& row : all.Cases) {
      const int at = static_cast<int>(row.Result.LoadCase);
      for (const TCheckRow& check : row.Checks) {
        for (const TShownValue& value : check.Values) {
          if (check.Entry->Set != TCheckSet::csCode || !value.Shows(siWindow)) {
            continue;
          }
          QString head = Utf8(std::string(value.Symbol));
          if (!value.Unit.empty()) {
            head += QStringLiteral(" (%1)").arg(Utf8(std::string(value.Unit)));
          }
          const int column = static_cast<int>(heads.indexOf(head));
          QVERIFY2(column > 0, qPrintable(head));
          QCOMPARE(table->item(at, column)->text(), Utf8(value.Text));
        }
      }
      QCOMPARE(table->item(at, static_cast<int>(heads.indexOf(QStringLiteral("结论"))))->text(),
               Utf8(SetVerdictText(row, TCheckSet::csCode)));
    }

    const QString saved = folder_->Path(QString()) + QStringLiteral("/code.json");
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{saved, 0};
    Click(Control(dialog, "SaveButton"));
    QFile written(saved);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(
        project::ParseProject(written.readAll().toStdString(), project::TDocumentKind::dkProject)
            .Code == opened.Code);
  }

  // A value of the current codes that makes no sense: the message names it in Chinese, the cursor
  // goes to it, and nothing is computed.
  void badCurrentCodesValueNamesIt() {
    TypeSquareExample(form_);
    TypeInto(form_, "Edit7", QStringLiteral("20"));
    TAllCasesDialog* dialog = OpenDialog(form_);
    Control<QCheckBox>(dialog, "CodeCheckBox")->setChecked(true);
    Control<QLineEdit>(dialog, "Code_depth")->setText(QStringLiteral("1.5"));
    Click(Control(dialog, "ComputeButton"));
    QCOMPARE(window_->Presenter->Messages,
             QStringList{QStringLiteral("现行规范验算参数 fak（地基承载力特征值）未填写")});
    QCOMPARE(dialog->focusWidget(), Control(dialog, "Code_fak"));
    QCOMPARE(Control<QTabWidget>(dialog, "ResultTabs")->currentIndex(), 1);
    QCOMPARE(Control<QLabel>(dialog, "VerdictLabel")->text(), QString());
    // "custom" opens ηb and ηd for typing.
    auto* soil = Control<QComboBox>(dialog, "Code_soil");
    soil->setCurrentIndex(soil->findData(QStringLiteral("custom")));
    QVERIFY(Control<QLineEdit>(dialog, "Code_eta_b")->isEnabled());
  }

  void allCasesSheet_data() { AddProjectRows(); }

  void allCasesSheet() {
    QFETCH(QByteArray, document);
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_, document);
    Click(Control(dialog, "ComputeButton"));
    const QString verdict = Control<QLabel>(dialog, "VerdictLabel")->text();

    const QString path = folder_->Path(QString()) + QStringLiteral("/all.pdf");
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{path, 0};
    Click(Control(dialog, "SaveSheetButton"));
    QVERIFY(window_->Presenter->Errors.isEmpty());
    QVERIFY(window_->Presenter->ProposedNames.last().startsWith(QStringLiteral("计算书_")));

    const QString printed = folder_->Path(QString()) + QStringLiteral("/printed.pdf");
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      window_->Presenter->PreviewPrinter = &printer;
      Click(Control(dialog, "PrintButton"));
      window_->Presenter->PreviewPrinter = nullptr;
    }
    for (const QString& file : {path, printed}) {
      QProcess process;
      process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
      QVERIFY(process.waitForFinished(60000));
      const QString text = QString::fromUtf8(process.readAllStandardOutput());
      QVERIFY2(text.contains(verdict), qPrintable(verdict + QStringLiteral(" not in\n") + text));
      for (int row = 0; row < kLoadCaseCount; ++row) {
        if (Table(dialog)->item(row, TAllCasesDialog::tcCase)->checkState() == Qt::Checked) {
          QVERIFY(text.contains(Cell(dialog, row, TAllCasesDialog::tcCase)));
        }
      }
    }
  }

  void particularsAreSavedAndOpenedWithTheProject() {
    TAllCasesDialog* dialog = OpenDialog(form_);
    // Nothing entered before: empty, dated today.
    QCOMPARE(ShownParticulars(dialog), (QStringList{"", "", "", "", Today()}));
    TypeParticulars(dialog, kParticulars);
    const QString saved = folder_->Path(QStringLiteral("particulars.json"));
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{saved, 0};
    Click(Control(dialog, "SaveButton"));
    QCOMPARE(window_->Presenter->ProposedNames.last(), kParticulars.first() + ".json");
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const project::TProject read =
        project::ParseProject(file.readAll().toStdString(), project::TDocumentKind::dkProject);
    QCOMPARE((QStringList{Utf8(read.Info.Name), Utf8(read.Info.Crane), Utf8(read.Info.Designer),
                          Utf8(read.Info.Checker), Utf8(read.Info.Date)}),
             kParticulars);

    // Another document shows its own particulars, none where it has none; the saved one its.
    OpenDocument(window_->Presenter, dialog, *folder_,
                 R"({"shape": "cross", "project": {"crane": "QTZ63"}})");
    QCOMPARE(ShownParticulars(dialog), (QStringList{"", "QTZ63", "", "", ""}));
    window_->Presenter->OpenAnswer = saved;
    Click(Control(dialog, "OpenButton"));
    QCOMPARE(ShownParticulars(dialog), kParticulars);
    QVERIFY(window_->Presenter->Errors.isEmpty());
  }

  void sheetsOfTheMainWindowCarryTheParticulars_data() {
    QTest::addColumn<bool>("print");
    QTest::newRow("saved with Ctrl+S") << false;
    QTest::newRow("printed with Ctrl+P") << true;
  }

  void sheetsOfTheMainWindowCarryTheParticulars() {
    QFETCH(bool, print);
    TypeSquareExample(form_);
    Click(Control(form_, "Button1"));
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeParticulars(dialog, kParticulars);
    dialog->close();
    const QString path = folder_->Path(QString()) + QStringLiteral("/square.pdf");
    Press(print ? Qt::Key_P : Qt::Key_S);
    QVERIFY(window_->Presenter->GoOnWarnings.isEmpty());
    QVERIFY(window_->Presenter->Errors.isEmpty());
    const QString text = PdfText(path);
    QVERIFY2(text.contains(QStringLiteral("e=1 m")), qPrintable(text));
    for (const QString& particular : kParticulars) {
      QVERIFY2(text.contains(particular), qPrintable(particular + " not in\n" + text));
    }
  }

  void particularsAreRememberedBetweenRuns() {
    TypeParticulars(OpenDialog(form_), kParticulars);
    window_.reset();
    // Kept on disk for the next run, in the settings of this test only.
    QDirIterator files(settings_->Folder(), QDir::Files, QDirIterator::Subdirectories);
    QString stored;
    while (files.hasNext()) {
      QFile file(files.next());
      QVERIFY(file.open(QIODevice::ReadOnly));
      stored += QString::fromUtf8(file.readAll());
    }
    QVERIFY2(stored.contains(kParticulars[2]) || stored.contains(QStringLiteral("\\x5f20")),
             qPrintable(stored));

    window_ = std::make_unique<TShownWindow>();
    form_ = window_->Form.get();
    TypeSquareExample(form_);
    Click(Control(form_, "Button1"));
    // A sheet before the all-cases window was opened in this run: the particulars of the last
    // one, dated today.
    Press(Qt::Key_S);
    const QString text = PdfText(folder_->Path(QString()) + QStringLiteral("/square.pdf"));
    for (const QString& particular : kParticulars.mid(0, 4) + QStringList{Today()}) {
      QVERIFY2(text.contains(particular), qPrintable(particular + " not in\n" + text));
    }
    QCOMPARE(ShownParticulars(OpenDialog(form_)), kParticulars.mid(0, 4) + QStringList{Today()});
  }

  // Each kind of change the window holds makes it ask before it is closed; none does not.
  void closingAsksOnlyAboutUnsavedChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing changed") << "none" << false;
    QTest::newRow("a case's load") << "load" << true;
    QTest::newRow("a case unchecked") << "check" << true;
    QTest::newRow("a particular") << "particular" << true;
    QTest::newRow("the foundation taken again from a changed main window") << "take" << true;
    QTest::newRow("the foundation taken again, unchanged") << "take unchanged" << false;
    QTest::newRow("a load typed and typed back") << "load and back" << false;
    QTest::newRow("changes saved") << "saved" << false;
    QTest::newRow("a document opened after changes") << "opened" << false;
  }

  void closingAsksOnlyAboutUnsavedChanges() {
    QFETCH(QString, change);
    QFETCH(bool, asks);
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    QTableWidget* table = Table(dialog);
    if (change.startsWith(QLatin1String("load")) || change == QLatin1String("saved") ||
        change == QLatin1String("opened")) {
      table->item(2, TAllCasesDialog::tcMoment)->setText(QStringLiteral("1800"));
    }
    if (change == QLatin1String("load and back")) {
      table->item(2, TAllCasesDialog::tcMoment)->setText(QStringLiteral("1000"));
    } else if (change == QLatin1String("check")) {
      table->item(3, TAllCasesDialog::tcCase)->setCheckState(Qt::Unchecked);
    } else if (change == QLatin1String("particular")) {
      TypeInto(dialog, "CheckerEdit", QStringLiteral("李四"));
    } else if (change.startsWith(QLatin1String("take"))) {
      if (change == QLatin1String("take")) {
        TypeInto(form_, "Edit1", QStringLiteral("6"));
      }
      Click(Control(dialog, "TakeFromWindowButton"));
    } else if (change == QLatin1String("saved")) {
      window_->Presenter->SaveAnswer =
          TDialogPresenter::TSaveChoice{folder_->Path(QStringLiteral("saved.json")), 0};
      Click(Control(dialog, "SaveButton"));
    } else if (change == QLatin1String("opened")) {
      // Asked once, before the document replaces the changes.
      OpenDocument(window_->Presenter, dialog, *folder_, R"({"shape": "circular"})");
      QCOMPARE(window_->Presenter->SaveChangesQuestions.size(), 1);
      window_->Presenter->SaveChangesQuestions.clear();
    }
    QCOMPARE(dialog->HasUnsavedChanges(), asks);
    window_->Presenter->SaveChangesAnswer = TDialogPresenter::TUnsavedChoice::ucCancel;
    Click(Control(dialog, "CloseButton"));
    QCOMPARE(window_->Presenter->SaveChangesQuestions.size(), asks ? 1 : 0);
    QCOMPARE(dialog->isVisible(), asks);
  }

  // 保存, 不保存 and 取消, by each way of closing the window.
  void answersToTheQuestion_data() {
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogAnswered");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    const int save = int(TDialogPresenter::TUnsavedChoice::ucSave);
    const int discard = int(TDialogPresenter::TUnsavedChoice::ucDiscard);
    const int cancel = int(TDialogPresenter::TUnsavedChoice::ucCancel);
    for (const QString closing : {"关闭", "Esc", "close button"}) {
      QTest::addRow("%s, 保存", qPrintable(closing)) << closing << save << true << true << true;
      QTest::addRow("%s, 保存, save dialog cancelled", qPrintable(closing))
          << closing << save << false << false << false;
      QTest::addRow("%s, 不保存", qPrintable(closing))
          << closing << discard << true << true << false;
      QTest::addRow("%s, 取消", qPrintable(closing)) << closing << cancel << true << false << false;
    }
  }

  void answersToTheQuestion() {
    QFETCH(QString, closing);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogAnswered);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    Table(dialog)->item(2, TAllCasesDialog::tcMoment)->setText(QStringLiteral("1800"));
    const QString path = folder_->Path(QString()) + QStringLiteral("/kept.json");
    if (saveDialogAnswered) {
      window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{path, 0};
    }
    window_->Presenter->SaveChangesAnswer = TDialogPresenter::TUnsavedChoice(answer);
    if (closing == QLatin1String("关闭")) {
      Click(Control(dialog, "CloseButton"));
    } else if (closing == QLatin1String("Esc")) {
      QTest::keyClick(Table(dialog), Qt::Key_Escape);
    } else {
      dialog->close();
    }
    QCOMPARE(window_->Presenter->SaveChangesQuestions,
             QStringList{QStringLiteral("“全部工况校核”中有尚未保存的修改。要保存到工程文件吗？")});
    QCOMPARE(dialog->isVisible(), !closed);
    QCOMPARE(QFile::exists(path), written);
    // Saved, the window is clean; otherwise the changes are kept for F9, and still unsaved.
    QCOMPARE(dialog->HasUnsavedChanges(), !written);
    QCOMPARE(Cell(dialog, 2, TAllCasesDialog::tcMoment), QStringLiteral("1800"));
    if (written) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY(file.readAll().contains("\"M\": \"1800\""));
    }
  }

  void openingAnotherDocumentAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("保存") << int(TDialogPresenter::TUnsavedChoice::ucSave) << true;
    QTest::newRow("不保存") << int(TDialogPresenter::TUnsavedChoice::ucDiscard) << true;
    QTest::newRow("取消") << int(TDialogPresenter::TUnsavedChoice::ucCancel) << false;
  }

  void openingAnotherDocumentAsksFirst() {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    TAllCasesDialog* dialog = OpenDialog(form_);
    TypeInto(dialog, "ProjectNameEdit", QStringLiteral("一号楼"));
    window_->Presenter->SaveChangesAnswer = TDialogPresenter::TUnsavedChoice(answer);
    const QString kept = folder_->Path(QString()) + QStringLiteral("/kept.json");
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{kept, 0};
    OpenDocument(window_->Presenter, dialog, *folder_,
                 R"({"shape": "circular", "project": {"name": "二号楼"}})");
    QCOMPARE(window_->Presenter->SaveChangesQuestions.size(), 1);
    // Asked before the open dialog, which 取消 never shows.
    QCOMPARE(window_->Presenter->OpenCaptions.size(), opened ? 1 : 0);
    QCOMPARE(Control<QLineEdit>(dialog, "ProjectNameEdit")->text(),
             opened ? QStringLiteral("二号楼") : QStringLiteral("一号楼"));
    QCOMPARE(QFile::exists(kept), answer == int(TDialogPresenter::TUnsavedChoice::ucSave));
  }

  // Quitting with unsaved all-cases changes asks first, with the window open or closed.
  void quittingAsksAboutUnsavedChanges_data() {
    QTest::addColumn<QString>("quitting");
    QTest::addColumn<bool>("dialogClosedBefore");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("quit");
    const int discard = int(TDialogPresenter::TUnsavedChoice::ucDiscard);
    const int cancel = int(TDialogPresenter::TUnsavedChoice::ucCancel);
    for (const QString quitting : {"退出", "close button"}) {
      QTest::addRow("%s, no changes", qPrintable(quitting))
          << quitting << false << false << cancel << true;
      QTest::addRow("%s, 取消", qPrintable(quitting))
          << quitting << false << true << cancel << false;
      QTest::addRow("%s, 不保存", qPrintable(quitting))
          << quitting << false << true << discard << true;
      QTest::addRow("%s, window closed before, 取消", qPrintable(quitting))
          << quitting << true << true << cancel << false;
    }
  }

  void quittingAsksAboutUnsavedChanges() {
    QFETCH(QString, quitting);
    QFETCH(bool, dialogClosedBefore);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, quit);
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    if (changed) {
      Table(dialog)->item(0, TAllCasesDialog::tcMaxLiftLoad)->setText(QStringLiteral("120"));
    }
    if (dialogClosedBefore) {
      dialog->close();
      QVERIFY(!dialog->isVisible());
    }
    window_->Presenter->SaveChangesQuestions.clear();
    window_->Presenter->SaveChangesAnswer = TDialogPresenter::TUnsavedChoice(answer);
    if (quitting == QLatin1String("退出")) {
      Click(Control(form_, "Button2"));
    } else {
      form_->close();
    }
    QCOMPARE(window_->Presenter->SaveChangesQuestions.size(), changed ? 1 : 0);
    QCOMPARE(form_->isVisible(), !quit);
    if (quit) {
      // Qt then quits by closing every window: nothing is asked a second time.
      QApplication::closeAllWindows();
      QCOMPARE(window_->Presenter->SaveChangesQuestions.size(), changed ? 1 : 0);
      QVERIFY(!dialog->isVisible());
    } else {
      // Staying shows what would have been lost.
      QVERIFY(dialog->isVisible());
      QCOMPARE(Cell(dialog, 0, TAllCasesDialog::tcMaxLiftLoad), QStringLiteral("120"));
    }
  }

  // The question as the user sees it: Chinese buttons, Enter saves and Esc stays.
  void realQuestionAnswersTheKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(TDialogPresenter::TUnsavedChoice::ucSave);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(TDialogPresenter::TUnsavedChoice::ucCancel);
  }

  void realQuestionAnswersTheKeys() {
    QFETCH(int, key);
    QFETCH(int, answer);
    QStringList buttons;
    QString text;
    int tries = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // A box that never comes up is closed after a while: the test fails, not hangs.
      if (modal == nullptr && ++tries < 250) {
        return;
      }
      watch.stop();
      if (modal == nullptr) {
        return;
      }
      for (const QPushButton* button : modal->findChildren<QPushButton*>()) {
        buttons.append(button->text());
      }
      text = Control<QLabel>(modal, "qt_msgbox_label")->text();
      QTest::keyClick(modal, Qt::Key(key));
    });
    watch.start();
    TMessageBoxPresenter presenter;
    const TDialogPresenter::TUnsavedChoice choice =
        presenter.AskSaveChanges(form_, QStringLiteral("有尚未保存的修改。"));
    QCOMPARE(int(choice), answer);
    QCOMPARE(text, QStringLiteral("有尚未保存的修改。"));
    buttons.sort();
    QStringList expected = {QStringLiteral("保存"), QStringLiteral("不保存"),
                            QStringLiteral("取消")};
    expected.sort();
    QCOMPARE(buttons, expected);
  }

  // A sheet made after the table was changed documents the calculation 计算 ran, and says so
  // first, as the main window's sheets do; the particulars head it as they are now.
  void staleSheetAsksFirst_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("asks");
    for (const bool print : {false, true}) {
      const char* how = print ? "printed" : "saved";
      QTest::addRow("%s, nothing changed", how) << "none" << print << true << false;
      QTest::addRow("%s, storm's M changed, 继续", how) << "load" << print << true << true;
      QTest::addRow("%s, storm's M changed, 取消", how) << "load" << print << false << true;
      QTest::addRow("%s, a case unchecked, 继续", how) << "check" << print << true << true;
      QTest::addRow("%s, the checker's name changed", how)
          << "particular" << print << true << false;
    }
  }

  void staleSheetAsksFirst() {
    QFETCH(QString, change);
    QFETCH(bool, print);
    QFETCH(bool, goOn);
    QFETCH(bool, asks);
    TypeSquareExample(form_);
    TypeInto(form_, "Edit7", QStringLiteral("20"));
    TAllCasesDialog* dialog = OpenDialog(form_);
    QTableWidget* table = Table(dialog);
    Click(Control(dialog, "ComputeButton"));
    QVERIFY(window_->Presenter->Messages.isEmpty());
    const QString computedE = Cell(dialog, 2, Column(dialog, "e"));
    if (change == QLatin1String("load")) {
      table->item(2, TAllCasesDialog::tcMoment)->setText(QStringLiteral("1800"));
    } else if (change == QLatin1String("check")) {
      table->item(3, TAllCasesDialog::tcCase)->setCheckState(Qt::Unchecked);
    } else if (change == QLatin1String("particular")) {
      TypeInto(dialog, "CheckerEdit", QStringLiteral("王五"));
    }
    window_->Presenter->GoOnAnswer = goOn;
    const QString path = folder_->Path(QString()) + QStringLiteral("/all.pdf");
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{path, 0};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    window_->Presenter->PreviewPrinter = &printer;
    Click(Control(dialog, print ? "PrintButton" : "SaveSheetButton"));
    window_->Presenter->PreviewPrinter = nullptr;

    const QString question =
        print ? QStringLiteral("要继续打印计算书吗？") : QStringLiteral("要继续保存计算书吗？");
    QCOMPARE(window_->Presenter->GoOnWarnings,
             asks ? QStringList{QStringLiteral(
                                    "现在的输入与上次计算所用的数值不同。计算书记录的是上次得出"
                                    "结果的计算及其所用的数值，不是现在输入的数值。") +
                                question}
                  : QStringList());
    QCOMPARE(window_->Presenter->Previews + window_->Presenter->SaveCaptions.size(), goOn ? 1 : 0);
    if (!goOn) {
      QVERIFY(!QFile::exists(path));
      return;
    }
    // The storm case as it was computed, whatever the table holds now.
    const QString text = PdfText(path);
    QVERIFY2(text.contains(QStringLiteral("e=") + computedE) ||
                 text.contains(computedE + QStringLiteral(" m")),
             qPrintable(computedE + QStringLiteral(" not in\n") + text));
    QCOMPARE(text.contains(QStringLiteral("王五")), change == QLatin1String("particular"));
  }

  // A value of the current codes that the batch tool refuses in a document (missing or unknown)
  // is refused alike by 计算 in the window, never replaced by an entry of the list; saving keeps
  // the document as it was.
  void currentCodesNeverTakeASilentDefault_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("soil missing") << "soil" << QString() << QStringLiteral("（未选择）");
    QTest::newRow("soil unknown") << "soil"
                                  << "sand" << QStringLiteral("sand（未知）");
    QTest::newRow("concrete unknown") << "concrete"
                                      << "C90" << QStringLiteral("C90（未知）");
    QTest::newRow("steel unknown") << "steel"
                                   << "HRB600" << QStringLiteral("HRB600（未知）");
  }

  void currentCodesNeverTakeASilentDefault() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFile example(QStringLiteral(CRANEBASE_SOURCE_DIR "/examples/square_tower_crane_code.json"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    project::TProject edited =
        project::ParseProject(example.readAll().toStdString(), project::TDocumentKind::dkProject);
    const TCodeKey code = *CodeKeyByName(key.toStdString());
    (*edited.Code)[code] =
        value.isNull() ? std::optional<std::string>() : std::optional(value.toStdString());
    const QByteArray document = QByteArray::fromStdString(project::WriteProject(edited));
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_, document);
    QVERIFY(window_->Presenter->Errors.isEmpty());
    QCOMPARE(Control<QComboBox>(dialog, qPrintable("Code_" + key))->currentText(), shown);

    Click(Control(dialog, "ComputeButton"));
    const std::variant<TCodeInput, TCodeInputError> read =
        ReadCodeInput(*edited.Code, edited.Shape, edited.Fields);
    const auto* refusal = std::get_if<TCodeInputError>(&read);
    QVERIFY(refusal != nullptr);
    QCOMPARE(window_->Presenter->OwnMessages, QStringList{Utf8(refusal->Chinese)});
    QCOMPARE(Control<QLabel>(dialog, "VerdictLabel")->text(), QString());
    QVERIFY(!Control<QPushButton>(dialog, "SaveSheetButton")->isEnabled());

    // The batch tool refuses the same document for the same reason.
    const QString path = folder_->Path(QStringLiteral("project.json"));
    QProcess cli;
    cli.start(QStringLiteral(CRANEBASE_CLI_PATH), {QStringLiteral("--project"), path});
    QVERIFY(cli.waitForFinished(60000));
    const QString answer = QString::fromUtf8(cli.readAllStandardOutput());
    QVERIFY2(answer.contains(QStringLiteral("\"outcome\":\"error\"")), qPrintable(answer));
    QVERIFY2(answer.contains(Utf8(refusal->English).replace('"', QStringLiteral("\\\""))),
             qPrintable(answer));

    // Saved, the document says what it said.
    const QString saved = folder_->Path(QStringLiteral("saved.json"));
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{saved, 0};
    Click(Control(dialog, "SaveButton"));
    QFile written(saved);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(
        project::ParseProject(written.readAll().toStdString(), project::TDocumentKind::dkProject)
            .Code == edited.Code);
  }

  // Opening a project shows its foundation in the main window, where it is edited; values filled
  // in there are replaced only when the user goes on knowing which.
  void openingFillsTheMainWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<bool>("opened");
    const QString cross =
        QStringLiteral(R"({"shape": "cross", "fields": {"b": "8", "a": "2", "h": "1.5", )"
                       R"("PB": "200", "M": "2000", "FH": "50", "F1": "500", "F2": "60", )"
                       R"("Fg": "1500"}})");
    QTest::newRow("main window empty, as after a restart")
        << QString() << true << QStringList() << true;
    QTest::newRow("main window holds the same values") << cross << true << QStringList() << true;
    QTest::newRow("main window holds other values, 继续")
        << "square" << true
        << QStringList{QStringLiteral(
               "主窗口中已填写的数值将被工程文件中的数值替换：基础类型 方形 改为 十字形；"
               "b = 5 m 改为 8；h = 1 m 改为 1.5；M = 1000 kN·m 改为 2000；F1 = 400 kN 改为 500；"
               "F2 = 100 kN 改为 60；Fg = 440 kN 改为 1500。要继续打开吗？")}
        << true;
    QTest::newRow("main window holds other values, 取消")
        << "square" << false << QStringList{} << false;
  }

  void openingFillsTheMainWindow() {
    QFETCH(QString, window);
    QFETCH(bool, goOn);
    QFETCH(QStringList, warnings);
    QFETCH(bool, opened);
    const QByteArray document(
        R"({"shape": "cross", "fields": {"b": "8", "a": "2", "h": "1.5", "PB": "200",
           "M": "2000", "FH": "50", "F1": "500", "F2": "60", "Fg": "1500"},
           "cases": {"storm": {"M": "3200", "FH": "90", "F2": "0"}}})");
    const project::TProject project =
        project::ParseProject(document.toStdString(), project::TDocumentKind::dkProject);
    if (window == QLatin1String("square")) {
      TypeSquareExample(form_);
    } else if (!window.isEmpty()) {
      Click(Control(form_, "RadioButton3"));
      for (const TFieldDescription& field : Fields()) {
        TypeInto(form_, field.ControlName, Utf8(project.Fields[field.Field]));
      }
    }
    QStringList before;
    for (const TFieldDescription& field : Fields()) {
      before.append(Control<QLineEdit>(form_, field.ControlName)->text());
    }
    TAllCasesDialog* dialog = OpenDialog(form_);
    window_->Presenter->GoOnAnswer = goOn;
    OpenDocument(window_->Presenter, dialog, *folder_, document);

    if (!goOn) {
      QCOMPARE(window_->Presenter->GoOnWarnings.size(), 1);
    } else {
      QCOMPARE(window_->Presenter->GoOnWarnings, warnings);
    }
    QCOMPARE(Control<QRadioButton>(form_, "RadioButton3")->isChecked(), opened);
    for (const TFieldDescription& field : Fields()) {
      QCOMPARE(Control<QLineEdit>(form_, field.ControlName)->text(),
               opened ? Utf8(project.Fields[field.Field]) : before[field.Field]);
    }
    QCOMPARE(Table(dialog)->item(2, TAllCasesDialog::tcCase)->checkState(), Qt::Checked);
    QCOMPARE(Table(dialog)->item(0, TAllCasesDialog::tcCase)->checkState(),
             opened ? Qt::Unchecked : Qt::Checked);
    QCOMPARE(
        Control<QLabel>(dialog, "StatusLabel")->text(),
        opened ? QStringLiteral("已打开工程文件：") + folder_->Path("project.json") : QString());
    if (opened) {
      // Edited in the main window and taken again, the foundation follows; the case's loads stay.
      TypeInto(form_, "Edit1", QStringLiteral("9"));
      Click(Control(dialog, "TakeFromWindowButton"));
      QCOMPARE(dialog->Project().Fields[fiSizeB], std::string("9"));
      QCOMPARE(Cell(dialog, 2, TAllCasesDialog::tcMoment), QStringLiteral("3200"));
    }
  }

  // Taking the foundation again asks first where it would empty a value the window holds or
  // change the type; a changed value is taken as it is.
  void takingFromTheWindowAsksBeforeEmptying_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("sizeB");
    QTest::addColumn<bool>("circular");
    QTest::newRow("b changed") << "b" << true << QString() << "6" << false;
    QTest::newRow("b and Fg emptied, 继续")
        << "empty" << true
        << QStringLiteral(
               "重新读取主窗口数据将改变本窗口的基础：b = 5 m 清空；Fg = 440 kN 清空。要继续吗？")
        << "" << false;
    QTest::newRow("b and Fg emptied, 取消") << "empty" << false << "asked"
                                            << "5" << false;
    QTest::newRow("type changed, 继续")
        << "type" << true
        << QStringLiteral(
               "重新读取主窗口数据将改变本窗口的基础：基础类型 方形 改为 圆形。要继续吗？")
        << "5" << true;
    QTest::newRow("type changed, 取消") << "type" << false << "asked"
                                        << "5" << false;
  }

  void takingFromTheWindowAsksBeforeEmptying() {
    QFETCH(QString, edit);
    QFETCH(bool, goOn);
    QFETCH(QString, warning);
    QFETCH(QString, sizeB);
    QFETCH(bool, circular);
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    if (edit == QLatin1String("b")) {
      TypeInto(form_, "Edit1", QStringLiteral("6"));
    } else if (edit == QLatin1String("empty")) {
      TypeInto(form_, "Edit1", QString());
      TypeInto(form_, "Edit10", QString());
    } else {
      Click(Control(form_, "RadioButton2"));
    }
    window_->Presenter->GoOnAnswer = goOn;
    Click(Control(dialog, "TakeFromWindowButton"));
    if (warning == QLatin1String("asked")) {
      QCOMPARE(window_->Presenter->GoOnWarnings.size(), 1);
    } else {
      QCOMPARE(window_->Presenter->GoOnWarnings,
               warning.isEmpty() ? QStringList() : QStringList{warning});
    }
    QCOMPARE(Utf8(dialog->Project().Fields[fiSizeB]), sizeB);
    QCOMPARE(dialog->Project().Shape,
             circular ? TFoundationShape::shpCircular : TFoundationShape::shpSquare);
  }

  // A file that cannot be written is named with why, in Chinese, and the folder where the folder
  // is the cause; a file written is named under the buttons with its whole path.
  void savingSaysWhereAndWhyNot_data() {
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    for (const bool sheet : {false, true}) {
      const char* what = sheet ? "sheet" : "project";
      const QString name = sheet ? QStringLiteral("job.pdf") : QStringLiteral("job.json");
      QTest::addRow("%s written", what) << sheet << "HERE/" + name << QString();
      QTest::addRow("%s into /proc", what)
          << sheet << "/proc/" + name << QStringLiteral("文件夹“/proc”中不能新建文件");
      QTest::addRow("%s into /sys, which takes no file even from root", what)
          << sheet << "/sys/" + name << QStringLiteral("没有在文件夹“/sys”中写入文件的权限");
      QTest::addRow("%s into a folder that does not exist", what)
          << sheet << "HERE/missing/" + name << QStringLiteral("文件夹“HERE/missing”不存在");
      QTest::addRow("%s below a file", what)
          << sheet << "HERE/notes.txt/" + name << QStringLiteral("路径中有一部分不是文件夹");
      QTest::addRow("%s with a name too long", what)
          << sheet << "HERE/" + QString(250, QLatin1Char('x')) + name
          << QStringLiteral("文件名或路径太长");
    }
  }

  void savingSaysWhereAndWhyNot() {
    QFETCH(bool, sheet);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const QString here = QDir::cleanPath(folder_->Path(QString()));
    path.replace(QLatin1String("HERE"), here);
    reason.replace(QLatin1String("HERE"), here);
    folder_->WriteBytes(QStringLiteral("notes.txt"), QByteArray("notes\n"));
    TypeSquareExample(form_);
    TypeInto(form_, "Edit7", QStringLiteral("20"));
    TAllCasesDialog* dialog = OpenDialog(form_);
    Click(Control(dialog, "ComputeButton"));
    QVERIFY(Control(dialog, "SaveSheetButton")->isEnabled());
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{path, 0};
    Click(Control(dialog, sheet ? "SaveSheetButton" : "SaveButton"));
    const QString status = Control<QLabel>(dialog, "StatusLabel")->text();
    if (reason.isEmpty()) {
      QVERIFY(window_->Presenter->Errors.isEmpty());
      QVERIFY(QFile::exists(path));
      QCOMPARE(
          status,
          (sheet ? QStringLiteral("计算书已保存：") : QStringLiteral("工程文件已保存：")) + path);
      return;
    }
    QCOMPARE(window_->Presenter->OwnErrors,
             QStringList{(sheet ? QStringLiteral("计算书未能保存到 %1：%2。")
                                : QStringLiteral("工程文件未能保存到 %1：%2。"))
                             .arg(path, reason)});
    QCOMPARE(status, QString());
  }

  // A project that cannot be opened says why in Chinese, at once: a named pipe is no file to
  // wait on.
  void unopenableProjectSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << "missing.json" << QStringLiteral("文件不存在");
    QTest::newRow("a named pipe") << "pipe.json"
                                  << QStringLiteral("该路径不是普通文件（而是管道、设备等）");
    QTest::newRow("a folder") << "folder.json" << QStringLiteral("该路径是文件夹，不是文件");
  }

  void unopenableProjectSaysWhy() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(mkfifo(QFile::encodeName(folder_->Path("pipe.json")).constData(), 0644) == 0);
    QVERIFY(QDir(folder_->Path(QString())).mkdir(QStringLiteral("folder.json")));
    TAllCasesDialog* dialog = OpenDialog(form_);
    const std::string before = project::WriteProject(dialog->Project());
    window_->Presenter->OpenAnswer = folder_->Path(name);
    Click(Control(dialog, "OpenButton"));
    QCOMPARE(
        window_->Presenter->OwnErrors,
        QStringList{QStringLiteral("工程文件 %1 无法打开：%2。").arg(folder_->Path(name), reason)});
    QCOMPARE(project::WriteProject(dialog->Project()), before);
  }

  // The keyboard through the grid of loads: Tab from one load a case reads to the next, over the
  // case column and basic stability's FH, out of the grid past the last; Enter down to the next
  // case, typing or not.
  void keyboardFollowsTheLoads_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    const int enter = Qt::Key_Return;
    const int m = TAllCasesDialog::tcMoment;
    const int fh = TAllCasesDialog::tcHorizontalLoad;
    const int f1 = TAllCasesDialog::tcSelfWeight;
    const int f2 = TAllCasesDialog::tcMaxLiftLoad;
    QTest::newRow("Tab over basic stability's FH") << 0 << m << QString() << tab << 0 << f1;
    QTest::newRow("Tab over the case column") << 0 << f2 << QString() << tab << 1 << m;
    QTest::newRow("Shift+Tab back over the case column")
        << 1 << m << QString() << backtab << 0 << f2;
    QTest::newRow("Tab past the last load leaves the grid")
        << 4 << f2 << QString() << tab << -1 << -1;
    QTest::newRow("Shift+Tab before the first load leaves the grid")
        << 0 << m << QString() << backtab << -1 << -1;
    QTest::newRow("Enter goes down") << 1 << fh << QString() << enter << 2 << fh;
    QTest::newRow("Enter after typing goes down") << 2 << m << "1800" << enter << 3 << m;
    QTest::newRow("Tab after typing goes on") << 0 << f1 << "450" << tab << 0 << f2;
    QTest::newRow("Tab after typing the last load leaves the grid")
        << 4 << f2 << "0" << tab << -1 << -1;
  }

  void keyboardFollowsTheLoads() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    TypeSquareExample(form_);
    TAllCasesDialog* dialog = OpenDialog(form_);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTableWidget* table = Table(dialog);
    table->setFocus();
    table->setCurrentCell(row, column);
    QWidget* typedInto = table;
    if (!typed.isNull()) {
      QTest::keyClick(table, Qt::Key_F2);
      typedInto = table->viewport()->findChild<QLineEdit*>();
      QVERIFY(typedInto != nullptr);
      QCOMPARE(dialog->focusWidget(), typedInto);
      QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(typedInto, typed);
    }
    QTest::keyClick(typedInto, Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
    if (!typed.isNull()) {
      QCOMPARE(Cell(dialog, row, column), typed);
    }
    QWidget* focus = dialog->focusWidget();
    QVERIFY(focus != nullptr);
    if (toRow < 0) {
      QVERIFY2(focus != table && !table->isAncestorOf(focus), qPrintable(focus->objectName()));
      return;
    }
    QCOMPARE(focus, table);
    QCOMPARE(table->currentRow(), toRow);
    QCOMPARE(table->currentColumn(), toColumn);
  }

  // At the size the window opens with on a 1366×768 laptop, the current codes' results show every
  // case, their notes wrapped within their column; a huge value is written with its power of ten,
  // whole, and copied as the calculation wrote it.
  void currentCodesResultsReadable() {
    QFile example(QStringLiteral(CRANEBASE_SOURCE_DIR "/examples/square_tower_crane_code.json"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    project::TProject project =
        project::ParseProject(example.readAll().toStdString(), project::TDocumentKind::dkProject);
    // The storm case's own M: e = M / (F1 + F2 + Fg) = 1e300 / (1416 + 0 + 1260) = 3.737e296 m.
    for (project::TCaseFields& each : *project.Cases) {
      if (each.LoadCase == TLoadCase::lcStormAttack) {
        each.Own[fiMoment] = "1e300";
      }
    }
    TAllCasesDialog* dialog = OpenDialog(form_);
    OpenDocument(window_->Presenter, dialog, *folder_,
                 QByteArray::fromStdString(project::WriteProject(project)));
    // What the window opens with on a screen of 1366×768 and more.
    dialog->resize(1040, 640);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    Click(Control(dialog, "ComputeButton"));
    QVERIFY2(window_->Presenter->Messages.isEmpty(),
             qPrintable(window_->Presenter->Messages.join('\n')));
    const QString e = Cell(dialog, 2, Column(dialog, "e"));
    QCOMPARE(e, QStringLiteral("3.73692077727952×10²⁹⁶"));
    QVERIFY(Table(dialog)->columnWidth(Column(dialog, "e")) >
            QFontMetrics(Table(dialog)->font()).horizontalAdvance(e));

    Control<QTabWidget>(dialog, "ResultTabs")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* codes = Control<QTableWidget>(dialog, "CodeTable");
    const QRect inside = codes->viewport()->rect();
    for (int row = 0; row < kLoadCaseCount; ++row) {
      const QRect cell = codes->visualRect(codes->model()->index(row, 0));
      QVERIFY2(inside.contains(cell), qPrintable(QStringLiteral("row %1 hidden").arg(row)));
    }
    const int notes = codes->columnCount() - 1;
    QVERIFY(codes->columnWidth(notes) <= inside.width());
    bool storm = false;
    for (int row = 0; row < kLoadCaseCount; ++row) {
      const QTableWidgetItem* item = codes->item(row, notes);
      if (item == nullptr || item->text().isEmpty()) {
        continue;
      }
      const QRect needed = QFontMetrics(codes->font())
                               .boundingRect(QRect(0, 0, codes->columnWidth(notes) - 8, 10000),
                                             Qt::TextWordWrap, item->text());
      QVERIFY2(codes->rowHeight(row) >= needed.height(), qPrintable(item->text()));
      for (int column = 0; column < codes->columnCount(); ++column) {
        const QString text = codes->item(row, column) ? codes->item(row, column)->text() : "";
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\dE\\d"))), qPrintable(text));
        storm = storm || text.contains(QStringLiteral("×10²⁹⁶"));
      }
    }
    QVERIFY(storm);

    // A spreadsheet gets the number it can read.
    QTableWidget* table = Table(dialog);
    table->setFocus();
    table->setRangeSelected(
        QTableWidgetSelectionRange(2, Column(dialog, "e"), 2, Column(dialog, "e")), true);
    table->setCurrentCell(2, Column(dialog, "e"), QItemSelectionModel::Current);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3.73692077727952E296\n"));
  }

 private:
  // Ctrl+S or Ctrl+P in the main window, the sheet going to square.pdf of the working folder.
  void Press(Qt::Key key) {
    const QString path = folder_->Path(QString()) + QStringLiteral("/square.pdf");
    window_->Presenter->SaveAnswer = TDialogPresenter::TSaveChoice{path, 0};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    window_->Presenter->PreviewPrinter = &printer;
    QTest::keyClick(Control(form_, "Edit1"), key, Qt::ControlModifier);
    window_->Presenter->PreviewPrinter = nullptr;
  }
};

QTEST_MAIN(TestAllCasesDialog)
#include "all_cases_dialog_test.moc"
