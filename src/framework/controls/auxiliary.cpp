#include "framework/controls/auxiliary.h"

#include "framework/forms/screen.h"
#include "platform/desktop.h"
#include "schema/tables.h"

#include <QtWidgets>

namespace kevra {

namespace {

QImage storedPhoto(const Row& row, const Column& field)
{
    return QImage::fromData(QByteArray::fromBase64(row.value(field).text().toLatin1()));
}

void storePhoto(Row& row, const Column& field, const QString& path)
{
    QBuffer png;
    if (!QImage(path).save(&png, "PNG"))
        throw Error("無法讀取圖形檔 " + path);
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
        const QString path = screen.context().tempPath("bmp");
        storedPhoto(row, field).save(path);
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
        slider->setRange(least, most);
        QObject::connect(slider, &QSlider::valueChanged, &screen, [field, &screen](int value) {
            if (screen.isEditing())
                screen.perform([&] { screen.record().put(field, value); });
        });
        return Stack{slider, getkey("目前刻度", field)}.build(screen);
    });
}

ItemTile::ItemTile(Screen& screen, State state) : m_screen(screen), m_state(std::move(state)), m_text(new QLabel)
{
    setFrameStyle(StyledPanel);
    m_text->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(this))->addWidget(m_text);
    screen.enlist(this);
}

void ItemTile::refresh()
{
    QStringList lines;
    if (!m_state.isCompact || !m_state.goodno.isEmpty())
        lines << "貨號:" + m_state.goodno << "貨名:" + m_state.goodname;
    if (!m_state.isFree && !m_state.isCompact) {
        lines << "會員:" + m_state.ctmno + "/" + m_state.ctmname
              << "有效止日:" + formatDate(m_state.validUntil, m_screen.settings().dateFormat());
    }
    m_text->setText(lines.join(u'\n'));

    QPalette colours;
    colours.setColor(QPalette::Window, m_state.colour);
    setPalette(colours);
    setAutoFillBackground(m_state.isFree && !m_state.isCompact);
}

void ItemTile::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_state.goodno.isEmpty() && m_screen.leaveInput())
        m_screen.perform([this] { touched(); });
}

void ItemTile::touched()
{
    const auto done = m_screen.ask(m_state.isFree ? "borrowadd" : "retboradd",
                                   {.arguments = {m_state.goodno, m_state.ctmno, m_state.tradeno}});
    if (!done)
        return;
    State next = m_state;
    next.isFree = !m_state.isFree;
    next.ctmno = next.isFree ? QString() : done->row[Customer];
    next.tradeno = next.isFree ? QString() : done->row[Document];
    next.validUntil = next.isFree ? QDate() : done->row[ValidUntil];
    try {
        next.goodname = m_screen.db().lookup(goods::goodname, goods::goodno == next.goodno);
        next.ctmname = next.isFree ? QString() : m_screen.db().lookup(ctm::ctmname, ctm::ctmno == next.ctmno);
    } catch (const StoreError& error) {
        throw Refusal("無法建立通道,請重新進入系統\n\n" + error.message());
    }
    m_state = std::move(next);
}

} // namespace kevra
