// How the window tells the user something: the message box for what the user can correct, the
// error box for faults. Behind an interface so that the window's tests can record what would be
// shown instead of blocking on a modal box.
#pragma once

#include <QString>

namespace cranebase::ui {

// The application title: the task bar entry and the caption of the window and of both boxes.
inline constexpr char kApplicationTitle[] = "KESTRU_QDXW";

class TDialogPresenter {
 public:
  virtual ~TDialogPresenter() = default;
  // A validation, ballast or plausibility message; returns when the user has closed it.
  virtual void ShowMessage(const QString& text) = 0;
  // A fault that ended a command, already with its full stop; returns when closed.
  virtual void ShowError(const QString& text) = 0;
};

// The modal boxes the user sees.
class TMessageBoxPresenter : public TDialogPresenter {
 public:
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
};

// A fault's text as the error box shows it (ShownFaultText).
QString WithFullStop(const QString& text);

}  // namespace cranebase::ui
