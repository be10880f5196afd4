// The results window's tables and lines as texts: the fitted parameters, the back-calculated
// standards, the samples' results and the verdict, worded in Chinese, numbers written as
// shown_numbers.h says with `digits` significant digits, each cell with a tone that the window
// turns into a colour. Everything is read from an AssayResult; nothing is computed here.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "plate/qc/qc_results.h"

namespace workbench {

enum class CellTone {
  Plain,
  Good,     // a pass
  Bad,      // a failure: a level outside its limit, a sample without a concentration
  Warning,  // a sample outside the limits of quantitation or with a high CV
  Muted,    // an absent number and why, an anchor level
};

struct ShownCell {
  QString Text;
  CellTone Tone = CellTone::Plain;
  bool Number = false;  // right-aligned
};

struct ShownTable {
  QStringList Header;
  std::vector<std::vector<ShownCell>> Rows;
};

// The cells of the rows and columns given (ascending, from 0), under their columns' heading, as
// tab-separated text with CR LF line ends: what a table copies for a spreadsheet. A tab or a
// line break inside a cell becomes a blank.
QString ShownTableText(const ShownTable& table,
                       const std::vector<int>& rows,
                       const std::vector<int>& columns);

// 参数 | 估计值 | 标准误 | 95%置信区间
ShownTable ParameterTable(const assay::AssayResult& result, int digits);
// The headings of concentrations name the unit after them when there is one: "浓度 (pg/mL)".
QString WithUnit(const QString& heading, const QString& unit);

// 标称浓度 | 反应值 | 平均反应值 | CV(%) | 回算浓度 | 回收率(%) | 允许误差 | 结果 | 原因
ShownTable StandardsTable(const assay::AssayResult& result, int digits, const QString& unit = {});
// 样品 | 孔数 | 平均反应值 | CV(%) | 浓度 | 稀释倍数 | 浓度×稀释 | 95%置信区间 | 标记
ShownTable SampleResultsTable(const assay::AssayResult& result,
                              int digits,
                              const QString& unit = {});

// 样品 | 稀释倍数 | 采用的稀释 | 结果 | 标记: the dilution series.
ShownTable SeriesTable(const assay::AssayResult& result, int digits, const QString& unit = {});
// "四参数与五参数比较: F = …, p = …; ΔAICc (4PL − 5PL) = …, 五参数更优的概率 …%; 推荐四参数 …", or
// that the other fit is not usable.
QString ComparisonLine(const assay::AssayResult& result, int digits);

// 质控 | 标称浓度 | 测得浓度 | 回收率(%) | 结果
ShownTable QcTable(const plate::QcVerdict& verdict, int digits, const QString& unit = {});

// "点数 16, 参数 4, 自由度 12, 残差标准差 0.0452, t(0.975, 12) = 2.17881, 加权 1/Y²", or why there
// is no uncertainty.
QString FitSummaryLine(const assay::AssayResult& result, int digits);

struct VerdictLine {
  bool Accepted = false;
  QString Headline;  // "标准曲线: 接受" or "标准曲线: 不接受"
  QString Details;   // levels passed, LLOQ–ULOQ, and the reasons when not accepted
};

VerdictLine Verdict(const assay::AssayResult& result,
                    const assay::AssaySettings& settings,
                    int fitResult,
                    int digits);
// "质控: 接受" or "质控: 不接受", the QCs passing within the recovery limit, and the reasons.
VerdictLine QcVerdictLine(const plate::QcVerdict& verdict,
                          const plate::QcSettings& settings,
                          int digits);

}  // namespace workbench
