/*
 * Puts three tiles in one window, clicks them in turn with a simulated mouse and compares the
 * codes handed over with a list. The tiles share one callback, so that single list proves the
 * order, the single hand-over for a click and the silence of the tile whose code is blank.
 */
#include "frontdesk/tiles/sale_tile_button.h"

#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kevra {
namespace {

TEST(SaleTileButton, ATouchHandsOverTheCodeOnceAndAnEmptyTileNothing)
{
    // The tile is given a path and not a pixmap, so a real picture has to exist on disk.
    QTemporaryDir folder;
    const QString picture = folder.filePath("tile.png");
    QPixmap square(40, 40);
    square.fill(QColor(184, 225, 245));
    ASSERT_TRUE(square.save(picture));

    QWidget screen;
    auto* row = new QHBoxLayout(&screen);
    QStringList touched;
    const auto touch = [&](const QString& code) { touched << code; };
    struct Tile {
        const char* code;
        QString path;
        int price;
        bool pictures;
    };
    const Tile tiles[] = {{"A", {}, 350, false}, {"B", picture, 0, true}, {" ", {}, 9, false}};
    std::vector<SaleTileButton*> buttons;
    for (const Tile& each : tiles) {
        auto* button = new SaleTileButton(RefreshRule::KeepsZeroPrice, touch);
        button->shown() = {
            .pgoodno = each.code, .pgoodname = "電動鑽孔機組合包", .ppath = each.path, .pprice = each.price};
        button->refresh(each.pictures, true, 0);
        // The row belongs to the screen, so the screen becomes the button's parent and deletes it;
        // the vector just borrows the pointer.
        row->addWidget(button);
        buttons.push_back(button);
    }
    screen.resize(420, 110);
    screen.show();
    for (SaleTileButton* button : buttons)
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(touched, QStringList({"A", "B"}));
    EXPECT_TRUE(buttons[1]->face().image);
    EXPECT_FALSE(buttons[2]->isEnabled());
    EXPECT_EQ(buttons[2]->accessibleName(), "空白");
    if (const QString shots = qEnvironmentVariable("KEVRA_SHOTS"); !shots.isEmpty())
        screen.grab().save(shots + "/sale_tiles.png");
}

} // namespace
} // namespace kevra
