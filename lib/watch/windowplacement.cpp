/*
 * Gathers candidate corners around the served window, in the screen's corners and against each
 * kept part, then scores them in one pass. Each candidate is first pushed back onto the screen, so
 * the score measures where the window would really stand. Covered kept area outranks covered
 * served area.
 */
#include "watch/windowplacement.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace corvanecpplib {

namespace {

long long coveredArea(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    // Widened before multiplying, so that a large overlap cannot overflow int.
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

int keptWithin(int at, int length, int first, int room) {
    // The outer max wins when length exceeds room: with first 0 and room 1920, at 1800 and length
    // 400 give 1520, but length 2000 gives 0, not -80.
    return std::max(first, std::min(at, first + room - length));
}

}  // namespace

QPoint placeBeside(const QRect& screen, const QRect& served, const std::vector<QRect>& keepClear,
                   const QSize& size) {
    // Not QRect::right(), which is one pixel less and would make the windows overlap by a column.
    const int right = served.x() + served.width();
    const int bottom = served.y() + served.height();
    // In the order preferred when two cover as little.
    std::vector<QPoint> wanted = {
        {right, served.y()},
        {served.x(), bottom},
        {right - size.width(), bottom},
        {served.x() - size.width(), served.y()},
        {served.x(), served.y() - size.height()},
        {screen.x(), screen.y() + screen.height() - size.height()},
        {screen.x() + screen.width() - size.width(), screen.y() + screen.height() - size.height()},
        {screen.x(), screen.y()},
        {screen.x() + screen.width() - size.width(), screen.y()},
    };
    // Against each part kept in sight: below, above, left and right of it.
    for (const QRect& kept : keepClear) {
        wanted.push_back({served.x(), kept.y() + kept.height()});
        wanted.push_back({served.x(), kept.y() - size.height()});
        wanted.push_back({kept.x() - size.width(), served.y()});
        wanted.push_back({kept.x() + kept.width(), served.y()});
    }
    QPoint best;
    std::tuple<long long, long long> least(-1, -1);
    for (const QPoint& at : wanted) {
        const QRect placed(keptWithin(at.x(), size.width(), screen.x(), screen.width()),
                           keptWithin(at.y(), size.height(), screen.y(), screen.height()),
                           size.width(), size.height());
        long long coveredKept = 0;
        for (const QRect& kept : keepClear) {
            // An area shared by two kept parts counts twice.
            coveredKept += coveredArea(placed, kept);
        }
        const std::tuple<long long, long long> covers(coveredKept, coveredArea(placed, served));
        // Areas are never negative, so -1 marks the first pass. Tuples compare in order, so (0,
        // 5000) beats (1, 0); the strict < leaves ties to the earlier candidate.
        if (std::get<0>(least) < 0 || covers < least) {
            least = covers;
            best = placed.topLeft();
        }
    }
    return best;
}

}  // namespace corvanecpplib
