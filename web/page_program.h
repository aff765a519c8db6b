// The program as the page drives it: its clicks, by the names of the window's controls, run the
// program's commands, and the page mirrors the controls and lists it finds here by name.
#pragma once

#include "program.h"
#include "web_platform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catena::web {

struct NamedControl {
    std::string_view name;
    const Control* control;
};

struct NamedList {
    std::string_view name;
    const DisplayList* list;
};

class PageProgram {
public:
    PageProgram(Settings settings, WebPlatform::Listener listener);
    PageProgram(const PageProgram&) = delete;
    PageProgram& operator=(const PageProgram&) = delete;

    // CARICA, with the file the user chose in the browser's file chooser now at `path`.
    // Returns false when CARICA is not shown (or the program has ended) and nothing ran.
    bool Load(const std::string& path);
    // A click on a button or on a chain-mode item, by its name; false when nothing ran: the name
    // is unknown, the button is hidden (a hidden button cannot be clicked in the window either),
    // or the program has ended.
    bool Click(std::string_view control);
    // A click or a key on a row of a list: on List3 it runs the error navigation, on the other
    // lists it only highlights the row. False for an unknown list or row.
    bool ChooseRow(std::string_view list, RowIndex row);

    [[nodiscard]] const FormState& State() const { return m_program.State(); }
    [[nodiscard]] bool Ended() const { return m_program.Ended(); }

    // Every label and button of the layout that an operation can show, by its name in the window.
    [[nodiscard]] std::vector<NamedControl> Controls() const;
    // List1 to List4 (List5 is never shown).
    [[nodiscard]] std::vector<NamedList> Lists() const;
    [[nodiscard]] const DisplayList* FindList(std::string_view name) const;

    // What the last load dropped, one Italian sentence each (as the window's status band and
    // catena-check tell it).
    [[nodiscard]] std::vector<std::string> Notices() const;
    // The line of the word file that a row of List1, List3 or List4 stands for; 0 for none.
    [[nodiscard]] std::int64_t SourceLine(std::string_view list, RowIndex row) const;

private:
    WebPlatform m_platform;
    Program m_program;
};

} // namespace catena::web
