#include "ui/particulars.h"

#include <QDate>
#include <QSettings>
#include <array>

namespace cranebase::ui {

namespace {

// The settings file, the same whatever the window calls itself: ~/.config/cranebase/cranebase.conf.
QSettings Settings() {
  return QSettings(QStringLiteral("cranebase"), QStringLiteral("cranebase"));
}

struct TRememberedKey {
  const char* Key;
  std::string TProjectParticulars::*Text;
};

constexpr std::array<TRememberedKey, 4> kRememberedKeys = {{
    {"particulars/name", &TProjectParticulars::Name},
    {"particulars/crane", &TProjectParticulars::Crane},
    {"particulars/designer", &TProjectParticulars::Designer},
    {"particulars/checker", &TProjectParticulars::Checker},
}};

}  // namespace

TProjectParticulars RememberedParticulars() {
  const QSettings settings = Settings();
  TProjectParticulars particulars;
  for (const TRememberedKey& key : kRememberedKeys) {
    particulars.*(key.Text) = settings.value(QLatin1String(key.Key)).toString().toStdString();
  }
  particulars.Date = TodayText().toStdString();
  return particulars;
}

void RememberParticulars(const TProjectParticulars& particulars) {
  QSettings settings = Settings();
  for (const TRememberedKey& key : kRememberedKeys) {
    settings.setValue(QLatin1String(key.Key), QString::fromStdString(particulars.*(key.Text)));
  }
}

QString TodayText() {
  return QDate::currentDate().toString(Qt::ISODate);
}

}  // namespace cranebase::ui
