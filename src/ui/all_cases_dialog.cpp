#include "ui/all_cases_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "checks/foundation_type.h"
#include "compute/code_input.h"
#include "compute/own_input.h"
#include "core/window_texts.h"
#include "ui/dialogs.h"
#include "ui/file_access.h"
#include "ui/particulars.h"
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

QPushButton* AddButton(QLayout* layout, const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(name));
  button->setFont(PixelFont(16, true));
  // Enter belongs to the cell being edited, never to a button.
  button->setAutoDefault(false);
  layout->addWidget(button);
  return button;
}

// Whether the main window has a radio button for the type: the design's types have.
bool IsWindowType(TFoundationShape shape) {
  const std::vector<const TFoundationType*>& types = FoundationTypes();
  for (std::size_t i = 0; i < kDesignTypeCount && i < types.size(); ++i) {
    if (types[i]->Shape == shape) {
      return true;
    }
  }
  return false;
}

const QColor kPassedColour(0, 110, 0);
const QColor kFailedColour(190, 0, 0);
const QColor kOpenColour(150, 90, 0);

const QStringList kProjectFilters = {QStringLiteral("工程文件 (*.json)")};

// A project document is a page of text; anything far larger was chosen by mistake.
constexpr qint64 kProjectSizeLimit = qint64{16} * 1024 * 1024;

// A list's own entries carry their key; an entry added for a document's unknown text carries this
// mark as well, so that the next document does not find it among the known ones.
constexpr int kForeignEntryRole = Qt::UserRole + 1;

QString ShownText(const std::string& text) {
  return text.empty() ? QStringLiteral("（空）") : QString::fromStdString(text);
}

// "b = 6 m": a field's symbol for the type, its text and unit.
QString FieldValueText(TFieldIndex field, TFoundationShape shape, const std::string& text) {
  const QString unit = QString::fromUtf8(Field(field).Unit);
  return QStringLiteral("%1 = %2%3")
      .arg(QString::fromUtf8(FieldNaming(field, shape).Symbol), ShownText(text),
           text.empty() || unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
}

// The particulars' edit boxes, in the order of the sheet's header.
struct TParticularField {
  const char* Name;
  const char* Label;
  std::string TProjectParticulars::*Text;
};

constexpr std::array<TParticularField, 5> kParticularFields = {{
    {"ProjectNameEdit", "工程名称", &TProjectParticulars::Name},
    {"CraneEdit", "塔机型号", &TProjectParticulars::Crane},
    {"DesignerEdit", "计算", &TProjectParticulars::Designer},
    {"CheckerEdit", "校核", &TProjectParticulars::Checker},
    {"DateEdit", "日期", &TProjectParticulars::Date},
}};

// A number's text as an engineer writes it: "3.7369E296" as "3.7369×10²⁹⁶", the same digits. The
// general format's exponent letter reads as a misprint in a table of kPa and m, and is no notation
// of the codes or of a hand calculation.
QString ReadableNumbers(const QString& text) {
  static const QRegularExpression kExponent(QStringLiteral("(\\d)E([+-]?)(\\d+)"));
  static const QString kSuperscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  if (!text.contains(QLatin1Char('E'))) {
    return text;
  }
  QString shown;
  qsizetype from = 0;
  QRegularExpressionMatchIterator matches = kExponent.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    QString power = match.captured(2) == QLatin1String("-") ? QStringLiteral("⁻") : QString();
    for (const QChar digit : match.capturedView(3)) {
      power += kSuperscripts.at(digit.digitValue());
    }
    shown += text.mid(from, match.capturedStart(0) - from) + match.captured(1) +
             QStringLiteral("×10") + power;
    from = match.capturedEnd(0);
  }
  return shown + text.mid(from);
}

// The text a cell shows, kept as the calculation wrote it for copying into a spreadsheet, which
// reads "3.7369E296" and not "3.7369×10²⁹⁶".
constexpr int kCopiedTextRole = Qt::UserRole + 2;

void SetShownText(QTableWidgetItem* item, const QString& text) {
  const QString shown = ReadableNumbers(text);
  item->setText(shown);
  item->setData(kCopiedTextRole, shown != text ? QVariant(text) : QVariant());
}

// The grid of the cases as a spreadsheet answers the keyboard: Tab goes from one load a case reads
// to the next, over the cells that take no typing, and past the last out of the grid to the
// buttons; Enter, typing or not, goes down to the same load of the next case.
class TCaseGrid : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (tab && plain) {
      const bool forward =
          event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier) == 0;
      const QModelIndex next = NextEditable(currentIndex(), forward);
      if (next.isValid()) {
        setCurrentIndex(next);
        event->accept();
      } else {
        // Unaccepted, the key moves the focus out of the grid.
        event->ignore();
      }
      return;
    }
    // Enter while typing reaches here too, unanswered by the editor; closing the editor moves on.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain &&
        state() != QAbstractItemView::EditingState && IsEditable(currentIndex())) {
      MoveDown();
      event->accept();
      return;
    }
    QTableWidget::keyPressEvent(event);
  }

  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    switch (hint) {
      case QAbstractItemDelegate::EditNextItem:
      case QAbstractItemDelegate::EditPreviousItem: {
        const bool forward = hint == QAbstractItemDelegate::EditNextItem;
        const QModelIndex next = NextEditable(currentIndex(), forward);
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (next.isValid()) {
          setCurrentIndex(next);
          // Back from the editor that had it, also while the window is not the active one.
          setFocus(Qt::TabFocusReason);
        } else {
          // Past the last load the focus leaves the grid, as Tab does without an editor open;
          // with tab key navigation the view would take the key for its cells.
          setTabKeyNavigation(false);
          focusNextPrevChild(forward);
          setTabKeyNavigation(true);
        }
        return;
      }
      case QAbstractItemDelegate::SubmitModelCache:
        // Enter ends the typing and goes on to the next case.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        setFocus(Qt::OtherFocusReason);
        MoveDown();
        return;
      default:
        QTableWidget::closeEditor(editor, hint);
        return;
    }
  }

 private:
  bool IsEditable(const QModelIndex& index) const {
    return index.isValid() && (model()->flags(index) & Qt::ItemIsEditable) != 0;
  }

  // The next cell that takes typing, row by row, or none past the last.
  QModelIndex NextEditable(const QModelIndex& from, bool forward) const {
    const int columns = columnCount();
    const int cells = rowCount() * columns;
    int at = from.isValid() ? from.row() * columns + from.column() : (forward ? -1 : cells);
    for (at += forward ? 1 : -1; at >= 0 && at < cells; at += forward ? 1 : -1) {
      const QModelIndex index = model()->index(at / columns, at % columns);
      if (IsEditable(index)) {
        return index;
      }
    }
    return {};
  }

  void MoveDown() {
    const QModelIndex current = currentIndex();
    for (int row = current.row() + 1; row < rowCount(); ++row) {
      const QModelIndex below = model()->index(row, current.column());
      if (IsEditable(below)) {
        setCurrentIndex(below);
        return;
      }
    }
  }
};

}  // namespace

TAllCasesDialog::TAllCasesDialog(TDialogPresenter& presenter, QWidget* parent, TFieldSource source,
                                 TFieldSink sink)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      presenter_(presenter),
      source_(std::move(source)),
      sink_(std::move(sink)) {
  setObjectName(QStringLiteral("AllCasesDialog"));
  setWindowTitle(Utf8(kAllCasesTitle));
  setFont(PixelFont(14));
  auto* layout = new QVBoxLayout(this);
  CreateParticularsRow(layout);

  auto* foundationRow = new QHBoxLayout;
  // Every type, also those the main window has no radio button for: a type of its own method (the
  // pile cap) is typed in this window alone.
  typeBox_ = new QComboBox;
  typeBox_->setObjectName(QStringLiteral("FoundationTypeBox"));
  for (const TFoundationType* type : FoundationTypes()) {
    typeBox_->addItem(Utf8(type->Caption), static_cast<int>(type->Shape));
  }
  auto* typeLabel = new QLabel(Utf8(kShapeGroupCaption));
  typeLabel->setBuddy(typeBox_);
  foundationRow->addWidget(typeLabel);
  foundationRow->addWidget(typeBox_);
  foundationLabel_ = new QLabel;
  foundationLabel_->setObjectName(QStringLiteral("FoundationLabel"));
  foundationLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Beside the list of types the sizes wrap on a small screen rather than widen the window.
  foundationLabel_->setWordWrap(true);
  foundationRow->addWidget(foundationLabel_, 1);
  QPushButton* takeButton =
      AddButton(foundationRow, "TakeFromWindowButton", Utf8(kTakeFromWindowCaption));
  layout->addLayout(foundationRow);

  caseTable_ = new TCaseGrid(kLoadCaseCount, tcFirstResult);
  caseTable_->setObjectName(QStringLiteral("CaseTable"));
  caseTable_->verticalHeader()->hide();
  QStringList heads = {Utf8(kCaseColumnHead)};
  for (const TFieldIndex field : kCaseLoadFields) {
    const TFieldDescription& description = Field(field);
    heads.append(
        QStringLiteral("%1 (%2)").arg(Utf8(description.Naming.Symbol), Utf8(description.Unit)));
  }
  caseTable_->setHorizontalHeaderLabels(heads);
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
  }
  // The style gives headers a face of its own; these are read alongside the cells.
  caseTable_->horizontalHeader()->setFont(PixelFont(14));
  caseTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The design's checks with the cases' loads on the first page, the current codes on the second.
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("ResultTabs"));
  tabs_->addTab(caseTable_, Utf8(kDesignTabTitle));
  tabs_->addTab(CreateCodePage(), Utf8(kCodeTabTitle));
  layout->addWidget(tabs_, 1);
  // A spreadsheet takes the table as it is: Ctrl+A, then Ctrl+C. The table's own copy would take
  // the current cell alone.
  caseTable_->installEventFilter(this);

  governingLabel_ = new QLabel;
  governingLabel_->setObjectName(QStringLiteral("GoverningLabel"));
  governingLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(governingLabel_);
  // The overall verdict is what the engineer looks for: in bold, red where something failed, and
  // clear of the buttons below it.
  verdictLabel_ = new QLabel;
  verdictLabel_->setObjectName(QStringLiteral("VerdictLabel"));
  verdictLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont verdictFont = PixelFont(16, true);
  verdictLabel_->setFont(verdictFont);
  layout->addWidget(verdictLabel_);
  layout->addSpacing(10);

  auto* buttons = new QHBoxLayout;
  QPushButton* computeButton = AddButton(buttons, "ComputeButton", Utf8(kComputeCaption));
  QPushButton* openButton = AddButton(buttons, "OpenButton", Utf8(kOpenProjectCaption));
  QPushButton* saveButton = AddButton(buttons, "SaveButton", Utf8(kSaveProjectCaption));
  saveSheetButton_ = AddButton(buttons, "SaveSheetButton", Utf8(kSaveSheetCaption));
  printButton_ = AddButton(buttons, "PrintButton", Utf8(kPrintCaption));
  buttons->addStretch(1);
  QPushButton* closeButton = AddButton(buttons, "CloseButton", QStringLiteral("关闭"));
  layout->addLayout(buttons);
  // Where the last file went, with its whole path: the engineer files it from there.
  statusLabel_ = new QLabel;
  statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
  statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  statusLabel_->setWordWrap(true);
  layout->addWidget(statusLabel_);

  connect(takeButton, &QPushButton::clicked, this, &TAllCasesDialog::TakeFromWindowClicked);
  connect(typeBox_, &QComboBox::activated, this, &TAllCasesDialog::FoundationTypeChosen);
  connect(computeButton, &QPushButton::clicked, this, &TAllCasesDialog::ComputeClicked);
  connect(openButton, &QPushButton::clicked, this, &TAllCasesDialog::OpenClicked);
  connect(saveButton, &QPushButton::clicked, this, &TAllCasesDialog::SaveClicked);
  connect(saveSheetButton_, &QPushButton::clicked, this, &TAllCasesDialog::SaveSheetClicked);
  connect(printButton_, &QPushButton::clicked, this, &TAllCasesDialog::PrintClicked);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

  // Every case applies, each with the loads of the main window until the user gives its own; the
  // particulars are those entered last, dated today.
  const TWindowFields window = source_();
  project::TProject start;
  start.Shape = window.Shape;
  start.Fields = window.Texts;
  start.Info = RememberedParticulars();
  SetProject(start);
  MarkSaved();
  // The sheets of the main window carry what was entered last, in this run and the next.
  for (QLineEdit* edit : particularEdits_) {
    connect(edit, &QLineEdit::textChanged, this, [this] { RememberParticulars(Particulars()); });
  }
  // Room for every case in both tables and the current codes' values; within the screen, frame
  // and task bar left over, on a small one.
  QSize size(1040, 640);
  if (const QScreen* screen =
          parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    size = size.boundedTo(QSize(area.width() - 40, area.height() - 60));
  }
  resize(size);
}

void TAllCasesDialog::CreateParticularsRow(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  for (std::size_t i = 0; i < kParticularFields.size(); ++i) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(kParticularFields[i].Name));
    auto* label = new QLabel(QString::fromUtf8(kParticularFields[i].Label));
    label->setBuddy(edit);
    row->addWidget(label);
    // The project's name is the longest text.
    row->addWidget(edit, i == 0 ? 2 : 1);
    particularEdits_[i] = edit;
  }
  layout->addLayout(row);
}

TProjectParticulars TAllCasesDialog::Particulars() const {
  TProjectParticulars particulars;
  for (std::size_t i = 0; i < kParticularFields.size(); ++i) {
    particulars.*(kParticularFields[i].Text) = particularEdits_[i]->text().toStdString();
  }
  return particulars;
}

void TAllCasesDialog::ShowParticulars(const TProjectParticulars& particulars) {
  for (std::size_t i = 0; i < kParticularFields.size(); ++i) {
    particularEdits_[i]->setText(Utf8(particulars.*(kParticularFields[i].Text)));
  }
}

QWidget* TAllCasesDialog::CreateCodePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  codeBox_ = new QCheckBox(Utf8(kCodeCheckCaption));
  codeBox_->setObjectName(QStringLiteral("CodeCheckBox"));
  layout->addWidget(codeBox_);
  // Two pages of values, six a row, label and input side by side: the ground and the materials,
  // then the base's weight, the combination and the stability checks, which have defaults. The
  // rows fit a small screen's width and the results below keep the room for every case.
  auto* groups = new QTabWidget;
  groups->setObjectName(QStringLiteral("CodeGroups"));
  groups->setDocumentMode(true);
  auto* grounds = new QWidget;
  auto* more = new QWidget;
  auto* groundGrid = new QGridLayout(grounds);
  auto* moreGrid = new QGridLayout(more);
  groundGrid->setContentsMargins(0, 4, 0, 0);
  moreGrid->setContentsMargins(0, 4, 0, 0);
  moreGrid->setRowStretch(2, 1);
  groups->addTab(grounds, QStringLiteral("地基及材料"));
  groups->addTab(more, QStringLiteral("自重、组合及稳定"));
  int groundPlace = 0;
  int morePlace = 0;
  for (const TCodeKeyInfo& info : CodeKeys()) {
    const bool second = info.Key >= ckGammaC;
    QGridLayout* grid = second ? moreGrid : groundGrid;
    int& place = second ? morePlace : groundPlace;
    const int perRow = second ? 5 : 6;
    // The symbol the sheet writes, its unit, and the full name in the tooltip: the row stays
    // narrow enough for a small screen. A list is named by what it lists.
    QString caption = *info.Symbol != '\0'        ? Utf8(info.Symbol)
                      : info.Key == ckBasicFactor ? QStringLiteral("分项系数")
                      : info.Key == ckCombination ? QStringLiteral("基本组合")
                                                  : Utf8(info.Chinese);
    if (*info.Unit != '\0') {
      caption += QStringLiteral(" (%1)").arg(Utf8(info.Unit));
    }
    auto* label = new QLabel(caption);
    label->setToolTip(Utf8(info.Chinese));
    QWidget* input = nullptr;
    if (info.Kind == TCodeValueKind::cvNumber) {
      auto* edit = new QLineEdit;
      if (info.Default != nullptr) {
        edit->setPlaceholderText(Utf8(info.Default));
      }
      connect(edit, &QLineEdit::textChanged, this, [this] { ClearResults(); });
      input = edit;
    } else {
      auto* list = new QComboBox;
      const auto add = [list](const char* text, const char* key) {
        list->addItem(Utf8(text), Utf8(key));
      };
      // A required value without a default starts unchosen: 计算 asks for it, as the batch tool
      // refuses a document without it, rather than take the first entry unseen.
      if (info.Kind == TCodeValueKind::cvCombination) {
        // Not given: every load times basic_factor, GB 50007-2011 3.0.6.
        add("GB 50007-2011", "");
      } else if (info.Default == nullptr) {
        list->addItem(QStringLiteral("（未选择）"), QString());
      }
      if (info.Kind == TCodeValueKind::cvSoil) {
        for (const TSoilClass& soil : kSoilClasses) {
          add(soil.Caption, soil.Key);
        }
      } else if (info.Kind == TCodeValueKind::cvConcrete) {
        for (const TConcreteGrade& grade : kConcreteGrades) {
          add(grade.Key, grade.Key);
        }
      } else if (info.Kind == TCodeValueKind::cvSteel) {
        for (const TSteelGrade& grade : kSteelGrades) {
          add(grade.Key, grade.Key);
        }
      } else {
        add("GB 55001-2021", "gb55001");
      }
      // The soil's rows are long: the list shows what fits and the whole row when opened.
      list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      list->setMinimumContentsLength(6);
      connect(list, &QComboBox::currentIndexChanged, this, [this] {
        EnableCodeInputs();
        ClearResults();
      });
      input = list;
    }
    input->setObjectName(QStringLiteral("Code_") + QLatin1String(info.Name));
    input->setToolTip(Utf8(info.Chinese));
    label->setBuddy(input);
    const int row = place / perRow;
    const int column = 2 * (place % perRow);
    // The soil's rows are long: its list takes the rest of its row.
    grid->addWidget(label, row, column);
    grid->addWidget(input, row, column + 1, 1,
                    info.Kind == TCodeValueKind::cvSoil ? 2 * perRow - column - 1 : 1);
    codeInputs_[static_cast<std::size_t>(info.Key)] = input;
    // The soil fills the rest of its row.
    place = info.Kind == TCodeValueKind::cvSoil ? (row + 1) * perRow : place + 1;
  }
  layout->addWidget(groups);
  codeTable_ = new QTableWidget(kLoadCaseCount, 1);
  codeTable_->setObjectName(QStringLiteral("CodeTable"));
  codeTable_->setHorizontalHeaderLabels({Utf8(kCaseColumnHead)});
  codeTable_->verticalHeader()->hide();
  codeTable_->horizontalHeader()->setFont(PixelFont(14));
  codeTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A long note wraps within its column rather than push the table sideways.
  codeTable_->setWordWrap(true);
  codeTable_->setTextElideMode(Qt::ElideNone);
  layout->addWidget(codeTable_, 1);
  connect(codeBox_, &QCheckBox::toggled, this, [this](bool codes) {
    EnableCodeInputs();
    for (int row = 0; row < kLoadCaseCount; ++row) {
      for (std::size_t i = 0; i < kCaseLoadFields.size(); ++i)
        ShowLoadCell(row, i, project_.Shape, codes);
    }
    ClearResults();
  });
  EnableCodeInputs();
  return page;
}

void TAllCasesDialog::EnableCodeInputs() {
  const bool on = codeBox_->isChecked();
  const auto* soil = static_cast<QComboBox*>(codeInputs_[ckSoil]);
  const TSoilClass* chosen = SoilClassByKey(soil->currentData().toString().toStdString());
  const bool custom = chosen != nullptr && chosen->FactorsFromInput;
  for (std::size_t i = 0; i < codeInputs_.size(); ++i) {
    const bool factor = i == ckEtaB || i == ckEtaD;
    codeInputs_[i]->setEnabled(on && (!factor || custom));
  }
}

std::optional<TCodeTexts> TAllCasesDialog::CodeTexts() const {
  if (!codeBox_->isChecked()) {
    return std::nullopt;
  }
  TCodeTexts texts;
  const auto* soil = static_cast<QComboBox*>(codeInputs_[ckSoil]);
  const TSoilClass* chosen = SoilClassByKey(soil->currentData().toString().toStdString());
  for (const TCodeKeyInfo& info : CodeKeys()) {
    QWidget* input = codeInputs_[static_cast<std::size_t>(info.Key)];
    if (const auto* list = qobject_cast<QComboBox*>(input)) {
      // Unchosen is not given, whatever the document said before.
      const QString key = list->currentData().toString();
      if (!key.isEmpty()) {
        texts[info.Key] = key.toStdString();
      }
      continue;
    }
    const QString text = static_cast<QLineEdit*>(input)->text();
    // An empty field takes the default; ηb and ηd belong to the soil class "custom" alone.
    const bool factor = info.Key == ckEtaB || info.Key == ckEtaD;
    if (!text.isEmpty() && (!factor || (chosen != nullptr && chosen->FactorsFromInput))) {
      texts[info.Key] = text.toStdString();
    }
  }
  return texts;
}

void TAllCasesDialog::ShowCodeTexts(const std::optional<TCodeTexts>& texts) {
  const QSignalBlocker blocker(codeBox_);
  codeBox_->setChecked(texts.has_value());
  for (const TCodeKeyInfo& info : CodeKeys()) {
    QWidget* input = codeInputs_[static_cast<std::size_t>(info.Key)];
    const std::optional<std::string> text =
        texts ? (*texts)[info.Key] : std::optional<std::string>();
    if (auto* list = qobject_cast<QComboBox*>(input)) {
      const QSignalBlocker listBlocker(list);
      for (int i = list->count() - 1; i >= 0; --i) {
        if (list->itemData(i, kForeignEntryRole).toBool()) {
          list->removeItem(i);
        }
      }
      // Not given: the default, or unchosen where there is none. A text the list does not know
      // is shown as it stands, so that 计算 refuses it as the batch tool does and saving keeps it.
      const QString key = text                      ? Utf8(*text)
                          : info.Default != nullptr ? QString::fromUtf8(info.Default)
                                                    : QString();
      int index = list->findData(key);
      if (index < 0) {
        list->addItem(QStringLiteral("%1（未知）").arg(key), key);
        index = list->count() - 1;
        list->setItemData(index, true, kForeignEntryRole);
      }
      list->setCurrentIndex(index);
    } else {
      auto* edit = static_cast<QLineEdit*>(input);
      const QSignalBlocker editBlocker(edit);
      edit->setText(text ? Utf8(*text) : QString());
    }
  }
  EnableCodeInputs();
}

project::TProject TAllCasesDialog::Project() const {
  project::TProject project = project_;
  project.Info = Particulars();
  if (HasOwnInput(project.Shape)) {
    // A type of its own reads "code" itself: the keys it takes, on its own page.
    project.Code = OwnCodeTexts();
    project.Own = OwnTexts();
  } else {
    project.Code = CodeTexts();
    // The object of another type is a document's error: it is kept on its page, not saved.
    project.Own.reset();
  }
  std::vector<project::TCaseFields> cases;
  for (int row = 0; row < kLoadCaseCount; ++row) {
    if (caseTable_->item(row, tcCase)->checkState() != Qt::Checked) {
      continue;
    }
    project::TCaseFields loadCase;
    loadCase.LoadCase = static_cast<TLoadCase>(row);
    for (std::size_t i = 0; i < kCaseLoadFields.size(); ++i) {
      loadCase.Own[kCaseLoadFields[i]] =
          LoadText(row, tcMoment + static_cast<int>(i)).toStdString();
    }
    cases.push_back(loadCase);
  }
  project.Cases = cases;
  return project;
}

void TAllCasesDialog::SetProject(const project::TProject& project) {
  project_ = project;
  project_.Cases.reset();
  project_.Code.reset();
  project_.Own.reset();
  ShowParticulars(project.Info);
  // A document replaces what both pages held: the current codes of the raft, or the type's own.
  const bool own = HasOwnInput(project.Shape);
  ShowCodeTexts(own ? std::nullopt : project.Code);
  if (own) {
    CreateOwnPage(project.Shape);
  }
  ShowOwnTexts(project);
  ShowCases(project);
  ShowType();
  ClearResults();
}

void TAllCasesDialog::ShowCases(const project::TProject& project) {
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
      QTableWidgetItem* item = caseTable_->item(row, tcMoment + static_cast<int>(i));
      item->setData(Qt::UserRole, QVariant());
      item->setText(Utf8(texts[kCaseLoadFields[i]]));
      ShowLoadCell(row, i, project.Shape, project.Code.has_value());
    }
  }
}

void TAllCasesDialog::ShowLoadCell(int row, std::size_t field, TFoundationShape shape, bool codes) {
  const auto loadCase = static_cast<TLoadCase>(row);
  QTableWidgetItem* item = caseTable_->item(row, tcMoment + static_cast<int>(field));
  // Today's codes take the horizontal load in every state where it is given, the working state
  // included, although the 1992 check of basic stability leaves it out.
  const bool read = FieldIsRead(kCaseLoadFields[field], shape, loadCase) ||
                    (codes && !HasOwnInput(shape) && kCaseLoadFields[field] == fiHorizontalLoad);
  const QVariant kept = item->data(Qt::UserRole);
  if (read) {
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    item->setForeground(QBrush());
    item->setToolTip(QString());
    if (kept.isValid()) {
      item->setData(Qt::UserRole, QVariant());
      item->setText(kept.toString());
    }
  } else {
    // Basic stability reads no FH: the cell says so and takes no typing, and keeps what a
    // document gave it, so that saving loses nothing.
    if (!kept.isValid())
      item->setData(Qt::UserRole, item->text());
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setForeground(QBrush(Qt::gray));
    item->setText(Utf8(kNotCountedText));
    item->setToolTip(Utf8(LoadCaseInfo(loadCase).Caption) + Utf8(kNoHorizontalLoadText));
  }
}

void TAllCasesDialog::ShowType() {
  typeBox_->setCurrentIndex(typeBox_->findData(static_cast<int>(project_.Shape)));
  const bool own = HasOwnInput(project_.Shape);
  // The design's table, or the type's own checks under their title; the raft's current codes do
  // not apply to a type that reads "code" itself.
  tabs_->setTabText(0, own ? Utf8(CheckSetInfo(ResultSet()).Title) : Utf8(kDesignTabTitle));
  tabs_->setTabVisible(1, !own);
  if (ownPage_.Page != nullptr) {
    const int at = tabs_->indexOf(ownPage_.Page);
    tabs_->setTabVisible(at, own && ownPage_.Shape == project_.Shape);
    if (own && tabs_->currentIndex() == 1) {
      tabs_->setCurrentIndex(at);
    }
  }
  if (!own && !tabs_->isTabVisible(tabs_->currentIndex())) {
    tabs_->setCurrentIndex(0);
  }
  ShowFoundation();
  LayOutResultColumns();
}

TCheckSet TAllCasesDialog::ResultSet() const {
  const TFoundationType& type = FoundationType(project_.Shape);
  if (type.HasSet(TCheckSet::csDesign)) {
    return TCheckSet::csDesign;
  }
  const std::vector<TCheckSet>& sets = CheckSetsOf(project_.Shape, false);
  return sets.empty() ? TCheckSet::csDesign : sets.front();
}

void TAllCasesDialog::FoundationTypeChosen(int index) {
  ChooseFoundationType(static_cast<TFoundationShape>(typeBox_->itemData(index).toInt()));
}

void TAllCasesDialog::ChooseFoundationType(TFoundationShape shape) {
  if (shape == project_.Shape) {
    return;
  }
  // The loads typed per case, the sizes and both pages stay as typed; the case rows take the
  // loads the new type reads.
  project::TProject project = Project();
  project.Shape = shape;
  project_.Shape = shape;
  if (HasOwnInput(shape)) {
    CreateOwnPage(shape);
    // The sizes it reads, as the foundation had them.
    for (const auto& [field, edit] : ownPage_.Sizes) {
      const QSignalBlocker blocker(edit);
      edit->setText(Utf8(project_.Fields[field]));
    }
  }
  ShowCases(project);
  ShowType();
  ClearResults();
  // Its inputs are what the engineer types next.
  if (HasOwnInput(shape)) {
    tabs_->setCurrentWidget(ownPage_.Page);
  }
}

void TAllCasesDialog::CreateOwnPage(TFoundationShape shape) {
  if (ownPage_.Page != nullptr) {
    if (ownPage_.Shape == shape) {
      return;
    }
    tabs_->removeTab(tabs_->indexOf(ownPage_.Page));
    delete ownPage_.Page;
    ownPage_ = TOwnPage();
  }
  const TFoundationType& type = FoundationType(shape);
  const TOwnInputInfo& info = *type.OwnInput;
  ownPage_.Shape = shape;
  // Its many values scroll within the page, so that the window keeps to a small screen.
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("OwnInputPage"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  ownPage_.Page = scroll;
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  // Two values a row, label and box side by side: the Chinese names are long.
  constexpr int kPerRow = 2;
  int place = 0;
  const auto addEdit = [&](const QString& name, const QString& caption, const QString& tip,
                           const char* defaultText) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setToolTip(tip);
    if (defaultText != nullptr) {
      // Left empty, the type takes its default, which it shows.
      edit->setPlaceholderText(Utf8(defaultText));
    }
    auto* label = new QLabel(caption);
    label->setToolTip(tip);
    label->setBuddy(edit);
    grid->addWidget(label, place / kPerRow, 2 * (place % kPerRow));
    grid->addWidget(edit, place / kPerRow, 2 * (place % kPerRow) + 1);
    ++place;
    connect(edit, &QLineEdit::textChanged, this, [this] { ClearResults(); });
    return edit;
  };
  // "桩中心距 spacing (m)": the name the engineer reads, the key the messages and the document
  // name.
  const auto caption = [](const TOwnKeyInfo& key) {
    QString text = QStringLiteral("%1 %2").arg(Utf8(key.Chinese), Utf8(key.Name));
    if (*key.Unit != '\0') {
      text += QStringLiteral(" (%1)").arg(Utf8(key.Unit));
    }
    return text;
  };
  for (const TFieldDescription& field : Fields()) {
    if (IsCaseLoadField(field.Field) || !FieldBelongsToShape(field.Field, shape)) {
      continue;
    }
    const TFieldNaming& naming = FieldNaming(field.Field, shape);
    QLineEdit* edit = addEdit(
        QStringLiteral("OwnSize_") + QLatin1String(field.Key),
        QStringLiteral("%1 %2 (%3)").arg(Utf8(naming.Name), Utf8(naming.Symbol), Utf8(field.Unit)),
        Utf8(naming.Name), nullptr);
    const TFieldIndex index = field.Field;
    // The sizes are the foundation's fields, shared by every case as the main window's are.
    connect(edit, &QLineEdit::textChanged, this, [this, index](const QString& text) {
      project_.Fields[index] = text.toStdString();
      ShowFoundation();
    });
    ownPage_.Sizes.emplace_back(field.Field, edit);
  }
  for (const TOwnKeyInfo& key : info.Keys) {
    if (key.Kind == TOwnKeyKind::okText) {
      ownPage_.Texts.emplace_back(
          key.Name, addEdit(QStringLiteral("Own_") + QLatin1String(key.Name), caption(key),
                            Utf8(key.Chinese), key.Default));
    }
  }
  for (const TOwnKeyInfo& key : info.CodeKeys) {
    const std::optional<TCodeKey> code = CodeKeyByName(key.Name);
    if (!code) {
      continue;
    }
    ownPage_.Code.emplace_back(*code, addEdit(QStringLiteral("OwnCode_") + QLatin1String(key.Name),
                                              caption(key), Utf8(key.Chinese), key.Default));
  }
  layout->addLayout(grid);
  for (const TOwnKeyInfo& key : info.Keys) {
    if (key.Kind != TOwnKeyKind::okList) {
      continue;
    }
    auto* title =
        new QLabel(QStringLiteral("%1 %2（自上而下）").arg(Utf8(key.Chinese), Utf8(key.Name)));
    layout->addWidget(title);
    auto* table = new QTableWidget(0, static_cast<int>(key.Items.size()));
    table->setObjectName(QStringLiteral("Own_") + QLatin1String(key.Name));
    QStringList heads;
    for (const TOwnKeyInfo& item : key.Items) {
      heads.append(caption(item));
    }
    table->setHorizontalHeaderLabels(heads);
    table->horizontalHeader()->setFont(PixelFont(14));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setFont(PixelFont(14));
    title->setBuddy(table);
    // Room for a few layers; more scroll within the table.
    table->setMinimumHeight(5 * table->verticalHeader()->defaultSectionSize());
    layout->addWidget(table, 1);
    connect(table, &QTableWidget::itemChanged, this, [this] { ClearResults(); });
    auto* buttons = new QHBoxLayout;
    QPushButton* add = AddButton(buttons, "", QStringLiteral("添加%1").arg(Utf8(key.ItemChinese)));
    add->setObjectName(QStringLiteral("OwnAdd_") + QLatin1String(key.Name));
    QPushButton* remove =
        AddButton(buttons, "", QStringLiteral("删除%1").arg(Utf8(key.ItemChinese)));
    remove->setObjectName(QStringLiteral("OwnRemove_") + QLatin1String(key.Name));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // A row below the current one, or at the end; its first cell ready for typing.
    connect(add, &QPushButton::clicked, this, [this, table] {
      const int row = table->currentRow() >= 0 ? table->currentRow() + 1 : table->rowCount();
      table->insertRow(row);
      for (int column = 0; column < table->columnCount(); ++column) {
        table->setItem(row, column, new QTableWidgetItem);
      }
      table->setCurrentCell(row, 0);
      table->setFocus();
      ClearResults();
    });
    // The current row, or the last where none is chosen.
    connect(remove, &QPushButton::clicked, this, [this, table] {
      const int row = table->currentRow() >= 0 ? table->currentRow() : table->rowCount() - 1;
      if (row >= 0) {
        table->removeRow(row);
        ClearResults();
      }
    });
    ownPage_.Lists.emplace_back(key.Name, table);
  }
  if (ownPage_.Lists.empty()) {
    layout->addStretch(1);
  }
  scroll->setWidget(content);
  tabs_->addTab(ownPage_.Page, Utf8(info.Chinese));
}

std::optional<TOwnTexts> TAllCasesDialog::OwnTexts() const {
  if (ownPage_.Page == nullptr || ownPage_.Shape != project_.Shape) {
    return std::nullopt;
  }
  TOwnTexts texts;
  // An empty box is a key not given: the type takes its default or says that it is missing.
  for (const auto& [key, edit] : ownPage_.Texts) {
    if (!edit->text().isEmpty()) {
      texts.Texts.push_back({key, edit->text().toStdString()});
    }
  }
  const TOwnInputInfo& info = *FoundationType(ownPage_.Shape).OwnInput;
  for (const auto& [key, table] : ownPage_.Lists) {
    if (table->rowCount() == 0) {
      continue;
    }
    const TOwnKeyInfo* declared = OwnKey(info.Keys, key);
    TOwnList list{key, {}};
    // Every item holds every key, an empty cell as an empty text, which the type's reader names.
    for (int row = 0; row < table->rowCount(); ++row) {
      std::vector<TOwnText> item;
      for (std::size_t column = 0; column < declared->Items.size(); ++column) {
        const QTableWidgetItem* cell = table->item(row, static_cast<int>(column));
        item.push_back({declared->Items[column].Name,
                        cell != nullptr ? cell->text().trimmed().toStdString() : std::string()});
      }
      list.Items.push_back(std::move(item));
    }
    texts.Lists.push_back(std::move(list));
  }
  if (texts.Texts.empty() && texts.Lists.empty()) {
    return std::nullopt;
  }
  return texts;
}

std::optional<TCodeTexts> TAllCasesDialog::OwnCodeTexts() const {
  if (ownPage_.Page == nullptr || ownPage_.Shape != project_.Shape) {
    return std::nullopt;
  }
  TCodeTexts texts;
  bool given = false;
  for (const auto& [key, edit] : ownPage_.Code) {
    if (!edit->text().isEmpty()) {
      texts[key] = edit->text().toStdString();
      given = true;
    }
  }
  return given ? std::optional<TCodeTexts>(texts) : std::nullopt;
}

void TAllCasesDialog::ShowOwnTexts(const project::TProject& project) {
  if (ownPage_.Page == nullptr) {
    return;
  }
  const bool own = project.Shape == ownPage_.Shape;
  for (const auto& [field, edit] : ownPage_.Sizes) {
    const QSignalBlocker blocker(edit);
    edit->setText(own ? Utf8(project.Fields[field]) : QString());
  }
  const TOwnTexts* texts = own && project.Own ? &*project.Own : nullptr;
  for (const auto& [key, edit] : ownPage_.Texts) {
    const QSignalBlocker blocker(edit);
    const std::string* text = texts != nullptr ? texts->Text(key) : nullptr;
    edit->setText(text != nullptr ? Utf8(*text) : QString());
  }
  const TOwnInputInfo& info = *FoundationType(ownPage_.Shape).OwnInput;
  for (const auto& [key, table] : ownPage_.Lists) {
    const QSignalBlocker blocker(table);
    const TOwnKeyInfo* declared = OwnKey(info.Keys, key);
    const TOwnList* list = texts != nullptr ? texts->List(key) : nullptr;
    table->setRowCount(0);
    if (list == nullptr) {
      continue;
    }
    table->setRowCount(static_cast<int>(list->Items.size()));
    for (std::size_t row = 0; row < list->Items.size(); ++row) {
      for (std::size_t column = 0; column < declared->Items.size(); ++column) {
        const std::string* text = ItemText(list->Items[row], declared->Items[column].Name);
        table->setItem(static_cast<int>(row), static_cast<int>(column),
                       new QTableWidgetItem(text != nullptr ? Utf8(*text) : QString()));
      }
    }
  }
  for (const auto& [key, edit] : ownPage_.Code) {
    const QSignalBlocker blocker(edit);
    const std::optional<std::string> text =
        own && project.Code ? (*project.Code)[key] : std::optional<std::string>();
    edit->setText(text ? Utf8(*text) : QString());
  }
}

QWidget* TAllCasesDialog::OwnInputOf(const std::string& key, bool inCode) const {
  if (inCode) {
    for (const auto& [code, edit] : ownPage_.Code) {
      if (CodeKey(code).Name == key) {
        return edit;
      }
    }
  }
  for (const auto& [field, edit] : ownPage_.Sizes) {
    if (Field(field).Key == key) {
      return edit;
    }
  }
  for (const auto& [name, edit] : ownPage_.Texts) {
    if (name == key) {
      return edit;
    }
  }
  for (const auto& [name, table] : ownPage_.Lists) {
    const TOwnKeyInfo* declared = OwnKey(FoundationType(ownPage_.Shape).OwnInput->Keys, name);
    if (name == key || (declared != nullptr && OwnKey(declared->Items, key) != nullptr)) {
      return table;
    }
  }
  for (const auto& [code, edit] : ownPage_.Code) {
    if (CodeKey(code).Name == key) {
      return edit;
    }
  }
  return nullptr;
}

int TAllCasesDialog::ResultColumnOf(const QString& key) const {
  for (std::size_t i = 0; i < resultColumns_.size(); ++i) {
    if (Utf8(resultColumns_[i].Key) == key) {
      return tcFirstResult + static_cast<int>(i);
    }
  }
  return -1;
}

void TAllCasesDialog::LayOutResultColumns() {
  // e, then each named result of the type's checks with its directions side by side, each
  // check's verdict, the governing checks and the notes.
  resultColumns_ = CaseTableColumns(project_.Shape, ResultSet(), TTableLayout::tlWindow, false);

  caseTable_->clearSpans();
  caseTable_->setColumnCount(tcFirstResult + static_cast<int>(resultColumns_.size()));
  for (std::size_t i = 0; i < resultColumns_.size(); ++i) {
    const int column = tcFirstResult + static_cast<int>(i);
    caseTable_->setHorizontalHeaderItem(column, new QTableWidgetItem(Utf8(resultColumns_[i].Head)));
    for (int row = 0; row < kLoadCaseCount; ++row) {
      auto* result = new QTableWidgetItem;
      result->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      caseTable_->setItem(row, column, result);
    }
  }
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
  if (!MayTakeFromWindow(window)) {
    return;
  }
  project::TProject project = Project();
  project.Shape = window.Shape;
  project_.Shape = window.Shape;
  project_.Fields = window.Texts;
  ShowCases(project);
  ShowType();
  ClearResults();
}

void TAllCasesDialog::ComputeClicked() {
  const project::TProject project = Project();
  const std::string separator = source_().DecimalSeparator;
  const std::vector<TCaseRequest> requests = project::CaseRequests(project);
  for (const TCaseRequest& request : requests) {
    if (const std::optional<TInvalidField> invalid =
            ValidateInputs(request.Texts, project.Shape, request.LoadCase, separator)) {
      ClearResults();
      // A case's own load is a cell of its row; the foundation's fields are the same for every
      // case, so their message names no case.
      const auto load = std::find(kCaseLoadFields.begin(), kCaseLoadFields.end(), invalid->Field);
      if (load != kCaseLoadFields.end()) {
        caseTable_->setCurrentCell(static_cast<int>(request.LoadCase),
                                   tcMoment + static_cast<int>(load - kCaseLoadFields.begin()));
        presenter_.ShowMessage(Utf8(LoadCaseInfo(request.LoadCase).Caption) +
                               Utf8(kCaseMessageSeparator) + Utf8(invalid->Message));
      } else {
        presenter_.ShowMessage(Utf8(invalid->Message));
      }
      return;
    }
  }
  std::optional<TCodeInput> code;
  std::any own;
  if (HasOwnInput(project.Shape)) {
    // The type's own reader, before any case runs: one message naming the key, nothing computed.
    std::variant<std::any, TOwnInputError> read = ReadOwnInput(
        project.Shape, project.Own ? &*project.Own : nullptr, project.Code, requests, separator);
    if (const auto* error = std::get_if<TOwnInputError>(&read)) {
      ClearResults();
      // "concrete" is the piles' in their object and the cap's in "code": the error says which.
      const std::string object = std::string("\"") + FoundationType(project.Shape).OwnInput->Key;
      if (QWidget* input = OwnInputOf(error->Key, !error->English.starts_with(object))) {
        tabs_->setCurrentWidget(ownPage_.Page);
        input->setFocus();
      }
      presenter_.ShowOwnMessage(Utf8(error->Chinese));
      return;
    }
    own = std::get<std::any>(std::move(read));
  } else if (project.Code) {
    std::variant<TCodeInput, TCodeInputError> read =
        ReadCodeInput(*project.Code, project.Shape, project.Fields, separator);
    if (const auto* error = std::get_if<TCodeInputError>(&read)) {
      ClearResults();
      tabs_->setCurrentIndex(1);
      codeInputs_[static_cast<std::size_t>(error->Key)]->setFocus();
      presenter_.ShowOwnMessage(Utf8(error->Chinese));
      return;
    }
    code = std::get<TCodeInput>(std::move(read));
  }
  const TAllCasesResult all = RunCases(project.Shape, requests, separator, code, own);
  ShowResults(all);
  computed_ = TComputed{project, all};
  saveSheetButton_->setEnabled(true);
  printButton_->setEnabled(true);
}

void TAllCasesDialog::ClearResults() {
  caseTable_->clearSpans();
  for (int row = 0; row < kLoadCaseCount; ++row) {
    for (int column = tcFirstResult; column < caseTable_->columnCount(); ++column) {
      QTableWidgetItem* item = caseTable_->item(row, column);
      item->setText(QString());
      item->setData(kCopiedTextRole, QVariant());
      item->setToolTip(QString());
      item->setFont(caseTable_->font());
      item->setForeground(QBrush());
    }
    // An item without a font of its own is drawn in the table's.
    caseTable_->item(row, tcCase)->setFont(caseTable_->font());
  }
  for (int row = 0; row < codeTable_->rowCount(); ++row) {
    for (int column = 1; column < codeTable_->columnCount(); ++column) {
      if (QTableWidgetItem* item = codeTable_->item(row, column)) {
        item->setText(QString());
        item->setFont(codeTable_->font());
        item->setForeground(QBrush());
        item->setToolTip(QString());
      }
    }
  }
  codeTable_->clearSpans();
  governingLabel_->clear();
  verdictLabel_->clear();
  computed_.reset();
  saveSheetButton_->setEnabled(false);
  printButton_->setEnabled(false);
}

void TAllCasesDialog::SetResultText(int row, int column, const QString& text) {
  SetShownText(caseTable_->item(row, column), text);
}

void TAllCasesDialog::ShowResults(const TAllCasesResult& all) {
  ClearResults();
  const TCaseTable table = MakeCaseTable(all, ResultSet(), TTableLayout::tlWindow);
  for (const TTableRow& tableRow : table.Rows) {
    const int row = static_cast<int>(tableRow.LoadCase);
    for (std::size_t i = 0; i < tableRow.Cells.size(); ++i) {
      const TTableCell& cell = tableRow.Cells[i];
      const int at = tcFirstResult + static_cast<int>(i);
      if (cell.Text.empty()) {
        continue;
      }
      SetResultText(row, at, Utf8(cell.Text));
      if (cell.Failed) {
        // What failed, and why, stands out from the numbers.
        QTableWidgetItem* item = caseTable_->item(row, at);
        QFont font = caseTable_->font();
        font.setBold(resultColumns_[i].Kind == TColumnKind::ckVerdict);
        item->setFont(font);
        item->setForeground(QBrush(kFailedColour));
        item->setToolTip(item->text());
      }
    }
    if (tableRow.SpanFrom >= 0) {
      // The message or fault stands where the numbers would.
      caseTable_->setSpan(row, tcFirstResult + tableRow.SpanFrom, 1, tableRow.Span);
    }
    if (tableRow.Governs) {
      QFont font = caseTable_->font();
      font.setBold(true);
      caseTable_->item(row, tcCase)->setFont(font);
    }
  }
  QStringList governing;
  for (const TGoverningCase& each : all.Governing) {
    governing.append(Utf8(GoverningText(each)));
  }
  governingLabel_->setText(governing.join(QLatin1Char('\n')));
  verdictLabel_->setText(Utf8(OverallVerdictText(all)));
  QPalette palette = verdictLabel_->palette();
  palette.setColor(QPalette::WindowText, all.Verdict == TOverallVerdict::ovPassed   ? kPassedColour
                                         : all.Verdict == TOverallVerdict::ovFailed ? kFailedColour
                                                                                    : kOpenColour);
  verdictLabel_->setPalette(palette);
  FitColumns();
  ShowCodeResults(all);
}

void TAllCasesDialog::ShowCodeResults(const TAllCasesResult& all) {
  codeTable_->clear();
  codeTable_->clearSpans();
  if (!all.CodeInput) {
    codeTable_->setColumnCount(1);
    codeTable_->setHorizontalHeaderLabels({Utf8(kCaseColumnHead)});
    return;
  }
  const TCaseTable table = MakeCaseTable(all, TCheckSet::csCode, TTableLayout::tlWindow);
  QStringList heads;
  for (const TTableColumn& column : table.Columns) {
    heads.append(Utf8(column.Head));
  }
  codeTable_->setColumnCount(static_cast<int>(heads.size()));
  codeTable_->setHorizontalHeaderLabels(heads);
  for (const TTableRow& row : table.Rows) {
    const int at = static_cast<int>(row.LoadCase);
    for (std::size_t i = 0; i < row.Cells.size(); ++i) {
      const TTableCell& cell = row.Cells[i];
      auto* item = new QTableWidgetItem;
      SetShownText(item, Utf8(cell.Text));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (cell.Failed) {
        QFont font = codeTable_->font();
        font.setBold(table.Columns[i].Kind != TColumnKind::ckNotes);
        item->setFont(font);
        item->setForeground(QBrush(kFailedColour));
        item->setToolTip(item->text());
      }
      codeTable_->setItem(at, static_cast<int>(i), item);
    }
    if (row.SpanFrom >= 0) {
      // What stopped the case stands where the numbers would.
      codeTable_->setSpan(at, row.SpanFrom, 1, row.Span);
    }
  }
  FitCodeColumns();
}

void TAllCasesDialog::FitCodeColumns() {
  codeTable_->resizeColumnsToContents();
  QHeaderView* header = codeTable_->horizontalHeader();
  const int notes = codeTable_->columnCount() - 1;
  if (notes > 0) {
    // The notes take the width the other columns leave, wrapped to it, and at least enough for a
    // few words a line.
    int others = 0;
    for (int column = 0; column < notes; ++column) {
      others += header->sectionSize(column);
    }
    const int room = std::max(160, codeTable_->viewport()->width() - others);
    if (header->sectionSize(notes) > room) {
      header->resizeSection(notes, room);
    }
  }
  codeTable_->resizeRowsToContents();
}

void TAllCasesDialog::FitColumns() {
  QHeaderView* header = caseTable_->horizontalHeader();
  caseTable_->resizeColumnsToContents();
  const int notes = ResultColumnOf(QStringLiteral("notes"));
  // A long note is read in its tooltip rather than pushing the table sideways.
  const int notesLimit = std::max(120, caseTable_->viewport()->width() / 3);
  if (notes >= 0 && header->sectionSize(notes) > notesLimit) {
    header->resizeSection(notes, notesLimit);
  }
  int used = 0;
  for (int column = 0; column < caseTable_->columnCount(); ++column) {
    used += header->sectionSize(column);
  }
  const int spare = caseTable_->viewport()->width() - used;
  const int sharing = caseTable_->columnCount() - tcMoment;
  if (spare <= 0 || sharing <= 0) {
    return;
  }
  // The loads and results each get an equal part of what is left; the case names keep theirs.
  for (int column = tcMoment; column < caseTable_->columnCount(); ++column) {
    const int part = spare / sharing + (column - tcMoment < spare % sharing ? 1 : 0);
    header->resizeSection(column, header->sectionSize(column) + part);
  }
}

bool TAllCasesDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == caseTable_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopyCells();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TAllCasesDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
  FitCodeColumns();
}

QString TAllCasesDialog::LoadText(int row, int column) const {
  const QTableWidgetItem* item = caseTable_->item(row, column);
  const QVariant typed = item->data(Qt::UserRole);
  return typed.isValid() ? typed.toString() : item->text();
}

void TAllCasesDialog::CopyCells() const {
  const QList<QTableWidgetSelectionRange> ranges = caseTable_->selectedRanges();
  if (ranges.isEmpty()) {
    return;
  }
  int top = caseTable_->rowCount();
  int bottom = -1;
  int left = caseTable_->columnCount();
  int right = -1;
  for (const QTableWidgetSelectionRange& range : ranges) {
    top = std::min(top, range.topRow());
    bottom = std::max(bottom, range.bottomRow());
    left = std::min(left, range.leftColumn());
    right = std::max(right, range.rightColumn());
  }
  const auto cell = [](QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\t'), QLatin1Char(' '));
  };
  QStringList lines;
  // The whole of each column: its head first, as a spreadsheet wants it.
  if (top == 0 && bottom == caseTable_->rowCount() - 1) {
    QStringList heads;
    for (int column = left; column <= right; ++column) {
      heads.append(cell(caseTable_->horizontalHeaderItem(column)->text()));
    }
    lines.append(heads.join(QLatin1Char('\t')));
  }
  for (int row = top; row <= bottom; ++row) {
    QStringList cells;
    for (int column = left; column <= right; ++column) {
      const QTableWidgetItem* item = caseTable_->item(row, column);
      const QVariant copied = item != nullptr ? item->data(kCopiedTextRole) : QVariant();
      cells.append(item == nullptr    ? QString()
                   : copied.isValid() ? cell(copied.toString())
                                      : cell(item->text()));
    }
    lines.append(cells.join(QLatin1Char('\t')));
  }
  QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

bool TAllCasesDialog::HasUnsavedChanges() const {
  return Project() != savedProject_;
}

void TAllCasesDialog::MarkSaved() {
  savedProject_ = Project();
}

bool TAllCasesDialog::ConfirmLeavingChanges() {
  if (!HasUnsavedChanges()) {
    return true;
  }
  // The user sees what would be lost, also when asked on quitting with the window closed.
  show();
  raise();
  switch (presenter_.AskSaveChanges(
      this, QStringLiteral("“全部工况校核”中有尚未保存的修改。要保存到工程文件吗？"))) {
    case TDialogPresenter::TUnsavedChoice::ucSave:
      return SaveProject();
    case TDialogPresenter::TUnsavedChoice::ucDiscard:
      return true;
    case TDialogPresenter::TUnsavedChoice::ucCancel:
      break;
  }
  return false;
}

void TAllCasesDialog::reject() {
  if (ConfirmLeavingChanges()) {
    QDialog::reject();
  }
}

void TAllCasesDialog::OpenClicked() {
  if (!ConfirmLeavingChanges()) {
    return;
  }
  const std::optional<QString> path =
      presenter_.AskOpenFile(this, QStringLiteral("打开工程文件"), kProjectFilters);
  if (!path) {
    return;
  }
  const QString shownPath = QDir::toNativeSeparators(*path);
  const TReadFile file = ReadWholeFile(*path, kProjectSizeLimit);
  if (!file.Bytes) {
    presenter_.ShowOwnError(WithChineseFullStop(
        QStringLiteral("工程文件 %1 无法打开：%2").arg(shownPath, file.Reason)));
    return;
  }
  project::TDocumentRefusal refusal;
  const std::optional<project::TProject> project =
      project::ParseProject(file.Bytes->toStdString(), project::TDocumentKind::dkProject, refusal);
  if (!project) {
    presenter_.ShowOwnError(
        WithChineseFullStop(QStringLiteral("工程文件 %1 无法读取：%2")
                                .arg(shownPath, Utf8(project::ChineseReason(refusal)))));
    return;
  }
  // A type the main window has no radio button for is typed here alone: the main window keeps
  // its fields.
  const bool windowType = IsWindowType(project->Shape);
  if (windowType && !MayFillWindow(*project)) {
    return;
  }
  SetProject(*project);
  MarkSaved();
  // The main window shows the foundation opened, where it can be edited and taken again.
  if (sink_ && windowType) {
    TWindowFields fields = source_();
    fields.Shape = project->Shape;
    fields.Texts = project->Fields;
    sink_(fields);
  }
  ShowStatus(QStringLiteral("已打开工程文件：%1").arg(shownPath));
}

bool TAllCasesDialog::MayFillWindow(const project::TProject& project) {
  const TWindowFields window = source_();
  QStringList changes;
  for (const TFieldDescription& field : Fields()) {
    const std::string& now = window.Texts[field.Field];
    const std::string& opened = project.Fields[field.Field];
    if (!now.empty() && now != opened) {
      changes.append(QStringLiteral("%1 改为 %2")
                         .arg(FieldValueText(field.Field, window.Shape, now), ShownText(opened)));
    }
  }
  if (changes.isEmpty()) {
    return true;
  }
  if (window.Shape != project.Shape) {
    changes.prepend(QStringLiteral("基础类型 %1 改为 %2")
                        .arg(Utf8(ShapeCaption(window.Shape)), Utf8(ShapeCaption(project.Shape))));
  }
  return presenter_.AskGoOn(
      this, QStringLiteral("主窗口中已填写的数值将被工程文件中的数值替换：%1。要继续打开吗？")
                .arg(changes.join(QStringLiteral("；"))));
}

bool TAllCasesDialog::MayTakeFromWindow(const TWindowFields& window) {
  QStringList changes;
  if (window.Shape != project_.Shape) {
    changes.append(QStringLiteral("基础类型 %1 改为 %2")
                       .arg(Utf8(ShapeCaption(project_.Shape)), Utf8(ShapeCaption(window.Shape))));
  }
  // The foundation's own values; the loads of each case live in the table and stay.
  for (const TFieldDescription& field : Fields()) {
    if (IsCaseLoadField(field.Field) || !FieldBelongsToShape(field.Field, project_.Shape)) {
      continue;
    }
    const std::string& held = project_.Fields[field.Field];
    if (!held.empty() && window.Texts[field.Field].empty()) {
      changes.append(
          QStringLiteral("%1 清空").arg(FieldValueText(field.Field, project_.Shape, held)));
    }
  }
  if (changes.isEmpty()) {
    return true;
  }
  return presenter_.AskGoOn(this,
                            QStringLiteral("重新读取主窗口数据将改变本窗口的基础：%1。要继续吗？")
                                .arg(changes.join(QStringLiteral("；"))));
}

void TAllCasesDialog::SaveClicked() {
  SaveProject();
}

bool TAllCasesDialog::SaveProject() {
  const project::TProject project = Project();
  const QString name =
      project.Info.Name.empty() ? Utf8(kDefaultProjectName) : Utf8(project.Info.Name);
  const std::optional<TDialogPresenter::TSaveChoice> choice = presenter_.AskSaveFile(
      this, QStringLiteral("保存工程文件"), name + QStringLiteral(".json"), kProjectFilters);
  if (!choice || choice->Path.isEmpty()) {
    return false;
  }
  if (QFileInfo::exists(choice->Path) && !presenter_.AskReplace(this, choice->Path)) {
    return false;
  }
  const QString shownPath = QDir::toNativeSeparators(choice->Path);
  if (const std::optional<QString> reason =
          WriteWholeFile(choice->Path, QByteArray::fromStdString(project::WriteProject(project)))) {
    ShowStatus(QString());
    presenter_.ShowOwnError(
        WithChineseFullStop(QStringLiteral("工程文件未能保存到 %1：%2").arg(shownPath, *reason)));
    return false;
  }
  savedProject_ = project;
  ShowStatus(QStringLiteral("工程文件已保存：%1").arg(shownPath));
  return true;
}

void TAllCasesDialog::ShowStatus(const QString& text) {
  statusLabel_->setText(text);
}

QString TAllCasesDialog::SheetBaseName() const {
  return QStringLiteral("计算书_%1_全部工况").arg(Utf8(ShapeCaption(computed_->Project.Shape)));
}

project::TProject TAllCasesDialog::SheetProject() const {
  project::TProject project = computed_->Project;
  project.Info = Particulars();
  return project;
}

bool TAllCasesDialog::SheetMayDocumentComputed(const QString& question) {
  // The particulars head the sheet as they are now; everything else is what 计算 ran on.
  project::TProject now = Project();
  now.Info = computed_->Project.Info;
  if (now == computed_->Project) {
    return true;
  }
  return presenter_.AskGoOn(this, StaleSheetWarning(question));
}

void TAllCasesDialog::SaveSheetClicked() {
  if (!computed_ || !SheetMayDocumentComputed(QStringLiteral("要继续保存计算书吗？"))) {
    return;
  }
  if (const std::optional<QString> path = SaveSheetAsked(
          presenter_, this, TSheetDocument::OfAllCases(SheetProject(), computed_->All),
          SheetBaseName())) {
    ShowStatus(QStringLiteral("计算书已保存：%1").arg(QDir::toNativeSeparators(*path)));
  }
}

void TAllCasesDialog::PrintClicked() {
  if (computed_ && SheetMayDocumentComputed(QStringLiteral("要继续打印计算书吗？"))) {
    PreviewSheet(presenter_, this, TSheetDocument::OfAllCases(SheetProject(), computed_->All));
  }
}

}  // namespace cranebase::ui
