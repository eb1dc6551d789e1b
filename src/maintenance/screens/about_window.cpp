/*
 * Shows the product, its version, the licensed company and where the data lies, with links to the
 * maker when the settings hold them. The constructor reads the settings once and adds one form row
 * for each fact, then sets the form beside the picture. Clicks on a link run a stored action,
 * whose errors end in a warning.
 */
#include "framework/screens.h"
#include "maintenance/screens/screens.h"
#include "platform/desktop.h"
#include "platform/mail.h"
#include "shell/version.h"

#include <QFormLayout>
#include <QLabel>

namespace kevra {

namespace {

constexpr int PictureSize = 96;

class AboutWindow : public Screen {
public:
    explicit AboutWindow(const Opening& opening) : Screen(opening)
    {
        const bool isMaintained = settings().value(setting::maintained) == "1";
        // A blank server means that this workstation uses its own data file; this decides both the
        // edition and the data location shown.
        const QString server = settings().value(setting::server).trimmed();
        const QString edition = server.isEmpty() ? "標準版" : "網路版";
        const QString web = settings().value(setting::makerWeb).trimmed();
        const QString mail = settings().value(setting::makerMail).trimmed();
        addLine("軟體名稱", text("Kevra設備租賃管理系統[" + edition + "]"));
        addLine("版        序", text(QString("Ver ") + ProgramVersion));
        addLine("公司名稱", text(settings().company().title));
        // Which data this workstation works on; the server's setting holds no password.
        addLine("資料位置", text(server.isEmpty() ? context().home.path("data/kevra.db") : server));
        // Without an address the row is left out altogether, as is the mail row below.
        if (!web.isEmpty()) {
            addLine("Kevra網站", link(
                                     web, "點此可連結KevraERP全球資訊網", [web] { openWebPage(web); },
                                     "網路無法連接或網路未設定完成,請洽硬體管理人員"));
        }
        if (!mail.isEmpty()) {
            addLine("與我們聯絡", link(
                                      mail, "點此可以email連絡Kevra", [mail] { kvmail({mail}); }, MailProgramMissing));
        }
        // Two conditions apply: the button needs the Adjust right and appears only while the
        // maintained setting is "1".
        const Command adjustButton = scmdbtn({}, [this] { editProgram(*this, "scr_" + name()); })
                                         .icon("configure")
                                         .tip("調整")
                                         .needs(Right::Adjust)
                                         .visible(isMaintained);
        m_form->setHorizontalSpacing(16);
        setTitle("關於KevraERP管理系統");
        setBody(Stack{Card(Strip{productPicture(), m_lines}),
                      Strip{adjustButton, stretch, cancelButton().icon("application-exit").tip("離開")}});
    }

private:
    QWidget* productPicture() const
    {
        const QString own = context().home.path("kvtools/jpg/setup01.bmp");
        auto* label = new QLabel;
        // A picture in the installation's own folder takes precedence over the built-in one.
        label->setPixmap(QIcon(QFile::exists(own) ? own : ":/share/kevra.svg").pixmap(PictureSize));
        return label;
    }

    // The value widgets are made without a place of their own; adding the row hands them to the
    // form's widget.
    void addLine(const QString& caption, QWidget* value) { m_form->addRow(note(caption).build(*this), value); }

    QWidget* text(const QString& value) { return slabel(value).build(*this); }

    QWidget* link(const QString& address, const QString& tip, std::function<void()> open, const QString& failure)
    {
        // The href is only a dummy that makes the text clickable, as `open` already knows the
        // address. The address is escaped because the label reads its text as HTML.
        auto* label = new QLabel("<a href='link'>" + address.toHtmlEscaped() + "</a>");
        label->setToolTip(tip);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // Captured by value, since the click comes long after link() has returned and its
        // arguments are gone.
        connect(label, &QLabel::linkActivated, this, [=, this] {
            // Caught here because an exception must not travel out of a slot into Qt's event loop.
            try {
                open();
            } catch (const Error& error) {
                warn(failure, error.message());
            }
        });
        return label;
    }

    // Declared before the form, whose constructor takes this widget. Both exist before the
    // constructor's body adds the first line.
    QWidget* m_lines = new QWidget;
    QFormLayout* m_form = new QFormLayout(m_lines);
};

} // namespace

void registerAbout(Registry& registry)
{
    // Registered under the name by which the window is opened, and modal, so it holds the input
    // until it is closed.
    registry.add<AboutWindow>("versview").modal();
}

} // namespace kevra
