#include "workbench/report/report_blocks.h"

#include "core/fit/curve_codes.h"
#include "core/fit/curve_items.h"
#include "core/report/report_curve_texts.h"
#include "core/report/report_statistics.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {

namespace {

using Kind = ReportBlock::Kind;

ReportBlock Block(Kind kind, const QString& text = {}) {
  ReportBlock block;
  block.Type = kind;
  block.Text = text;
  return block;
}

ReportBlock TableBlock(ShownTable table) {
  ReportBlock block = Block(Kind::Table);
  block.Table = std::move(table);
  return block;
}

ReportBlock VerdictBlock(const VerdictLine& verdict) {
  ReportBlock block = Block(Kind::Verdict, verdict.Headline);
  block.Details = verdict.Details;
  block.Accepted = verdict.Accepted;
  return block;
}

// "曲线: Logistic曲线拟合 (四参数)    加权: 1/Y²    r² = 0.998765    单位: pg/mL"
QString CurveLine(const ReportInput& input) {
  const core::AppState& fit = *input.Fit;
  QStringList parts{QStringLiteral("曲线: ") +
                        core::CurveItems()[static_cast<std::size_t>(fit.Inputs.CurveItem)].caption,
                    QStringLiteral("加权: ") + core::WeightingCaption(input.Result->Weighting)};
  if (const std::optional<double> r2 = core::RSquared(fit))
    parts << QStringLiteral("r² = ") + WrittenNumber(*r2, input.Digits, Written::InText);
  if (!input.Unit.isEmpty()) parts << QStringLiteral("浓度单位: ") + input.Unit;
  return parts.join(QStringLiteral("    "));
}

QString EquationText(const core::AppState& fit) {
  QString equation = core::CurveEquation(fit);
  equation.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return equation.isEmpty() ? QStringLiteral("三次样条插值: 无方程, 曲线通过各浓度水平的均值")
                            : equation;
}

}  // namespace

std::vector<ReportBlock> ReportBlocks(const ReportInput& input) {
  const assay::AssayResult& result = *input.Result;
  const core::AppState& fit = *input.Fit;
  std::vector<ReportBlock> blocks{Block(Kind::Title, QStringLiteral("标准曲线与样品检测报告")),
                                  Block(Kind::Text, CurveLine(input)),
                                  Block(Kind::Text, EquationText(fit)), Block(Kind::Picture)};
  blocks.push_back(Block(Kind::Heading, QStringLiteral("曲线参数")));
  blocks.push_back(TableBlock(ParameterTable(result, input.Digits)));
  blocks.push_back(Block(Kind::Text, FitSummaryLine(result, input.Digits)));
  if (fit.CurveCode == core::kFourPlCode || fit.CurveCode == core::kFivePlCode)
    blocks.push_back(Block(Kind::Text, ComparisonLine(result, input.Digits)));
  blocks.push_back(Block(Kind::Heading, QStringLiteral("标准品回算")));
  blocks.push_back(VerdictBlock(Verdict(result, input.Limits, fit.FitResult, input.Digits)));
  blocks.push_back(TableBlock(StandardsTable(result, input.Digits, input.Unit)));
  blocks.push_back(Block(Kind::Heading, QStringLiteral("样品结果")));
  if (result.Samples.empty()) {
    blocks.push_back(Block(Kind::Text, QStringLiteral("无样品")));
  } else {
    blocks.push_back(TableBlock(SampleResultsTable(result, input.Digits, input.Unit)));
  }
  if (!result.Series.empty()) {
    blocks.push_back(Block(Kind::Heading, QStringLiteral("稀释系列")));
    blocks.push_back(TableBlock(SeriesTable(result, input.Digits, input.Unit)));
  }
  if (input.Qcs) {
    blocks.push_back(Block(Kind::Heading, QStringLiteral("质控")));
    blocks.push_back(VerdictBlock(QcVerdictLine(*input.Qcs, input.QcSettings, input.Digits)));
    blocks.push_back(TableBlock(QcTable(*input.Qcs, input.Digits, input.Unit)));
  }
  blocks.push_back(Block(Kind::Signatures));
  return blocks;
}

}  // namespace workbench
