#include "plate/reader/zip_archive.h"

#include "plate/reader/zip_library.h"

namespace plate {

namespace {

constexpr qint64 kChunk = 64 * 1024;

struct FileCloser {
  void operator()(zip_file_t* file) const { LoadedZipLibrary()->Fclose(file); }
};

}  // namespace

void ZipArchive::Closer::operator()(zip* archive) const { LoadedZipLibrary()->Discard(archive); }

ZipArchive::ZipArchive(QByteArray bytes, zip* archive)
    : m_bytes(std::move(bytes)), m_archive(archive) {}

std::optional<ZipArchive> ZipArchive::Open(const QByteArray& bytes) {
  const ZipLibrary* zip = LoadedZipLibrary();
  if (zip == nullptr) return std::nullopt;
  zip_error_t error;
  zip->ErrorInit(&error);
  zip_source_t* source = zip->SourceBufferCreate(
      bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
  if (source == nullptr) {
    zip->ErrorFini(&error);
    return std::nullopt;
  }
  zip_t* archive = zip->OpenFromSource(source, ZIP_RDONLY, &error);
  zip->ErrorFini(&error);
  if (archive == nullptr) {
    zip->SourceFree(source);
    return std::nullopt;
  }
  // The source reads `bytes` in place: the archive keeps its own reference to the same data.
  return ZipArchive(bytes, archive);
}

ZipArchive::Part ZipArchive::Read(const QString& name, qint64 limit) const {
  const ZipLibrary* zip = LoadedZipLibrary();  // loaded: the archive is open
  Part part;
  const zip_int64_t index =
      zip->NameLocate(m_archive.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
  if (index < 0) return part;
  const std::unique_ptr<zip_file_t, FileCloser> file(
      zip->FopenIndex(m_archive.get(), static_cast<zip_uint64_t>(index), 0));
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
        zip->Fread(file.get(), bytes.data() + filled, static_cast<zip_uint64_t>(room));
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
