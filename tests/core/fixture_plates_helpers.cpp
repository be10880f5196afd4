#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "fixture_plates.h"

namespace core::testing {

namespace {

constexpr int kLogisticItem = 4;
constexpr int kFourParameterItem = 5;
constexpr int kFiveParameterItem = 6;
constexpr int kHillItem = 7;
constexpr int kExponentialItem = 8;
constexpr int kSplineItem = 9;

// SplitMix64: a small generator whose sequence is fixed by its definition.
class Random {
 public:
  explicit Random(uint64_t seed) : m_state(seed) {}

  uint64_t Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
  int Integer(int low, int high) { return low + static_cast<int>(Next() % (high - low + 1)); }
  bool Chance(double p) { return Uniform() < p; }
  double Normal() {
    const double u = 1.0 - Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * Uniform());
  }

 private:
  uint64_t m_state;
};

// A value as it would be typed: `digits` significant digits.
double Typed(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return std::strtod(text, nullptr);
}

// A reader's optical density: four decimals.
double Reading(double value) { return std::round(value * 1e4) / 1e4; }

struct Design {
  std::vector<double> Levels;  // the distinct concentrations
  int Replicates = 1;
};

Design DilutionSeries(Random& random, int levels, int replicates, bool zeroStandard) {
  const double factors[] = {2, 2.5, 3, 4, 5};
  const double factor = factors[random.Integer(0, 4)];
  const double top = Typed(std::pow(10.0, random.Uniform(1, 4)), 3);
  Design design;
  design.Replicates = replicates;
  for (int k = 0; k < levels; ++k) design.Levels.push_back(Typed(top / std::pow(factor, k), 6));
  if (zeroStandard) design.Levels.push_back(0);
  return design;
}

Design LinearSeries(Random& random, int levels, int replicates, double start) {
  const double step = Typed(random.Uniform(0.5, 2), 2);
  Design design;
  design.Replicates = replicates;
  for (int k = 0; k < levels; ++k) design.Levels.push_back(Typed(start + k * step, 6));
  return design;
}

// The wells in the order they were read: by ascending or descending level with the replicates
// together, replicate by replicate through the levels, or shuffled.
std::vector<double> WellOrder(Random& random, const Design& design) {
  std::vector<double> levels = design.Levels;
  std::sort(levels.begin(), levels.end());
  std::vector<double> wells;
  const int mode = random.Integer(0, 3);
  if (mode == 1) std::reverse(levels.begin(), levels.end());
  if (mode == 2) {
    for (int r = 0; r < design.Replicates; ++r)
      wells.insert(wells.end(), levels.begin(), levels.end());
  } else {
    for (double level : levels) wells.insert(wells.end(), design.Replicates, level);
  }
  if (mode == 3) {
    for (std::size_t i = wells.size(); i > 1; --i) {
      std::swap(wells[i - 1], wells[random.Next() % i]);
    }
  }
  return wells;
}

// Multiplicative log-normal noise of relative size sd plus a small additive part.
template <typename Curve>
FixturePlate Measure(Random& random,
                     std::string name,
                     const Design& design,
                     double sd,
                     Curve&& curve,
                     std::vector<FixtureFit> fits) {
  FixturePlate plate;
  plate.Name = std::move(name);
  plate.Fits = std::move(fits);
  for (double x : WellOrder(random, design)) {
    plate.X.push_back(x);
    plate.Y.push_back(Reading(curve(x) * std::exp(sd * random.Normal()) + 0.002 * random.Normal()));
  }
  return plate;
}

double GeometricMidpoint(const Design& design) {
  double low = 0, high = 0;
  for (double x : design.Levels) {
    if (x > 0 && (low == 0 || x < low)) low = x;
    high = std::max(high, x);
  }
  return std::sqrt(low * high);
}

// Asymptotes of an increasing (sandwich) or a decreasing (competitive) assay: the response at
// zero concentration first.
std::pair<double, double> Asymptotes(Random& random) {
  const double low = random.Uniform(0.03, 0.2);
  const double high = random.Uniform(1.5, 3.5);
  return random.Chance(0.75) ? std::pair{low, high} : std::pair{high, low};
}

const std::vector<FixtureFit> kLogisticFits = {
    {kFourParameterItem}, {kFiveParameterItem}, {kSplineItem}};

FixturePlate LogisticPlate(Random& random, int index, bool fiveParameter, bool illConditioned) {
  int levels = random.Integer(6, 10);
  int replicates = random.Integer(1, 3);
  double slope = random.Uniform(0.6, 2.5);
  double midpointShift = random.Uniform(-0.5, 0.5);
  if (illConditioned) {
    switch (index % 3) {
      case 0:  // shallow
        slope = random.Uniform(0.2, 0.45);
        break;
      case 1:  // few points
        levels = random.Integer(4, 5);
        replicates = 1;
        break;
      default:  // the range misses one asymptote
        midpointShift = random.Uniform(1.2, 2.0) * (random.Chance(0.5) ? 1 : -1);
        break;
    }
  }
  if (!illConditioned && index % 10 == 0) {  // a 96-well plate of standards
    levels = 8;
    replicates = 12;
  }
  const Design design = DilutionSeries(random, levels, replicates, random.Chance(0.3));
  const auto [a, d] = Asymptotes(random);
  const double b = random.Chance(0.85) ? slope : -slope;
  const double c = GeometricMidpoint(design) * std::pow(10.0, midpointShift);
  const double n = fiveParameter ? std::pow(10.0, random.Uniform(-0.4, 0.4)) : 1.0;
  const double sd = random.Uniform(0.01, 0.06);
  auto curve = [=](double x) {
    if (x == 0) return b > 0 ? a : d;
    return d + (a - d) / std::pow(1 + std::pow(x / c, b), n);
  };
  char name[40];
  std::snprintf(name, sizeof name, "%s%s-%03d", fiveParameter ? "5pl" : "4pl",
                illConditioned ? "-ill" : "", index);
  std::vector<FixtureFit> fits = kLogisticFits;
  if (fiveParameter) std::swap(fits[0], fits[1]);
  return Measure(random, name, design, sd, curve, fits);
}

FixturePlate HillPlate(Random& random, int index) {
  const Design design =
      DilutionSeries(random, random.Integer(6, 9), random.Integer(1, 3), random.Chance(0.2));
  const double top = random.Uniform(1, 4);
  const double half = GeometricMidpoint(design) * std::pow(10.0, random.Uniform(-0.5, 0.5));
  const double exponent = random.Uniform(0.6, 2.5);
  auto curve = [=](double x) { return x == 0 ? 0.0 : top / (1 + std::pow(half / x, exponent)); };
  char name[40];
  std::snprintf(name, sizeof name, "hill-%03d", index);
  return Measure(random, name, design, random.Uniform(0.01, 0.06), curve,
                 {{kHillItem}, {kFourParameterItem}, {kSplineItem}});
}

FixturePlate ExponentialLogisticPlate(Random& random, int index) {
  const Design design =
      LinearSeries(random, random.Integer(8, 13), random.Integer(1, 2), random.Uniform(0, 1));
  const double low = random.Uniform(0.05, 0.3);
  const double high = random.Uniform(1.5, 3);
  const double rate = random.Uniform(0.4, 1.5);
  const double middle = design.Levels[design.Levels.size() / 2];
  const double offset = rate * middle * random.Uniform(0.8, 1.2);
  const double power = random.Chance(0.5) ? 1.0 : std::pow(10.0, random.Uniform(-0.3, 0.3));
  auto curve = [=](double x) {
    return low + (high - low) / std::pow(1 + std::exp(-rate * x + offset), power);
  };
  char name[40];
  std::snprintf(name, sizeof name, "logistic-%03d", index);
  return Measure(random, name, design, random.Uniform(0.01, 0.05), curve,
                 {{kLogisticItem, false, false},
                  {kLogisticItem, true, false},
                  {kLogisticItem, false, true},
                  {kLogisticItem, true, true},
                  {kSplineItem}});
}

FixturePlate ExponentialPlate(Random& random, int index) {
  const Design design = LinearSeries(random, random.Integer(8, 13), random.Integer(1, 2), 0.0);
  const double start = random.Uniform(0.05, 0.5);
  const double rise = random.Uniform(1, 3);
  const double rate = random.Uniform(1, 5) / design.Levels.back();
  auto curve = [=](double x) { return start + rise * (1 - std::exp(-rate * x)); };
  char name[40];
  std::snprintf(name, sizeof name, "exp-%03d", index);
  return Measure(random, name, design, random.Uniform(0.01, 0.05), curve,
                 {{kExponentialItem, true}, {kExponentialItem, false}, {kSplineItem}});
}

FixturePlate Fixed(std::string name, std::vector<std::pair<double, double>> points) {
  FixturePlate plate;
  plate.Name = std::move(name);
  for (const auto& [x, y] : points) {
    plate.X.push_back(x);
    plate.Y.push_back(y);
  }
  plate.Fits = {{kLogisticItem, false, false},
                {kLogisticItem, true, false},
                {kLogisticItem, false, true},
                {kLogisticItem, true, true},
                {kFourParameterItem},
                {kFiveParameterItem},
                {kHillItem},
                {kExponentialItem, true},
                {kExponentialItem, false},
                {kSplineItem}};
  return plate;
}

}  // namespace

std::vector<FixturePlate> GeneratedPlates() {
  Random random(20261216);
  std::vector<FixturePlate> plates;
  for (int i = 0; i < 100; ++i) plates.push_back(LogisticPlate(random, i, false, false));
  for (int i = 0; i < 30; ++i) plates.push_back(LogisticPlate(random, i, false, true));
  for (int i = 0; i < 40; ++i) plates.push_back(LogisticPlate(random, i, true, false));
  for (int i = 0; i < 10; ++i) plates.push_back(LogisticPlate(random, i, true, true));
  for (int i = 0; i < 30; ++i) plates.push_back(HillPlate(random, i));
  for (int i = 0; i < 25; ++i) plates.push_back(ExponentialLogisticPlate(random, i));
  for (int i = 0; i < 25; ++i) plates.push_back(ExponentialPlate(random, i));
  return plates;
}

std::vector<FixturePlate> DegeneratePlates() {
  return {
      Fixed("two-points", {{1, 0.5}, {10, 1.5}}),
      Fixed("responses-equal", {{1, 2}, {10, 2}, {100, 2}, {1000, 2}}),
      Fixed("responses-zero", {{1, 0}, {10, 0}, {100, 0}}),
      Fixed("x-equal", {{7, 0.5}, {7, 1.0}, {7, 1.5}, {7, 2.0}}),
      Fixed("x-zero", {{0, 0.5}, {0, 1.0}, {0, 1.5}}),
      Fixed("x-negative", {{-8, 0.2}, {-4, 0.5}, {-2, 1.2}, {-1, 2.0}}),
      Fixed("x-mixed-signs", {{-4, 0.2}, {-1, 0.4}, {0, 0.6}, {1, 1.1}, {4, 1.9}, {16, 2.4}}),
      Fixed("responses-negative", {{1, -2}, {2, -1.5}, {4, -1}, {8, -0.2}}),
      Fixed("no-trend", {{1, 1}, {2, 3}, {4, 1}, {8, 3}, {16, 1}}),
      Fixed("huge", {{1e150, 1e200}, {2e150, 3e200}, {4e150, 2e200}}),
      Fixed("tiny", {{1e-300, 1e-300}, {2e-300, 3e-300}, {4e-300, 4e-300}}),
      Fixed("around-zero-limit",
            {{5e-8, 0.1}, {1e-7, 0.12}, {2e-7, 0.2}, {1e-6, 0.5}, {1e-5, 1.4}, {1e-4, 2.1}}),
      Fixed("exact-4pl", {{1, 1.9802}, {10, 1.8273}, {100, 1.05}, {1000, 0.2727}}),
      Fixed("outlier", {{1, 0.1}, {3, 0.3}, {9, 0.9}, {27, 9.5}, {81, 1.9}, {243, 2.1}}),
      Fixed("5pl-fault", {{464, 1.818},
                          {232, 1.899},
                          {116, 1.833},
                          {58, 1.927},
                          {29, 2.004},
                          {14.5, 1.551},
                          {7.25, 0.865},
                          {3.62, 0.432}}),
  };
}

}  // namespace core::testing
