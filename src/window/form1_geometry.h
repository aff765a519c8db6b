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
// The smallest inner area the window allows: with its menu bar and a window frame it fits a free
// screen area of 1280 x 700.
inline constexpr QSize SmallestArea{838, 560};

// The place, in an inner area of `area`, of the control called `name` that the layout drew at
// `drawn`. A name the window does not know keeps its drawn place.
[[nodiscard]] QRect followedPlace(const QString& name, const QRect& drawn, const QSize& area);

// The window's size at start, without its frame: `drawn` when it fits into `free` together with
// `frame`, else the largest size that fits, never below `smallest`.
[[nodiscard]] QSize firstWindowSize(const QSize& drawn, const QSize& smallest, const QSize& free,
                                    const QMargins& frame);

} // namespace catena
