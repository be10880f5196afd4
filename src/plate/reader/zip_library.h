// libzip, loaded when the first workbook is opened rather than with the programs: it brings
// libcrypto and libbz2, which every run of the command line would otherwise load and relocate,
// workbook or not. Its functions are called through this table, typed by libzip's own header.
#pragma once

#include <zip.h>

#include <QString>

namespace plate {

struct ZipLibrary {
  decltype(&zip_error_init) ErrorInit;
  decltype(&zip_error_fini) ErrorFini;
  decltype(&zip_source_buffer_create) SourceBufferCreate;
  decltype(&zip_source_free) SourceFree;
  decltype(&zip_open_from_source) OpenFromSource;
  decltype(&zip_discard) Discard;
  decltype(&zip_name_locate) NameLocate;
  decltype(&zip_fopen_index) FopenIndex;
  decltype(&zip_fread) Fread;
  decltype(&zip_fclose) Fclose;
};

// Loaded at the first call and kept; nothing when libzip cannot be loaded, with the reason in
// ZipLibraryProblem().
const ZipLibrary* LoadedZipLibrary();
QString ZipLibraryProblem();

}  // namespace plate
