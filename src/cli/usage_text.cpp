#include "cli/cli_options.h"

namespace cli {

namespace {

// The other options and the exit statuses close the usage text; the assay and plate options come
// before them.
QString WithAssayOptions(QString text) {
  text.insert(text.indexOf(QLatin1String("Other:")), AssayUsageText() + PlateUsageText() +
                                                         ReaderUsageText() + InputUsageText() +
                                                         SessionUsageText());
  return text;
}

}  // namespace

// The limits in this text are typed in, not taken from the constants that enforce them, so they
// must be changed together: 65536 bytes is kMaxLineBytes, 64 * 1024, and 127 rows is
// DataTable::kLastRow. The exit statuses here describe the fit of a single table; the plate
// section states how they apply when several plates are run.
QString UsageText() {
  return WithAssayOptions(QStringLiteral(
      "Usage: kalvora-calc-cli [OPTIONS] [--] [FILE|-]\n"
      "\n"
      "Fits a standard curve exactly as the Kalvora Calc window does and prints the results.\n"
      "\n"
      "Input: FILE, or standard input when FILE is missing or '-'. One table row per line: X and\n"
      "Y separated by a tab, or by blanks on a line without a tab. A first line 'x<TAB>y' (the\n"
      "copy command's header) is skipped. At most 127 rows, each line at most 65536 bytes.\n"
      "\n"
      "Curve and inputs:\n"
      "  --curve NAME|INDEX     line (0), quadratic (1), cubic (2), logit-log (3), logistic (4),\n"
      "                         4pl (5), 5pl (6), hill (7), exponential (8), spline (9);\n"
      "                         default line\n"
      "  --general              logistic: the general form with exponent n\n"
      "  --constant             logistic and exponential: fit the constant term (default)\n"
      "  --no-constant          logistic and exponential: no constant term\n"
      "  --x-transform T        none (0), log2 (1), log10 (2), square (3), sqrt (4), exp (5),\n"
      "  --y-transform T        reciprocal (6); default none\n"
      "  --background VALUE     subtract the number VALUE from every response before the Y\n"
      "                         transform\n"
      "  --exclude ROWS         leave out table rows (1-127), e.g. --exclude 2,5\n"
      "  --upper-margin F       fraction of the response range above the largest response for\n"
      "                         the upper asymptote estimate, 0 to 1 (default 0.05; the\n"
      "                         window's Ctrl+click gives 1)\n"
      "  --lower-margin F       the same below the smallest response (default 0.05)\n"
      "\n"
      "Output (any combination; in this order):\n"
      "  --report               the regression report as the window shows it (not for the\n"
      "                         spline, where the window offers none)\n"
      "  --crlf                 the report with CR LF line ends (default LF)\n"
      "  --x-from-y V...        convert responses to concentrations: 'entry<TAB>result' lines\n"
      "  --y-from-x V...        convert concentrations to responses, the same way\n"
      "                         A list of values V ends at the first word that is not a\n"
      "                         number, e.g. --x-from-y 0.4 1.3 plate.tsv\n"
      "  --json                 one JSON object: curve, options, result code, whether the\n"
      "                         5PL fit started from the 4PL solution, parameters, r^2,\n"
      "                         residual sum of squares, point count, conversions\n"
      "                         (the conversions then appear only inside the object)\n"
      "  --plot FILE.png        the curve picture, as the window draws it\n"
      "\n"
      "Other:\n"
      "  --help, -h             this text\n"
      "  --version              the program's version\n"
      "  --                     ends the options: the next word is the input file, even\n"
      "                         when it begins with '-'\n"
      "\n"
      "Exit status: 0 success; 1 the data were rejected (the window's message on standard\n"
      "error) or an arithmetic fault; 2 bad usage; 3 the fit did not converge (the results are\n"
      "still printed).\n"
      "\n"
      "A 5PL fit that faults or does not converge is fitted again from the 4PL solution of the\n"
      "same data (n = 1); the report and the JSON say so when that fit is the one shown.\n"));
}

}  // namespace cli
