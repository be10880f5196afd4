// The README's plate (docs/examples/plates), with its layout and tables, as the plate import
// dialog holds them after pasting each.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "workbench/plate/plate_import.h"

namespace workbench::testing {

inline QString ExampleFile(const char* name) {
  QFile file(QStringLiteral(KC_TEST_DATA_DIR "/../../docs/examples/plates/") +
             QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(file.readAll());
}

struct ExamplePlate {
  ExamplePlate() {
    plate.SetResponses(*plate::ReadPlateCells(ExampleFile("day1/plate01.csv")).Value);
    plate.SetLayout(*plate::ReadPlateLayout(ExampleFile("layout.txt")).Value);
    standards.Paste(0, ExampleFile("standards.txt"));
    qcs.Paste(0, ExampleFile("qcs.txt"));
    dilutions.Paste(0, ExampleFile("dilutions.txt"));
    for (PlateTableSheet* table : {&standards, &dilutions, &qcs})
      table->FollowNames(table->NamesIn(plate.Layout()));
  }

  PlateImport Read() const { return ReadPlateImport(plate, standards, dilutions, qcs); }

  PlateSheet plate;
  PlateTableSheet standards{PlateTableKind::Standards};
  PlateTableSheet dilutions{PlateTableKind::Dilutions};
  PlateTableSheet qcs{PlateTableKind::Qcs};
};

}  // namespace workbench::testing
