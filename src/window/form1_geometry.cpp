// The rules by which the window's controls follow its inner area.
#include "form1_geometry.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace catena {
namespace {

// The three list columns as drawn, and the banners' span over the middle and right ones.
enum class Span { Left, Middle, Right, MiddleAndRight };

// How a control moves across: filling its column, keeping its share of the column (its left edge
// or its centre), or keeping its distance to the column's left or right edge.
enum class Across { Fill, ShareOfLeftEdge, ShareOfCentre, FromLeftEdge, FromRightEdge };
// How it moves down: staying at its top, stretching with the area, or following the bottom.
enum class Down { Top, Stretch, FromBottom };

struct Rule {
    std::string_view name;
    Span span;
    Across across;
    Down down;
};

constexpr Rule Rules[] = {
    {"nuinput", Span::Left, Across::ShareOfLeftEdge, Down::Top},
    {"nuoutput", Span::Left, Across::ShareOfLeftEdge, Down::Top},
    {"nuLett", Span::Middle, Across::ShareOfLeftEdge, Down::Top},
    {"nuDoppi", Span::Right, Across::ShareOfLeftEdge, Down::Top},
    {"nuErrori", Span::Right, Across::ShareOfLeftEdge, Down::Top},
    {"nuSconosciute", Span::Left, Across::ShareOfLeftEdge, Down::Top},
    {"Label1", Span::Left, Across::ShareOfCentre, Down::Top},
    {"Label2", Span::Middle, Across::ShareOfCentre, Down::Top},
    {"Label4", Span::Middle, Across::ShareOfCentre, Down::Top},
    {"Label3", Span::Right, Across::ShareOfCentre, Down::Top},
    {"Label5", Span::Right, Across::ShareOfCentre, Down::Top},
    {"List1", Span::Left, Across::Fill, Down::Stretch},
    {"List2", Span::Middle, Across::Fill, Down::Stretch},
    {"List4", Span::Middle, Across::Fill, Down::Stretch},
    {"List3", Span::Right, Across::Fill, Down::Stretch},
    {"List5", Span::Right, Across::Fill, Down::Stretch},
    {"Label8(3)", Span::Middle, Across::FromRightEdge, Down::FromBottom},
    {"Label8(2)", Span::Middle, Across::FromRightEdge, Down::FromBottom},
    {"Label8(1)", Span::Middle, Across::FromRightEdge, Down::FromBottom},
    {"Label8(0)", Span::Middle, Across::FromRightEdge, Down::FromBottom},
    {"CmdVai", Span::Left, Across::FromLeftEdge, Down::FromBottom},
    {"CmdDoppi", Span::Middle, Across::FromLeftEdge, Down::FromBottom},
    {"CmdCatena", Span::Right, Across::FromLeftEdge, Down::FromBottom},
    {"CmdEsci", Span::Right, Across::FromRightEdge, Down::FromBottom},
    {"Label7", Span::MiddleAndRight, Across::ShareOfCentre, Down::FromBottom},
    {"Label9", Span::MiddleAndRight, Across::ShareOfCentre, Down::FromBottom},
    {"Label10", Span::Right, Across::Fill, Down::FromBottom}, // the bridge line under List3
};

struct Extent {
    int left;
    int width;
};

// The columns as drawn: the lists List1, List2 and List3.
constexpr Extent DrawnColumns[] = {{24, 249}, {296, 249}, {568, 249}};

int floorDivision(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The columns share the width the area gained (or lost): column i moves by its part of the
// columns before it, so the gaps and margins stay as drawn.
Extent columnAt(int column, int areaWidth) {
    const int change = areaWidth - DrawnArea.width();
    const int shift = floorDivision(change * column, 3);
    const int grown = floorDivision(change * (column + 1), 3) - shift;
    const Extent drawn = DrawnColumns[column];
    return {drawn.left + shift, drawn.width + grown};
}

std::pair<Extent, Extent> spanAt(Span span, int areaWidth) {
    auto pair = [areaWidth](int first, int last) {
        const Extent drawnFirst = DrawnColumns[first];
        const Extent drawnLast = DrawnColumns[last];
        const Extent nowFirst = columnAt(first, areaWidth);
        const Extent nowLast = columnAt(last, areaWidth);
        const Extent drawn{drawnFirst.left, drawnLast.left + drawnLast.width - drawnFirst.left};
        const Extent now{nowFirst.left, nowLast.left + nowLast.width - nowFirst.left};
        return std::pair{drawn, now};
    };
    switch (span) {
    case Span::Left:
        return pair(0, 0);
    case Span::Middle:
        return pair(1, 1);
    case Span::Right:
        return pair(2, 2);
    case Span::MiddleAndRight:
        break;
    }
    return pair(1, 2);
}

int scaled(int offset, const Extent& drawn, const Extent& now) {
    return static_cast<int>(std::lround(double(offset) * now.width / drawn.width));
}

Extent across(const Rule& rule, const QRect& place, int areaWidth) {
    const auto [drawn, now] = spanAt(rule.span, areaWidth);
    const int shift = now.left - drawn.left;
    const int grown = now.width - drawn.width;
    switch (rule.across) {
    case Across::Fill:
        return {place.left() + shift, place.width() + grown};
    case Across::ShareOfLeftEdge:
        return {now.left + scaled(place.left() - drawn.left, drawn, now), place.width()};
    case Across::ShareOfCentre: {
        // Twice the centre, so that an odd width keeps its centre exactly.
        const int centre2 = 2 * place.left() + place.width() - 2 * drawn.left;
        const int nowCentre2 = 2 * now.left + scaled(centre2, drawn, now);
        return {floorDivision(nowCentre2 - place.width(), 2), place.width()};
    }
    case Across::FromLeftEdge:
        return {place.left() + shift, place.width()};
    case Across::FromRightEdge:
        return {place.left() + shift + grown, place.width()};
    }
    return {place.left(), place.width()};
}

} // namespace

QRect followedPlace(const QString& name, const QRect& drawn, const QSize& area) {
    const auto rule = std::find_if(std::begin(Rules), std::end(Rules), [&name](const Rule& r) {
        return name == QLatin1String(r.name.data(), qsizetype(r.name.size()));
    });
    if (rule == std::end(Rules))
        return drawn;
    const Extent x = across(*rule, drawn, area.width());
    const int grownDown = area.height() - DrawnArea.height();
    switch (rule->down) {
    case Down::Top:
        return {x.left, drawn.top(), x.width, drawn.height()};
    case Down::Stretch:
        return {x.left, drawn.top(), x.width, drawn.height() + grownDown};
    case Down::FromBottom:
        return {x.left, drawn.top() + grownDown, x.width, drawn.height()};
    }
    return drawn;
}

double ContentScale(const QSize& area) {
    return std::min({1.0, double(area.width()) / SmallestUnscaledArea.width(),
                     double(area.height()) / SmallestUnscaledArea.height()});
}

QSize LayoutArea(const QSize& area) {
    const double scale = ContentScale(area);
    if (scale >= 1.0)
        return area;
    return {static_cast<int>(std::floor(area.width() / scale)),
            static_cast<int>(std::floor(area.height() / scale))};
}

QRect ScaledPlace(const QRect& place, double scale) {
    if (scale >= 1.0)
        return place;
    auto at = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    const int left = at(place.left());
    const int top = at(place.top());
    return {left, top, at(place.left() + place.width()) - left,
            at(place.top() + place.height()) - top};
}

QSize firstWindowSize(const QSize& drawn, const QSize& smallest, const QSize& free,
                      const QMargins& frame) {
    const QSize room = free.shrunkBy(frame);
    return drawn.boundedTo(room).expandedTo(smallest);
}

} // namespace catena
