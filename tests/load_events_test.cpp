// The load handles the window's events while it cleans and sorts, and survives what they do: a
// load chosen meanwhile, or the program ending. With a zero event slice the events are handled
// at every chance: before the file is read, as each pass starts and as it goes on.
#include "fake_platform.h"
#include "load_word_file.h"
#include "program_fixture.h"
#include "show_stage.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace catena::test {
namespace {

class LoadEvents : public testing::Test {
protected:
    LoadEvents() {
        platform.currentFolder = dir.str();
        context.eventSlice = std::chrono::milliseconds(0);
    }

    void load(const std::string& path) {
        platform.nextChoice = path;
        if (LoadWordFile(form, platform, context))
            ShowLoaded(form);
    }

    // Runs `action` at the first event handled while the sorting banner is shown.
    void onFirstEventWhileSorting(std::function<void()> action) {
        platform.onEvents = [this, action = std::move(action)](int) {
            if (form.Label7.Visible && !acted) {
                acted = true;
                action();
            }
        };
    }

    TempDir dir;
    FakePlatform platform;
    FormState form;
    LoadContext context;
    bool acted = false;
};

// Many rows, most of them repeated, in an order far from the sorted one.
std::string repeatedWords() {
    const std::vector<std::string> words = {"MARE", "=CASA", "CASSA", "AMORE", "ROMA", "CASA"};
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += words[static_cast<std::size_t>(i * 7) % words.size()] + (i % 3 ? "\n" : "\r\n");
    return bytes;
}

TEST_F(LoadEvents, eventsWhileSorting_leaveTheSortedListAsWithout) {
    onFirstEventWhileSorting([] {});
    load(dir.write("parole.txt", repeatedWords()));
    ASSERT_TRUE(acted);
    std::vector<std::string> expected = rowsOf(form.List1);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rowsOf(form.List2), expected);
    EXPECT_TRUE(form.CmdDoppi.Visible);
    EXPECT_FALSE(form.Label7.Visible);
}

TEST_F(LoadEvents, loadChosenWhileSorting_replacesIt_andTheOuterLoadStops) {
    const std::string inner = dir.write("dentro.txt", "MARE\nMORE\n");
    onFirstEventWhileSorting([&] { load(inner); });
    load(dir.write("fuori.txt", repeatedWords()));
    ASSERT_TRUE(acted);
    EXPECT_EQ(form.ChosenFile, inner);
    EXPECT_EQ(rowsOf(form.List1), (std::vector<std::string>{"MARE", "MORE"}));
    EXPECT_EQ(rowsOf(form.List2), (std::vector<std::string>{"MARE", "MORE"}));
    EXPECT_EQ(form.nuinput.Caption, "RigheT=2");
    EXPECT_EQ(form.nuoutput.Caption, "RigheQui=2");
}

TEST_F(LoadEvents, loadChosenWhileCleaning_replacesIt_andTheOuterLoadStops) {
    const std::string inner = dir.write("dentro.txt", "MARE\nMORE\n");
    platform.onEvents = [&](int call) {
        if (call == 2) { // the first pass over the first chunk has started
            ASSERT_FALSE(form.Label7.Visible);
            load(inner);
        }
    };
    load(dir.write("fuori.txt", repeatedWords()));
    EXPECT_EQ(form.ChosenFile, inner);
    EXPECT_EQ(rowsOf(form.List1), (std::vector<std::string>{"MARE", "MORE"}));
    EXPECT_EQ(rowsOf(form.List2), (std::vector<std::string>{"MARE", "MORE"}));
    EXPECT_EQ(form.nuinput.Caption, "RigheT=2");
}

TEST_F(LoadEvents, programEndingWhileSorting_stopsTheLoad_beforeTheSortedList) {
    onFirstEventWhileSorting([&] { platform.EndProgram(); });
    load(dir.write("parole.txt", repeatedWords()));
    ASSERT_TRUE(acted);
    EXPECT_TRUE(form.List2.Empty());
    EXPECT_FALSE(form.CmdDoppi.Visible);
    EXPECT_EQ(form.nuoutput.Caption, "RigheQui=");
}

} // namespace
} // namespace catena::test
