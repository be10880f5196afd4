#include "workbench/results/assay_words.h"

#include <cmath>

#include "assay/output/assay_texts.h"
#include "assay/standards/acceptance.h"
#include "core/table/decimal_mark.h"
#include "core/table/number_text.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {

namespace {

QString SignedPercent(double value) {
  return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 1) + u'%';
}

}  // namespace

QString SampleFlagWord(assay::SampleFlag flag) {
  switch (flag) {
    case assay::SampleFlag::CurveRejected:
      return QStringLiteral("曲线不接受");
    case assay::SampleFlag::BelowLloq:
      return QStringLiteral("低于LLOQ");
    case assay::SampleFlag::AboveUloq:
      return QStringLiteral("高于ULOQ");
    case assay::SampleFlag::NoSolution:
      return QStringLiteral("无解");
    case assay::SampleFlag::Ambiguous:
      return QStringLiteral("多解");
    case assay::SampleFlag::HighCv:
      return QStringLiteral("CV过高");
    case assay::SampleFlag::Saturated:
      return QStringLiteral("饱和");
    case assay::SampleFlag::NoReading:
      return QStringLiteral("无读数");
    case assay::SampleFlag::DilutionNonlinear:
      return QStringLiteral("稀释非线性");
  }
  return {};
}

QString LevelOutcomeWord(const assay::StandardLevel& level) {
  switch (level.Outcome) {
    case assay::LevelOutcome::Anchor:
      return QStringLiteral("零浓度, 不判定");
    case assay::LevelOutcome::Passed:
      return QStringLiteral("合格");
    case assay::LevelOutcome::OutsideLimit:
      return QStringLiteral("相对误差 %1 超出 ±%2%")
          .arg(SignedPercent(level.RelativeError.value_or(NAN)), WrittenPercent(level.Limit));
    case assay::LevelOutcome::NoSolution:
      return QStringLiteral("无解");
    case assay::LevelOutcome::Ambiguous:
      return QStringLiteral("多解");
  }
  return {};
}

QString IntervalAbsenceWord(assay::IntervalAbsence absence) {
  switch (absence) {
    case assay::IntervalAbsence::None:
      return {};
    case assay::IntervalAbsence::NoParameters:
      return QStringLiteral("样条插值无参数");
    case assay::IntervalAbsence::NoStatistics:
      return QStringLiteral("无参数不确定度");
    case assay::IntervalAbsence::NoSolution:
      return QStringLiteral("无浓度");
    case assay::IntervalAbsence::CurveRejected:
      return QStringLiteral("曲线不接受");
    case assay::IntervalAbsence::OutsideLimits:
      return QStringLiteral("超出 LLOQ–ULOQ");
    case assay::IntervalAbsence::NoWeight:
      return QStringLiteral("该浓度处无权重");
    case assay::IntervalAbsence::BandFault:
      return QStringLiteral("该处预测带无法计算");
    case assay::IntervalAbsence::OutsideTransform:
      return QStringLiteral("超出X转换的范围");
  }
  return {};
}

QString StatisticsAbsenceWord(assay::StatisticsAbsence absence) {
  switch (absence) {
    case assay::StatisticsAbsence::None:
      return {};
    case assay::StatisticsAbsence::NoParameters:
      return QStringLiteral("样条插值没有拟合参数");
    case assay::StatisticsAbsence::TooFewPoints:
      return QStringLiteral("自由度不足 (N - p < 1)");
    case assay::StatisticsAbsence::Singular:
      return QStringLiteral("J'WJ 奇异, 无法求逆");
    case assay::StatisticsAbsence::CurveFault:
      return QStringLiteral("曲线在某个拟合点处无法计算");
  }
  return {};
}

QStringList VerdictReasons(const assay::AssayResult& result,
                           const assay::AssaySettings& settings,
                           int fitResult,
                           int digits) {
  const assay::ReasonWords words{
      [](int code) { return QStringLiteral("拟合未收敛 (结果代码 %1)").arg(code); },
      [] { return QStringLiteral("没有非零浓度的标准品水平"); },
      [digits](const assay::StandardLevel& level) {
        return QStringLiteral("水平 %1 不合格: %2")
            .arg(WrittenNumber(level.X, digits, Written::InText), LevelOutcomeWord(level));
      },
      [](int passed, int required) {
        return QStringLiteral("合格水平 %1 个, 至少需要 %2 个").arg(passed).arg(required);
      },
      [](int passed, int levels, double percent, double required) {
        return QStringLiteral("合格水平占 %1/%2 (%3%), 至少需要 %4%")
            .arg(passed)
            .arg(levels)
            .arg(WrittenPercent(percent), WrittenPercent(required));
      },
  };
  return assay::ReasonsNotAccepted(result.Verdict, result.Standards, settings, fitResult, words);
}

QStringList QcVerdictReasons(const plate::QcVerdict& verdict, int digits) {
  const plate::QcReasonWords words{
      [](int passed, int count) {
        return QStringLiteral("%1/%2 个质控合格, 至少需要三分之二").arg(passed).arg(count);
      },
      [digits](const plate::QcLevel& level) {
        return QStringLiteral("标称浓度 %1 的质控 %2/%3 个合格, 至少需要一半")
            .arg(WrittenNumber(level.Nominal, digits, Written::InText))
            .arg(level.Passed)
            .arg(level.Count);
      },
  };
  return plate::QcReasons(verdict, words);
}

QString SampleFieldProblem(assay::SampleRowError error, const QString& text) {
  switch (error) {
    case assay::SampleRowError::None:
      return {};
    case assay::SampleRowError::MissingResponse:
      return QStringLiteral("缺少反应值");
    case assay::SampleRowError::BadResponse:
      return QStringLiteral("反应值 \"%1\" 不是数字").arg(text);
    case assay::SampleRowError::BadDilution:
      return QStringLiteral("稀释倍数 \"%1\" 不是大于0的数字").arg(text);
    case assay::SampleRowError::UndecidedDecimal:
      return QStringLiteral("\"%1\" 可能是 %2, 也可能是 %3: 请指定小数符号")
          .arg(core::TrimBlanks(text), core::DecimalReading(core::TrimBlanks(text)),
               core::ThousandsReading(core::TrimBlanks(text)));
    case assay::SampleRowError::ExtraFields:
      return QStringLiteral("多于三列");
    case assay::SampleRowError::EmptyName:
      return QStringLiteral("缺少样品名");
    case assay::SampleRowError::UnknownColumn:
    case assay::SampleRowError::ColumnTwice:
    case assay::SampleRowError::NoNameColumn:
    case assay::SampleRowError::NoResponseColumn:
    case assay::SampleRowError::MixedDecimalMarks:
      break;  // of a whole text: SampleTextProblem
  }
  return {};
}

QString SampleMarkProblem(assay::SampleField field, const QString& text, core::DecimalMark mark) {
  const QString cell = core::TrimBlanks(text);
  const QString what = QStringLiteral("%1 \"%2\" ")
                           .arg(field == assay::SampleField::Dilution ? QStringLiteral("稀释倍数")
                                                                      : QStringLiteral("反应值"),
                                cell);
  switch (mark) {
    case core::DecimalMark::Undecided:
      return what + QStringLiteral(
                        "可能是 %1, 也可能是 %2: 样品表中没有别的数字表明小数点; 请选择小数点 "
                        "(逗号或句点)")
                        .arg(core::DecimalReading(cell), core::ThousandsReading(cell));
    case core::DecimalMark::Point:
      return what + QStringLiteral("不是数字: 样品表的小数点是句点, 这里的逗号只能是千位分隔符");
    case core::DecimalMark::Comma:
      return what + QStringLiteral("不是数字: 样品表的小数点是逗号, 这里的句点只能是千位分隔符");
  }
  return {};
}

QString SampleTextProblem(const assay::SampleLines& lines) {
  QString words;
  switch (lines.Error) {
    case assay::SampleRowError::UnknownColumn:
      words =
          QStringLiteral(
              "标题行的 \"%1\" 不是已知的列名 (样品: 名称, 样品, 样品名, Name, Sample, ID; 反应值: "
              "响应, 读数, 反应值, OD, Response, Signal, Y; 稀释倍数: 稀释, 稀释倍数, Dilution, "
              "Dil, DF, Factor)")
              .arg(lines.Subject);
      break;
    case assay::SampleRowError::ColumnTwice:
      words = QStringLiteral("标题行的 \"%1\" 与前面的列重复").arg(lines.Subject);
      break;
    case assay::SampleRowError::NoNameColumn:
      words = QStringLiteral("标题行中没有样品名列");
      break;
    case assay::SampleRowError::NoResponseColumn:
      words = QStringLiteral("标题行中没有反应值列");
      break;
    case assay::SampleRowError::MixedDecimalMarks:
      words = lines.OtherLine == lines.ErrorLine
                  ? QStringLiteral("同一行中既有小数点又有小数逗号")
                  : QStringLiteral("小数符号与第 %1 行不同, 请统一使用小数点或小数逗号")
                        .arg(lines.OtherLine);
      break;
    default:
      return {};
  }
  return QStringLiteral("第%1行: ").arg(lines.ErrorLine) + words;
}

QString SampleDetailWords(const assay::SampleResult& sample) {
  QStringList details;
  if (sample.BeyondCurve) details << QStringLiteral("超出曲线平台");
  if (!sample.Unread.isEmpty()) {
    details << QStringLiteral("未读孔: ") + sample.Unread.join(QStringLiteral(", "));
  }
  return details.join(QStringLiteral("; "));
}

}  // namespace workbench
