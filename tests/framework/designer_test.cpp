/*
 * Drives the layout designer with mouse and keys and checks the outcome in the layout text it
 * saves, in the fields beside the canvas and in a later print. The fixture opens the designer on
 * the bench's report by way of the adjustment list, and turns points on the board into mouse
 * events on the canvas. A test that brings a layout of its own writes it before the designer
 * opens. The Board and Design tests need no window: they parse a layout from text, then paint or
 * change it directly.
 */
#include "framework/designer/canvas.h"
#include "framework/designer/samples.h"
#include "framework/printing/zoom.h"
#include "report/exports/export_program.h"
#include "report_bench.h"

#include <QPicture>
#include <QTest>

namespace kevra {

using testing::HasSubstr;
using testing::Not;

class Designer : public ReportBench {
protected:
    // Band first, then the element within it: the heading's title and the detail's item code as
    // the bench's layout starts out. Once a test moves or deletes an element, the same spot may
    // name another one or none.
    static constexpr Spot Title{0, 0};
    static constexpr Spot Code{1, 0};

    // Leaves the print dialog pbench and the list scr_pbench open beneath whatever the item opens,
    // so a test can go back to them. The Window returned is that of the list; a caller fetches the
    // one just opened by its own name.
    Window adjust(const QString& item)
    {
        station.ask("pbench").press("程式調整");
        return station.window("scr_pbench").choose({}, item).press("ok");
    }
    Window design()
    {
        adjust("報表格式調整(Report)");
        return station.window("designer");
    }
    Canvas& canvas() { return *station.window("designer").screen().findChild<Canvas*>(); }
    // A copy, taken anew at each call: ask again after a change, since a board kept from before
    // tells where things stood then.
    Board board() { return canvas().board(); }

    // Both points are in the canvas's own pixels. The stop half way makes the canvas follow a
    // movement rather than meet a single jump to the goal.
    void drag(QPointF from, QPointF to)
    {
        QWidget* surface = canvas().widget();
        const auto send = [surface](QTest::MouseAction action, QPointF point) {
            // The events enter by the native window, so that Qt finds the widget under the mouse
            // itself; the point must therefore be in the window's coordinates.
            const QPoint place = surface->mapTo(surface->window(), point.toPoint());
            // In Qt a move names no button as its cause; that the left one is down is known from
            // the press before it.
            const Qt::MouseButton button = action == QTest::MouseMove ? Qt::NoButton : Qt::LeftButton;
            act([=] { QTest::mouseEvent(action, surface->window()->windowHandle(), button, {}, place, 0); });
        };
        send(QTest::MousePress, from);
        send(QTest::MouseMove, (from + to) / 2);
        send(QTest::MouseMove, to);
        send(QTest::MouseRelease, to);
    }
    // The offset is in millimetres of the paper, the layout's own unit, and is turned into pixels
    // at the board's present zoom.
    void dragBy(QPointF from, QPointF millimetres) { drag(from, from + millimetres * board().scale()); }
    // A drag of no length: press and release fall on the element's centre, which chooses it and
    // leaves it where it was.
    void click(Spot spot) { dragBy(board().elementRect(spot).center(), {}); }
    // Reads the file back after the button is pressed, so that expectations hold for what is on
    // the disk and not for what the board shows.
    std::string saved(Window& designer)
    {
        designer.press("存檔");
        return read("rpt/rpbench.rpt").toStdString();
    }
};

TEST_F(Designer, ALayoutChangedInTheDesignerChangesTheNextPrint)
{
    Window designer = design();
    click(Title);
    designer.key(Qt::Key_Return).keys("新的表頭");
    click(Code);
    auto* fields = designer.screen().findChild<QTreeWidget*>();
    act([=] {
        fields->setCurrentItem(fields->findItems("worth", Qt::MatchRecursive).at(0));
        fields->setFocus();
    });
    // The field taken from the tree joins the item code instead of replacing it: the print below
    // reads G2 and then the amount, with the two decimals given here.
    designer.key(Qt::Key_Return).choose("格式", "小數").fill("位數", "2").press("結束");
    station.expectMessage("是否存檔").answer(Answer::Yes);

    station.window("scr_pbench").press("cancel");
    station.window("pbench").press("印表列印");
    // simplified() folds blanks and line breaks, so the words count and their spacing does not.
    EXPECT_EQ(tray.take().value(1).simplified(), "新的表頭 G2 2,000.00");
}

TEST_F(Designer, TheMouseMovesResizesAndRehomes)
{
    Window designer = design();
    // The text starts at 0 0, 30 wide and 6 high. Moved by 20 and 2, then pulled at its corner by
    // 10 and 5, it reads 20 2 40 11, and the detail is 13 high, the 2 above the text and its 11.
    dragBy(board().elementRect(Code).center(), {20, 2});
    dragBy(board().elementRect(Code).bottomRight(), {10, 5});
    EXPECT_THAT(saved(designer), HasSubstr("detail 13\n  text 20 2 40 11 | {goodno}"));

    // From 20, a move of 25 to the left would end at -5; the element stops at the band's left
    // edge, 0.
    dragBy(board().elementRect(Code).center(), {-25, 0});
    // The grip lies 4 pixels below the band's bottom and 9 in from its right end; pulling it
    // changes the height of the band and leaves the elements alone.
    dragBy(board().bandRect(0).bottomRight() + QPointF(-9, 4), {0, 8});
    EXPECT_THAT(saved(designer), testing::AllOf(HasSubstr("pagehead 20\n"), HasSubstr("text 0 2 40 11")));

    // Dropped on another band, the title belongs to that band: the heading is left without an
    // element, and the title is written after the code that stood there before.
    drag(board().elementRect(Title).center(), board().bandRect(1).center());
    EXPECT_THAT(saved(designer), testing::ContainsRegex("pagehead 20\n\ndetail 13\n.*goodno.*\n.*品項表"));

    // The heading is empty by now, so this drag begins on no element and spans a frame instead.
    // The frame takes in both texts, and one Delete removes them together.
    drag(board().bandRect(0).center(), board().bandRect(1).bottomLeft());
    designer.key(Qt::Key_Delete);
    EXPECT_THAT(saved(designer), Not(HasSubstr("text")));
}

TEST_F(Designer, EachGestureIsOneStepToUndo)
{
    Window designer = design();
    dragBy(board().elementRect(Code).center(), {20, 0});
    // The two arrow keys move the text by 0.6 in all and count as one step. Three undos therefore
    // take back the type size, then both keys, then the drag, after which there is nothing left to
    // undo.
    designer.key(Qt::Key_Right).key(Qt::Key_Right, Qt::ControlModifier).type("字級", "12");
    EXPECT_THAT(saved(designer), HasSubstr("text 20.6 0 30 6 | {goodno} | size=12"));
    EXPECT_EQ(designer.press("復原").text("字級"), "9.0");
    EXPECT_EQ(designer.press("復原").text("左"), "20.00");
    EXPECT_FALSE(designer.press("復原").isEnabled("復原"));
    EXPECT_EQ(designer.press("重做").key(Qt::Key_Y, Qt::ControlModifier).text("左"), "20.60");

    // Two steps are redone and the type size is not, so the layout differs from the saved one and
    // closing asks. The third redo makes the two alike again, and the window closes without a
    // question.
    closeByFrame(designer);
    station.expectMessage("是否存檔").answer(Answer::Cancel);
    EXPECT_FALSE(designer.press("重做").press("結束").isOpen());
}

TEST_F(Designer, BandsAreAddedFromTheMenuAndRemoved)
{
    Window designer = design().press("新增區段");
    // Direct children only, so that a menu nested deeper, such as one of a field's, is not taken
    // for this one.
    auto* menu = designer.screen().findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    act([=] {
        // Triggering an action from code does not close its menu as a click would, so that is done
        // separately. The last entry adds a group.
        menu->actions().last()->trigger();
        menu->close();
    });
    // The band chosen after adding is the group's heading, so removing it leaves the group's own
    // line and its foot in the layout.
    designer.type("分組依據", "goodname").tick("每組重編頁次").shot("designer_band").press("刪除區段");
    EXPECT_THAT(saved(designer), testing::AllOf(HasSubstr("group goodname | restart"), HasSubstr("groupfoot 8 group=2"),
                                                Not(HasSubstr("grouphead"))));
}

TEST_F(Designer, AFaultyExpressionIsShownWhereItStands)
{
    Window designer = design();
    click(Code);
    designer.fill("內容", "{godno}");
    // Choosing another element takes the faulty text out of the field. The preview's message must
    // bring back the element at fault, which the check of 內容 below shows.
    click(Title);
    designer.press("預覽");
    station.expectMessage("不明的名稱「godno」").ok();
    EXPECT_EQ(designer.text("內容"), "{godno}");
    designer.press("存檔");
    station.expectMessage("仍要存檔").answer(Answer::No);
    EXPECT_FALSE(read("rpt/rpbench.rpt").contains("godno"));
}

TEST_F(Designer, StartsFromTheShippedLayoutOrANewOne)
{
    // This cannot be parsed, so the designer names the line at fault and asks; with Yes it starts
    // from the shipped layout, which the save then puts in place of the nonsense.
    write("rpt/rpdgqty.rpt", "nonsense");
    station.ask("designer", {.arguments = {"rpdgqty"}});
    station.expectMessage("第 1 行").answer(Answer::Yes);
    Window designer = station.window("designer");
    click({0, 0});
    designer.shot("designer").press("預覽");
    station.window("preview").shot("designer_preview").press("結束");
    designer.press("存檔").press("結束");
    // Given no folder, loadLayout answers with the shipped layout, the measure for the one just
    // saved.
    EXPECT_EQ(loadLayout("rpdgqty", path("rpt")).bands.size(), loadLayout("rpdgqty", {}).bands.size());

    // No layout of this name was written, so the designer starts a new one. The tick is what puts
    // the labels line into the saved text.
    station.ask("designer", {.arguments = {"rpnew"}})
        .key(Qt::Key_Down)
        .press("條碼")
        .shot("designer_new")
        .tick("標籤:每筆資料印一張")
        .shot("designer_page")
        .press("存檔");
    EXPECT_THAT(read("rpt/rpnew.rpt").toStdString(),
                testing::AllOf(HasSubstr("labels 3"), HasSubstr("detail 10\n  barcode")));
}

TEST_F(Designer, EveryShippedLayoutPrintsSamplesAlikeOnceSaved)
{
    const ReportStyle style = reportStyle(station.context());
    for (const QString& name : shippedLayouts()) {
        SCOPED_TRACE(name.toStdString());
        const Layout shipped = loadLayout(name, {});
        const Report report = withSamples({}, shipped, style);
        // Sorted, so the order in which the elements are drawn does not count, while a word lost,
        // added or changed does. The first page alone is compared.
        const auto words = [&](const Layout& layout) {
            QStringList all = render(layout, report, style).pageText(0).simplified().split(u' ');
            all.sort();
            return all;
        };
        // Takes the layout through the designer's form, its text and the parser, as a save and a
        // load do. A text that no longer parses is reported under the layout's name, and the loop
        // goes on to the next.
        EXPECT_NO_THROW(EXPECT_EQ(words(Layout::parse(Design(shipped).layout.toText(), name)), words(shipped)));
    }
}

TEST_F(Designer, AFigureTheFieldRefusesLeavesTheLayoutAsItWas)
{
    Window designer = design();
    click(Title);
    // The board's size follows the paper and the rectangle follows the title, so a refused figure
    // that got into the layout would show in one of them.
    const auto geometry = [this] { return std::pair(board().size(), board().elementRect(Title)); };
    const auto before = geometry();
    for (const auto& [field, typed] : {std::pair("紙寬", "12345678"),
                                       {"左邊界", "1000"},
                                       {"區段高度", "99999"},
                                       {"上", "1000"},
                                       {"寬", "-12345678"}}) {
        SCOPED_TRACE(field);
        const QString stored = designer.text(field);
        designer.type(field, typed);
        station.expectMessage(QString("「%1」").arg(field)).ok();
        EXPECT_EQ(designer.text(field), typed);
        EXPECT_EQ(geometry(), before);
        // Puts an acceptable figure back before the loop goes on to another field.
        designer.type(field, stored);
    }
    // Saved without leaving the field, as a clerk may.
    EXPECT_THAT(saved(designer.fill("紙寬", "999.99")), HasSubstr("paper 999.99 297"));
    // The paper's width in whole pixels, with the border on both sides of it.
    EXPECT_EQ(board().size().width(), 2 * Board::Border + qRound(999.99 * board().scale()));
    // Closing takes in a figure whose field was not left, as saving does: the question shows that
    // 500 counted as a change.
    closeByFrame(designer.fill("紙寬", "500"));
    station.expectMessage("是否存檔").answer(Answer::Cancel);
}

TEST_F(Designer, ALengthBelowItsLeastOrWithACommaAstrayIsRefusedInWordsAndTheLayoutKeptAsItWas)
{
    Window designer = design();
    click(Title);
    const auto geometry = [this] { return std::pair(board().size(), board().elementRect(Title)); };
    const auto before = geometry();
    // The least differs by field: 0.10 for a side, 0.00 for a place, 2.0 for the type size, 1.00
    // for the paper. In 1,5 the comma groups no thousands, so the message quotes what was typed
    // instead of naming a limit.
    for (const auto& [field, typed, told] : {std::tuple("寬", "-5", "「寬」最小只能是 0.10,請重新輸入"),
                                             {"高", "0.05", "「高」最小只能是 0.10,請重新輸入"},
                                             {"左", "-5", "「左」最小只能是 0.00,請重新輸入"},
                                             {"字級", "0", "「字級」最小只能是 2.0,請重新輸入"},
                                             {"紙寬", "0.5", "「紙寬」最小只能是 1.00,請重新輸入"},
                                             {"左邊界", "1,5", "「1,5」不是數字,此欄只能輸入數字"}}) {
        SCOPED_TRACE(field);
        const QString stored = designer.text(field);
        designer.type(field, typed);
        station.expectMessage(told).ok();
        EXPECT_EQ(designer.focused(), field);
        EXPECT_EQ(designer.text(field), typed);
        EXPECT_EQ(geometry(), before);
        designer.type(field, stored);
    }
}

// A layout holds lengths wider than a field takes typed, and a band as tall as what stands in it.
TEST_F(Designer, AFieldLetsALengthOfTheLayoutThatItShowsThroughUntouched)
{
    // The detail's text begins at 999.99 and is 999.99 high, so it ends at 1999.98, the height
    // given to its band.
    write("rpt/rpbench.rpt", "paper 3000 2000\n"
                             "margins 1200 1100 1300 1400\n"
                             "labels 30 1500 1600 1100 1200\n"
                             "pagehead 12\n"
                             "  text 0 0 60 8 | 品項表\n"
                             "detail 1999.98\n"
                             "  text 1500 999.99 1200 999.99 | {goodno} | size=1200\n"
                             "  box 1100 1000 1400 1000 | stroke=1000\n");
    Window designer = design();
    // Enters a field and leaves it without typing. A field that checked its figure against its own
    // limits would show a message and keep the focus.
    const auto tabThrough = [&](const QStringList& fields) {
        for (const QString& field : fields) {
            SCOPED_TRACE(field.toStdString());
            designer.click(field).key(Qt::Key_Tab);
            EXPECT_EQ(station.message(), "");
            EXPECT_NE(designer.focused(), field);
        }
    };
    // Page Down goes from element to element while the canvas has the focus, which tabThrough left
    // in a field. The steps count on from the element chosen last.
    const auto select = [&](int steps) {
        act([this] { canvas().setFocus(); });
        for (int step = 0; step < steps; ++step)
            designer.key(Qt::Key_PageDown);
    };
    select(1);
    tabThrough({"左", "上", "寬", "高", "字級"});
    select(2);
    tabThrough({"左", "上", "寬", "高", "線寬", "區段高度"});
    tabThrough(
        {"紙寬", "紙高", "左邊界", "右邊界", "上邊界", "下邊界", "每列張數", "標籤寬", "標籤高", "橫間距", "直間距"});
    // A spin box cuts a figure beyond its range down without a word, so the text itself must show
    // that 30 came through whole.
    QStringList spun;
    for (const QSpinBox* spin : designer.screen().findChildren<QSpinBox*>())
        spun << spin->text();
    EXPECT_TRUE(spun.contains("30")) << spun.join(' ').toStdString();
    // Undo still disabled means that no field wrote a figure back into the layout.
    EXPECT_FALSE(designer.isEnabled("復原"));

    // The very height that the layout may hold is refused once it is typed, as the field takes
    // 999.99 at most.
    designer.type("區段高度", "1999.98");
    station.expectMessage("「區段高度」最大只能是 999.99").ok();
    EXPECT_FALSE(designer.isEnabled("復原"));
}

// A rule's side of no length is 0, so a rule takes 0 in either field, as its layout line does.
TEST_F(Designer, ARuleTakesZeroInEitherSide)
{
    write("rpt/rpbench.rpt", "pagehead 12\n"
                             "  rule 0 11 186 0 | stroke=0.5\n"
                             "  rule 100 0 0 12 | stroke=0.5\n");
    Window designer = design();
    for (const char* side : {"寬", "高"}) {
        act([this] { canvas().setFocus(); });
        // The first round sets the level rule's width of 186 to 0, the second the upright rule's
        // height of 12; both then have no length in either direction.
        designer.key(Qt::Key_PageDown).type(side, "0");
        EXPECT_EQ(station.message(), "") << side;
    }
    const std::string layout = saved(designer);
    EXPECT_THAT(layout, HasSubstr("rule 0 11 0 0 "));
    EXPECT_THAT(layout, HasSubstr("rule 100 0 0 0 "));
}

TEST(Board, DrawsNoMoreOfTheLargestPaperThanOfA4)
{
    // The same view at the largest zoom: all that lies beyond it, ruler ticks and grid lines included, is left out.
    const auto drawn = [](const QString& paper) {
        // The scale is in pixels to the millimetre: at zoom 1 and 96 pixels to the inch it is 96 /
        // 25.4, about 3.78.
        const Design design(Layout::parse(paper + "\npagehead 5000\ntext 10 10 40 6 | x\ndetail 5000", {}));
        const Board board(design, MostZoom * 96 / MillimetresPerInch);
        QPicture picture;
        QPainter painter(&picture);
        board.paint(painter, QRectF(300, 0, 1366, 768));
        painter.end();
        return picture.size();
    };
    // A QPicture records the drawing commands, so its size measures the work done, whatever the
    // speed of the machine.
    EXPECT_LE(drawn("paper 5000 5000"), drawn("paper A4"));
}

TEST(Board, LooksTheSamePaintedInSquaresAsWhole)
{
    // As a scroll paints it, a strip at a time: ruler numbers, grid lines and elements cut at the edges of each. (Not
    // larger: glyphs that big are drawn as shapes, whose edges shade a little differently where they are cut.)
    const Design design(Layout::parse("pagehead 12\ntext 3 2 40 6 | 表頭 | size=14\nrule 0 11 186 0 | stroke=0.5\n"
                                      "detail 9\nbox 20 1 30 7 | stroke=2\ntext 60 1 50 6 | {goodname}",
                                      {}));
    for (const double zoom : {LeastZoom, 1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        const Board board(design, zoom * 96 / MillimetresPerInch);
        // Paints the board square by square, each clipped to itself. With the board's longer side
        // as the square's, a single one covers it whole.
        const auto painted = [&](int side) {
            QImage image(board.size(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so without a fill two equal paintings could
            // differ.
            image.fill(Qt::gray);
            QPainter painter(&image);
            for (int x = 0; x < image.width(); x += side) {
                for (int y = 0; y < image.height(); y += side) {
                    painter.setClipRect(QRect(x, y, side, side));
                    board.paint(painter, QRect(x, y, side, side));
                }
            }
            return image;
        };
        EXPECT_TRUE(painted(37) == painted(std::max(board.size().width(), board.size().height())));
    }
}

TEST(Design, AGroupGoesWithItsLastBand)
{
    Design design(Layout::parse("detail 5", {}));
    design.addGroup("outer");
    design.addGroup("inner");
    // The bands stand as outer head, inner head, detail, inner foot, outer foot. Removing 4 first
    // leaves the outer head at 0; once both are gone the outer group goes too, and the inner one
    // is numbered 1 instead of 2.
    for (const int outer : {4, 0}) {
        design.chooseBand(outer);
        design.removeBand();
    }
    EXPECT_THAT(design.layout.toText().simplified().toStdString(),
                testing::EndsWith("9 group inner grouphead 8 group=1 detail 5 groupfoot 8 group=1"));
}

TEST_F(Designer, TheProgramEditorNamesTheFaultyLineAndSaves)
{
    write("prg/ex_pbench.js", QString::fromUtf8(readWholeFile(ExportTemplate)));
    adjust("匯出程式調整(Export)");
    Window editor = station.window("prgedit").key(Qt::Key_Down).keys("let = ;\n").press("檢查語法");
    station.expectMessage("ex_pbench.js 第 2 行").ok();
    editor.shot("prgedit").press("結束");
    // Saving on the way out is followed by a compilation, which meets the same fault again after
    // its notice is confirmed.
    station.expectMessage("是否存檔").answer(Answer::Yes);
    station.expectMessage("請按確定鈕開始編譯程式!").ok();
    station.expectMessage("第 2 行").ok();

    station.window("scr_pbench").shot("adjustment").choose({}, "欄位名稱調整(Screen)").press("ok");
    station.expectMessage("欄位名稱調整檔(" + path("prg/scr_pbench.js") + "),不存在").ok();
}

TEST_F(Designer, TheContentBoxSettlesWhateverItHolds)
{
    // Text that fits the box's lines only while it has no scroll bar, and needs one more once it has: a round of
    // showing and hiding the bar that never ends fails here rather than holding the run.
    const ActLimit limit(std::chrono::seconds(10));
    Window designer = design();
    click(Title);
    QPlainTextEdit* box = designer.screen().findChild<QPlainTextEdit*>();
    ASSERT_TRUE(box && box->isVisible());
    // The same text arrives in a box that is empty, that holds six lines, or that holds one long
    // line, as the state before it may decide how the scroll bar behaves.
    for (const QString& before : {QString(), QString("1\n2\n3\n4\n5\n6"), QString(40, u'長'), QString(34, u'9')}) {
        // A separate act, so that the box has laid out this text before the next one replaces it.
        act([&] { box->setPlainText(before); });
        act([&] { box->setPlainText("１２12２.５0許功蓋２.５😀9999999993\t4\n"); });
    }
}

} // namespace kevra
