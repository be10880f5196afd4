#include "plate/reader/zip_library.h"

#include <QLibrary>

namespace plate {
namespace {

struct Loaded {
  ZipLibrary functions{};
  bool ok = false;
  QString problem;
};

template <typename Function>
void Resolve(QLibrary& library, const char* name, Function& function, bool& ok) {
  function = reinterpret_cast<Function>(library.resolve(name));
  ok = ok && function != nullptr;
}

Loaded Load(QLibrary& library) {
  Loaded loaded;
  ZipLibrary& f = loaded.functions;
  bool ok = library.load();
  Resolve(library, "zip_error_init", f.ErrorInit, ok);
  Resolve(library, "zip_error_fini", f.ErrorFini, ok);
  Resolve(library, "zip_source_buffer_create", f.SourceBufferCreate, ok);
  Resolve(library, "zip_source_free", f.SourceFree, ok);
  Resolve(library, "zip_open_from_source", f.OpenFromSource, ok);
  Resolve(library, "zip_discard", f.Discard, ok);
  Resolve(library, "zip_name_locate", f.NameLocate, ok);
  Resolve(library, "zip_fopen_index", f.FopenIndex, ok);
  Resolve(library, "zip_fread", f.Fread, ok);
  Resolve(library, "zip_fclose", f.Fclose, ok);
  loaded.ok = ok;
  if (!ok) loaded.problem = library.errorString();
  return loaded;
}

const Loaded& Library() {
  // Never unloaded (QLibrary's destructor leaves it): archives may be open until the end.
  static QLibrary library(QStringLiteral(KC_LIBZIP_SONAME));
  static const Loaded loaded = Load(library);
  return loaded;
}

}  // namespace

const ZipLibrary* LoadedZipLibrary() { return Library().ok ? &Library().functions : nullptr; }

QString ZipLibraryProblem() { return Library().problem; }

}  // namespace plate
