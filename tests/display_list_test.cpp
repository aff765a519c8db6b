// The display-list model: sorted insertion, bulk copy, selection from code.
#include "display_list.h"
#include "program_fixture.h"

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

} // namespace
} // namespace catena
