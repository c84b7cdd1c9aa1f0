// The second window, "全部工况校核": one foundation, taken from the main window or opened from a
// project document, under each load case that applies with the case's own loads; the results of
// every case, the governing cases and the overall verdict; the project document and the
// all-cases sheet.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/all_cases.h"
#include "compute/case_table.h"
#include "compute/check_list.h"
#include "compute/code_input.h"
#include "project/document.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QWidget;
class QLineEdit;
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
    // The separator the window reads its fields with.
    std::string DecimalSeparator = std::string(kFullStop);
  };
  using TFieldSource = std::function<TWindowFields()>;
  // Shows a foundation type and field texts in the main window.
  using TFieldSink = std::function<void(const TWindowFields&)>;

  // The fixed columns of the case table; the results of the checks of the foundation's type
  // follow from tcFirstResult on (ResultColumnOf).
  enum TColumn {
    tcCase,    // the case's caption and whether it applies
    tcMoment,  // tcMoment … tcMaxLiftLoad: the case's own kCaseLoadFields, in their order
    tcHorizontalLoad,
    tcSelfWeight,
    tcMaxLiftLoad,
    tcFirstResult,
  };

  // The main window's fields are read through `source` and, when a project is opened, replaced
  // through `sink`.
  TAllCasesDialog(TDialogPresenter& presenter, QWidget* parent, TFieldSource source,
                  TFieldSink sink);

  // The project as the dialog holds it: the foundation, the cases that apply with their loads as
  // typed, and the particulars as entered.
  project::TProject Project() const;
  // Shows a project; its results are those of the next "计算".
  void SetProject(const project::TProject& project);
  // The particulars as entered: 工程名称, 塔机型号, 计算, 校核, 日期.
  TProjectParticulars Particulars() const;

  // The column of a result: "e", a check's named result ("c", "q", "ratio"), a check's verdict
  // ("verdict:stability") or "governing"; -1 where the type has no such column.
  int ResultColumnOf(const QString& key) const;

  // Chooses a type as the window's list does: the loads typed per case stay.
  void ChooseFoundationType(TFoundationShape shape);

  // Whether the project differs from the document last opened or saved (or, before either, from
  // the project the window started with).
  bool HasUnsavedChanges() const;
  // Whether what the window holds may be left behind: nothing is unsaved, or the user saved it or
  // chose not to. Asks 保存, 不保存 or 取消 when something is unsaved.
  bool ConfirmLeavingChanges();

 public slots:
  void TakeFromWindowClicked();
  // A foundation type chosen in the window's list: the loads typed per case stay, and a type with
  // an input of its own shows its page.
  void FoundationTypeChosen(int index);
  void ComputeClicked();
  void OpenClicked();
  void SaveClicked();
  void SaveSheetClicked();
  void PrintClicked();

 protected:
  // Closing by the close button, "关闭" or Esc: asks first when something is unsaved.
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The calculation the results and the sheet buttons show.
  struct TComputed {
    project::TProject Project;
    TAllCasesResult All;
  };

  // A foundation type's own input, shown on a page of its own: its sizes (the main window has no
  // place for a type that is not one of its radio buttons), the texts of its object in the
  // document, each list as a table of rows, and the keys of "code" it takes; all as typed, read by
  // the type's own reader alone.
  struct TOwnPage {
    TFoundationShape Shape = TFoundationShape::shpSquare;
    QWidget* Page = nullptr;
    std::vector<std::pair<TFieldIndex, QLineEdit*>> Sizes;
    std::vector<std::pair<std::string, QLineEdit*>> Texts;
    std::vector<std::pair<std::string, QTableWidget*>> Lists;
    std::vector<std::pair<TCodeKey, QLineEdit*>> Code;
  };

  void CreateParticularsRow(QBoxLayout* layout);
  // The page of the type's own input, made when the type is first chosen.
  void CreateOwnPage(TFoundationShape shape);
  // The own page's texts into the project: its object and "code"; none where nothing is typed.
  std::optional<TOwnTexts> OwnTexts() const;
  std::optional<TCodeTexts> OwnCodeTexts() const;
  void ShowOwnTexts(const project::TProject& project);
  // The page's control that holds the key an error names, or none; `inCode` where the error is
  // of "code", whose keys may share a name with the object's.
  QWidget* OwnInputOf(const std::string& key, bool inCode) const;
  // The case rows' loads as the type reads them, the type's list, its pages and its columns.
  void ShowCases(const project::TProject& project);
  // A load cell as the case reads it: editable, or "不计" keeping its text where the case reads
  // no such load (FH of basic stability, unless today's codes are checked).
  void ShowLoadCell(int row, std::size_t field, TFoundationShape shape, bool codes);
  void ShowType();
  // The set whose table the first page shows: the design's, or the type's own where its method
  // is not the design's.
  TCheckSet ResultSet() const;
  // The tab of the current codes: whether to check by them, their values, and the results.
  QWidget* CreateCodePage();
  // The current codes' texts as entered, where the box is ticked.
  std::optional<TCodeTexts> CodeTexts() const;
  void ShowCodeTexts(const std::optional<TCodeTexts>& texts);
  // ηb and ηd are typed for the soil class "custom" alone; the values only with the box ticked.
  void EnableCodeInputs();
  void ShowCodeResults(const TAllCasesResult& all);
  void ShowParticulars(const TProjectParticulars& particulars);
  // Saves the project through the save dialog; whether it was written.
  bool SaveProject();
  // Whether the main window's fields may take the project's: none that is filled in would change,
  // or the user goes on knowing which.
  bool MayFillWindow(const project::TProject& project);
  // Whether the foundation may be taken from the main window: nothing this window holds would be
  // emptied and the type stays, or the user goes on knowing what changes.
  bool MayTakeFromWindow(const TWindowFields& window);
  // Whether a sheet may be made of the last calculation: the cases, loads and current codes are
  // those it ran on, or the user goes on knowing that the sheet shows those.
  bool SheetMayDocumentComputed(const QString& question);
  // The sheet of the last calculation, headed by the particulars as they are now.
  project::TProject SheetProject() const;
  // The line under the buttons that tells what became of the last file opened or saved.
  void ShowStatus(const QString& text);
  void MarkSaved();
  void ShowFoundation();
  // The result columns of the foundation's type, after the fixed ones.
  void LayOutResultColumns();
  void ClearResults();
  void ShowResults(const TAllCasesResult& all);
  void SetResultText(int row, int column, const QString& text);
  // Each column as wide as its texts, the width left over shared among the loads and results.
  void FitColumns();
  // The current codes' columns as wide as their texts, the notes wrapped within the width left.
  void FitCodeColumns();
  // The selected cells, or all of them with the heads, as tab-separated text on the clipboard.
  void CopyCells() const;
  // A case's own load as typed; a load the case does not read shows "不计" in its cell and keeps
  // the typed text beside it.
  QString LoadText(int row, int column) const;
  QString SheetBaseName() const;

  TDialogPresenter& presenter_;
  TFieldSource source_;
  TFieldSink sink_;
  // The foundation (type and shared texts) and the particulars; the cases live in the table.
  project::TProject project_;
  std::optional<TComputed> computed_;
  // The design's table beside the loads, as the table of cases lays it out for the type.
  std::vector<TTableColumn> resultColumns_;
  // The project as last opened or saved, against which changes are told.
  project::TProject savedProject_;

  // 工程名称, 塔机型号, 计算, 校核, 日期.
  std::array<QLineEdit*, 5> particularEdits_{};
  QComboBox* typeBox_ = nullptr;
  QLabel* foundationLabel_ = nullptr;
  TOwnPage ownPage_;
  QTabWidget* tabs_ = nullptr;
  QTableWidget* caseTable_ = nullptr;
  QCheckBox* codeBox_ = nullptr;
  // The current codes' values by key: a line edit for a number, a list for a class or grade.
  std::array<QWidget*, kCodeKeyCount> codeInputs_{};
  QTableWidget* codeTable_ = nullptr;
  QLabel* governingLabel_ = nullptr;
  QLabel* verdictLabel_ = nullptr;
  QPushButton* saveSheetButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QLabel* statusLabel_ = nullptr;
};

}  // namespace cranebase::ui
