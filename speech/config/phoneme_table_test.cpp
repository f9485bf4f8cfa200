/*
 * Tests phoneme parsing and tables. It covers the fifteen numbers and how they narrow, the
 * rejection of incomplete or malformed lines, ordering by little-endian key with search by
 * halving, and building from a configuration where section names, key numbering and malformed
 * values decide what each table holds.
 */
#include "speech/config/phoneme_table.h"

#include <gtest/gtest.h>

#include <string>

#include "speech/config/config_reader.h"
#include "speech/testing/test_folder.h"

namespace vox {
namespace {

// The identifiers that the sections "[2.0]" and "[5.0]" read as.
constexpr uint32_t kSpanish = 0x20000;
constexpr uint32_t kItalian = 0x50000;

// Computes a key without PhonemeEntry::Key, from a four-character literal; the array size 5
// includes the literal's terminating zero.
uint32_t KeyOf(const char (&symbol)[5]) {
  return uint32_t{static_cast<unsigned char>(symbol[0])} |
         uint32_t{static_cast<unsigned char>(symbol[1])} << 8 |
         uint32_t{static_cast<unsigned char>(symbol[2])} << 16 |
         uint32_t{static_cast<unsigned char>(symbol[3])} << 24;
}

TEST(PhonemeTableTest, ParsesTheFifteenNumbers) {
  // 116 and 115 are 't' and 's'; the tab counts as a blank, and the trailing "x" after the
  // fifteenth number is ignored.
  auto entry = ParsePhonemeEntry(" 116 115 0 0 -1 70000 3\t10 -20 300 4000000000 5 6 7 -8 x",
                                 kItalian);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Key(), KeyOf("ts\0\0"));
  EXPECT_EQ(entry->numbers[0], -1);
  EXPECT_EQ(entry->numbers[1], static_cast<int16_t>(70000));  // low 16 bits
  EXPECT_EQ(entry->numbers[2], 3);
  EXPECT_EQ(entry->language_id, kItalian);
  // 4000000000 does not fit int32 and keeps its low 32 bits: 4000000000 - 4294967296 = -294967296.
  const int32_t attributes[8] = {10, -20, 300, static_cast<int32_t>(4000000000u), 5, 6, 7, -8};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(entry->attributes[i], attributes[i]) << i;
}

TEST(PhonemeTableTest, RejectsIncompleteLines) {
  const char* bad[] = {
      "",
      "1 2 3 4 5 6 7 8 9 10 11 12 13 14",   // fourteen numbers
      "1 2 3 4 5 6 7 8 9 10 11 12 13 14 -",  // a sign without digits
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15",
      "a 2 3 4 5 6 7 8 9 10 11 12 13 14 15",
  };
  for (const char* text : bad) EXPECT_FALSE(ParsePhonemeEntry(text, kSpanish)) << text;
  // An explicit plus sign is accepted, and an overlong last number does not fail the line.
  EXPECT_TRUE(ParsePhonemeEntry("+1 2 3 4 5 6 7 8 9 10 11 12 13 14 99999999999999999999999",
                                kSpanish));
}

TEST(PhonemeTableTest, SortedByLittleEndianKeyAndFoundByHalving) {
  PhonemeTable table;
  // The keys order by the last byte first: 'a' 0x61 < 'b' 0x62 < 'z' 0x7A < "ab" 0x6261 <
  // 0x00010000 < 0xFF000000, unlike the text order of the symbols.
  const char symbols[][5] = {"b\0\0\0", "a\0\0\0", "\0\0\0\xFF", "\0\0\x01\0", "ab\0\0", "z\0\0\0"};
  for (const auto& symbol : symbols) {
    PhonemeEntry e;
    for (int i = 0; i < 4; ++i) e.symbol[i] = static_cast<unsigned char>(symbol[i]);
    e.numbers[0] = static_cast<int16_t>(symbol[0]);
    table.Add(e);
  }
  table.Sort();
  for (size_t i = 1; i < table.Entries().size(); ++i)
    EXPECT_LT(table.Entries()[i - 1].Key(), table.Entries()[i].Key());
  for (const auto& symbol : symbols) {
    const PhonemeEntry* found = table.Find(KeyOf(symbol));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Key(), KeyOf(symbol));
  }
  EXPECT_EQ(table.Find(KeyOf("c\0\0\0")), nullptr);
  // Key 0 is absent, so the search stops at the smallest entry and rejects it as unequal.
  EXPECT_EQ(table.Find(0), nullptr);
  // An empty table has nothing to search and gives null.
  EXPECT_EQ(PhonemeTable().Find(KeyOf("a\0\0\0")), nullptr);
}

TEST(PhonemeTableTest, BuiltFromEverySection) {
  TestFolder folder;
  std::string line_b = "98 0 0 0 1 1 1 1 1 1 1 1 1 1 1\n";
  folder.Write("vox.ini",
               "[2.0]\n"
               "Path=esp.syn\n"
               "Phoneme0=" + line_b +
               "Phoneme1=97 0 0 0 2 2 2 2 2 2 2 2 2 2 2\n"
               "Phoneme2=broken\n"
               "Phoneme3=99 0 0 0 3 3 3 3 3 3 3 3 3 3 3\n"
               "Phoneme5=100 0 0 0 5 5 5 5 5 5 5 5 5 5 5\n"
               "\n"
               "[5.0]\n"
               "Phoneme10=120 0 0 0 9 9 9 9 9 9 9 9 9 9 9\n"
               "Phoneme0=101 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
               "Phoneme1=102 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
               "\n"
               "[0.1]\n"
               "Phoneme0=" + line_b +
               "\n"
               "[fr]\n"
               "Phoneme0=" + line_b);
  ConfigSources sources;
  sources.current_directory = folder.Path();
  ConfigReader reader;
  ASSERT_TRUE(reader.Open(sources));
  PhonemeTables tables;
  tables.Build(reader);

  // Spanish: 0, 1 and 3 (2 is malformed); reading stops at the missing 4.
  ASSERT_NE(tables.Table(kSpanish), nullptr);
  EXPECT_EQ(tables.Table(kSpanish)->Entries().size(), 3u);
  EXPECT_EQ(tables.Find(kSpanish, 'a')->numbers[0], 2);
  EXPECT_EQ(tables.Find(kSpanish, 'a')->language_id, kSpanish);
  EXPECT_NE(tables.Find(kSpanish, 'c'), nullptr);
  EXPECT_EQ(tables.Find(kSpanish, 'd'), nullptr);

  // Italian: "Phoneme1" is first found inside the Phoneme10 line.
  ASSERT_NE(tables.Table(kItalian), nullptr);
  EXPECT_NE(tables.Find(kItalian, 'e'), nullptr);
  EXPECT_NE(tables.Find(kItalian, 'x'), nullptr);
  EXPECT_EQ(tables.Find(kItalian, 'f'), nullptr);

  EXPECT_EQ(tables.Table(0x1), nullptr);  // language 0 is none
  EXPECT_EQ(tables.Find(0x10000, 'a'), nullptr);  // no such section
}

}  // namespace
}  // namespace vox
