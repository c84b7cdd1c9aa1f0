#include "ui/all_cases_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/number_text.h"
#include "core/report.h"
#include "core/shapes.h"
#include "ui/dialogs.h"
#include "ui/sheet_files.h"

namespace cranebase::ui {

namespace {

// The main window's faces: its panels' 宋体 14 px, its buttons' 宋体 16 px bold.
QFont PixelFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The field whose message validation returned, to put the cursor on it.
std::optional<TFieldIndex> FieldOfMessage(const std::string& message, TFoundationShape shape) {
  for (const TFieldDescription& field : Fields()) {
    if (message == FieldNaming(field.Field, shape).Message) {
      return field.Field;
    }
  }
  return std::nullopt;
}

QPushButton* AddButton(QLayout* layout, const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(name));
  button->setFont(PixelFont(16, true));
  // Enter belongs to the cell being edited, never to a button.
  button->setAutoDefault(false);
  layout->addWidget(button);
  return button;
}

const QStringList kProjectFilters = {QStringLiteral("工程文件 (*.json)")};

}  // namespace

TAllCasesDialog::TAllCasesDialog(TDialogPresenter& presenter, QWidget* parent, TFieldSource source)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      presenter_(presenter),
      source_(std::move(source)) {
  setObjectName(QStringLiteral("AllCasesDialog"));
  setWindowTitle(QStringLiteral("全部工况校核"));
  setFont(PixelFont(14));
  auto* layout = new QVBoxLayout(this);

  auto* foundationRow = new QHBoxLayout;
  foundationLabel_ = new QLabel;
  foundationLabel_->setObjectName(QStringLiteral("FoundationLabel"));
  foundationLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  foundationRow->addWidget(foundationLabel_, 1);
  QPushButton* takeButton =
      AddButton(foundationRow, "TakeFromWindowButton", QStringLiteral("重新读取主窗口数据"));
  layout->addLayout(foundationRow);

  caseTable_ = new QTableWidget(kLoadCaseCount, tcColumnCount);
  caseTable_->setObjectName(QStringLiteral("CaseTable"));
  caseTable_->verticalHeader()->hide();
  caseTable_->setHorizontalHeaderLabels(
      {QStringLiteral("工况"), QStringLiteral("M (kN·m)"), QStringLiteral("FH (kN)"),
       QStringLiteral("F1 (kN)"), QStringLiteral("F2 (kN)"), QStringLiteral("e (m)"),
       QStringLiteral("c (m)"), QStringLiteral("q (kPa)"), QStringLiteral("q/[PB]"),
       QStringLiteral("稳定性"), QStringLiteral("地面压应力"), QStringLiteral("控制工况")});
  for (int row = 0; row < kLoadCaseCount; ++row) {
    const TLoadCaseInfo& info = LoadCaseInfo(static_cast<TLoadCase>(row));
    auto* caseItem = new QTableWidgetItem(Utf8(info.Caption));
    caseItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    caseItem->setCheckState(Qt::Checked);
    caseItem->setToolTip(Utf8(info.Hint));
    caseTable_->setItem(row, tcCase, caseItem);
    for (int column = tcMoment; column <= tcMaxLiftLoad; ++column) {
      caseTable_->setItem(row, column, new QTableWidgetItem);
    }
    for (int column = tcEccentricity; column < tcColumnCount; ++column) {
      auto* result = new QTableWidgetItem;
      result->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      caseTable_->setItem(row, column, result);
    }
  }
  // The style gives headers a face of its own; these are read alongside the cells.
  caseTable_->horizontalHeader()->setFont(PixelFont(14));
  caseTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  caseTable_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(caseTable_, 1);

  verdictLabel_ = new QLabel;
  verdictLabel_->setObjectName(QStringLiteral("VerdictLabel"));
  verdictLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(verdictLabel_);

  auto* buttons = new QHBoxLayout;
  QPushButton* computeButton = AddButton(buttons, "ComputeButton", QStringLiteral("计算"));
  QPushButton* openButton = AddButton(buttons, "OpenButton", QStringLiteral("打开…"));
  QPushButton* saveButton = AddButton(buttons, "SaveButton", QStringLiteral("保存…"));
  saveSheetButton_ = AddButton(buttons, "SaveSheetButton", QStringLiteral("保存计算书…"));
  printButton_ = AddButton(buttons, "PrintButton", QStringLiteral("打印…"));
  buttons->addStretch(1);
  QPushButton* closeButton = AddButton(buttons, "CloseButton", QStringLiteral("关闭"));
  layout->addLayout(buttons);

  connect(takeButton, &QPushButton::clicked, this, &TAllCasesDialog::TakeFromWindowClicked);
  connect(computeButton, &QPushButton::clicked, this, &TAllCasesDialog::ComputeClicked);
  connect(openButton, &QPushButton::clicked, this, &TAllCasesDialog::OpenClicked);
  connect(saveButton, &QPushButton::clicked, this, &TAllCasesDialog::SaveClicked);
  connect(saveSheetButton_, &QPushButton::clicked, this, &TAllCasesDialog::SaveSheetClicked);
  connect(printButton_, &QPushButton::clicked, this, &TAllCasesDialog::PrintClicked);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

  // Every case applies, each with the loads of the main window until the user gives its own.
  const TWindowFields window = source_();
  project::TProject start;
  start.Shape = window.Shape;
  start.Fields = window.Texts;
  SetProject(start);
  resize(1040, 440);
}

project::TProject TAllCasesDialog::Project() const {
  project::TProject project = project_;
  std::vector<project::TCaseFields> cases;
  for (int row = 0; row < kLoadCaseCount; ++row) {
    if (caseTable_->item(row, tcCase)->checkState() != Qt::Checked) {
      continue;
    }
    project::TCaseFields loadCase;
    loadCase.LoadCase = static_cast<TLoadCase>(row);
    for (std::size_t i = 0; i < kCaseLoadFields.size(); ++i) {
      loadCase.Own[kCaseLoadFields[i]] =
          caseTable_->item(row, tcMoment + static_cast<int>(i))->text().toStdString();
    }
    cases.push_back(loadCase);
  }
  project.Cases = cases;
  return project;
}

void TAllCasesDialog::SetProject(const project::TProject& project) {
  project_ = project;
  project_.Cases.reset();
  for (int row = 0; row < kLoadCaseCount; ++row) {
    const auto loadCase = static_cast<TLoadCase>(row);
    // A document without "cases" checks all five on the shared texts; one with "cases" checks
    // those it lists.
    TFieldTexts texts = project.Fields;
    bool applies = !project.Cases.has_value();
    if (project.Cases) {
      for (const project::TCaseFields& listed : *project.Cases) {
        if (listed.LoadCase == loadCase) {
          texts = MergeFieldTexts(project.Fields, listed.Own);
          applies = true;
        }
      }
    }
    caseTable_->item(row, tcCase)->setCheckState(applies ? Qt::Checked : Qt::Unchecked);
    for (std::size_t i = 0; i < kCaseLoadFields.size(); ++i) {
      caseTable_->item(row, tcMoment + static_cast<int>(i))
          ->setText(Utf8(texts[kCaseLoadFields[i]]));
    }
  }
  ShowFoundation();
  ClearResults();
}

void TAllCasesDialog::ShowFoundation() {
  QStringList parts = {QStringLiteral("基础类型：%1").arg(Utf8(ShapeCaption(project_.Shape)))};
  for (const TFieldDescription& field : Fields()) {
    if (IsCaseLoadField(field.Field) || !FieldBelongsToShape(field.Field, project_.Shape)) {
      continue;
    }
    const std::string& text = project_.Fields[field.Field];
    parts.append(QStringLiteral("%1 = %2 %3")
                     .arg(Utf8(FieldNaming(field.Field, project_.Shape).Symbol),
                          text.empty() ? QStringLiteral("（空）") : Utf8(text), Utf8(field.Unit)));
  }
  foundationLabel_->setText(parts.join(QStringLiteral("　　")));
}

void TAllCasesDialog::TakeFromWindowClicked() {
  // The foundation again, as the main window now has it; the loads typed per case stay.
  const TWindowFields window = source_();
  project_.Shape = window.Shape;
  project_.Fields = window.Texts;
  ShowFoundation();
  ClearResults();
}

void TAllCasesDialog::ComputeClicked() {
  const project::TProject project = Project();
  const std::vector<TCaseRequest> requests = project::CaseRequests(project);
  for (const TCaseRequest& request : requests) {
    if (const std::optional<std::string> message =
            ValidateInputs(request.Texts, project.Shape, request.LoadCase)) {
      ClearResults();
      const int row = static_cast<int>(request.LoadCase);
      if (const std::optional<TFieldIndex> field = FieldOfMessage(*message, project.Shape);
          field && IsCaseLoadField(*field)) {
        const auto column = std::find(kCaseLoadFields.begin(), kCaseLoadFields.end(), *field);
        caseTable_->setCurrentCell(row,
                                   tcMoment + static_cast<int>(column - kCaseLoadFields.begin()));
      }
      presenter_.ShowMessage(QStringLiteral("%1：%2").arg(
          Utf8(LoadCaseInfo(request.LoadCase).Caption), Utf8(*message)));
      return;
    }
  }
  const TAllCasesResult all = RunCases(project.Shape, requests);
  ShowResults(all);
  computed_ = TComputed{project, all};
  saveSheetButton_->setEnabled(true);
  printButton_->setEnabled(true);
}

void TAllCasesDialog::ClearResults() {
  caseTable_->clearSpans();
  for (int row = 0; row < kLoadCaseCount; ++row) {
    for (int column = tcEccentricity; column < tcColumnCount; ++column) {
      caseTable_->item(row, column)->setText(QString());
    }
    // An item without a font of its own is drawn in the table's.
    caseTable_->item(row, tcCase)->setFont(caseTable_->font());
  }
  verdictLabel_->clear();
  computed_.reset();
  saveSheetButton_->setEnabled(false);
  printButton_->setEnabled(false);
}

void TAllCasesDialog::SetResultText(int row, int column, const QString& text) {
  caseTable_->item(row, column)->setText(text);
}

void TAllCasesDialog::ShowResults(const TAllCasesResult& all) {
  ClearResults();
  const QString slash = QStringLiteral(" / ");
  for (const TCaseResult& result : all.Cases) {
    const int row = static_cast<int>(result.LoadCase);
    if (result.Outcome == TCaseOutcome::ocReport) {
      const TCheckResult& values = *result.Values;
      const double allowable = result.Input->AllowablePressure;
      // The square's two directions side by side, 0° first.
      QString offset = Utf8(OffsetText(values.C));
      QString pressure = Utf8(FormatPressure(values.Q));
      if (values.HasDiagonal) {
        offset += slash + Utf8(OffsetText(values.C45));
        pressure += slash + Utf8(FormatPressure(values.Q45));
      }
      SetResultText(row, tcEccentricity, Utf8(FormatLength(values.Loads.Eccentricity)));
      SetResultText(row, tcOffset, offset);
      SetResultText(row, tcPressure, pressure);
      SetResultText(row, tcPressureRatio,
                    Utf8(RoundedNumberText(PressureRatio(values, allowable), 2)));
      SetResultText(row, tcStability, Utf8(VerdictText(StabilityPassed(values))));
      SetResultText(row, tcPressureVerdict, Utf8(VerdictText(PressurePassed(values, allowable))));
    } else {
      // The message or fault stands where the numbers would.
      SetResultText(row, tcEccentricity, Utf8(ShownMessage(result)));
      caseTable_->setSpan(row, tcEccentricity, 1, tcGoverning - tcEccentricity);
    }
    QStringList governs;
    if (all.GoverningStability == result.LoadCase) {
      governs.append(QStringLiteral("稳定性"));
    }
    if (all.GoverningPressure == result.LoadCase) {
      governs.append(QStringLiteral("地面压应力"));
    }
    SetResultText(row, tcGoverning, governs.join(QStringLiteral("、")));
    if (!governs.isEmpty()) {
      QFont font = caseTable_->font();
      font.setBold(true);
      caseTable_->item(row, tcCase)->setFont(font);
    }
  }
  verdictLabel_->setText(QStringList{Utf8(GoverningStabilityText(all)),
                                     Utf8(GoverningPressureText(all)),
                                     Utf8(OverallVerdictText(all.Verdict))}
                             .join(QLatin1Char('\n')));
}

void TAllCasesDialog::OpenClicked() {
  const std::optional<QString> path =
      presenter_.AskOpenFile(this, QStringLiteral("打开工程文件"), kProjectFilters);
  if (!path) {
    return;
  }
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    presenter_.ShowError(
        WithFullStop(QStringLiteral("工程文件 %1 无法打开：%2")
                         .arg(QDir::toNativeSeparators(*path), file.errorString())));
    return;
  }
  try {
    SetProject(
        project::ParseProject(file.readAll().toStdString(), project::TDocumentKind::dkProject));
  } catch (const project::EDocumentError& error) {
    presenter_.ShowError(
        WithFullStop(QStringLiteral("工程文件 %1 无法读取：%2")
                         .arg(QDir::toNativeSeparators(*path), Utf8(error.what()))));
  }
}

void TAllCasesDialog::SaveClicked() {
  const QString name =
      project_.Info.Name.empty() ? QStringLiteral("塔机基础工程") : Utf8(project_.Info.Name);
  const std::optional<TDialogPresenter::TSaveChoice> choice = presenter_.AskSaveFile(
      this, QStringLiteral("保存工程文件"), name + QStringLiteral(".json"), kProjectFilters);
  if (!choice || choice->Path.isEmpty()) {
    return;
  }
  if (QFileInfo::exists(choice->Path) && !presenter_.AskReplace(this, choice->Path)) {
    return;
  }
  if (const std::optional<QString> reason = WriteWholeFile(
          choice->Path, QByteArray::fromStdString(project::WriteProject(Project())))) {
    presenter_.ShowError(WithFullStop(QStringLiteral("工程文件未能保存到 %1：%2")
                                          .arg(QDir::toNativeSeparators(choice->Path), *reason)));
  }
}

QString TAllCasesDialog::SheetBaseName() const {
  return QStringLiteral("计算书_%1_全部工况").arg(Utf8(ShapeCaption(computed_->Project.Shape)));
}

void TAllCasesDialog::SaveSheetClicked() {
  if (computed_) {
    SaveSheetAsked(presenter_, this, TSheetDocument::OfAllCases(computed_->Project, computed_->All),
                   SheetBaseName());
  }
}

void TAllCasesDialog::PrintClicked() {
  if (computed_) {
    PreviewSheet(presenter_, this, TSheetDocument::OfAllCases(computed_->Project, computed_->All));
  }
}

}  // namespace cranebase::ui
