#include "cli/read_plate_run.h"

#include "cli/cli_run.h"
#include "plate/reader/reader_json.h"
#include "plate/reader/reader_words.h"

namespace cli {

int RunReadPlate(const CliOptions& options, QTextStream& out, QTextStream& err) {
  const QString& path = options.reader.readPlatePath;
  core::FileRead read;
  const plate::ReaderFile file = plate::ReadReaderFileAt(path, &read);
  if (!file.Ok()) {
    err << path << QStringLiteral(": ") << plate::ReaderProblemText(file, read) << Qt::endl;
    return kExitRejected;
  }
  if (options.json) {
    out << QString::fromUtf8(plate::ReaderFileJson(file));
  } else {
    out << plate::ReaderFileListing(file);
  }
  out.flush();
  return kExitOk;
}

}  // namespace cli
