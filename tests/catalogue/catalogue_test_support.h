// Shared by the catalogue tests: a fixture that puts the process-wide state back to program
// start, point sets indexed from 1, and a prompt that records what the estimate steps ask.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "catalogue/initial_params_prompt.h"
#include "catalogue/models.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/fmath.h"
#include "numeric/matrices.h"

namespace catalogue::testing {

using numeric::TMatrix;
using numeric::TVector;

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override {
    InstallInitialParamsPrompt(nullptr);
    Restart();
  }

 private:
  static void Restart() {
    ResetModels();
    numeric::FmathStateInstance() = {};
    numeric::ClearFaultFlags();
  }
};

// Data points at indices 1..N; index 0 is unused, as in the application.
struct Points {
  TVector X{0.0};
  TVector Y{0.0};
  int N = 0;

  void Add(double x, double y) {
    X.push_back(x);
    Y.push_back(y);
    ++N;
  }
};

inline Points MakePoints(std::initializer_list<std::pair<double, double>> pairs) {
  Points points;
  for (const auto& [x, y] : pairs) points.Add(x, y);
  return points;
}

// A parameter vector with last index High, the given values from index 0; more values than
// the vector holds fail the calling test.
inline TVector MakeParams(int High, std::initializer_list<double> values) {
  TVector B;
  numeric::NewVector(B, High);
  if (values.size() > B.size()) {
    ADD_FAILURE() << values.size() << " values for a vector with last index " << High;
    return B;
  }
  std::copy(values.begin(), values.end(), B.begin());
  return B;
}

inline TVector Options(double first = 0.0, double second = 0.0) {
  return TVector{first, second, 0.0, 0.0, 0.0};
}

// Records every question; Answer (when set) may change the values as a user confirming the
// dialog would, otherwise the prompt behaves as a user pressing 继续.
class RecordingPrompt : public InitialParamsPrompt {
 public:
  struct Question {
    std::vector<std::string> Captions;
    std::vector<double> Values;
  };

  std::vector<Question> Questions;
  std::function<void(int Index, std::span<double> Values)> Answer;

  void Ask(std::span<const std::string> captions, std::span<double> values) override {
    Questions.push_back({{captions.begin(), captions.end()}, {values.begin(), values.end()}});
    if (Answer) Answer(static_cast<int>(Questions.size()) - 1, values);
  }
};

// Installs a prompt for the lifetime of the object and asks the estimate steps to use it.
class ScopedPrompt {
 public:
  explicit ScopedPrompt(InitialParamsPrompt& prompt) {
    InstallInitialParamsPrompt(&prompt);
    ModelsStateInstance().AskInitialParams = true;
  }
  ~ScopedPrompt() {
    InstallInitialParamsPrompt(nullptr);
    ModelsStateInstance().AskInitialParams = false;
  }
  ScopedPrompt(const ScopedPrompt&) = delete;
  ScopedPrompt& operator=(const ScopedPrompt&) = delete;
};

// The application's fit: estimate step on, 4000 passes, tolerance 0.001, bounds of +-1e6.
struct AppFit {
  TVector B;
  TMatrix V;
  int Result = 0;
};

inline AppFit FitLikeTheApplication(Points& points, int MaxIter = 4000) {
  AppFit fit;
  const int high = HighParamIndex();
  numeric::NewVector(fit.B, high);
  numeric::NewMatrix(fit.V, high, high);
  TVector bMin;
  TVector bMax;
  numeric::NewVector(bMin, high);
  numeric::NewVector(bMax, high);
  for (int k = LowParamIndex(); k <= high; ++k) {
    bMin[k] = -1e6;
    bMax[k] = 1e6;
  }
  fit.Result = FitSelectedModel(points.X, points.Y, points.N, true, MaxIter, 0.001, fit.B, bMin,
                                bMax, fit.V);
  return fit;
}

}  // namespace catalogue::testing
