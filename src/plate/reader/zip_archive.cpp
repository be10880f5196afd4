#include "plate/reader/zip_archive.h"

#include <zip.h>

namespace plate {

namespace {

constexpr qint64 kChunk = 64 * 1024;

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

void ZipArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

ZipArchive::ZipArchive(QByteArray bytes, zip* archive)
    : m_bytes(std::move(bytes)), m_archive(archive) {}

std::optional<ZipArchive> ZipArchive::Open(const QByteArray& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(
      bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return std::nullopt;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    zip_source_free(source);
    return std::nullopt;
  }
  // The source reads `bytes` in place: the archive keeps its own reference to the same data.
  return ZipArchive(bytes, archive);
}

ZipArchive::Part ZipArchive::Read(const QString& name, qint64 limit) const {
  Part part;
  const zip_int64_t index =
      zip_name_locate(m_archive.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
  if (index < 0) return part;
  const std::unique_ptr<zip_file_t, FileCloser> file(
      zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) {
    part.Status = PartStatus::Broken;
    return part;
  }
  QByteArray bytes;
  while (true) {
    const qint64 filled = bytes.size();
    // One byte past the limit tells a part of exactly the limit from a longer one.
    const qint64 room = std::min(kChunk, limit + 1 - filled);
    bytes.resize(filled + room);
    const zip_int64_t got =
        zip_fread(file.get(), bytes.data() + filled, static_cast<zip_uint64_t>(room));
    if (got < 0) {
      part.Status = PartStatus::Broken;
      return part;
    }
    bytes.resize(filled + got);
    if (bytes.size() > limit) {
      part.Status = PartStatus::TooLarge;
      return part;
    }
    if (got == 0) break;
  }
  part.Status = PartStatus::Read;
  part.Bytes = std::move(bytes);
  return part;
}

}  // namespace plate
