/*
 * Builds the less common controls: a photo box, a mail button, a list box and a slider. Each
 * control is an Item whose function runs when a screen is built, so it captures the column by
 * value and reaches the record through the screen. The photo travels as Base64 text in the record,
 * and as a file only while it is loaded or edited.
 */
#include "framework/controls/auxiliary.h"

#include "framework/forms/screen.h"
#include "platform/desktop.h"
#include "platform/whole_file.h"

#include <QtWidgets>

namespace kevra {

namespace {

// Empty text or data that is no picture gives a null image, which modify tests for before it goes
// on.
QImage storedPhoto(const Row& row, const Column& field)
{
    return QImage::fromData(QByteArray::fromBase64(row.value(field).text().toLatin1()));
}

void storePhoto(Row& row, const Column& field, const QString& path)
{
    QBuffer png;
    // An unreadable file gives a null image, whose save fails, so the row keeps its old photo.
    // Whatever the file's format, the record gets PNG.
    if (!QImage(path).save(&png, "PNG"))
        throw Error("無法讀取圖形檔 " + path);
    // Base64 takes four characters for three bytes: a PNG of 30,000 bytes needs 40,000 characters
    // in the memo.
    row.setValue(field, QString::fromLatin1(png.data().toBase64()));
}

} // namespace

Item getphoto(const Column& field)
{
    const auto add = [field](Screen& screen, Row& row) {
        if (const QString path = QFileDialog::getOpenFileName(&screen, "請選一張圖形檔:", {}, "BMP (*.bmp *.BMP)");
            !path.isEmpty())
            storePhoto(row, field, path);
    };
    const auto modify = [field](Screen& screen, Row& row) {
        const QImage photo = storedPhoto(row, field);
        if (photo.isNull())
            return;
        QBuffer bmp;
        if (!photo.save(&bmp, "BMP"))
            throw Error("照片無法轉成圖形檔,未交由繪圖程式開啟");
        // The file must be written before the desktop opens it. The question then waits for the
        // clerk to save, and only a yes reads the same path back into the row.
        const QString path = screen.context().tempPath("bmp");
        writeWholeFile(path, bmp.data());
        openWithDesktop(path);
        if (screen.confirm("照片已交由繪圖程式開啟,存檔後是否取回?"))
            storePhoto(row, field, path);
    };
    return Item([=](Screen& screen) {
        if (!screen.record().has(field))
            screen.record().put(field, field.empty());
        auto* view = new QLabel;
        view->setScaledContents(true);
        view->setFixedSize(200, 150);
        screen.onRefresh([=, &screen] { view->setPixmap(QPixmap::fromImage(storedPhoto(screen.record(), field))); });
        return Card("照片處理",
                    Stack{view, Strip{scmdbtn("新增", add).whileEditing(), scmdbtn("修改", modify).whileEditing(),
                                      scmdbtn("放大", [] {}).whileEditing()}})
            .build(screen);
    });
}

Command msmail(Callback<Mail, const Row> message)
{
    const auto send = [message](Screen& screen, Row& row) {
        try {
            kvmail(message(screen, row));
        } catch (const Error& error) {
            // The return below keeps a failed mail from being reported as sent.
            screen.msgbox(MessageKind::Exclamation, error.message());
            return;
        }
        screen.inform(screen.localized("傳送完成!", "The transfer is complete!"));
    };
    return scmdbtn("傳郵件", send).english("Mail").icon("mail-send");
}

Item lbox(const Column& field, const QStringList& texts)
{
    return Item([=](Screen& screen) {
        auto* list = new QListWidget;
        list->addItems(texts);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(list, &QWidget::customContextMenuRequested, &screen,
                         [list, &screen](const QPoint& at) { screen.showEditMenu(list, list->mapToGlobal(at)); });
        QObject::connect(list, &QListWidget::currentTextChanged, &screen, [field, &screen](const QString& text) {
            // A choice made while the screen is not editing leaves the record alone.
            if (screen.isEditing())
                screen.perform([&] { screen.record().put(field, text); });
        });
        return list;
    });
}

Item getslider(const Column& field, int least, int most)
{
    return Item([=](Screen& screen) {
        auto* slider = new QSlider(Qt::Horizontal);
        // The range is set before the signal is connected: a least of 5 moves the slider from 0 to
        // 5, and that move must not be written into the record.
        slider->setRange(least, most);
        QObject::connect(slider, &QSlider::valueChanged, &screen, [field, &screen](int value) {
            if (screen.isEditing())
                screen.perform([&] { screen.record().put(field, value); });
        });
        return Stack{slider, getkey("目前刻度", field)}.build(screen);
    });
}

} // namespace kevra
