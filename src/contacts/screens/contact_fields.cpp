#include "contacts/screens/contact_fields.h"

namespace kevra::contact_fields {

Item staff(const QString& caption, const Column& code)
{
    return Strip{fgetkey(caption, code).lookup(sales::salesno).search("seeksales"),
                 shown({}, sales::salesname).by(sales::salesno, code)};
}

Entry time(const QString& caption, const Field<QString>& field)
{
    return getkey(caption, field).width(10).onEnter([field](Screen& screen, Row& record) {
        if (record[field].trimmed().isEmpty())
            record.set(field, screen.context().clock().toString("HH:mm:ss"));
    });
}

Entry date(const QString& caption, const Field<QDate>& field)
{
    return getkey(caption, field).todayWhenEmpty();
}

QColor urgencyColour(int urgency)
{
    static const QColor colours[] = {Qt::white,       Qt::white,       Qt::white,       Qt::white,       {255, 148, 40},
                                     {255, 184, 113}, {104, 255, 180}, {255, 255, 151}, {255, 155, 205}, {255, 0, 0}};
    return colours[urgency >= 1 && urgency <= 9 ? urgency : 0];
}

} // namespace kevra::contact_fields
