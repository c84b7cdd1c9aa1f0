// The few controls the window needs that Qt does not offer as such: a panel with classic bevels, a
// thin draggable divider and a picture box that stretches its picture.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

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
// Dragging it sideways moves the boundary; each side keeps at least kMinSize pixels.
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

// Shows a picture stretched to the whole box, without keeping its aspect ratio.
class TPictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit TPictureBox(QWidget* parent);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace cranebase::ui
