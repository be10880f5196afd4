// Generated standard curves for the fit fixture: plates as a bench scientist would type them
// (a dilution series of standards in replicate, responses read to four decimals, sometimes a
// zero standard, in the order the wells were read), from every curve family of the catalogue,
// among them ill-conditioned ones (shallow slopes, few levels, a range that misses an asymptote)
// and data that no model suits. The generator is only run to record the fixture; the fixture
// stores the points themselves, so the comparison does not depend on it.
#pragma once

#include <string>
#include <vector>

namespace core::testing {

// One fit of a plate, as the left panel selects it.
struct FixtureFit {
  int CurveItem = 0;  // ComboBox1 item, see CurveItems()
  bool ConstantTerm = false;
  bool GeneralForm = false;
};

struct FixturePlate {
  std::string Name;
  std::vector<double> X, Y;
  std::vector<FixtureFit> Fits;
};

// A fixed set of a few hundred plates (the same on every call).
std::vector<FixturePlate> GeneratedPlates();

// Data that no model suits, each to be fitted with every nonlinear model.
std::vector<FixturePlate> DegeneratePlates();

}  // namespace core::testing
