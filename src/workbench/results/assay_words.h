// The words of the assay results in the results window's language, Simplified Chinese: flags,
// outcomes, the reasons for an absent number or a rejected curve, and what is wrong with a cell
// of the samples table. The structures carry enumerations; this is only their wording.
#pragma once

#include <QString>
#include <QStringList>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "assay/samples/sample_rows.h"
#include "core/table/decimal_mark.h"
#include "plate/qc/qc_results.h"

namespace workbench {

// "曲线不接受", "低于LLOQ", "高于ULOQ", "无解", "多解", "CV过高", "饱和", "无读数", "稀释非线性".
QString SampleFlagWord(assay::SampleFlag flag);
// "合格", "相对误差 +31.2% 超出 ±25.0%", "无解", "多解", "零浓度, 不判定".
QString LevelOutcomeWord(const assay::StandardLevel& level);
// Why a sample has no interval, e.g. "超出 LLOQ–ULOQ".
QString IntervalAbsenceWord(assay::IntervalAbsence absence);
// Why the parameters have no standard errors, e.g. "自由度不足 (N - p < 1)".
QString StatisticsAbsenceWord(assay::StatisticsAbsence absence);
// Why the curve is not accepted, one sentence each, in the order the verdict's tests run; empty
// when it is accepted. fitResult is the fit's result code; concentrations with `digits`
// significant digits (shown_numbers.h).
QStringList VerdictReasons(const assay::AssayResult& result,
                           const assay::AssaySettings& settings,
                           int fitResult,
                           int digits);
// Why the run fails its QCs, one sentence each (QcReasons); empty when it passes.
QStringList QcVerdictReasons(const plate::QcVerdict& verdict, int digits);
// What is wrong with a field of the samples table holding `text`, e.g. "反应值 "abc" 不是数字".
QString SampleFieldProblem(assay::SampleRowError error, const QString& text);
// What is wrong with a number of the samples table that reads both ways ("782,758", "1.234"),
// read with `mark`: Undecided asks for the mark ("反应值 "782,758" 可能是 782.758, 也可能是
// 782758: …; 请选择小数点 (逗号或句点)"); with a mark under which it is no number, says that its
// other mark can only be a thousands separator there.
QString SampleMarkProblem(assay::SampleField field, const QString& text, core::DecimalMark mark);
// Why a pasted or read text of samples was not taken at all (its header or its decimal marks),
// e.g. "第1行: 标题行的 "Wert" 不是已知的列名 (…)"; empty when it was.
QString SampleTextProblem(const assay::SampleLines& lines);
// What a sample's flags do not say: "超出曲线平台", "未读孔: OVRFLW"; or nothing.
QString SampleDetailWords(const assay::SampleResult& sample);

}  // namespace workbench
