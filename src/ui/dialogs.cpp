#include "ui/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "core/arithmetic.h"

namespace cranebase::ui {

namespace {

// The width a title bar needs to show a caption whole. Window managers set the caption in a bold
// face centred on the bar, with the window icon on one side and up to three buttons (minimize,
// maximize, close) on the other, each about as wide as the bar is tall; the caption must clear
// the buttons on both sides. The window manager's font is not known here, so the title bar font
// the application would use stands in for it.
int CaptionWidth(const QString& caption) {
  constexpr int kTitleBarButtons = 3;
  // The bar's height beyond that of the caption's line: its padding and bevels.
  constexpr int kTitleBarPadding = 6;
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int button = metrics.height() + kTitleBarPadding;
  return metrics.horizontalAdvance(caption) + 2 * kTitleBarButtons * button;
}

// A message box without a parent window, centred on the screen with its frame, also when it
// appears before the main window does. Qt works out a box's size only as it is shown and then
// places it by a guessed frame, so the box sizes and places itself after that, and once more when
// the window manager's frame becomes known, which under X11 is only after the box is mapped.
class TCentredMessageBox : public QMessageBox {
 public:
  TCentredMessageBox(Icon icon, const QString& text)
      : QMessageBox(icon, QString::fromLatin1(kApplicationTitle), text, QMessageBox::NoButton) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    FitToText();
    Centre(KnownFrame());
    if (windowHandle() != nullptr) {
      windowHandle()->installEventFilter(this);
    }
  }

  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    switch (event->type()) {
      case QEvent::LayoutRequest:
        // Qt has sized the box its own way once more.
        if (isVisible()) {
          FitToText();
          Centre(frameCentred_);
        }
        break;
      case QEvent::Move:
        CentreIfFrameChanged();
        break;
      case QEvent::WindowActivate:
        // By its first activation the window manager has framed and placed the box; where it
        // put it anywhere else, the box goes back to the centre. Later the user may move it.
        CentreIfFrameChanged();
        if (!activated_) {
          activated_ = true;
          if (geometry().topLeft() != CentredTopLeft(frameCentred_)) {
            Centre(frameCentred_);
          }
        }
        break;
      default:
        break;
    }
    return handled;
  }

  // The native window's first exposure follows its mapping, by when the frame is known.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
      CentreIfFrameChanged();
    }
    return QMessageBox::eventFilter(watched, event);
  }

 private:
  // The text on one line when it fits into half the screen's width, otherwise wrapped at that
  // width (a word longer than that widens the box); the box at least as wide as its caption needs.
  void FitToText() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr || layout() == nullptr) {
      return;
    }
    const int wrapWidth = Screen()->geometry().width() / 2;
    label->setWordWrap(false);
    label->setMinimumWidth(0);
    if (label->sizeHint().width() > wrapWidth) {
      label->setWordWrap(true);
      label->setMinimumWidth(std::max(wrapWidth, label->minimumSizeHint().width()));
    }
    layout()->activate();
    const int width = std::max(layout()->totalMinimumSize().width(), CaptionWidth(windowTitle()));
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalMinimumSize().height();
    setFixedSize(width, height);
    // The label's changes asked for a new layout; the size is final already.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
  }

  const QScreen* Screen() const {
    const QScreen* screen = this->screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
  }

  // The box's own frame once the window manager has put it on; until then the frame of another
  // window of the program on the screen, which the same window manager drew alike.
  QMargins KnownFrame() const {
    if (const QMargins own = OwnFrame(); !own.isNull()) {
      return own;
    }
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget != this && widget->isVisible() && widget->windowHandle() != nullptr &&
          IsPlausible(widget->windowHandle()->frameMargins())) {
        return widget->windowHandle()->frameMargins();
      }
    }
    return {};
  }

  // The frame as the platform reports it, or none while that is not known. Read from the window
  // tree while the window manager is still at work, it can be a frame that no window manager
  // draws: one with a negative side, or wider or taller than the box itself.
  QMargins OwnFrame() const {
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    return IsPlausible(frame) ? frame : QMargins();
  }

  bool IsPlausible(const QMargins& frame) const {
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
           frame.bottom() >= 0 && frame.left() + frame.right() < width() &&
           frame.top() + frame.bottom() < height();
  }

  // A frame not known yet is no change: the guess stands until the window manager tells.
  void CentreIfFrameChanged() {
    if (!isVisible()) {
      return;
    }
    const QMargins frame = OwnFrame();
    if (!frame.isNull() && frame != frameCentred_) {
      Centre(frame);
    }
  }

  // Where the box goes so that its frame's centre is the screen's; a box larger than the screen
  // keeps its title bar on it.
  QPoint CentredTopLeft(const QMargins& frame) const {
    const QRect area = Screen()->geometry();
    const QSize outer = size().grownBy(frame);
    const QPoint frameTopLeft(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                              area.y() + std::max(0, (area.height() - outer.height()) / 2));
    return frameTopLeft + QPoint(frame.left(), frame.top());
  }

  void Centre(const QMargins& frame) {
    frameCentred_ = frame;
    setGeometry(QRect(CentredTopLeft(frame), size()));
  }

  bool activated_ = false;
  QMargins frameCentred_;
};

// One "OK" that answers both Enter and Esc.
void RunBox(QMessageBox::Icon icon, const QString& text) {
  TCentredMessageBox box(icon, text);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

void TMessageBoxPresenter::ShowMessage(const QString& text) {
  RunBox(QMessageBox::NoIcon, text);
}

void TMessageBoxPresenter::ShowError(const QString& text) {
  RunBox(QMessageBox::Critical, text);
}

QString WithFullStop(const QString& text) {
  return QString::fromStdString(ShownFaultText(text.toStdString()));
}

}  // namespace cranebase::ui
