// The estimates an estimate step shows the user before the fit (when the fit asks for them,
// ModelsState::AskInitialParams), and the user's answers. The catalogue knows no window and
// waits for no one: where an estimate step reaches a question that has no answer yet, it stops
// with InitialParamsWanted. The caller shows the question, adds the answer to those it has, and
// runs the estimate again from the start; the estimate then takes each answer at its question and
// goes on to the next question or to its end. An estimate step asks at most two questions (its
// asymptotes or levels, then all its parameters), each from values computed with the answers
// before it.
#pragma once

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace catalogue {

// One question: a caption (UTF-8) and a value for each of 1 to 5 parameters.
struct InitialParamsQuestion {
  std::vector<std::string> Captions;
  std::vector<double> Values;

  friend bool operator==(const InitialParamsQuestion&, const InitialParamsQuestion&) = default;
};

// The user's answer to one question: the values confirmed, in the question's order, or nothing
// when the user continued without changing them (the estimates then stand).
using InitialParamsAnswer = std::optional<std::vector<double>>;
using InitialParamsAnswers = std::vector<InitialParamsAnswer>;

// Where the estimate step stopped, and what it asks.
class InitialParamsWanted : public std::exception {
 public:
  explicit InitialParamsWanted(InitialParamsQuestion question) : m_question(std::move(question)) {}
  const InitialParamsQuestion& Question() const { return m_question; }
  const char* what() const noexcept override { return "the estimate step asks for its values"; }

 private:
  InitialParamsQuestion m_question;
};

// Question forms with 1 to 5 parameters, caption k with value k. The next question of the
// estimate step running on this thread: its answer, when the calling thread's catalogue state
// holds one (ModelsState::InitialParamsAnswers), replaces the values (an answer of nothing leaves
// them); without one the estimate stops with InitialParamsWanted.
void ShowParam(const std::string& L1, double& V1);
void ShowParam(const std::string& L1, const std::string& L2, double& V1, double& V2);
void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               double& V1,
               double& V2,
               double& V3);
void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               const std::string& L4,
               double& V1,
               double& V2,
               double& V3,
               double& V4);
void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               const std::string& L4,
               const std::string& L5,
               double& V1,
               double& V2,
               double& V3,
               double& V4,
               double& V5);

}  // namespace catalogue
