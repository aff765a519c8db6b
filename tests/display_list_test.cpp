// The display-list model: sorted insertion, bulk copy, selection from code; the row starts that
// widen, the sorted copy that shares its source's rows, large buffers, and passes that let the
// caller handle events.
#include "display_list.h"
#include "parallel.h"
#include "program_fixture.h"
#include "raw_buffer.h"
#include "row_starts.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace catena {
namespace {

using test::rowsOf;

TEST(DisplayList, sortedList_placesEachRowInByteOrder) {
    DisplayList sorted(DisplayList::Order::Sorted);
    for (const char* row : {"B", "=A", "AB", "A", "B"})
        sorted.Add(row);
    EXPECT_EQ(rowsOf(sorted), (std::vector<std::string>{"=A", "A", "AB", "B", "B"}));
}

TEST(DisplayList, bulkCopyIntoSortedList_equalsAddingOneByOne) {
    DisplayList source;
    for (const char* row : {"MARE", "=", "CASA", "=CASA", "CAS", "CASATA", "MARE", "A", "CASA"})
        source.Add(row);
    DisplayList oneByOne(DisplayList::Order::Sorted);
    for (RowIndex i = 0; i < source.RowCount(); ++i)
        oneByOne.Add(source.Row(i));
    DisplayList bulk(DisplayList::Order::Sorted);
    bulk.Add("B"); // rows already there take part in the order too
    oneByOne.Add("B");
    bulk.AddAllOf(source);
    EXPECT_EQ(rowsOf(bulk), rowsOf(oneByOne));
}

TEST(DisplayList, appendedList_keepsOrderAndEmptyRows) {
    DisplayList list;
    for (const char* row : {"Z", "", "A"})
        list.Add(row);
    EXPECT_EQ(rowsOf(list), (std::vector<std::string>{"Z", "", "A"}));
    EXPECT_EQ(list.Row(3), "");
    EXPECT_EQ(list.Row(-1), "");
}

TEST(DisplayList, selectionFromCode_runsHandlerEachTime_andRejectsMissingRows) {
    DisplayList list;
    list.Add("---- ERRORI DOPPI ----");
    list.Add("CASA");
    int runs = 0;
    list.SetSelectionHandler([&] { ++runs; });
    list.SetSelected(1);
    list.SetSelected(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(list.SelectedText(), "CASA");
    list.SetSelected(7);
    EXPECT_EQ(list.Selected(), NoRow);
    EXPECT_EQ(list.SelectedText(), "");
}

TEST(DisplayList, generation_changesOnReorderAndClear_notOnAppend) {
    DisplayList sorted(DisplayList::Order::Sorted);
    sorted.Add("B");
    const auto afterFirst = sorted.Generation();
    sorted.Add("C"); // goes at the end
    EXPECT_EQ(sorted.Generation(), afterFirst);
    sorted.Add("A"); // goes in front
    EXPECT_NE(sorted.Generation(), afterFirst);
    const auto beforeClear = sorted.Generation();
    sorted.Clear();
    EXPECT_NE(sorted.Generation(), beforeClear);
    EXPECT_EQ(sorted.RowCount(), 0);
}

// Starts widen to eight bytes once one of them reaches the limit, whichever way it is reached,
// and keep every value.
TEST(RowStarts, reachingTheLimit_widensTheStarts_andKeepsThem) {
    constexpr std::uint64_t Limit = 1000;
    enum class Way { Push, Append, Insert };
    for (const Way way : {Way::Push, Way::Append, Way::Insert}) {
        BasicRowStarts<Limit> starts;
        std::vector<std::size_t> expected = {0};
        for (std::size_t end = 100; end < Limit; end += 100) {
            starts.push_back(end);
            expected.push_back(end);
        }
        ASSERT_FALSE(starts.wide());
        if (way == Way::Push) {
            starts.push_back(Limit + 5);
            expected.push_back(Limit + 5);
        } else if (way == Way::Append) {
            const RowStartSlots slots = starts.appendUninitialized(2, Limit + 200);
            ASSERT_EQ(slots.narrow, nullptr);
            slots.wide[0] = Limit + 100;
            slots.wide[1] = Limit + 200;
            expected.insert(expected.end(), {Limit + 100, Limit + 200});
        } else {
            starts.insertRow(3, 150); // a row of 150 bytes in front of row 3
            expected.insert(expected.begin() + 3, expected[3]);
            for (std::size_t i = 4; i < expected.size(); ++i)
                expected[i] += 150;
        }
        EXPECT_TRUE(starts.wide());
        ASSERT_EQ(starts.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(starts[i], expected[i]) << "entry " << i;
    }
}

// A sorted copy shares its source's rows: what happens to either list afterwards leaves the other
// as it was, and a snapshot of the rows outlives the list.
TEST(DisplayList, sortedCopy_andSource_changeEachWithoutTheOther) {
    DisplayList source;
    for (const char* row : {"MARE", "CASA", "=CASA", "ALA", "CASA"})
        source.Add(row);
    const std::vector<std::string> sourceRows = rowsOf(source);
    DisplayList sorted(DisplayList::Order::Sorted);
    sorted.AddAllOf(source);

    sorted.Add("BUE");
    const std::vector<std::string> sortedRows = {"=CASA", "ALA", "BUE", "CASA", "CASA", "MARE"};
    EXPECT_EQ(rowsOf(sorted), sortedRows);
    EXPECT_EQ(rowsOf(source), sourceRows);
    EXPECT_TRUE(sorted.RepeatsPrevious(4));
    EXPECT_FALSE(sorted.RepeatsPrevious(5));

    DisplayList copy(DisplayList::Order::Sorted);
    copy.AddAllOf(source);
    DisplayList twin = source; // a plain copy shares the rows too
    twin.Add("ZETA");
    EXPECT_EQ(rowsOf(source), sourceRows);
    const DisplayList::Rows snapshot = twin.Snapshot();
    twin.Clear();
    source.Clear();
    EXPECT_EQ(rowsOf(copy), (std::vector<std::string>{"=CASA", "ALA", "CASA", "CASA", "MARE"}));
    EXPECT_EQ(rowsOf(sorted), sortedRows);
    ASSERT_EQ(snapshot.Count(), 6u);
    EXPECT_EQ(snapshot.Row(5), "ZETA");
}

// Large buffers move their pages when they grow and are made of freed ones when they can: the
// elements stay whatever the buffer went through.
TEST(RawBuffer, largeBuffers_keepTheirElements_throughGrowingAndReuse) {
    for (int round = 0; round < 2; ++round) { // the second round reuses what the first freed
        RawBuffer<std::uint32_t> buffer;
        std::uint32_t next = 0;
        for (const std::size_t size : {std::size_t{1000}, std::size_t{3} << 20,
                                       std::size_t{5} << 20, std::size_t{9} << 20}) {
            const std::size_t from = buffer.size();
            buffer.resizeUninitialized(size);
            for (std::size_t i = from; i < size; ++i)
                buffer[i] = next++;
        }
        for (std::size_t i = 0; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], i) << "round " << round;
    }
}

// While the parts run elsewhere the caller handles events: at least once, and asked to stop
// the pass still runs every part to its end and says so.
TEST(ParallelParts, whileWaiting_runsAsThePartsRun_andTellsAStop) {
    for (const bool goOn : {true, false}) {
        std::vector<std::atomic<int>> done(1000);
        int rounds = 0;
        const bool result = ParallelParts(
            done.size(), 4,
            [&](std::size_t, std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i)
                    ++done[i];
            },
            [&] {
                ++rounds;
                return goOn;
            });
        EXPECT_EQ(result, goOn);
        EXPECT_GE(rounds, 1);
        EXPECT_TRUE(std::all_of(done.begin(), done.end(), [](const auto& d) { return d == 1; }));
    }
}

} // namespace
} // namespace catena
