// How the controls of the window follow its inner area when the window grows or shrinks. The
// lists take the change: their height, and the three columns share the width. Titles and counters
// keep their share of their column. Buttons, legend and banners keep their places relative to the
// bottom and to their columns. At the size the layout was drawn for, every control stays exactly
// where it was drawn.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

namespace catena {

// The inner area the layout was drawn for (12570 x 10995 twips).
inline constexpr QSize DrawnArea{838, 733};
// The smallest inner area the layout follows as it is: below it, in either direction, the whole
// content is drawn smaller, places and fonts together, as the layout at this size would be.
inline constexpr QSize SmallestUnscaledArea{838, 440};
// The smallest inner area the window allows: half the one above, drawn at half the size.
inline constexpr QSize SmallestArea{419, 220};

// How much smaller than drawn the content of an inner area of `area` is shown: 1 from
// SmallestUnscaledArea on, else the share of it the area's tighter side has.
[[nodiscard]] double ContentScale(const QSize& area);
// The inner area the layout is followed for: `area` itself, or larger by the content's scale.
[[nodiscard]] QSize LayoutArea(const QSize& area);
// A place of the layout area, in the inner area.
[[nodiscard]] QRect ScaledPlace(const QRect& place, double scale);

// The place, in an inner area of `area`, of the control called `name` that the layout drew at
// `drawn`. A name the window does not know keeps its drawn place.
[[nodiscard]] QRect followedPlace(const QString& name, const QRect& drawn, const QSize& area);

// The window's size at start, without its frame: `drawn` when it fits into `free` together with
// `frame`, else the largest size that fits, never below `smallest`.
[[nodiscard]] QSize firstWindowSize(const QSize& drawn, const QSize& smallest, const QSize& free,
                                    const QMargins& frame);

} // namespace catena
