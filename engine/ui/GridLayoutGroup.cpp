/*
 * Arranges children in cells of one size. CellCounts settles how many columns and rows there are,
 * Totals turns those counts into the size the group asks for, and SetLayout places the children on
 * one axis per call. A flexible grid counts from its current rectangle, so when rows are filled
 * first the width has to be final before the vertical total or either placement is worked out.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int CeilDiv(int a, int b) {
    // Rounds up, so a part-filled line still counts: 7 children in 3 columns give (7 + 3 - 1) / 3
    // = 3 rows.
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    // A count of 0 or less is taken as 1, since it becomes a divisor below.
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = CeilDiv(n, rows);
    } else {
        const RectTransform* own = ownRect();
        const Rect r = own ? own->rect() : Rect{};
        // N cells have only N - 1 gaps, so one gap is added to the space before dividing: 320 wide
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
        // losing a cell to float rounding. A step of 0 or less cannot be divided by and gives 1,
        // as does a space too small for one cell.
        const auto fit = [](float space, float cell, float gap) {
            return cell + gap <= 0.0f
                       ? 1
                       : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        if (startAxis == Axis::Horizontal) {
            columns = fit(r.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
            rows = CeilDiv(n, columns);
        } else {
            rows = fit(r.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
            columns = CeilDiv(n, rows);
        }
    }
    // Limits the counts to the cells in use, so 3 children under a fixed 5 columns are aligned as
    // a block of 3. With no children both counts become 1.
    columns = std::clamp(columns, 1, std::max(1, n));
    rows = std::clamp(rows, 1, std::max(1, n));
}

GridLayoutGroup::Sizes GridLayoutGroup::Totals(int axis) const {
    const int n = static_cast<int>(rectChildren().size());
    int columns = 1;
    int rows = 1;
    if (axis == 0) {
        // Unconstrained, a grid would like to be square.
        if (constraint == Constraint::Flexible)
            columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        else
            CellCounts(n, columns, rows);
        // Ten unconstrained children ask for 4 columns; at a cell width of 100, spacing of 10 and
        // no padding that is 400 + 30 = 430.
        const float pref = static_cast<float>(padding.horizontal()) +
                           cellSize.x * static_cast<float>(columns) +
                           spacing.x * static_cast<float>(columns - 1);
        // Minimum and preferred are equal because cells do not shrink, and -1 marks the group as
        // not flexible.
        return {pref, pref, -1.0f};
    }
    CellCounts(n, columns, rows);
    const float pref = static_cast<float>(padding.vertical()) + cellSize.y * static_cast<float>(rows) +
                       spacing.y * static_cast<float>(rows - 1);
    return {pref, pref, -1.0f};
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<RectTransform*> children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1;
    int rows = 1;
    CellCounts(n, columns, rows);
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    const int cells = axis == 0 ? columns : rows;
    const float start =
        GetStartOffset(axis, cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1));
    for (int i = 0; i < n; ++i) {
        // Filling by rows with 3 columns puts child 4 in column 4 % 3 = 1 and row 4 / 3 = 1.
        // Filling by columns swaps the roles and divides by rows. CellCounts keeps both divisors
        // at 1 or more.
        const int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        const int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        const int index = axis == 0 ? column : row;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis,
                          start + (cell + gap) * static_cast<float>(index), cell);
    }
}

namespace {
const TypeRegistration<GridLayoutGroup> registration("GridLayoutGroup", [](auto& t) {
    t.template Base<LayoutGroup>();
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
});
// These numbers repeat the enum values in the header and have to change together with them.
const EnumRegistration<GridLayoutGroup::Axis> axisNames({{"Horizontal", 0}, {"Vertical", 1}});
const EnumRegistration<GridLayoutGroup::Constraint> constraintNames({{"Flexible", 0},
                                                                     {"FixedColumnCount", 1},
                                                                     {"FixedRowCount", 2}});
}  // namespace

}  // namespace engine
