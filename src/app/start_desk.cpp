/*
 * Builds the start desk: a banner on top, two rows of cards whose tiles open windows from the
 * menu, and a row of module buttons below. The tiles come from two tables that name a pad and its
 * rows, and prompt, window and rights cell are taken from the menu bar found there. The banner
 * also makes the call panel and its CallPoll, which stays idle until opened() starts it. So the
 * constructor must have built the banner before the desk is opened.
 */
#include "app/start_desk.h"

#include "app/call_poll.h"

#include "base/text.h"
#include "framework/forms/theme.h"
#include "framework/forms/workspace.h"
#include "shell/menu_table.h"

#include <QtWidgets>

namespace kevra {

namespace {

// One card. The pad counts from 1, and each row must name a bar that exists, since tileCard uses
// what menuBarAt gives without a check.
struct TileGroup {
    int pad;
    QColor colour;
    /// Rows of the pad, with their icons.
    std::vector<std::pair<int, const char*>> tiles;
};

// clang-format off
const TileGroup DailyWork[] = {
    {4, {0x1f, 0x6f, 0xc5}, {{1, "document-sign"}, {2, "document-export"}, {3, "document-import"}}},
    {6, {0xc9, 0x6a, 0x12}, {{1, "archive-insert"}, {2, "archive-extract"}, {4, "wallet-open"}}},
    {7, {0x0f, 0x87, 0x8a}, {{1, "view-list-details"}, {3, "view-financial-account-loan"}, {4, "view-calendar-upcoming-days"}}},
    {8, {0x7a, 0x4f, 0xc0}, {{1, "office-chart-bar"}, {2, "office-chart-pie"}}},
};
// The place in the table is the column: the first card here, pad 5, stands below the first of
// DailyWork, pad 4. The constructor reads four entries from each table.
const TileGroup Records[] = {
    {5, {0x24, 0x8a, 0x4b}, {{1, "view-financial-account-savings"}, {2, "view-financial-list"}, {3, "view-financial-account-cash"},
                             {4, "edit-undo"}, {5, "view-pim-tasks-pending"}, {6, "view-calendar-list"}, {9, "view-statistics"}}},
    {3, {0xc2, 0x44, 0x66}, {{1, "view-group"}, {2, "rating-unrated"}, {3, "map-globe"}, {4, "view-pim-contacts"},
                             {5, "mail-message"}, {6, "dialog-cancel"}}},
    {2, {0x3c, 0x5c, 0xb8}, {{1, "view-list-icons"}, {2, "view-list-tree"}, {3, "view-list-text"}, {4, "package"},
                             {5, "tag"}, {6, "view-barcode"}}},
    {1, {0x56, 0x66, 0x7a}, {{1, "user-identity"}, {2, "user-others"}, {3, "go-home"}, {4, "view-bank"},
                             {5, "group"}, {6, "view-currency-list"}}},
};
// clang-format on

constexpr QColor Navy{0x17, 0x2b, 0x45};

bool frontDeskInUse(const Settings& settings)
{
    return settings.is(pos::frontDeskModule, u"1");
}

bool showsWarrantiesAtStart(const Settings& settings)
{
    return settings.is(pos::serialsModule, u"1") && settings.is(pos::warrantyReportAtLogin, u"1");
}

/// The installation's own logo and title pictures.
QStringList customPictures(const Settings& settings)
{
    // The list is either empty or holds exactly two paths, logo first and title second; banner()
    // relies on that when it takes the first and the last.
    if (!settings.is(pos::ownPictures, u"1"))
        return {};
    const QString folder = settings.get(pos::pictureFolder).trimmed();
    // A blank folder adds no separator, so the bare file name is looked up from the program's
    // home.
    const QString start = folder.isEmpty() ? folder : folder + u'\\';
    return {start + settings.get(pos::logoPicture).trimmed(), start + settings.get(pos::headerPicture).trimmed()};
}

/// The icon in white on a rounded square.
QIcon badge(const QString& icon, const QColor& colour, int size)
{
    constexpr int Sharpness = 2;
    const int side = size * Sharpness;
    // The glyph fills about two thirds of the square. For size 48 the side is 96, and 96 * 0.66 /
    // 22 gives a ratio of 2.88, so a glyph of 22 comes out some 63 pixels wide.
    QPixmap glyph = QIcon::fromTheme(icon).pixmap(QSize(22, 22), side * 0.66 / 22);
    // With the ratio left at 2.88 the glyph would be drawn only 22 wide, while the centring below
    // reckons with its 63 pixels.
    glyph.setDevicePixelRatio(1);
    // An icon the theme does not have gives a null pixmap, which cannot be painted on; the badge
    // is then the plain coloured square.
    if (!glyph.isNull()) {
        QPainter tint(&glyph);
        // SourceIn keeps the glyph's own transparency and replaces its colour, so the white takes
        // the shape of the icon.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(glyph.rect(), Qt::white);
    }
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(square.rect(), side / 4.0, side / 4.0);
    painter.drawPixmap((side - glyph.width()) / 2, (side - glyph.height()) / 2, glyph);
    // Ended by hand because the pixmap is copied into the icon on return, while the painter would
    // still be active on it.
    painter.end();
    return square;
}

Button* tile(Screen& desk, Command command, const QColor& colour, int iconSize, Qt::ToolButtonStyle style)
{
    // Takes the icon's name out of the command before the button gets it, so that the badge set
    // below is the button's picture.
    const QString icon = std::exchange(command.options.icon, {});
    auto* button = new Button(desk, std::move(command), Button::Look::Bar);
    button->setIcon(badge(icon, colour, iconSize));
    button->setIconSize({iconSize, iconSize});
    button->setToolButtonStyle(style);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

QWidget* tileCard(Screen& desk, const TileGroup& group, bool isLarge)
{
    constexpr int MostRows = 7;
    auto* tiles = new QWidget;
    auto* layout = new QGridLayout(tiles);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    // The place counts the tiles, not the pad's rows: rows 1, 2 and 4 of pad 6 stand at 0, 1 and 2
    // without a gap.
    for (int place = 0; const auto& [row, icon] : group.tiles) {
        const MenuBar& bar = *menuBarAt({group.pad, row});
        QString caption = withoutBlanks(bar.prompt);
        // Breaks a large caption before its last three characters, or its last four if it is
        // longer than seven or ends in 系統: six characters split 3 and 3, eight split 4 and 4. The
        // prompt must have at least that many.
        if (isLarge)
            caption.insert(caption.size() - (caption.size() > 7 || caption.endsWith("系統") ? 4 : 3), u'\n');
        // Holds a reference to the bar, not a copy, so the bar must live as long as the tile.
        const auto open = [&desk, &bar] { desk.workspace().open(bar.screen, {.cell = bar.cell}); };
        layout->addWidget(tile(desk, scmdbtn(isLarge ? caption : " " + caption, open).icon(icon).opens(bar.screen),
                               group.colour, isLarge ? 48 : 28,
                               isLarge ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon),
                          isLarge ? 0 : place, isLarge ? place : 0);
        ++place;
    }
    // Small cards share their height among seven rows even with six tiles, so tiles in
    // neighbouring cards stand level.
    for (int row = 0; !isLarge && row < MostRows; ++row)
        layout->setRowStretch(row, 1);
    // The width hint is ignored so that long captions do not widen their column; the equal
    // stretches then keep the four columns alike.
    tiles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    return Card(menuPads()[group.pad - 1].prompt, tiles).build(desk);
}

QLabel* bannerText(const QString& text, int pixels, const char* colour = "white")
{
    auto* label = new QLabel(text);
    // Left to itself a label guesses the format, and a company title that looks like markup would
    // not be shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QString("color: %1; font-size: %2px;").arg(colour).arg(pixels));
    return label;
}

QLabel* bannerPicture(const QPixmap& picture)
{
    auto* label = new QLabel;
    // Only scales down, keeping the proportions: a picture 104 high is halved to 52, one 40 high
    // stays as it is.
    label->setPixmap(picture.height() > 52 ? picture.scaledToHeight(52, Qt::SmoothTransformation) : picture);
    return label;
}

} // namespace

StartDesk::StartDesk(Workspace& workspace) : Screen({workspace, "funre"})
{
    auto* cards = new QWidget;
    auto* grid = new QGridLayout(cards);
    grid->setContentsMargins(20, 16, 20, 12);
    grid->setSpacing(14);
    for (int column = 0; column < 4; ++column) {
        grid->addWidget(tileCard(*this, DailyWork[column], true), 0, column);
        grid->addWidget(tileCard(*this, Records[column], false), 1, column);
        grid->setColumnStretch(column, 1);
    }
    grid->addWidget(moduleButtons(), 2, 0, 1, 4);
    grid->setRowStretch(1, 1);
    // On a large display the tiles stay together rather than drift apart.
    cards->setMaximumSize(1560, 760);

    auto* middle = new QHBoxLayout;
    middle->addWidget(cards);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(banner());
    layout->addLayout(middle, 1);
    setStyleSheet("QToolButton { border: none; border-radius: 6px; padding: 4px; }"
                  "QToolButton:hover, QToolButton:focus { background: #e3edf9; }"
                  "QToolButton:pressed { background: #cddff5; }");
}

void StartDesk::showCompanyTitle()
{
    // Finds nothing when the title is a picture, since banner() gives this name to the text label
    // alone; the picture then stays.
    if (auto* company = findChild<QLabel*>(CompanyLabel))
        company->setText(withoutBlanks(settings().company().title));
}

QWidget* StartDesk::banner()
{
    auto* band = new QFrame;
    band->setObjectName("banner");
    band->setStyleSheet(QString("#banner { background: qlineargradient(x1: 0, x2: 1, stop: 0 %1, stop: 1 %2); }")
                            .arg(Navy.name(), theme::Accent.name()));
    band->setFixedHeight(76);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(14);

    const QStringList pictures = customPictures(settings());
    // An empty path gives a null pixmap, as does a file that cannot be loaded. Logo and title fall
    // back separately, to the program's icon and to the company's name.
    const QPixmap logo(pictures.isEmpty() ? QString() : context().home.path(pictures.first()));
    const QPixmap title(pictures.isEmpty() ? QString() : context().home.path(pictures.last()));
    layout->addWidget(bannerPicture(logo.isNull() ? QIcon(":/share/kevra.svg").pixmap(44) : logo));
    QLabel* company = title.isNull() ? bannerText(withoutBlanks(settings().company().title), 24) : bannerPicture(title);
    company->setObjectName(title.isNull() ? CompanyLabel : "");
    layout->addWidget(company);
    layout->addWidget(bannerText("設備租賃管理系統", 15, "#b9cde6"));
    layout->addStretch();

    layout->addWidget(callPanel());

    QLabel* today = bannerText({}, 15);
    const auto showToday = [this, today] {
        const QDate date = context().clock().date();
        today->setText(formatDate(date, settings().dateFormat()) + "  " + QLocale().dayName(date.dayOfWeek())
                       + (settings().loginOn() ? "　　" + context().user.id : QString()));
    };
    auto* minutes = new QTimer(this);
    connect(minutes, &QTimer::timeout, today, showToday);
    minutes->start(std::chrono::minutes(1));
    // Called once by hand, since the first timeout is a minute away. After that a desk left open
    // overnight shows the new date within a minute of midnight.
    showToday();
    layout->addWidget(today);

    // Looked up once, while the desk is built; a file put there later brings the button out only
    // with a new desk.
    const bool adjustable = QFile::exists(context().home.path("sysinit.set"));
    const Command adjust =
        scmdbtn({}, [this] { editOwnProgram(); }).icon("configure").tip("調整劃面").visible(adjustable);
    Button* adjustButton = tile(*this, adjust, Navy, 32, Qt::ToolButtonIconOnly);
    adjustButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(adjustButton);
    return band;
}

QWidget* StartDesk::callPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName("callPanel");
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins({});
    QLabel* number = bannerText({}, 18, "#ffd970");
    number->setObjectName("callNumber");
    QLabel* name = bannerText({}, 18, "#ffd970");
    name->setObjectName("callName");
    // The poll hides the panel, keeps the two labels to fill them, and belongs to the desk. The
    // answer button reads m_calls when it is clicked.
    m_calls = new CallPoll(*this, panel, number, name);
    const Command answer = scmdbtn({}, [this] { m_calls->answerShown(); }).icon("call-start").tip("接聽電話");
    Button* answerButton = tile(*this, answer, theme::Accent, 32, Qt::ToolButtonIconOnly);
    answerButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(answerButton);
    layout->addWidget(bannerText("來電:", 18, "#ffd970"));
    layout->addWidget(number);
    layout->addWidget(name);
    return panel;
}

QWidget* StartDesk::moduleButtons()
{
    const auto opening = [this](const char* caption, const char* icon, const QString& window,
                                std::optional<Cell> cell = {}) {
        // Captures by copy, because the parameters of this helper are gone by the time the button
        // is clicked.
        return scmdbtn(caption, [=, this] { workspace().open(window, {.cell = cell}); }).icon(icon).opens(window);
    };
    Items buttons;
    for (Command command : {
             opening("關於", "documentinfo", "versview", Cell{10, 11}),
             opening("櫃檯", "edit-find-user", "counter"),
             opening("待辦", "view-pim-tasks", "wkregistry"),
             opening("郵件", "mail-send", "addmail"),
             opening("簡訊", "dialog-messages", "addmsg2"),
             frontDeskInUse(settings()) ? opening("前檯", "view-financial-account-cash", "output4", Cell{9, 46})
                                        : opening("來電", "call-start", "registry"),
             opening("備份", "document-save-all", "backup7"),
             scmdbtn("結束", [this] { workspace().endProgram(); }).icon("system-shutdown"),
         }) {
        command.caption.prepend(u' ');
        buttons.emplace_back(tile(*this, command, Navy, 34, Qt::ToolButtonTextBesideIcon));
    }
    return Card(Strip(buttons)).build(*this);
}

void StartDesk::opened()
{
    // The start may raise a warning about the box and asks for the main window's handle, so it
    // waits until the desk is open.
    m_calls->start();
    // Nobody asked for the report, so a user who may not see it is not told off.
    constexpr Cell cell{9, 65};
    if (showsWarrantiesAtStart(settings()) && canOpen("pdaywd") && context().rights(cell).allows(Right::Access))
        workspace().open("pdaywd", {.arguments = {context().today()}, .cell = cell});
}

} // namespace kevra
