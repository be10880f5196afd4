// A zip archive held in memory (an .xlsx workbook is one), read with libzip. Every part is
// inflated only up to a limit given by the caller: a part that inflates beyond it (a zip bomb)
// is refused, whatever size its header claims. libzip is loaded at the first Open
// (zip_library.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

struct zip;

namespace plate {

class ZipArchive {
 public:
  // Nothing when the bytes are not a zip archive libzip can open, or libzip cannot be loaded.
  static std::optional<ZipArchive> Open(const QByteArray& bytes);

  enum class PartStatus { Read, Missing, TooLarge, Broken };
  struct Part {
    PartStatus Status = PartStatus::Missing;
    QByteArray Bytes;  // inflated, when Read
  };
  // The part of that name (letter case ignored, as the format's consumers do).
  Part Read(const QString& name, qint64 limit) const;

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  ZipArchive(QByteArray bytes, zip* archive);

  QByteArray m_bytes;  // libzip reads from it in place
  std::unique_ptr<zip, Closer> m_archive;
};

}  // namespace plate
