#include "graphics/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace cranebase::graphics {

void InstallFontSubstitutes() {
  // The first of each list that is installed wins; Debian's fonts-arphic-uming, fonts-arphic-ukai
  // and fonts-wqy-zenhei provide the serif, the brush and the sans faces.
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei"),
                              QStringLiteral("Droid Sans Fallback")});
  QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"),
                             {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("WenQuanYi Zen Hei")});
  QFont::insertSubstitutions(QStringLiteral("黑体"), {QStringLiteral("WenQuanYi Zen Hei"),
                                                      QStringLiteral("Droid Sans Fallback"),
                                                      QStringLiteral("AR PL UMing CN")});
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("Droid Sans Fallback")});
}

}  // namespace cranebase::graphics
