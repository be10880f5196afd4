#include "workbench/results/result_tables.h"

#include <algorithm>

#include "assay/output/assay_texts.h"
#include "core/fit/weighting.h"
#include "workbench/results/assay_words.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {

namespace {

ShownCell Text(const QString& text, CellTone tone = CellTone::Plain) { return {text, tone, false}; }

// An absent number is muted, unless its row is toned as a whole.
CellTone AbsentTone(CellTone row) { return row == CellTone::Plain ? CellTone::Muted : row; }

QString Column(const std::optional<double>& value, int digits) {
  return WrittenNumber(value, digits, Written::InColumn);
}

ShownCell NumberCell(const std::optional<double>& value,
                     int digits,
                     CellTone tone = CellTone::Plain) {
  if (!value) return {kNoValue, AbsentTone(tone), true};
  return {Column(value, digits), tone, true};
}

ShownCell PercentCell(const std::optional<double>& value, CellTone tone = CellTone::Plain) {
  if (!value) return {kNoValue, AbsentTone(tone), true};
  return {WrittenPercent(value), tone, true};
}

QString Joined(const std::vector<double>& values, int digits) {
  QStringList texts;
  for (double v : values) texts << WrittenNumber(v, digits, Written::InColumn);
  return texts.isEmpty() ? kNoValue : texts.join(QStringLiteral(", "));
}

bool Failed(const assay::StandardLevel& level) {
  return level.Outcome != assay::LevelOutcome::Passed &&
         level.Outcome != assay::LevelOutcome::Anchor;
}

std::vector<ShownCell> StandardRow(const assay::StandardLevel& level, int digits) {
  const bool anchor = level.Outcome == assay::LevelOutcome::Anchor;
  const CellTone tone = anchor ? CellTone::Muted : Failed(level) ? CellTone::Bad : CellTone::Plain;
  const std::optional<double> backCalculated =
      level.BackCalculation.Status == assay::SolutionStatus::Solved
          ? std::optional(level.BackCalculation.Concentration)
          : std::nullopt;
  QString outcome = anchor ? QStringLiteral("—") : QStringLiteral("合格");
  if (Failed(level)) outcome = QStringLiteral("不合格");
  return {
      {Column(level.X, digits), tone, true},
      {Joined(level.Responses, digits), tone, false},
      {Column(level.MeanResponse, digits), tone, true},
      PercentCell(level.Cv, tone),
      NumberCell(backCalculated, digits, tone),
      PercentCell(level.Recovery, tone),
      {anchor ? kNoValue : QStringLiteral("±") + WrittenPercent(level.Limit) + u'%', tone, true},
      Text(outcome, anchor          ? CellTone::Muted
                    : Failed(level) ? CellTone::Bad
                                    : CellTone::Good),
      Text(level.Outcome == assay::LevelOutcome::Passed ? QString() : LevelOutcomeWord(level),
           tone),
  };
}

CellTone FlagsTone(const std::vector<assay::SampleFlag>& flags) {
  CellTone tone = CellTone::Plain;
  for (assay::SampleFlag flag : flags) {
    if (flag == assay::SampleFlag::NoSolution || flag == assay::SampleFlag::Ambiguous ||
        flag == assay::SampleFlag::CurveRejected || flag == assay::SampleFlag::NoReading ||
        flag == assay::SampleFlag::DilutionNonlinear)
      return CellTone::Bad;
    tone = CellTone::Warning;
  }
  return tone;
}

bool Has(const std::vector<assay::SampleFlag>& flags, assay::SampleFlag flag) {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

QString FlagWords(const std::vector<assay::SampleFlag>& flags) {
  QStringList words;
  for (assay::SampleFlag flag : flags) words << SampleFlagWord(flag);
  return words.join(u' ');
}

QString Reported(assay::ReportedKind kind,
                 const std::optional<double>& value,
                 const std::optional<double>& limit,
                 int digits) {
  const QString text = assay::ReportedText(
      kind, value, limit, [digits](double v) { return Column(v, digits); },
      SampleFlagWord(assay::SampleFlag::CurveRejected));
  return text.isEmpty() ? kNoValue : text;
}

CellTone ReportedTone(assay::ReportedKind kind) {
  switch (kind) {
    case assay::ReportedKind::Number:
      return CellTone::Plain;
    case assay::ReportedKind::BelowLloq:
    case assay::ReportedKind::AboveUloq:
      return CellTone::Warning;
    case assay::ReportedKind::CurveRejected:
      return CellTone::Bad;
    case assay::ReportedKind::None:
      break;
  }
  return CellTone::Muted;
}

ShownCell IntervalCell(const assay::SampleResult& s, int digits) {
  if (!s.Confidence) return Text(IntervalAbsenceWord(s.ConfidenceAbsence), CellTone::Muted);
  QString text = WrittenRange(s.Confidence->Low, s.Confidence->High, digits, Written::InColumn);
  if (s.Confidence->Open()) text += QStringLiteral(" (开放: 超出标准品范围)");
  return {text, CellTone::Plain, true};
}

std::vector<ShownCell> SampleRow(const assay::SampleResult& s, int digits) {
  QString flags = FlagWords(s.Flags);
  const QString detail = SampleDetailWords(s);
  if (!detail.isEmpty())
    flags += (flags.isEmpty() ? QString() : QStringLiteral(" ")) + u'(' + detail + u')';
  const CellTone limits =
      Has(s.Flags, assay::SampleFlag::BelowLloq) || Has(s.Flags, assay::SampleFlag::AboveUloq)
          ? CellTone::Warning
          : CellTone::Plain;
  return {
      Text(s.Name),
      {QString::number(s.Responses.size()), CellTone::Plain, true},
      NumberCell(s.MeanResponse, digits),
      PercentCell(s.Cv,
                  Has(s.Flags, assay::SampleFlag::HighCv) ? CellTone::Warning : CellTone::Plain),
      NumberCell(s.Concentration, digits, limits),
      {Column(s.Dilution, digits), CellTone::Plain, true},
      {Reported(s.ReportedAs, s.Reported, s.ReportedLimit, digits), ReportedTone(s.ReportedAs),
       true},
      IntervalCell(s, digits),
      Text(flags, FlagsTone(s.Flags)),
  };
}

}  // namespace

QString ShownTableText(const ShownTable& table,
                       const std::vector<int>& rows,
                       const std::vector<int>& columns) {
  const auto cell = [](QString text) {
    return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
  };
  QStringList lines;
  QStringList heading;
  for (int c : columns) heading << cell(table.Header.value(c));
  lines << heading.join(u'\t');
  for (int r : rows) {
    const std::vector<ShownCell>& row = table.Rows[static_cast<std::size_t>(r)];
    QStringList cells;
    for (int c : columns)
      cells << (static_cast<std::size_t>(c) < row.size()
                    ? cell(row[static_cast<std::size_t>(c)].Text)
                    : QString());
    lines << cells.join(u'\t');
  }
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

ShownTable ParameterTable(const assay::AssayResult& result, int digits) {
  ShownTable table;
  table.Header = {QStringLiteral("参数"), QStringLiteral("估计值"), QStringLiteral("标准误"),
                  QStringLiteral("95%置信区间")};
  for (const assay::ParameterEstimate& p : result.Fit.Parameters) {
    table.Rows.push_back({
        Text(p.Name),
        {Column(p.Value, digits), CellTone::Plain, true},
        NumberCell(p.StandardError, digits),
        p.Confidence ? ShownCell{WrittenRange(p.Confidence->Low, p.Confidence->High, digits,
                                              Written::InColumn),
                                 CellTone::Plain, true}
                     : ShownCell{kNoValue, CellTone::Muted, true},
    });
  }
  return table;
}

QString WithUnit(const QString& heading, const QString& unit) {
  return unit.isEmpty() ? heading : heading + QStringLiteral(" (") + unit + u')';
}

ShownTable StandardsTable(const assay::AssayResult& result, int digits, const QString& unit) {
  ShownTable table;
  table.Header = {WithUnit(QStringLiteral("标称浓度"), unit),
                  QStringLiteral("反应值"),
                  QStringLiteral("平均反应值"),
                  QStringLiteral("CV(%)"),
                  WithUnit(QStringLiteral("回算浓度"), unit),
                  QStringLiteral("回收率(%)"),
                  QStringLiteral("允许误差"),
                  QStringLiteral("结果"),
                  QStringLiteral("原因")};
  for (const assay::StandardLevel& level : result.Standards)
    table.Rows.push_back(StandardRow(level, digits));
  return table;
}

ShownTable SampleResultsTable(const assay::AssayResult& result, int digits, const QString& unit) {
  ShownTable table;
  table.Header = {QStringLiteral("样品"),
                  QStringLiteral("孔数"),
                  QStringLiteral("平均反应值"),
                  QStringLiteral("CV(%)"),
                  WithUnit(QStringLiteral("浓度"), unit),
                  QStringLiteral("稀释倍数"),
                  WithUnit(QStringLiteral("浓度×稀释"), unit),
                  WithUnit(QStringLiteral("95%置信区间"), unit),
                  QStringLiteral("标记")};
  for (const assay::SampleResult& sample : result.Samples)
    table.Rows.push_back(SampleRow(sample, digits));
  return table;
}

ShownTable SeriesTable(const assay::AssayResult& result, int digits, const QString& unit) {
  ShownTable table;
  table.Header = {QStringLiteral("样品"), QStringLiteral("稀释倍数"), QStringLiteral("采用的稀释"),
                  WithUnit(QStringLiteral("结果"), unit), QStringLiteral("标记")};
  for (const assay::DilutionSeries& series : result.Series) {
    table.Rows.push_back({
        Text(series.Name),
        Text(Joined(series.Dilutions, digits)),
        Text(Joined(series.DilutionsUsed, digits)),
        {Reported(series.ReportedAs, series.Reported, series.ReportedLimit, digits),
         ReportedTone(series.ReportedAs), true},
        Text(FlagWords(series.Flags), FlagsTone(series.Flags)),
    });
  }
  return table;
}

QString ComparisonLine(const assay::AssayResult& result, int digits) {
  const auto text = [digits](double value) {
    return WrittenNumber(value, digits, Written::InText);
  };
  const std::optional<assay::ModelComparison>& c = result.Comparison;
  if (!c) return QStringLiteral("四参数与五参数比较: 另一个拟合不可用");
  QString line = QStringLiteral("四参数与五参数比较: F = %1 (自由度 %2, %3), p = %4")
                     .arg(text(c->F))
                     .arg(c->Df4 - c->Df5)
                     .arg(c->Df5)
                     .arg(text(c->P));
  if (c->DeltaAicc) {
    line += QStringLiteral("; ΔAICc (4PL − 5PL) = %1, 五参数更优的概率 %2%")
                .arg(text(*c->DeltaAicc), QString::number(*c->ProbabilityFivePl * 100, 'f', 1));
  }
  return line + (c->FivePlPreferred ? QStringLiteral("; 推荐五参数 (p < 0.05)")
                                    : QStringLiteral("; 推荐四参数 (第五个参数不显著)"));
}

ShownTable QcTable(const plate::QcVerdict& verdict, int digits, const QString& unit) {
  ShownTable table;
  table.Header = {QStringLiteral("质控"), WithUnit(QStringLiteral("标称浓度"), unit),
                  WithUnit(QStringLiteral("测得浓度"), unit), QStringLiteral("回收率(%)"),
                  QStringLiteral("结果")};
  for (const plate::QcResult& qc : verdict.Qcs) {
    const CellTone tone = qc.Passed ? CellTone::Plain : CellTone::Bad;
    table.Rows.push_back({
        Text(qc.Name, tone),
        {Column(qc.Nominal, digits), tone, true},
        NumberCell(qc.Measured, digits, tone),
        PercentCell(qc.Recovery, tone),
        Text(qc.Passed ? QStringLiteral("合格") : QStringLiteral("不合格"),
             qc.Passed ? CellTone::Good : CellTone::Bad),
    });
  }
  return table;
}

QString FitSummaryLine(const assay::AssayResult& result, int digits) {
  const assay::FitStatistics& fit = result.Fit;
  QString line = QStringLiteral("点数 %1, 参数 %2").arg(fit.PointCount).arg(fit.ParameterCount);
  if (fit.DegreesOfFreedom) line += QStringLiteral(", 自由度 %1").arg(*fit.DegreesOfFreedom);
  if (fit.ResidualStandardError) {
    line += QStringLiteral(", 残差标准差 %1")
                .arg(WrittenNumber(*fit.ResidualStandardError, digits, Written::InText));
  }
  if (fit.TQuantile && fit.DegreesOfFreedom) {
    line += QStringLiteral(", t(0.975, %1) = %2")
                .arg(*fit.DegreesOfFreedom)
                .arg(WrittenNumber(*fit.TQuantile, digits, Written::InText));
  }
  line += QStringLiteral(", 加权 ") + core::WeightingCaption(result.Weighting);
  if (fit.Absence != assay::StatisticsAbsence::None) {
    line += QStringLiteral("; 无参数不确定度: ") + StatisticsAbsenceWord(fit.Absence);
  }
  return line;
}

VerdictLine Verdict(const assay::AssayResult& result,
                    const assay::AssaySettings& settings,
                    int fitResult,
                    int digits) {
  const assay::Acceptance& v = result.Verdict;
  VerdictLine line;
  line.Accepted = v.Accepted;
  line.Headline =
      v.Accepted ? QStringLiteral("标准曲线: 接受") : QStringLiteral("标准曲线: 不接受");
  QStringList details;
  details << QStringLiteral("%1/%2 个浓度水平合格").arg(v.LevelsPassed).arg(v.Levels);
  if (v.Lloq && v.Uloq) {
    details << QStringLiteral("定量范围 ") + WrittenRange(v.Lloq, v.Uloq, digits, Written::InText) +
                   QStringLiteral(" (LLOQ, ULOQ)");
  } else {
    details << QStringLiteral("无定量范围");
  }
  line.Details = details.join(QStringLiteral("    "));
  const QStringList reasons = VerdictReasons(result, settings, fitResult, digits);
  if (!reasons.isEmpty())
    line.Details += QStringLiteral("\n原因: ") + reasons.join(QStringLiteral("; "));
  return line;
}

VerdictLine QcVerdictLine(const plate::QcVerdict& verdict,
                          const plate::QcSettings& settings,
                          int digits) {
  VerdictLine line;
  line.Accepted = verdict.Accepted;
  line.Headline = verdict.Accepted ? QStringLiteral("质控: 接受") : QStringLiteral("质控: 不接受");
  line.Details = QStringLiteral("%1/%2 个质控合格 (回收率 100% ± %3%)")
                     .arg(verdict.Passed)
                     .arg(verdict.Count)
                     .arg(WrittenPercent(settings.RecoveryLimit));
  const QStringList reasons = QcVerdictReasons(verdict, digits);
  if (!reasons.isEmpty())
    line.Details += QStringLiteral("\n原因: ") + reasons.join(QStringLiteral("; "));
  return line;
}

}  // namespace workbench
