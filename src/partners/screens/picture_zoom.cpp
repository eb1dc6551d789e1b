/*
 * Shows a picture enlarged in a window of its own, registered once for staff and once for goods.
 * The window shares its opener's record, so the opener passes at most a field name and no path.
 */
#include "framework/controls/picture_box.h"
#include "framework/screens.h"
#include "partners/rules/partner_settings.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

constexpr QSize ZoomedSize{800, 500};

/// Shows a picture of its opener's record large: the field that the first argument names, or else `usual`.
class PictureZoom : public Screen {
public:
    PictureZoom(const Opening& opening, const Column& usual) : Screen(opening)
    {
        shareOpenersRecord();
        // The record must be shared before this search. An unknown name gives a negative index,
        // and the usual column is shown.
        const int named = record().indexOf(argument(0).text().toStdString());
        const Column path = named < 0 ? usual : record().columns()[named];

        setTitle("圖片放大檢視視窗");
        setBody(Stack{getimage(path, ZoomedSize), Strip{stretch, okButton([this] { dismiss(); })}});
        // Runs after setBody(), which supplies the controls to search; the cast picks out the
        // picture boxes.
        for (Control* control : controls()) {
            if (auto* box = dynamic_cast<PictureBox*>(control); box && stretchesPictures(settings()))
                box->setAspectRatioMode(Qt::IgnoreAspectRatio);
        }
    }
};

} // namespace

void registerPictureZooms(Registry& registry)
{
    registry.add<PictureZoom>("photospg", sales::photopath).childOf("sales");
    registry.add<PictureZoom>("goodspg", goods::photopath).childOf("goods");
}

} // namespace kevra
