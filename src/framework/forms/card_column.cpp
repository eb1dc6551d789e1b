/*
 * Stacks cards and then gives their label columns equal widths, so that separate forms read as
 * one. The widths come from finished labels, so the stack is built first.
 */
#include "framework/forms/card_column.h"

#include <QGridLayout>
#include <QLabel>

namespace kevra {

namespace {

void alignLabels(const QList<QGridLayout*>& forms)
{
    std::map<int, int> widest;
    for (const QGridLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // Labels sit in the even columns: widths of 60 and 85 in column 0 of two forms make it
            // at least 85 in both.
            for (int column = 0; column < form->columnCount(); column += 2) {
                const QLayoutItem* cell = form->itemAtPosition(row, column);
                if (cell && qobject_cast<QLabel*>(cell->widget()))
                    widest[column] = std::max(widest[column], cell->sizeHint().width());
            }
        }
    }
    for (QGridLayout* form : forms) {
        for (int column = 0; column < form->columnCount(); column += 2)
            form->setColumnMinimumWidth(column, widest[column]);
    }
}

} // namespace

CardColumn::CardColumn(std::initializer_list<Card> cards)
    : Item([stack = Stack(Items(cards.begin(), cards.end()))](Screen& screen) {
          QWidget* column = stack.build(screen);
          // Clears the top alignment that a stack without growing cards has, so that the cards
          // share the spare height.
          column->layout()->setAlignment({});
          alignLabels(column->findChildren<QGridLayout*>());
          return column;
      })
{
}

} // namespace kevra
