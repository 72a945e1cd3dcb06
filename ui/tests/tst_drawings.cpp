// SPDX-License-Identifier: MIT

#include "ui/drawing_view.h"
#include "drawing/drawings.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <variant>
#include <vector>

namespace {

// Paints the two beam drawings off screen and checks the pixels. A test takes a Panel, layoutOf()
// turns it into the panel's size, the picture's place and the elements, and render() paints these
// through a DrawingView into an image. The tests then probe single points, the extent of the
// texts, empty regions and line widths, or compare two whole images. Points and boxes are given in
// panel pixels, counted from the panel's top left corner and not the picture's; only at higher
// densities do image pixels differ from them.
enum class Panel { OneOpening, TwoOpenings };

// Where the window places each drawing: the panel, and the picture inside it,
// larger than the panel and starting above and to the left of it.
struct PanelLayout {
    QSize panelSize;
    // In panel pixels. Drawing a)'s picture starts at (-32, -40), so the panel's corner shows the
    // picture's pixel (32, 40).
    QRect picture;
    // A reference and not a copy, so the list must outlive the layout.
    const std::vector<drawing::Element> &elements;
};

PanelLayout layoutOf(Panel panel)
{
    if (panel == Panel::OneOpening)
        return {{289, 217}, {-32, -40, 436, 317}, drawing::oneOpening()};
    return {{249, 217}, {-168, -40, 420, 317}, drawing::twoOpenings()};
}

// Paints the panel as the window would, at the given density. With paintedBeforehand left out, the
// view gets a null picture and has only the elements to show.
QImage render(QSize panelSize,
    QRect picture,
    const std::vector<drawing::Element> &elements,
    qreal devicePixelRatio,
    const QImage &paintedBeforehand = {})
{
    QWidget panel;
    panel.resize(panelSize);
    // Declared after its parent, so it is destroyed first and takes itself off the panel; in the
    // other order the panel would try to delete a view that lives on the stack.
    DrawingView view(&panel);
    view.setGeometry(picture);
    view.setElements(elements);
    view.setPicture(paintedBeforehand);

    // The size in device pixels: 289 x 217 at a ratio of 2 is 578 x 434.
    QPixmap pixmap(panelSize * devicePixelRatio);
    // Set before painting, so that the painter keeps counting in panel pixels and scales them up
    // to the pixmap.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // Magenta is none of the drawing's colours: any pixel left unpainted shows.
    pixmap.fill(Qt::magenta);
    // Needs no window on the screen, and cuts off what the view has beyond the panel's edges.
    panel.render(&pixmap);
    // One fixed format for all images, since two images of different formats do not compare equal.
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// For tests that move the picture or change the density; the panel's size and the elements stay
// those of the window.
QImage renderPanel(Panel which, QRect picture, qreal devicePixelRatio = 1)
{
    const PanelLayout layout = layoutOf(which);
    return render(layout.panelSize, picture, layout.elements, devicePixelRatio);
}

QImage renderPanel(Panel which)
{
    return renderPanel(which, layoutOf(which).picture);
}

// The pixels that the texts add to the drawing, white on black.
QImage textPixels(Panel which)
{
    // Found by difference: the drawing is painted once with its texts and once without, and a
    // pixel that differs belongs to a text. Where a text covers a line of its own colour nothing
    // differs, so such a pixel stays black here.
    const PanelLayout layout = layoutOf(which);
    std::vector<drawing::Element> lineWork;
    std::copy_if(layout.elements.begin(), layout.elements.end(), std::back_inserter(lineWork),
        [](const drawing::Element &element) { return !std::holds_alternative<drawing::Text>(element); });
    const QImage full = render(layout.panelSize, layout.picture, layout.elements, 1);
    QImage texts = render(layout.panelSize, layout.picture, lineWork, 1);
    // The image without texts is overwritten with the result as it is read. That works because a
    // pixel is compared before it is replaced and is not needed again.
    for (int y = 0; y < texts.height(); ++y)
        for (int x = 0; x < texts.width(); ++x)
            texts.setPixelColor(x, y, full.pixel(x, y) != texts.pixel(x, y) ? Qt::white : Qt::black);
    return texts;
}

// These are compared exactly, so a shade blended at a smoothed edge counts as none of them.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);

// Searches the square around the point: a reach of 0 looks at the one pixel, a reach of 1 at 3 x
// 3. At (10, 96) with reach 1 that is x 9 to 11 and y 95 to 97. Pixels outside the image are
// skipped, so a point near the edge is allowed.
bool hasColourNear(const QImage &image, QPoint at, const QColor &colour, int reach)
{
    for (int y = at.y() - reach; y <= at.y() + reach; ++y)
        for (int x = at.x() - reach; x <= at.x() + reach; ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == colour)
                return true;
    return false;
}

QString describe(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

struct TextBox {
    // Becomes part of the row's name in the test output.
    const char *name;
    QRect strokes; // the extent of the text's strokes, both ends included
};

// Takes the two horizontal limits first and then the two vertical ones, unlike QRect's own order
// of numbers. Both ends count: box(34, 68, 9, 20) is 35 pixels wide and 12 high.
QRect box(int left, int right, int top, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// One table for two tests that hold the texts from both sides: everyTextFillsItsBox() wants
// strokes out to the sides of a box, textsStayInTheirBoxes() wants none beyond them. A text that
// is added to a drawing or moved in it needs its box changed here.
const std::vector<TextBox> &textBoxesOf(Panel panel)
{
    // A box may lie inside another: the digit of the top As2, x 224 to 229, is part of the whole
    // As2, x 210 to 229. It has a row of its own because the whole text could reach its sides
    // while the digit had shifted.
    static const std::vector<TextBox> oneOpening = {
        {"(受压区)", box(34, 68, 9, 20)},
        {"≥20d top", box(40, 63, 34, 46)},
        {"Sc", box(104, 115, 32, 42)},
        {"Asv/Sc top", box(138, 165, 31, 46)},
        {"45°", box(181, 195, 42, 52)},
        {"As2 at the top main bar", box(210, 229, 25, 35)},
        {"digit of the top As2, under the window's 1", box(224, 229, 25, 35)},
        {"As2 at the upper chord bar", box(199, 218, 86, 96)},
        {"As3", box(199, 218, 100, 109)},
        {"Ad", box(164, 173, 96, 106)},
        {"Av", box(44, 53, 100, 110)},
        {"Asv/Sc bottom", box(88, 115, 147, 162)},
        {"hc, turned", box(251, 260, 64, 75)},
        {"d0, turned", box(251, 260, 93, 103)},
        {"hd, turned", box(251, 260, 126, 138)},
        {"h, turned", box(268, 277, 99, 103)},
        {"C", box(134, 139, 162, 172)},
        {"≥20d bottom", box(183, 200, 162, 174)},
        {"la", box(161, 167, 186, 196)},
        {"≥la", box(105, 115, 192, 203)},
        {"受拉区", box(212, 234, 184, 195)},
        {"a)", box(21, 29, 187, 205)},
    };
    static const std::vector<TextBox> twoOpenings = {
        {"100~150 left", box(70, 112, 27, 37)},
        {"100~150 right", box(126, 168, 26, 36)},
        {"la", box(59, 66, 153, 163)},
        {"S3", box(110, 121, 152, 162)},
        {"b)", box(87, 99, 194, 206)},
        {"配筋值同", box(104, 134, 194, 206)},
        {"a)", box(144, 155, 194, 206)},
    };
    return panel == Panel::OneOpening ? oneOpening : twoOpenings;
}

} // namespace

// QTest runs a test slot once for each row that the slot of the same name plus _data has added.
// The pairing goes by name alone, so both must be renamed together, or QFETCH finds no data.
class TestDrawings : public QObject {
    Q_OBJECT

private slots:
    void elementsSitAtTheirPlaces_data();
    void elementsSitAtTheirPlaces();
    void everyTextFillsItsBox_data();
    void everyTextFillsItsBox();
    void textsStayInTheirBoxes_data();
    void textsStayInTheirBoxes();
    void farFromEveryElementIsBlack_data();
    void farFromEveryElementIsBlack();
    void onlyTheFourColoursAppear_data();
    void onlyTheFourColoursAppear();
    void thePanelShowsTheSameWhereverThePictureStarts_data();
    void thePanelShowsTheSameWhereverThePictureStarts();
    void linesStayOnePixelWideAtEveryDensity_data();
    void linesStayOnePixelWideAtEveryDensity();
    void thePicturePaintedByTheBuildShowsTheSame_data();
    void thePicturePaintedByTheBuildShowsTheSame();
    void theWindowShowsThePicturesUnpacked_data();
    void theWindowShowsThePicturesUnpacked();
};

void TestDrawings::elementsSitAtTheirPlaces_data()
{
    // The rows below stream their values in the order of these columns: panel, point, colour,
    // reach.
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    // Straight lines along the pixel grid are probed exactly; slopes and curves
    // within one pixel of their mathematical place.
    QTest::addColumn<int>("reach");

    const Panel a = Panel::OneOpening;
    const Panel b = Panel::TwoOpenings;

    // Drawing a): beam and opening.
    QTest::newRow("a) top face, left") << a << QPoint(30, 56) << white << 0;
    QTest::newRow("a) top face, right") << a << QPoint(225, 56) << white << 0;
    QTest::newRow("a) bottom face") << a << QPoint(60, 146) << white << 0;
    // The end is probed on both sides of its break mark at y 96, as the line is interrupted there.
    QTest::newRow("a) left end above its break") << a << QPoint(17, 70) << white << 0;
    QTest::newRow("a) left end below its break") << a << QPoint(17, 130) << white << 0;
    QTest::newRow("a) left break mark") << a << QPoint(10, 96) << white << 1;
    QTest::newRow("a) right end") << a << QPoint(233, 120) << white << 0;
    QTest::newRow("a) right break mark") << a << QPoint(239, 97) << white << 1;
    QTest::newRow("a) opening, top") << a << QPoint(121, 86) << white << 1;
    // The left and right probes, x 108 and x 134, lie evenly about x 121, where the extension line
    // of C starts at the centre.
    QTest::newRow("a) opening, left") << a << QPoint(108, 101) << white << 1;
    QTest::newRow("a) opening, right") << a << QPoint(134, 101) << white << 1;
    QTest::newRow("a) opening, lower left") << a << QPoint(115, 114) << white << 1;
    // Beside the centre, because the green extension line of C runs down from there at x 121.
    QTest::newRow("a) opening, inside") << a << QPoint(115, 95) << black << 0;

    // Drawing a): bars and stirrups.
    QTest::newRow("a) top main bar") << a << QPoint(30, 64) << red << 0;
    QTest::newRow("a) bottom main bar") << a << QPoint(225, 140) << red << 0;
    QTest::newRow("a) upper chord bar") << a << QPoint(60, 79) << red << 0;
    QTest::newRow("a) lower chord bar") << a << QPoint(190, 125) << red << 0;
    // Two legs stand on each side of the opening, at x 99 and 106 and at x 135 and 143.
    QTest::newRow("a) stirrup leg x 99") << a << QPoint(99, 85) << red << 0;
    QTest::newRow("a) stirrup leg x 106") << a << QPoint(106, 130) << red << 0;
    // This leg runs right beside the opening's edge at x 134, so a reach of 1 would also take in
    // the neighbouring column.
    QTest::newRow("a) stirrup leg x 135") << a << QPoint(135, 100) << red << 0;
    QTest::newRow("a) stirrup leg x 143") << a << QPoint(143, 130) << red << 0;
    QTest::newRow("a) chord stirrup above, x 114") << a << QPoint(114, 77) << red << 0;
    QTest::newRow("a) chord stirrup above, x 128") << a << QPoint(128, 71) << red << 0;
    QTest::newRow("a) chord stirrup below, x 114") << a << QPoint(114, 130) << red << 0;
    QTest::newRow("a) chord stirrup below, x 128") << a << QPoint(128, 131) << red << 0;
    // Bars A and B fall to the right, from the top straight at y 69 to the bottom one at y 135;
    // bars C and D rise between the same two heights. A and C have their hooks at the left, x 41,
    // and B and D at the right, x 207.
    QTest::newRow("a) bar A, hook") << a << QPoint(41, 72) << red << 1;
    QTest::newRow("a) bar A, tail of the hook") << a << QPoint(50, 76) << red << 0;
    QTest::newRow("a) bar A, top straight") << a << QPoint(56, 69) << red << 0;
    QTest::newRow("a) bar A, slope") << a << QPoint(80, 85) << red << 1;
    QTest::newRow("a) bar A, bottom straight") << a << QPoint(140, 135) << red << 0;
    QTest::newRow("a) bar B, top straight") << a << QPoint(110, 69) << red << 0;
    QTest::newRow("a) bar B, slope") << a << QPoint(163, 120) << red << 1;
    QTest::newRow("a) bar B, bottom straight") << a << QPoint(190, 135) << red << 0;
    QTest::newRow("a) bar B, hook") << a << QPoint(207, 131) << red << 1;
    QTest::newRow("a) bar B, tail of the hook") << a << QPoint(201, 128) << red << 0;
    QTest::newRow("a) bar C, hook") << a << QPoint(41, 131) << red << 1;
    QTest::newRow("a) bar C, tail of the hook") << a << QPoint(46, 128) << red << 0;
    QTest::newRow("a) bar C, bottom straight") << a << QPoint(55, 135) << red << 0;
    QTest::newRow("a) bar C, slope") << a << QPoint(88, 110) << red << 1;
    QTest::newRow("a) bar C, top straight") << a << QPoint(140, 69) << red << 0;
    QTest::newRow("a) bar D, bottom straight") << a << QPoint(111, 135) << red << 0;
    QTest::newRow("a) bar D, slope") << a << QPoint(158, 90) << red << 1;
    QTest::newRow("a) bar D, top straight") << a << QPoint(190, 69) << red << 0;
    QTest::newRow("a) bar D, hook") << a << QPoint(207, 72) << red << 1;
    QTest::newRow("a) bar D, tail of the hook") << a << QPoint(201, 75) << red << 0;
    // The crossings lie halfway between the straights, (69 + 135) / 2 = 102, one on each side of
    // the opening.
    QTest::newRow("a) bars A and C cross") << a << QPoint(95, 102) << red << 1;
    QTest::newRow("a) bars B and D cross") << a << QPoint(147, 102) << red << 1;

    // Drawing a): dimensions, leaders and the 45° line.
    QTest::newRow("a) ≥20d top, extension at the hook") << a << QPoint(41, 52) << green << 0;
    QTest::newRow("a) ≥20d top, extension at the bend") << a << QPoint(65, 52) << green << 0;
    QTest::newRow("a) ≥20d top, dimension line") << a << QPoint(53, 48) << green << 0;
    // A tick is probed one pixel diagonally off the point where its two lines meet, here (41, 48),
    // because at that point itself the lines would be green without any tick. One to the right and
    // one up also shows that the tick rises to the right.
    QTest::newRow("a) ≥20d top, tick") << a << QPoint(42, 47) << green << 0;
    // Sc spans from the stirrup leg at x 106 to the chord stirrup at x 114, both probed above, so
    // these rows move with those stirrups.
    QTest::newRow("a) Sc, extension x 106") << a << QPoint(106, 52) << green << 0;
    QTest::newRow("a) Sc, extension x 114") << a << QPoint(114, 52) << green << 0;
    QTest::newRow("a) Sc, dimension line") << a << QPoint(110, 48) << green << 0;
    QTest::newRow("a) Asv/Sc top, leader across the stirrups") << a << QPoint(125, 74) << green << 0;
    // One pixel off the meeting of the leader, y 74, and the stirrup, x 114. On the stirrup itself
    // the pixel could be red.
    QTest::newRow("a) Asv/Sc top, tick on a stirrup") << a << QPoint(115, 73) << green << 0;
    QTest::newRow("a) Asv/Sc top, leader rising") << a << QPoint(132, 60) << green << 0;
    QTest::newRow("a) Asv/Sc top, leader to the text") << a << QPoint(135, 42) << green << 0;
    QTest::newRow("a) 45° line, upper part") << a << QPoint(158, 60) << green << 1;
    QTest::newRow("a) 45° line, lower end") << a << QPoint(78, 150) << green << 1;
    QTest::newRow("a) 45° arc") << a << QPoint(177, 49) << green << 1;
    QTest::newRow("a) 45° arc, arrowhead at the face") << a << QPoint(178, 54) << green << 1;
    QTest::newRow("a) As2 top, leader from the bar") << a << QPoint(203, 50) << green << 1;
    QTest::newRow("a) As2 top, leader under the text") << a << QPoint(235, 37) << green << 0;
    QTest::newRow("a) As2/As3, leader from the upper chord bar") << a << QPoint(190, 88) << green << 1;
    QTest::newRow("a) As2/As3, leader from the lower chord bar") << a << QPoint(191, 112) << green << 1;
    QTest::newRow("a) As2/As3, leader between the texts") << a << QPoint(212, 98) << green << 0;
    QTest::newRow("a) Ad, leader") << a << QPoint(170, 108) << green << 0;
    QTest::newRow("a) Av, leader") << a << QPoint(85, 121) << green << 0;
    // Off the meeting of the leader at y 121 and the leg at x 99, again one to the right and one
    // up.
    QTest::newRow("a) Av, tick on a stirrup leg") << a << QPoint(100, 120) << green << 0;
    QTest::newRow("a) Asv/Sc bottom, leader across") << a << QPoint(117, 137) << green << 0;
    QTest::newRow("a) Asv/Sc bottom, leader down") << a << QPoint(110, 145) << green << 0;
    // The chain's four heights 56, 86, 117 and 146 leave steps of 30, 31 and 29 pixels. Together
    // they make 90, the distance between the two extensions of h further down, so a change to the
    // beam's depth or to the opening touches both dimensions.
    QTest::newRow("a) depth chain, top face") << a << QPoint(245, 56) << green << 0;
    QTest::newRow("a) depth chain, top of the opening") << a << QPoint(245, 86) << green << 0;
    QTest::newRow("a) depth chain, bottom of the opening") << a << QPoint(245, 117) << green << 0;
    QTest::newRow("a) depth chain, bottom face") << a << QPoint(245, 146) << green << 0;
    QTest::newRow("a) depth chain, dimension line") << a << QPoint(263, 100) << green << 0;
    // The lines meet at (263, 56); one to the left and one up lies on a tick that falls to the
    // right, where a rising one would leave the pixel black.
    QTest::newRow("a) depth chain, tick falling to the right") << a << QPoint(262, 55) << green << 0;
    QTest::newRow("a) h, extension at the top face") << a << QPoint(275, 56) << green << 0;
    QTest::newRow("a) h, extension at the bottom face") << a << QPoint(275, 146) << green << 0;
    QTest::newRow("a) h, dimension line") << a << QPoint(280, 120) << green << 0;
    // The other end of a falling tick: one to the right and one down from (280, 146).
    QTest::newRow("a) h, tick falling to the right") << a << QPoint(281, 147) << green << 0;
    QTest::newRow("a) C, extension from the centre of the opening") << a << QPoint(121, 110) << green << 0;
    QTest::newRow("a) C, extension below the beam") << a << QPoint(121, 170) << green << 0;
    QTest::newRow("a) C, extension from the end of bar C") << a << QPoint(155, 100) << green << 0;
    // C runs from the opening's centre at x 121 to the end of bar C at x 155, 34 pixels.
    QTest::newRow("a) C, dimension line") << a << QPoint(128, 175) << green << 0;
    QTest::newRow("a) ≥20d bottom, extension at the bend") << a << QPoint(176, 160) << green << 0;
    QTest::newRow("a) ≥20d bottom, extension at the hook") << a << QPoint(207, 160) << green << 0;
    QTest::newRow("a) ≥20d bottom, dimension line") << a << QPoint(195, 175) << green << 0;
    QTest::newRow("a) la, extension x 134") << a << QPoint(134, 190) << green << 0;
    QTest::newRow("a) la, extension x 203") << a << QPoint(203, 190) << green << 0;
    QTest::newRow("a) la, dimension line") << a << QPoint(180, 198) << green << 0;
    QTest::newRow("a) ≥la, line square to the 45° line") << a << QPoint(88, 190) << green << 1;
    QTest::newRow("a) ≥la, open arrowhead at the 45° line") << a << QPoint(77, 179) << green << 1;
    QTest::newRow("a) ≥la, horizontal line") << a << QPoint(125, 206) << green << 0;
    QTest::newRow("a) ≥la, open arrowhead at the end of bar A") << a << QPoint(146, 204) << green << 1;
    // The vertical line is probed above and below the arrowhead at y 204, so that it is seen to
    // pass through it.
    QTest::newRow("a) ≥la, vertical line from the end of bar A") << a << QPoint(150, 185) << green << 0;
    QTest::newRow("a) ≥la, vertical line below the arrowhead") << a << QPoint(150, 211) << green << 0;

    // Drawing b): beam and openings.
    QTest::newRow("b) top face") << b << QPoint(30, 55) << white << 0;
    // Drawing b) is not drawing a) moved by a fixed amount. Its faces are one pixel higher, 55 and
    // 145 against 56 and 146, but its bottom main bar is two higher, 138 against 140. Take the
    // numbers for a new row from b) itself.
    QTest::newRow("b) bottom face") << b << QPoint(200, 145) << white << 0;
    QTest::newRow("b) left end above its break") << b << QPoint(15, 70) << white << 0;
    QTest::newRow("b) left end below its break") << b << QPoint(15, 130) << white << 0;
    QTest::newRow("b) left break mark") << b << QPoint(8, 95) << white << 1;
    QTest::newRow("b) right end") << b << QPoint(224, 120) << white << 0;
    QTest::newRow("b) right break mark") << b << QPoint(229, 96) << white << 1;
    QTest::newRow("b) first opening, top") << b << QPoint(83, 85) << white << 1;
    QTest::newRow("b) first opening, left") << b << QPoint(70, 100) << white << 1;
    QTest::newRow("b) first opening, right") << b << QPoint(96, 100) << white << 1;
    QTest::newRow("b) first opening, bottom") << b << QPoint(83, 115) << white << 1;
    QTest::newRow("b) first opening, inside") << b << QPoint(78, 95) << black << 0;
    // The second opening's probes are those of the first moved 70 pixels to the right, 83 to 153
    // for the top. The extensions of S3 stand at the same two x, so openings and dimension have to
    // move together.
    QTest::newRow("b) second opening, top") << b << QPoint(153, 85) << white << 1;
    QTest::newRow("b) second opening, left") << b << QPoint(140, 100) << white << 1;
    QTest::newRow("b) second opening, right") << b << QPoint(166, 100) << white << 1;
    QTest::newRow("b) second opening, bottom") << b << QPoint(153, 115) << white << 1;
    QTest::newRow("b) second opening, inside") << b << QPoint(148, 95) << black << 0;

    // Drawing b): bars and stirrups.
    QTest::newRow("b) top main bar") << b << QPoint(30, 63) << red << 0;
    QTest::newRow("b) bottom main bar") << b << QPoint(200, 138) << red << 0;
    QTest::newRow("b) upper chord bar") << b << QPoint(55, 78) << red << 0;
    QTest::newRow("b) lower chord bar") << b << QPoint(185, 124) << red << 0;
    // The legs of the second cage, x 132, 139, 167 and 174, are these four plus 70, the same step
    // as between the openings. The chord stirrups follow it too: 76 and 90 become 146 and 160.
    QTest::newRow("b) first cage, leg x 62") << b << QPoint(62, 72) << red << 0;
    QTest::newRow("b) first cage, leg x 69") << b << QPoint(69, 130) << red << 0;
    QTest::newRow("b) first cage, leg x 97") << b << QPoint(97, 100) << red << 0;
    QTest::newRow("b) first cage, leg x 104") << b << QPoint(104, 120) << red << 0;
    QTest::newRow("b) first cage, bottom") << b << QPoint(100, 139) << red << 0;
    QTest::newRow("b) first cage, chord stirrup above") << b << QPoint(76, 70) << red << 0;
    QTest::newRow("b) first cage, chord stirrup below") << b << QPoint(90, 130) << red << 0;
    QTest::newRow("b) second cage, leg x 132") << b << QPoint(132, 85) << red << 0;
    QTest::newRow("b) second cage, leg x 139") << b << QPoint(139, 100) << red << 0;
    QTest::newRow("b) second cage, leg x 167") << b << QPoint(167, 100) << red << 0;
    QTest::newRow("b) second cage, leg x 174") << b << QPoint(174, 130) << red << 0;
    QTest::newRow("b) second cage, bottom") << b << QPoint(170, 139) << red << 0;
    QTest::newRow("b) second cage, chord stirrup above") << b << QPoint(146, 72) << red << 0;
    QTest::newRow("b) second cage, chord stirrup below") << b << QPoint(160, 130) << red << 0;
    // Here the bars cross four times, at x 59, 107, 128 and 179: outside each opening, and twice
    // in the space between the two.
    QTest::newRow("b) inclined bars cross left of the first opening") << b << QPoint(59, 99) << red << 1;
    QTest::newRow("b) inclined bars cross between the openings, left") << b << QPoint(107, 100) << red << 1;
    QTest::newRow("b) inclined bars cross between the openings, right") << b << QPoint(128, 100) << red << 1;
    QTest::newRow("b) inclined bars cross right of the second opening") << b << QPoint(179, 100) << red << 1;
    QTest::newRow("b) inclined bar, top straight at the left end") << b << QPoint(20, 68) << red << 0;
    QTest::newRow("b) inclined bar, bottom straight at the left end") << b << QPoint(20, 133) << red << 0;
    QTest::newRow("b) inclined bar, top straight at the right end") << b << QPoint(215, 68) << red << 0;
    QTest::newRow("b) inclined bar, bottom straight at the right end") << b << QPoint(215, 133) << red << 0;
    QTest::newRow("b) inclined bar, top straight in the first cage") << b << QPoint(87, 68) << red << 0;
    QTest::newRow("b) inclined bar, bottom straight in the second cage") << b << QPoint(162, 133) << red << 0;

    // Drawing b): dimensions.
    QTest::newRow("b) 100~150, extension x 104") << b << QPoint(104, 50) << green << 0;
    QTest::newRow("b) 100~150, extension x 118") << b << QPoint(118, 50) << green << 0;
    QTest::newRow("b) 100~150, extension x 132") << b << QPoint(132, 50) << green << 0;
    QTest::newRow("b) 100~150, dimension line left") << b << QPoint(111, 41) << green << 0;
    QTest::newRow("b) 100~150, dimension line right") << b << QPoint(125, 41) << green << 0;
    // The lines meet at (118, 41), and the probe is one to the right and one up from there.
    QTest::newRow("b) 100~150, tick rising to the right") << b << QPoint(119, 40) << green << 0;
    QTest::newRow("b) la, extension x 48") << b << QPoint(48, 155) << green << 0;
    QTest::newRow("b) la, extension x 76") << b << QPoint(76, 155) << green << 0;
    QTest::newRow("b) la, dimension line") << b << QPoint(62, 166) << green << 0;
    QTest::newRow("b) S3, extension x 83") << b << QPoint(83, 155) << green << 0;
    QTest::newRow("b) S3, extension x 153") << b << QPoint(153, 155) << green << 0;
    QTest::newRow("b) S3, dimension line") << b << QPoint(140, 166) << green << 0;
}

void TestDrawings::elementsSitAtTheirPlaces()
{
    QFETCH(Panel, panel);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QFETCH(int, reach);

    const QImage image = renderPanel(panel);
    // The message names the colour at the point itself, even where the neighbours were searched as
    // well. The point must therefore lie inside the panel.
    QVERIFY2(hasColourNear(image, at, colour, reach),
        qPrintable(QStringLiteral("found %1 instead of %2").arg(describe(image.pixelColor(at)), describe(colour))));
}

void TestDrawings::everyTextFillsItsBox_data()
{
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<QRect>("strokes");

    // Rows come straight from the table of boxes, so a new box is tested without further code. The
    // prefix keeps the names apart, as "la" and "a)" are in both tables: the rows become "a) la"
    // and "b) la".
    for (const Panel panel : {Panel::OneOpening, Panel::TwoOpenings})
        for (const TextBox &text : textBoxesOf(panel))
            QTest::addRow("%s %s", panel == Panel::OneOpening ? "a)" : "b)", text.name) << panel << text.strokes;
}

void TestDrawings::everyTextFillsItsBox()
{
    QFETCH(Panel, panel);
    QFETCH(QRect, strokes);

    // The strokes reach each side of the box, within a pixel.
    const QImage texts = textPixels(panel);
    // The pixel of tolerance goes both ways. For Sc, x 104 to 115, the search covers x 103 to 116;
    // a stroke at x 103 to 105 counts for the left side and one at x 114 to 116 for the right.
    const QRect outer = strokes.adjusted(-1, -1, 1, 1);
    const QRect inner = strokes.adjusted(1, 1, -1, -1);
    // Each side is noted separately, and one pixel in a corner may serve two of them. A missing
    // text leaves all four false and fails at the left side.
    bool left = false, right = false, top = false, bottom = false;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (texts.pixelColor(x, y) != white)
                continue;
            left = left || x <= inner.left();
            right = right || x >= inner.right();
            top = top || y <= inner.top();
            bottom = bottom || y >= inner.bottom();
        }
    QVERIFY2(left, "no stroke at the left side");
    QVERIFY2(right, "no stroke at the right side");
    QVERIFY2(top, "no stroke at the top");
    QVERIFY2(bottom, "no stroke at the bottom");
}

void TestDrawings::textsStayInTheirBoxes_data()
{
    QTest::addColumn<Panel>("panel");

    QTest::newRow("a)") << Panel::OneOpening;
    QTest::newRow("b)") << Panel::TwoOpenings;
}

// The other half of the check on the boxes: it finds strokes that stray, but would pass if a text
// were missing altogether, which everyTextFillsItsBox() notices.
void TestDrawings::textsStayInTheirBoxes()
{
    QFETCH(Panel, panel);

    const QImage texts = textPixels(panel);
    const std::vector<TextBox> &boxes = textBoxesOf(panel);
    // Goes over the whole panel and not just around the boxes, so a text in an unexpected place is
    // found as well. QFAIL leaves the test at the first such pixel.
    for (int y = 0; y < texts.height(); ++y)
        for (int x = 0; x < texts.width(); ++x) {
            if (texts.pixelColor(x, y) != white)
                continue;
            // Grown by the same pixel as the search area in everyTextFillsItsBox(), so that a
            // stroke one test accepts is not refused by the other.
            const bool inABox = std::any_of(boxes.begin(), boxes.end(),
                [&](const TextBox &text) { return text.strokes.adjusted(-1, -1, 1, 1).contains(x, y); });
            if (!inABox)
                QFAIL(qPrintable(QStringLiteral("text at (%1, %2), outside every box").arg(x).arg(y)));
        }
}

void TestDrawings::farFromEveryElementIsBlack_data()
{
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<QRect>("region");

    const Panel a = Panel::OneOpening;
    const Panel b = Panel::TwoOpenings;
    // The regions are given by their two corner pixels, both included, and must stay clear of
    // lines and texts: this one ends at x 28, while the nearest text box starts at x 34.
    QTest::newRow("a) top left corner") << a << QRect(QPoint(0, 0), QPoint(28, 40));
    QTest::newRow("a) above the beam, between the texts") << a << QRect(QPoint(72, 0), QPoint(100, 28));
    QTest::newRow("a) top right corner") << a << QRect(QPoint(242, 0), QPoint(288, 48));
    // Just two pixel columns. The digit's box starts at x 224, and its tolerance would allow a
    // stroke at x 223; this row does not.
    QTest::newRow("a) top As2, between its letters and its digit") << a << QRect(QPoint(222, 25), QPoint(223, 35));
    // Covers y 79 and y 125, the heights of the chord bars, so those bars must leave x 24 to 38
    // free.
    QTest::newRow("a) in the beam, left of the hooks") << a << QRect(QPoint(24, 78), QPoint(38, 126));
    QTest::newRow("a) below the beam, left") << a << QRect(QPoint(22, 150), QPoint(62, 184));
    QTest::newRow("a) bottom left corner") << a << QRect(QPoint(0, 160), QPoint(15, 216));
    QTest::newRow("a) bottom edge, middle") << a << QRect(QPoint(156, 204), QPoint(210, 216));
    QTest::newRow("a) bottom right corner") << a << QRect(QPoint(240, 152), QPoint(288, 216));
    QTest::newRow("b) top left corner") << b << QRect(QPoint(0, 0), QPoint(60, 45));
    QTest::newRow("b) top right corner") << b << QRect(QPoint(175, 0), QPoint(248, 45));
    // The full height of the panel, beginning three pixels to the right of the break mark at x
    // 229.
    QTest::newRow("b) right of the beam") << b << QRect(QPoint(232, 0), QPoint(248, 216));
    // Starts below the dimension line at y 166 and ends left of the text b), whose box starts at x
    // 87.
    QTest::newRow("b) bottom left") << b << QRect(QPoint(0, 172), QPoint(84, 216));
    QTest::newRow("b) bottom right") << b << QRect(QPoint(160, 158), QPoint(248, 216));
}

void TestDrawings::farFromEveryElementIsBlack()
{
    QFETCH(Panel, panel);
    QFETCH(QRect, region);

    const QImage image = renderPanel(panel);
    // Anything but black fails, including magenta, so a part of the region that was not painted at
    // all is reported as well.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y) != black)
                QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3)").arg(describe(image.pixelColor(x, y))).arg(x).arg(y)));
}

void TestDrawings::onlyTheFourColoursAppear_data()
{
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<qreal>("devicePixelRatio");

    QTest::newRow("a) at 96 dpi") << Panel::OneOpening << qreal(1);
    QTest::newRow("b) at 96 dpi") << Panel::TwoOpenings << qreal(1);
    QTest::newRow("a) at twice the density") << Panel::OneOpening << qreal(2);
    QTest::newRow("b) at twice the density") << Panel::TwoOpenings << qreal(2);
}

// Smoothed edges would bring in blended shades and unpainted pixels would stay magenta; both fail
// here, with the place in device pixels.
void TestDrawings::onlyTheFourColoursAppear()
{
    QFETCH(Panel, panel);
    QFETCH(qreal, devicePixelRatio);

    const QImage image = renderPanel(panel, layoutOf(panel).picture, devicePixelRatio);
    // Makes sure the image really has the asked density: drawing a) at twice the density must be
    // 578 x 434, or the loop would look at fewer pixels than intended.
    QCOMPARE(image.size(), layoutOf(panel).panelSize * devicePixelRatio);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour != black && colour != white && colour != red && colour != green)
                QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3)").arg(describe(colour)).arg(x).arg(y)));
        }
}

void TestDrawings::thePanelShowsTheSameWhereverThePictureStarts_data()
{
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<QRect>("picture");

    // Each place must cover the whole panel, or the part left bare would differ from the window's
    // picture. The next row starts at x -100 and is 400 wide, so it reaches up to x 299, beyond
    // the panel's last column, 288.
    QTest::newRow("a) picture exactly over the panel") << Panel::OneOpening << QRect(0, 0, 289, 217);
    QTest::newRow("a) picture further up and left") << Panel::OneOpening << QRect(-100, -60, 400, 300);
    QTest::newRow("b) picture exactly over the panel") << Panel::TwoOpenings << QRect(0, 0, 249, 217);
    QTest::newRow("b) picture further up and left") << Panel::TwoOpenings << QRect(-200, -60, 460, 300);
}

void TestDrawings::thePanelShowsTheSameWhereverThePictureStarts()
{
    QFETCH(Panel, panel);
    QFETCH(QRect, picture);

    // The elements keep their places in the panel, so the view has to make up for its own start
    // when it paints. A slip there moves the whole drawing and shows as a difference between the
    // images.
    QCOMPARE(renderPanel(panel, picture), renderPanel(panel));
}

void TestDrawings::linesStayOnePixelWideAtEveryDensity_data()
{
    QTest::addColumn<qreal>("devicePixelRatio");

    // Whole-number densities, where a panel pixel is a whole square of device pixels.
    QTest::newRow("96 dpi") << qreal(1);
    QTest::newRow("twice") << qreal(2);
    QTest::newRow("three times") << qreal(3);
}

void TestDrawings::linesStayOnePixelWideAtEveryDensity()
{
    QFETCH(qreal, devicePixelRatio);

    // Drawing a)'s top face at y 56 and its left end at x 17, each a pixel of the
    // panel wide: on a denser screen, the device pixels inside that panel pixel.
    const QImage image = renderPanel(Panel::OneOpening, layoutOf(Panel::OneOpening).picture, devicePixelRatio);
    // The first and last device pixel inside a panel pixel. For panel pixel 56 that is 56 to 56 at
    // a ratio of 1, 112 to 113 at 2 and 168 to 170 at 3.
    const auto first = [&](int panelPixel) { return int(std::floor(panelPixel * devicePixelRatio)); };
    const auto last = [&](int panelPixel) { return int(std::ceil((panelPixel + 1) * devicePixelRatio)) - 1; };

    // Panel column 30 crosses the top face where nothing else is near; the main bar follows only
    // at y 64.
    const int column = first(30);
    // Two device pixels more on each side, which must be black: a line too thick or shifted fails
    // there, one too thin fails inside.
    for (int y = first(56) - 2; y <= last(56) + 2; ++y) {
        const bool inFace = y >= first(56) && y <= last(56);
        QCOMPARE(image.pixelColor(column, y), inFace ? white : black);
    }
    // Row 120 meets the left end below its break mark at y 96, where the line is straight.
    const int row = first(120);
    for (int x = first(17) - 2; x <= last(17) + 2; ++x) {
        const bool inEnd = x >= first(17) && x <= last(17);
        QCOMPARE(image.pixelColor(x, row), inEnd ? white : black);
    }
}

// The picture's place and the density vary separately, so that a stored picture is tried at the
// window's place, at other places and on denser screens.
void TestDrawings::thePicturePaintedByTheBuildShowsTheSame_data()
{
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<qreal>("devicePixelRatio");

    const Panel a = Panel::OneOpening;
    const Panel b = Panel::TwoOpenings;
    const QString aPicture = ":/drawings/one-opening.png";
    const QString bPicture = ":/drawings/two-openings.png";
    QTest::newRow("a) in the window") << a << aPicture << layoutOf(a).picture << qreal(1);
    QTest::newRow("a) exactly over the panel") << a << aPicture << QRect(0, 0, 289, 217) << qreal(1);
    QTest::newRow("a) twice as dense") << a << aPicture << layoutOf(a).picture << qreal(2);
    QTest::newRow("b) in the window") << b << bPicture << layoutOf(b).picture << qreal(1);
    QTest::newRow("b) further up and left") << b << bPicture << QRect(-200, -60, 460, 300) << qreal(1);
    QTest::newRow("b) three times as dense") << b << bPicture << layoutOf(b).picture << qreal(3);
}

void TestDrawings::thePicturePaintedByTheBuildShowsTheSame()
{
    QFETCH(Panel, panel);
    QFETCH(QString, resource);
    QFETCH(QRect, picture);
    QFETCH(qreal, devicePixelRatio);

    // Pixel for pixel what painting the elements here and now gives; on a
    // denser screen, the elements painted at that density.
    const PanelLayout layout = layoutOf(panel);
    const QImage paintedBeforehand(resource);
    // Needed before the comparison below: a resource that is missing loads as a null image, the
    // same as giving none, and then both sides would paint the elements and agree without testing
    // anything.
    QCOMPARE(paintedBeforehand.size(), layout.panelSize);
    // The two calls differ only in the last argument, the stored picture.
    QCOMPARE(render(layout.panelSize, picture, layout.elements, devicePixelRatio, paintedBeforehand),
        render(layout.panelSize, picture, layout.elements, devicePixelRatio));
}

void TestDrawings::theWindowShowsThePicturesUnpacked_data()
{
    QTest::addColumn<QString>("png");
    QTest::addColumn<QString>("unpacked");
    QTest::addColumn<QSize>("size");

    QTest::newRow("a)") << ":/drawings/one-opening.png"
                        << ":/drawings/one-opening.rgb32" << QSize(289, 217);
    QTest::newRow("b)") << ":/drawings/two-openings.png"
                        << ":/drawings/two-openings.rgb32" << QSize(249, 217);
}

void TestDrawings::theWindowShowsThePicturesUnpacked()
{
    QFETCH(QString, png);
    QFETCH(QString, unpacked);
    QFETCH(QSize, size);

    // What the window shows is the PNG's pixels, read in place.
    const QImage shown = DrawingView::unpackedPicture(unpacked, size);
    // A refused picture is null and has no size, so it fails here first, before two null images
    // could pass as equal.
    QCOMPARE(shown.size(), size);
    // The PNG may load in another format, and images of different formats are not equal, so it is
    // converted first.
    QCOMPARE(shown, QImage(png).convertToFormat(QImage::Format_RGB32));
    // Anything but exactly such pixels is refused, and the panel then
    // paints its elements.
    QVERIFY(DrawingView::unpackedPicture(unpacked, size + QSize(1, 0)).isNull());
    // The size is right this time, but the data is a packed PNG and not raw pixels.
    QVERIFY(DrawingView::unpackedPicture(png, size).isNull());
}

// Supplies main() with the application object that widgets and pixmaps need. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDrawings)
#include "tst_drawings.moc"
