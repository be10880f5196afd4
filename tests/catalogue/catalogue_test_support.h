// Shared by the catalogue tests: a fixture that puts the process-wide state back to program
// start, point sets indexed from 1, and a user who answers what the estimate steps ask.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "catalogue/initial_params.h"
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
  void TearDown() override { Restart(); }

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

// A user at the initial-parameter dialog, as the window runs it: Run repeats a computation that
// stops at a question (InitialParamsWanted) with every answer so far, until it ends. Each question
// is recorded; Answer (when set) may change the values as a user confirming the dialog would,
// otherwise the user presses 继续.
class RecordingPrompt {
 public:
  using Question = InitialParamsQuestion;

  std::vector<Question> Questions;
  std::function<void(int Index, std::span<double> Values)> Answer;

  // run takes no argument, or the answers so far (for a fit that installs them itself); between
  // the runs nothing is undone, as between two Regress commands on the same table.
  template <typename Computation>
  decltype(auto) Run(Computation&& run) {
    InitialParamsAnswers answers;
    for (;;) {
      ModelsStateInstance().InitialParamsAnswers = answers;
      ModelsStateInstance().QuestionsReached = 0;
      try {
        if constexpr (std::is_invocable_v<Computation, const InitialParamsAnswers&>) {
          return run(std::as_const(answers));
        } else {
          return run();
        }
      } catch (const InitialParamsWanted& wanted) {
        if (Questions.size() >= kMaxQuestions) throw std::logic_error("the questions never end");
        answers.push_back(Reply(wanted.Question()));
      }
    }
  }

 private:
  static constexpr std::size_t kMaxQuestions = 16;

  InitialParamsAnswer Reply(const Question& question) {
    Questions.push_back(question);
    if (!Answer) return std::nullopt;
    std::vector<double> values = question.Values;
    Answer(static_cast<int>(Questions.size()) - 1, values);
    return values;
  }
};

// Asks the estimate steps to show their estimates for the lifetime of the object (a prompt's Run
// then answers them).
class ScopedPrompt {
 public:
  explicit ScopedPrompt(const RecordingPrompt&) { ModelsStateInstance().AskInitialParams = true; }
  ~ScopedPrompt() {
    ModelsStateInstance().AskInitialParams = false;
    ModelsStateInstance().InitialParamsAnswers = {};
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
