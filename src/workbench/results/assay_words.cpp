#include "workbench/results/assay_words.h"

#include <cmath>

#include "assay/output/assay_texts.h"
#include "assay/standards/acceptance.h"

namespace assay {

namespace {

QString SignedPercent(double value) {
  return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 1) + u'%';
}

}  // namespace

QString SampleFlagWord(SampleFlag flag) {
  switch (flag) {
    case SampleFlag::BelowLloq:
      return QStringLiteral("低于LLOQ");
    case SampleFlag::AboveUloq:
      return QStringLiteral("高于ULOQ");
    case SampleFlag::NoSolution:
      return QStringLiteral("无解");
    case SampleFlag::Ambiguous:
      return QStringLiteral("多解");
    case SampleFlag::HighCv:
      return QStringLiteral("CV过高");
  }
  return {};
}

QString LevelOutcomeWord(const StandardLevel& level) {
  switch (level.Outcome) {
    case LevelOutcome::Anchor:
      return QStringLiteral("零浓度, 不判定");
    case LevelOutcome::Passed:
      return QStringLiteral("合格");
    case LevelOutcome::OutsideLimit:
      return QStringLiteral("相对误差 %1 超出 ±%2%")
          .arg(SignedPercent(level.RelativeError.value_or(NAN)), ShortNumber(level.Limit));
    case LevelOutcome::NoSolution:
      return QStringLiteral("无解");
    case LevelOutcome::Ambiguous:
      return QStringLiteral("多解");
  }
  return {};
}

QString IntervalAbsenceWord(IntervalAbsence absence) {
  switch (absence) {
    case IntervalAbsence::None:
      return {};
    case IntervalAbsence::NoParameters:
      return QStringLiteral("样条插值无参数");
    case IntervalAbsence::NoStatistics:
      return QStringLiteral("无参数不确定度");
    case IntervalAbsence::NoSolution:
      return QStringLiteral("无浓度");
    case IntervalAbsence::OutsideStandards:
      return QStringLiteral("超出标准品范围");
    case IntervalAbsence::NoWeight:
      return QStringLiteral("该反应值处无权重");
    case IntervalAbsence::FlatCurve:
      return QStringLiteral("曲线在此处平坦");
    case IntervalAbsence::OutsideTransform:
      return QStringLiteral("超出X转换的范围");
  }
  return {};
}

QString StatisticsAbsenceWord(StatisticsAbsence absence) {
  switch (absence) {
    case StatisticsAbsence::None:
      return {};
    case StatisticsAbsence::NoParameters:
      return QStringLiteral("样条插值没有拟合参数");
    case StatisticsAbsence::TooFewPoints:
      return QStringLiteral("自由度不足 (N - p < 1)");
    case StatisticsAbsence::Singular:
      return QStringLiteral("J'WJ 奇异, 无法求逆");
    case StatisticsAbsence::CurveFault:
      return QStringLiteral("曲线在某个拟合点处无法计算");
  }
  return {};
}

QStringList VerdictReasons(const AssayResult& result,
                           const AssaySettings& settings,
                           int fitResult) {
  static const ReasonWords words{
      [](int code) { return QStringLiteral("拟合未收敛 (结果代码 %1)").arg(code); },
      [] { return QStringLiteral("没有非零浓度的标准品水平"); },
      [](const StandardLevel& level) {
        return QStringLiteral("水平 %1 不合格: %2")
            .arg(ShortNumber(level.X), LevelOutcomeWord(level));
      },
      [](int passed, int required) {
        return QStringLiteral("合格水平 %1 个, 至少需要 %2 个").arg(passed).arg(required);
      },
      [](int passed, int levels, double percent, double required) {
        return QStringLiteral("合格水平占 %1/%2 (%3%), 至少需要 %4%")
            .arg(passed)
            .arg(levels)
            .arg(ShortNumber(percent), ShortNumber(required));
      },
  };
  return ReasonsNotAccepted(result.Verdict, result.Standards, settings, fitResult, words);
}

QStringList QcVerdictReasons(const QcVerdict& verdict) {
  static const QcReasonWords words{
      [](int passed, int count) {
        return QStringLiteral("%1/%2 个质控合格, 至少需要三分之二").arg(passed).arg(count);
      },
      [](const QcLevel& level) {
        return QStringLiteral("标称浓度 %1 的质控 %2/%3 个合格, 至少需要一半")
            .arg(ShortNumber(level.Nominal))
            .arg(level.Passed)
            .arg(level.Count);
      },
  };
  return QcReasons(verdict, words);
}

QString SampleFieldProblem(SampleRowError error, const QString& text) {
  switch (error) {
    case SampleRowError::None:
      return {};
    case SampleRowError::MissingResponse:
      return QStringLiteral("缺少反应值");
    case SampleRowError::BadResponse:
      return QStringLiteral("反应值 \"%1\" 不是数字").arg(text);
    case SampleRowError::BadDilution:
      return QStringLiteral("稀释倍数 \"%1\" 不是大于0的数字").arg(text);
    case SampleRowError::ExtraFields:
      return QStringLiteral("多于三列");
    case SampleRowError::EmptyName:
      return QStringLiteral("缺少样品名");
    case SampleRowError::DilutionDiffers:
      return QStringLiteral("稀释倍数与同名样品不同");
  }
  return {};
}

QString DilutionDiffersProblem(const QString& name, double first, double here) {
  return QStringLiteral("样品 \"%1\" 前面的稀释倍数是 %2, 此处为 %3, 同一样品只能有一个稀释倍数")
      .arg(name, ShortNumber(first), ShortNumber(here));
}

}  // namespace assay
