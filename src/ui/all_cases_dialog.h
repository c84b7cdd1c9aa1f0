// The second window, "全部工况校核": one foundation, taken from the main window or opened from a
// project document, under each load case that applies with the case's own loads; the results of
// every case, the governing cases and the overall verdict; the project document and the
// all-cases sheet.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "compute/all_cases.h"
#include "project/document.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace cranebase::ui {

class TDialogPresenter;

class TAllCasesDialog : public QDialog {
  Q_OBJECT
 public:
  // The main window's field texts and foundation type.
  struct TWindowFields {
    TFieldTexts Texts;
    TFoundationShape Shape = TFoundationShape::shpSquare;
  };
  using TFieldSource = std::function<TWindowFields()>;

  // Columns of the case table.
  enum TColumn {
    tcCase,    // the case's caption and whether it applies
    tcMoment,  // tcMoment … tcMaxLiftLoad: the case's own kCaseLoadFields, in their order
    tcHorizontalLoad,
    tcSelfWeight,
    tcMaxLiftLoad,
    tcEccentricity,
    tcOffset,
    tcPressure,
    tcPressureRatio,
    tcStability,
    tcPressureVerdict,
    tcGoverning,
    tcColumnCount,
  };

  TAllCasesDialog(TDialogPresenter& presenter, QWidget* parent, TFieldSource source);

  // The project as the dialog holds it: the foundation, the cases that apply with their loads as
  // typed, and the particulars of an opened document.
  project::TProject Project() const;
  // Shows a project; its results are those of the next "计算".
  void SetProject(const project::TProject& project);

 public slots:
  void TakeFromWindowClicked();
  void ComputeClicked();
  void OpenClicked();
  void SaveClicked();
  void SaveSheetClicked();
  void PrintClicked();

 private:
  // The calculation the results and the sheet buttons show.
  struct TComputed {
    project::TProject Project;
    TAllCasesResult All;
  };

  void ShowFoundation();
  void ClearResults();
  void ShowResults(const TAllCasesResult& all);
  void SetResultText(int row, int column, const QString& text);
  QString SheetBaseName() const;

  TDialogPresenter& presenter_;
  TFieldSource source_;
  // The foundation (type and shared texts) and the particulars; the cases live in the table.
  project::TProject project_;
  std::optional<TComputed> computed_;

  QLabel* foundationLabel_ = nullptr;
  QTableWidget* caseTable_ = nullptr;
  QLabel* verdictLabel_ = nullptr;
  QPushButton* saveSheetButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
};

}  // namespace cranebase::ui
