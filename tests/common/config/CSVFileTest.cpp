/*
 * Pins down how tab-separated sheet text becomes rows and how cells become numbers, flags and
 * lists. A missing cell gives the caller's fallback, while a cell that is there but cannot be read
 * gives zero or false.
 */
#include "common/config/CSVFile.h"

#include <climits>

#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using SheetReading = EngineTest;

// Makes a sheet with the one column A and gives back its first row.
CSVLine Cell(const std::string& text) {
    return CSVFile("A\n" + text).Lines().at(0);
}

TEST_F(SheetReading, EveryLineIsARowAndMissingCellsGiveTheFallback) {
    // Carriage returns are dropped even inside a cell, while the quote and the trailing blank
    // stay. The third cell has no header and is ignored, and the blank line counts as a third row.
    const CSVFile sheet("Id\tHp\r\n\"A\r \t5\textra\r\nB\r\n\r\n");
    ASSERT_EQ(sheet.EntriesCount(), 3);
    EXPECT_EQ(sheet.Lines()[0].GetString("Id"), "\"A ");
    EXPECT_EQ(sheet.Lines()[0].GetInt("Hp", 7), 5);
    EXPECT_EQ(sheet.Lines()[1].GetInt("Hp", 7), 7);
    EXPECT_EQ(sheet.Lines()[2].GetString("Id", "none"), "none");
    EXPECT_THAT(TakeWarnings(), IsEmpty());

    // Headers are matched by case: HP is not Hp, so the fallback comes with a warning, which a
    // cell missing from a short row does not cause.
    EXPECT_EQ(sheet.Lines()[0].GetInt("HP", 7), 7);
    EXPECT_FALSE(CSVFile("").IsValid());
    EXPECT_THAT(TakeWarnings(), ElementsAre("CSVReader.GetFloat() can't find header : HP",
                                            "CSVFile Parse failed. data is null or empty"));
}

TEST_F(SheetReading, TheLastLineFeedEndsTheLastRowWhateverTheLineEnds) {
    for (const char* text : {"Id\na\n\nb", "Id\na\n\nb\n", "Id\r\na\r\n\r\nb\r\n"}) {
        const CSVFile sheet(text);
        ASSERT_EQ(sheet.EntriesCount(), 3) << text;
        EXPECT_EQ(sheet.Lines()[2].GetString("Id"), "b") << text;
    }
    EXPECT_EQ(CSVFile("Id\n").EntriesCount(), 0);
}

TEST_F(SheetReading, ARepeatedHeaderNamesItsLaterColumnAndShiftsNothing) {
    // The header A stands over columns 0 and 3, and the later one wins, giving 4. The two empty
    // headers still take up their places, so B reads 5.
    const CSVLine line = CSVFile("A\t\t\tA\tB\n1\t2\t3\t4\t5").Lines().at(0);
    EXPECT_EQ(line.GetInt("A"), 4);
    EXPECT_EQ(line.GetInt("B"), 5);
}

TEST_F(SheetReading, ACellThatDoesNotParseIsZeroOrFalseWhateverTheFallback) {
    const std::pair<const char*, int> cases[] = {
        {" +3 ", 3},  {"1e3", 1000}, {"0.5", 0}, {"1.5", 2}, {"-2.5", -2},      {"1,5", 0},
        {"12abc", 0}, {"0x10", 0},   {"NaN", 0}, {"inf", 0}, {"1e50", INT_MAX}, {"-Infinity", INT_MIN}};
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and -2.5 gives -2. A number too
    // large for an int is held at its limit. The fallback 7 does not appear for any of these.
    for (const auto& [text, number] : cases) EXPECT_EQ(Cell(text).GetInt("A", 7), number) << text;

    EXPECT_TRUE(Cell(" tRUE ").GetBool("A"));
    EXPECT_FALSE(Cell("yes").GetBool("A", true));
    EXPECT_THAT(TakeWarnings(), ElementsAre("CSVReader.GetBool() unexpected type. val = yes"));
}

TEST_F(SheetReading, ListsDropEmptyAndUnreadablePieces) {
    EXPECT_THAT(Cell("a,, b,").GetListString("A"), ElementsAre("a", " b"));
    // A piece that is no number is left out of the list, where a single cell would have given 0.
    EXPECT_THAT(Cell("1,x,,2.5").GetListInt("A"), ElementsAre(1, 2));
}

}  // namespace
}  // namespace pelrook
