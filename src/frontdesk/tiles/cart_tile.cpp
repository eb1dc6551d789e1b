/*
 * Shows one goods item as a tile and, on a left click, puts it into a cart that the host owns.
 * setItem() fills the tile, mouseReleaseEvent() sorts the clicks, and add() passes the shown item
 * to addToCart(). The tile holds only references to the screen and the cart, so both must outlive
 * it.
 */
#include "frontdesk/tiles/cart_tile.h"

#include "framework/forms/screen.h"
#include "framework/forms/workspace.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kevra {

namespace {

// The goods master's place in the menu, whose rights the right click asks.
constexpr Cell GoodsMasterCell{2, 4};

} // namespace

bool addToCart(SelectionCart& cart, const CartSlot& item)
{
    // Filled slots are copied in order into a fresh cart, so A, blank, C plus D becomes A, C, D
    // with blank slots after it.
    SelectionCart packed;
    const auto end = std::copy_if(cart.begin(), cart.end(), packed.begin(),
                                  [](const CartSlot& slot) { return !slot.goodno.trimmed().isEmpty(); });
    // With ten filled slots, end lies past the array and must not be written through. The cart is
    // assigned only after this test, which keeps it unchanged on failure.
    if (end == packed.end())
        return false;
    *end = {item.goodno, item.goodname, item.photopath, 1};
    cart = packed;
    return true;
}

CartTile::CartTile(Screen& host, SelectionCart& cart)
    : m_host(host), m_cart(cart), m_price(new QLabel), m_picture(new QLabel), m_code(new QLabel), m_name(new QLabel)
{
    setCursor(Qt::PointingHandCursor);
    // The right click is the tile's own, not the window's edit menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFrameStyle(StyledPanel);
    m_price->setAlignment(Qt::AlignRight);
    m_picture->setScaledContents(true);
    // Ignored keeps a large photo from forcing the tile wider or taller; the picture is scaled
    // into whatever room the layout leaves.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {m_price, m_picture, m_code, m_name}) {
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label, label == m_picture ? 1 : 0);
    }
    m_picture->hide();
}

void CartTile::setItem(TileItem item, int priceDecimals)
{
    m_item = std::move(item);
    // The labels read m_item, since the parameter has been moved from. A price of zero shows as a
    // blank, not as "$0".
    m_code->setText(m_item.code);
    m_name->setText(m_item.name);
    m_price->setText(m_item.price.isZero() ? QString() : "$" + m_item.price.toString(priceDecimals));
    const QString picture = m_item.picture.trimmed();
    // A path to a file that is gone counts as no picture, and the label is hidden so that it takes
    // no room.
    const bool shown = !picture.isEmpty() && QFileInfo::exists(picture);
    m_picture->setPixmap(shown ? QPixmap(picture) : QPixmap());
    m_picture->setVisible(shown);
}

void CartTile::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the tile does nothing. The host is asked to leave its input first, and if
    // it declines, neither button has any effect.
    if (!rect().contains(event->position().toPoint()) || !m_host.leaveInput())
        return;
    if (event->button() == Qt::LeftButton)
        m_host.perform([this] { add(); });
    else if (event->button() == Qt::RightButton)
        openMaster();
}

void CartTile::add()
{
    if (!addToCart(m_cart, {m_item.code, m_item.name, m_item.picture, 1}))
        m_host.inform("選購暫存已滿");
}

void CartTile::openMaster()
{
    m_host.workspace().open("goods", {.arguments = {m_item.code, 1}, .cell = GoodsMasterCell});
}

} // namespace kevra
