#include "ui/widgets.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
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
  const int narrowest = std::max(kMinSize, left_->minimumWidth());
  const int widest =
      rightEdge - leftEdge - this->width() - std::max(kMinSize, right_->minimumWidth());
  width = std::clamp(width, narrowest, std::max(narrowest, widest));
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

TFocusMarkStyle::TFocusMarkStyle(QStyle* base) : QProxyStyle(base) {}

void TFocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameFocusRect) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // Focus given by the mouse, or the focus a window starts with, is not marked.
  if (!option->state.testFlag(State_KeyboardFocusChange)) {
    return;
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  // One pixel on, one off: the classic focus rectangle, seen on any face colour.
  QPen dotted(option->palette.color(QPalette::WindowText), 0);
  dotted.setDashPattern({1.0, 1.0});
  painter->setPen(dotted);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

void TFocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  // Some styles mark a focused push button only by tinting its outline.
  if (element == CE_PushButton && option->state.testFlag(State_HasFocus)) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    // Clear of the outline, as the classic focus rectangle sits inside the button's bevel.
    focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(2, 2, -2, -2);
    drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
  }
  const bool textArea = qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
                        qobject_cast<const QTextEdit*>(widget) != nullptr;
  if (element == CE_ShapedFrame && textArea && option->state.testFlag(State_HasFocus)) {
    // Over the frame's own line, which the text area's viewport does not cover.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
}

TEvenLinesLayout::TEvenLinesLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

QRectF TEvenLinesLayout::blockBoundingRect(const QTextBlock& block) const {
  // Qt's layout places the lines; they are moved onto the pitch here, before anything that reads
  // their positions (painting, the cursor, hit tests) has asked for the block's rectangle.
  QRectF bounds = QPlainTextDocumentLayout::blockBoundingRect(block);
  QTextLayout* layout = block.layout();
  if (!block.isVisible() || layout == nullptr || layout->lineCount() == 0) {
    return bounds;
  }
  const QFontMetricsF metrics(document()->defaultFont());
  const qreal pitch = metrics.ascent() + metrics.descent();
  for (int i = 0; i < layout->lineCount(); ++i) {
    QTextLine line = layout->lineAt(i);
    line.setPosition(QPointF(line.x(), i * pitch + metrics.ascent() - line.ascent()));
  }
  const bool last = !block.next().isValid();
  bounds.setHeight(layout->lineCount() * pitch + (last ? document()->documentMargin() : 0));
  return bounds;
}

}  // namespace cranebase::ui
