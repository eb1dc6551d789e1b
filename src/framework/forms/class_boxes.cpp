/*
 * Builds three code boxes in which each lower level offers only the classes under the code in the
 * box above. The levels are linked through the criteria row alone: a pick writes its code there,
 * and the next box's button reads it from there when it is clicked.
 */
#include "framework/forms/class_boxes.h"

#include "framework/screens.h"

namespace kevra {

namespace {

struct Level {
    QString name;
    Field<QString> box;
    const char* pickList;
    const Table& classes;
};

struct Parent {
    Field<QString> box;
    const char* missing;
    /// Where a class names the one above it.
    Column link;
    ParentClass match;
};

Entry classBox(const Level& level, const std::optional<Parent>& parent, const QString& gap, const ClassPicked& picked)
{
    // Copies everything it needs, since it runs on a later click; `classes` stays a reference, so
    // the table must outlive the entry.
    const auto pick = [=](Screen& screen, Row& criteria) {
        Query classes = from(level.classes);
        if (parent) {
            const QString above = criteria[parent->box].trimmed();
            if (above.isEmpty()) {
                screen.inform(parent->missing);
                return screen.focusOn(parent->box);
            }
            // With "A1" above, a whole code matches the link "A1" only, while a beginning also
            // matches "A12".
            classes = classes.where(parent->match == ParentClass::WholeCode ? parent->link == above
                                                                            : beginsWith(parent->link, above));
        }
        const std::optional<Choice> choice = screen.ask(level.pickList, {.rows = classes});
        // A cancelled or blank pick leaves the box as it was.
        if (!choice || isBlank(choice->key))
            return;
        criteria.set(level.box, choice->key);
        if (picked)
            picked(level.box, choice->key);
    };
    // Splits the name into characters: a gap of one space turns "大類別" into "大 類 別".
    const QString caption = level.name.split("", Qt::SkipEmptyParts).join(gap);
    return getkey(caption, level.box).button("...", "按此鈕可選擇" + level.name, pick);
}

} // namespace

std::array<Entry, 3> classBoxes(const ClassBoxes& boxes, ParentClass match, const QString& gap,
                                const ClassPicked& picked)
{
    const Level top{"大類別", boxes.top, "lookkind", kind::table};
    const Level middle{"中類別", boxes.middle, "lookmkindi", mkindi::table};
    const Level sub{"細類別", boxes.sub, "lookskindi", skindi::table};
    return {classBox(top, {}, gap, picked),
            classBox(middle, Parent{boxes.top, "大類別未輸入，請檢查。", mkindi::kindno, match}, gap, picked),
            classBox(sub, Parent{boxes.middle, "中類別未輸入，請檢查。", skindi::mkindno, match}, gap, picked)};
}

} // namespace kevra
