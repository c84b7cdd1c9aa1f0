// The few controls the window needs that Qt does not offer as such: a panel with classic bevels, a
// thin draggable divider, a picture box that stretches its picture, a push button that Enter
// presses, a result area whose lines are evenly spaced, and the style that marks the focused
// control.
#pragma once

#include <QImage>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace cranebase::ui {

// A captionless panel whose edge is drawn as one or two 1-pixel bevels, outer then inner.
class TPanel : public QWidget {
  Q_OBJECT
 public:
  enum class TBevel { bvNone, bvRaised, bvLowered };

  TPanel(QWidget* parent, TBevel outer, TBevel inner = TBevel::bvNone);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBevel outer_;
  TBevel inner_;
};

// A vertical divider between a control to its left and one that fills the space to its right.
// Dragging it sideways moves the boundary; each side keeps at least kMinSize pixels, and at least
// its minimum width where that is more.
class TSplitter : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinSize = 30;

  TSplitter(QWidget* parent, QWidget* left, QWidget* right);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetLeftWidth(int width);

  QPointer<QWidget> left_;
  QPointer<QWidget> right_;
  bool dragging_ = false;
  qreal dragStartX_ = 0;
  int dragStartWidth_ = 0;
};

// A push button that, while it has the focus, is pressed by Enter and keypad Enter as well as by
// Space, as a focused push button is on the desktop toolkit the window is designed for. It is never
// a default button: Enter pressed anywhere else does not reach it.
class TPushButton : public QPushButton {
  Q_OBJECT
 public:
  TPushButton(const QString& text, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Shows a picture stretched to the whole box, without keeping its aspect ratio.
class TPictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit TPictureBox(QWidget* parent);

  void SetPicture(const QImage& picture);
  // A picture drawn by the program, drawn only when it is first shown or asked for: the stored
  // crane picture is replaced by its file before the window first appears, so drawing it at
  // start-up would only delay the window.
  void SetPicture(std::function<QImage()> draw);
  const QImage& Picture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  mutable QImage picture_;
  mutable std::function<QImage()> draw_;
};

// The application's style with a focus mark that can be seen: a dotted rectangle in the text
// colour on push buttons, radio buttons and check boxes, once the keyboard has moved the focus
// in the window (as on the desktop the window is designed for, so that the button that merely
// holds the focus at start-up is not marked), and a frame in the highlight colour round a
// focused text area, as the style draws round a focused edit box.
class TFocusMarkStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Takes ownership of the style it draws everything else with.
  explicit TFocusMarkStyle(QStyle* base);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// A plain-text layout that sets every line on the same pitch, that of the document's own font,
// with the baselines the same distance apart. Qt's own gives each line the height of the tallest
// face in it, so a line whose characters come partly from a fallback face would stand taller
// than its neighbours.
class TEvenLinesLayout : public QPlainTextDocumentLayout {
  Q_OBJECT
 public:
  explicit TEvenLinesLayout(QTextDocument* document);

  QRectF blockBoundingRect(const QTextBlock& block) const override;
};

}  // namespace cranebase::ui
