#include "ui/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace cranebase::ui {

namespace {

// Light top and left edges with dark bottom and right ones look raised; swapped, lowered. The
// rectangle shrinks by the line drawn.
void DrawBevel(QPainter& painter, QRect& rect, TPanel::TBevel bevel, const QPalette& palette) {
  if (bevel == TPanel::TBevel::bvNone) {
    return;
  }
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  const bool raised = bevel == TPanel::TBevel::bvRaised;
  painter.setPen(raised ? light : dark);
  painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
  painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
  painter.setPen(raised ? dark : light);
  painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
  painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  rect.adjust(1, 1, -1, -1);
}

}  // namespace

TPanel::TPanel(QWidget* parent, TBevel outer, TBevel inner)
    : QWidget(parent), outer_(outer), inner_(inner) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect edge = rect();
  DrawBevel(painter, edge, outer_, palette());
  DrawBevel(painter, edge, inner_, palette());
}

TSplitter::TSplitter(QWidget* parent, QWidget* left, QWidget* right)
    : QWidget(parent), left_(left), right_(right) {
  setCursor(Qt::SplitHCursor);
}

void TSplitter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || left_ == nullptr) {
    QWidget::mousePressEvent(event);
    return;
  }
  // Global coordinates: the divider itself moves under the pointer while it is dragged.
  dragging_ = true;
  dragStartX_ = event->globalPosition().x();
  dragStartWidth_ = left_->width();
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  SetLeftWidth(dragStartWidth_ + qRound(event->globalPosition().x() - dragStartX_));
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  SetLeftWidth(dragStartWidth_ + qRound(event->globalPosition().x() - dragStartX_));
  dragging_ = false;
}

void TSplitter::SetLeftWidth(int width) {
  if (left_ == nullptr || right_ == nullptr) {
    return;
  }
  const int leftEdge = left_->x();
  const int rightEdge = right_->geometry().right() + 1;
  const int widest = rightEdge - leftEdge - this->width() - kMinSize;
  width = std::clamp(width, kMinSize, std::max(kMinSize, widest));
  left_->resize(width, left_->height());
  move(leftEdge + width, y());
  const int rightLeft = x() + this->width();
  right_->setGeometry(rightLeft, right_->y(), rightEdge - rightLeft, right_->height());
}

TPushButton::TPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  // Qt's own way to let Enter press a focused button, auto-default, also makes the focused button
  // the default one; this button stays out of that.
  setAutoDefault(false);
}

void TPushButton::keyPressEvent(QKeyEvent* event) {
  // Keypad Enter carries the keypad modifier; Enter with Shift, Ctrl or Alt is not a press.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) {}

void TPictureBox::SetPicture(const QImage& picture) {
  draw_ = nullptr;
  picture_ = picture;
  update();
}

void TPictureBox::SetPicture(std::function<QImage()> draw) {
  draw_ = std::move(draw);
  picture_ = QImage();
  update();
}

const QImage& TPictureBox::Picture() const {
  if (draw_) {
    picture_ = draw_();
    draw_ = nullptr;
  }
  return picture_;
}

void TPictureBox::paintEvent(QPaintEvent*) {
  const QImage& picture = Picture();
  if (picture.isNull()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), picture);
}

}  // namespace cranebase::ui
