/*
 * Writes three set records, one per phase, each into a temporary folder with the format's writer,
 * and adds the record file's bytes as a seed named for it.
 */
#include "tests/fuzz/support/seeds.h"
#include "tests/support/temp_dir.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/SetRecord.h"

ZARN_FUZZ_SEEDS(set_record) {
  using zarnformats::SetRecord;
  const struct {
    const char* name;
    SetRecord record;
  } records[] = {
      {"staging", {SetRecord::Phase::kStaging, {{"res.bin", "res.bin.tmp-7", ""}}, {}}},
      {"placing",
       {SetRecord::Phase::kPlacing,
        {{"res_En/res.bin", "res_En/res.bin.tmp-7", "res_En/res.bin.old-7"},
         {"res_En/resUI.bin", "res_En/resUI.bin.tmp-7", ""}},
        {"res_En"}}},
      {"placed", {SetRecord::Phase::kPlaced, {{"pet/gameSet", "pet/gameSet.tmp-7", "pet/gameSet.old-7-1"}}, {}}},
  };
  for (const auto& r : records) {
    // A new folder per record holds only the one record written there.
    zarntest::TempDir dir;
    zarnformats::writeSetRecord(dir.path(), r.record);
    seeds.add(r.name, zarntest::readFile(dir.file(zarnformats::kSetRecordName)));
  }
}
