// The window's controls as the layout drew them at the first size: each one's place in twips, its
// face, its alignment and background, and its place in the Tab column (a label keeps the place
// the layout gave it, though it takes no focus). The window builds its controls from this one
// table; the layout test checks the controls against it.
#pragma once

#include <QRect>
#include <string_view>

namespace catena {

enum class Face { Default, Title, Button, List, Banner };
enum class Align { Left, Centred };
enum class Background { Opaque, Transparent };

struct DrawnControl {
    std::string_view name;
    int left, top, width, height; // in twips
    Face face;
    Align align;
    Background background;
    int tab;

    // Where it stands at the first size, at 15 twips a pixel.
    [[nodiscard]] constexpr QRect place() const {
        constexpr int TwipsPerPixel = 15;
        return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                height / TwipsPerPixel};
    }
};

inline constexpr DrawnControl DrawnControls[] = {
    {"nuinput", 360, 240, 1095, 255, Face::Default, Align::Left, Background::Transparent, 0},
    {"nuoutput", 2520, 240, 1215, 255, Face::Default, Align::Left, Background::Transparent, 6},
    {"nuLett", 5520, 240, 1455, 255, Face::Default, Align::Left, Background::Opaque, 7},
    {"nuDoppi", 8640, 240, 855, 255, Face::Default, Align::Left, Background::Opaque, 18},
    {"nuErrori", 10680, 240, 1095, 255, Face::Default, Align::Left, Background::Opaque, 5},
    // The word check's counter, in the gap between nuoutput and nuLett, above the titles.
    {"nuSconosciute", 3810, 240, 1680, 240, Face::Default, Align::Left, Background::Opaque, 25},
    {"Label1", 960, 480, 2415, 255, Face::Title, Align::Centred, Background::Opaque, 12},
    {"Label2", 5280, 480, 1815, 255, Face::Title, Align::Centred, Background::Opaque, 13},
    {"Label4", 5160, 480, 2415, 255, Face::Title, Align::Centred, Background::Opaque, 15},
    {"Label3", 9240, 480, 1815, 255, Face::Title, Align::Centred, Background::Opaque, 14},
    {"Label5", 9240, 480, 2655, 255, Face::Title, Align::Centred, Background::Opaque, 16},
    {"List1", 360, 840, 3735, 8880, Face::List, Align::Left, Background::Opaque, 2},
    {"List2", 4440, 840, 3735, 8880, Face::List, Align::Left, Background::Opaque, 10},
    {"List4", 4440, 840, 3615, 8880, Face::List, Align::Left, Background::Opaque, 4},
    {"List3", 8520, 840, 3735, 8880, Face::List, Align::Left, Background::Opaque, 11},
    {"List5", 8520, 840, 3615, 8880, Face::List, Align::Left, Background::Opaque, 8},
    {"Label8(3)", 6840, 9960, 1335, 255, Face::Default, Align::Left, Background::Opaque, 23},
    {"Label8(2)", 6840, 10200, 1335, 255, Face::Default, Align::Left, Background::Opaque, 22},
    {"Label8(1)", 6840, 10440, 1335, 255, Face::Default, Align::Left, Background::Opaque, 21},
    {"Label8(0)", 6840, 10680, 1335, 255, Face::Default, Align::Left, Background::Opaque, 20},
    {"CmdVai", 360, 10320, 1095, 525, Face::Button, Align::Left, Background::Opaque, 1},
    {"CmdDoppi", 4440, 10320, 1095, 525, Face::Button, Align::Left, Background::Opaque, 17},
    {"CmdCatena", 8640, 10320, 1095, 525, Face::Button, Align::Left, Background::Opaque, 3},
    {"CmdEsci", 10920, 10320, 1095, 525, Face::Button, Align::Left, Background::Opaque, 9},
    {"Label7", 4680, 4560, 7095, 1095, Face::Banner, Align::Centred, Background::Opaque, 19},
    {"Label9", 4680, 4560, 7095, 1095, Face::Banner, Align::Centred, Background::Opaque, 24},
    // The word check's bridge line, in the band under List3; it takes no focus.
    {"Label10", 8520, 9780, 3735, 480, Face::Default, Align::Left, Background::Transparent, -1},
};

// The control of the table called `name`; a name the table does not have does not compile.
consteval const DrawnControl& DrawnControlNamed(std::string_view name) {
    for (const DrawnControl& control : DrawnControls) {
        if (control.name == name)
            return control;
    }
    throw "the layout has no control of this name";
}

} // namespace catena
