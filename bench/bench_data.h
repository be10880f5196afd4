// The synthetic standard curves of the shared bench data: a header line "x<TAB>y", then one
// point per line.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "numeric/matrices.h"

namespace bench {

struct DataSet {
  numeric::TVector X{0.0};  // points at 1..N, as every fit takes them
  numeric::TVector Y{0.0};
  int N = 0;
};

inline DataSet ReadDataSet(const std::string& name) {
  std::ifstream file(std::string(KC_BENCH_DATA_DIR) + "/" + name);
  std::string line;
  std::getline(file, line);
  DataSet data;
  double x = 0.0;
  double y = 0.0;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    if (fields >> x >> y) {
      data.X.push_back(x);
      data.Y.push_back(y);
      ++data.N;
    }
  }
  return data;
}

}  // namespace bench
