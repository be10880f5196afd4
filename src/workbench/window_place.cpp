#include "workbench/window_place.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace workbench {

namespace {

constexpr int kLargest = 100000;  // pixels: more than any screen

std::optional<std::vector<int>> ReadNumbers(const QByteArray& text) {
  std::vector<int> numbers;
  for (const QByteArray& field : text.split(',')) {
    bool ok = false;
    const int number = field.trimmed().toInt(&ok);
    if (!ok || number < 0 || number > kLargest) return std::nullopt;
    numbers.push_back(number);
  }
  return numbers;
}

QByteArray NumbersText(const std::vector<int>& numbers) {
  QByteArrayList fields;
  for (int number : numbers) fields << QByteArray::number(number);
  return fields.join(',');
}

}  // namespace

QString PlaceKey(const QString& window, QSize screen) {
  return QStringLiteral("%1.%2x%3").arg(window).arg(screen.width()).arg(screen.height());
}

bool IsPlaceKey(const QString& key) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]+\\.\\d+x\\d+$"));
  return pattern.match(key).hasMatch();
}

QByteArray PlaceText(const WindowPlace& place) {
  QByteArrayList groups{NumbersText({place.Size.width(), place.Size.height()})};
  for (const std::vector<int>& splitter : place.Splitters) groups << NumbersText(splitter);
  return groups.join(';');
}

std::optional<WindowPlace> ReadPlace(const QByteArray& text) {
  const QByteArrayList groups = text.split(';');
  WindowPlace place;
  for (qsizetype i = 0; i < groups.size(); ++i) {
    const std::optional<std::vector<int>> numbers = ReadNumbers(groups[i]);
    if (!numbers) return std::nullopt;
    if (i == 0) {
      if (numbers->size() != 2 || numbers->at(0) == 0 || numbers->at(1) == 0) return std::nullopt;
      place.Size = QSize(numbers->at(0), numbers->at(1));
    } else {
      place.Splitters.push_back(*numbers);
    }
  }
  return place;
}

QSize OpeningSize(QSize wanted,
                  QSize minimum,
                  QSize available,
                  const std::optional<WindowPlace>& remembered) {
  const QSize room(static_cast<int>(available.width() * kScreenWidthShare),
                   static_cast<int>(available.height() * kScreenHeightShare));
  const QSize size = remembered ? remembered->Size : wanted;
  return size.boundedTo(room).expandedTo(minimum);
}

}  // namespace workbench
