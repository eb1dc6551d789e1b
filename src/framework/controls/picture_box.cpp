/*
 * Paints the picture that the record's path leads to, or an icon in its place. refresh() decodes
 * the file and keeps the image, and paintEvent() only scales what is kept, so repainting and
 * resizing never read the file.
 */
#include "framework/controls/picture_box.h"

#include "framework/forms/screen.h"
#include "framework/forms/theme.h"

#include <QtWidgets>

namespace kevra {

PictureBox::PictureBox(Screen& screen, const Column& path, QSize size, Hook onDoubleClick)
    : m_screen(screen), m_column(path), m_size(size), m_doubleClick(std::move(onDoubleClick))
{
    setObjectName("picture_" + path.label());
    setMinimumSize(size / 2);
    screen.enlist(this);
}

void PictureBox::refresh()
{
    const Row& record = m_screen.record();
    // A record without the column counts as one with an empty path.
    const QString path = record.has(m_column) ? record.value(m_column).text().trimmed() : QString();
    // An unchanged path keeps the decoded image, which spares a decode at each refresh.
    if (path == m_path)
        return;
    m_path = path;
    m_image = {};
    if (path.isEmpty()) {
        update();
        return;
    }
    QImageReader reader(m_screen.context().home.path(path));
    reader.setAutoTransform(true);
    // A camera's picture is decoded much faster at the size it is needed in.
    if (const QSize most = m_size * 2; reader.size().width() > most.width() && reader.size().height() > most.height())
        reader.setScaledSize(reader.size().scaled(most, Qt::KeepAspectRatioByExpanding));
    // With m_size 200×150 the limit is 400×300, so a 4000×2000 picture is decoded at 600×300,
    // still covering the limit both ways. One that exceeds it in a single direction is read in
    // full. A failed read leaves a null image, which is painted as the missing-image icon.
    m_image = reader.read();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(theme::Line);
    painter.setBrush(theme::ReadOnly);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // The two pixels taken off each way leave room for the outline.
    QRect place({}, m_image.isNull() ? QSize(32, 32) : m_image.size().scaled(size() - QSize(2, 2), m_aspectRatio));
    place.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The outlined camera: the shaded one, drawn this small and greyed, loses its light right end on the box.
    if (m_image.isNull())
        QIcon::fromTheme(m_path.isEmpty() ? "camera-photo-symbolic" : "image-missing")
            .paint(&painter, place, Qt::AlignCenter, QIcon::Disabled);
    else
        painter.drawImage(place, m_image);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_doubleClick && m_screen.leaveInput())
        m_screen.perform([this] { m_doubleClick(m_screen, m_screen.record()); });
}

} // namespace kevra
