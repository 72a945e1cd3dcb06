// SPDX-License-Identifier: MIT

#include "calc/calculation.h"
#include "ui/drawing_view.h"
#include "drawing/drawings.h"
#include "ui/drop_down_list.h"
#include "ui/form_zelk.h"
#include "ui/tests/user_actions.h"
#include "ui/tests/warning_reader.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTextDocument>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <variant>

namespace {

// One thing the engineer does before pressing Calculate.
struct Step {
    // Type works on line edits and lists, Pick and ArrowDown on lists only, and CopyPaste goes
    // from a list to a line edit.
    enum Kind { Type, Pick, ArrowDown, CopyPaste };
    Kind kind;
    // The object name of the control acted on. For CopyPaste it is the one pasted into.
    QString control;
    QString text; // what is typed or picked; for CopyPaste the control copied from
};
using Steps = QList<Step>;

Step typeInto(const char *control, const QString &text)
{
    return {Step::Type, control, text};
}

Step pickIn(const char *control, const QString &item)
{
    return {Step::Pick, control, item};
}

Step arrowDownIn(const char *control)
{
    return {Step::ArrowDown, control, {}};
}

// The arguments read from source to target, but the target goes into control and the source into
// text, where perform() looks for them.
Step copyInto(const char *from, const char *to)
{
    return {Step::CopyPaste, to, from};
}

// The focus order the engineer tabs through.
const QStringList tabOrder{"txt_b", "txt_h", "Cmb_Hnt", "txt_jkb", "txt_d0", "txt_v", "cmb_kwz", "cmb_bhc", "Txt_hc",
    "cmb_sg", "cmb_sx", "cmd_js", "txt_av", "txt_ad", "txt_asv", "txt_c", "txt_as23", "txt_gja", "cmb_dczg"};

// Children of Frame5 that exist without being shown. A run still fills txt_s3, so it is compared
// with the results although the engineer cannot tab to it.
const QStringList hiddenControls{"Label20", "Text1", "Label23", "txt_s3"};

// Places and sizes in twips, 15 to the pixel.
struct Place {
    // An object name, as is container, which must be the direct parent because left and top count
    // from the container's corner.
    const char *name;
    const char *container;
    int left, top, width, height;
};

// Serves two tests: the places themselves and, through the names that begin with "Label", the
// captions that must fit. The pictures have negative offsets: Image1 begins 32 pixels left of and
// 40 above its frame's corner, so the frame cuts it.
const Place places[] = {
    {"Frame4", "Form_zelk", 120, 45, 8055, 1920},
    {"Frame5", "Form_zelk", 135, 2025, 8055, 1365},
    {"Label24", "Form_zelk", 165, 3495, 8175, 300},
    {"Frame3", "Form_zelk", 120, 3840, 8055, 3255},
    {"Label25", "Form_zelk", 5040, 7155, 3135, 255},
    {"Label3", "Frame4", 120, 285, 1095, 255},
    {"Label5", "Frame4", 1200, 285, 495, 255},
    {"txt_b", "Frame4", 1755, 240, 495, 270},
    {"Label6", "Frame4", 2415, 270, 495, 255},
    {"txt_h", "Frame4", 2880, 240, 615, 270},
    {"Label4", "Frame4", 3840, 285, 735, 255},
    {"Cmb_Hnt", "Frame4", 4440, 240, 720, 300},
    {"Label9", "Frame4", 5415, 285, 975, 255},
    {"cmb_bhc", "Frame4", 6360, 240, 735, 300},
    {"Label10", "Frame4", 1440, 705, 1455, 255},
    {"Txt_hc", "Frame4", 2880, 660, 615, 270},
    {"Frame6", "Frame4", 3720, 540, 855, 375},
    {"Command1", "Frame6", 0, 120, 855, 255},
    {"txt_jkb", "Frame4", 4560, 660, 615, 270},
    {"Label1", "Frame4", 135, 1080, 900, 255},
    {"Label2", "Frame4", 1035, 1065, 735, 255},
    {"txt_d0", "Frame4", 1800, 1035, 495, 270},
    {"Label8", "Frame4", 2715, 1080, 975, 255},
    {"cmb_kwz", "Frame4", 3480, 1035, 1695, 300},
    {"Label7", "Frame4", 5400, 1065, 1815, 255},
    {"txt_v", "Frame4", 7200, 1035, 690, 270},
    {"Label11", "Frame4", 120, 1530, 975, 255},
    {"Label12", "Frame4", 1020, 1530, 975, 255},
    {"cmb_sg", "Frame4", 1770, 1485, 735, 300},
    {"Label21", "Frame4", 2640, 1455, 600, 375},
    {"txt_gja", "Frame4", 3240, 1500, 375, 270},
    {"Label22", "Frame4", 3735, 1530, 1560, 255},
    {"cmb_dczg", "Frame4", 5250, 1485, 615, 300},
    {"Label13", "Frame4", 6090, 1530, 1140, 255},
    {"cmb_sx", "Frame4", 7200, 1470, 735, 300},
    {"cmd_js", "Frame5", 150, 240, 615, 975},
    {"Label15", "Frame5", 840, 270, 2295, 255},
    {"txt_av", "Frame5", 3000, 240, 1920, 270},
    {"Label16", "Frame5", 5160, 270, 1815, 255},
    {"txt_c", "Frame5", 6915, 240, 900, 270},
    {"Label17", "Frame5", 825, 630, 2175, 255},
    {"txt_ad", "Frame5", 3000, 600, 1920, 270},
    {"Label18", "Frame5", 5070, 570, 1230, 390},
    {"txt_asv", "Frame5", 6360, 600, 1455, 270},
    {"Label19", "Frame5", 825, 1005, 2535, 255},
    {"txt_as23", "Frame5", 3360, 975, 4455, 270},
    {"Label20", "Frame5", 840, 1350, 1095, 255},
    {"Text1", "Frame5", 2040, 1320, 2625, 270},
    {"Label23", "Frame5", 4815, 1365, 2175, 195},
    {"txt_s3", "Frame5", 7050, 1320, 765, 270},
    {"Frame1", "Frame3", 0, 0, 4335, 3255},
    {"Label14", "Frame1", 3360, 360, 135, 255},
    {"Image1", "Frame1", -480, -600, 6540, 4755},
    {"Frame2", "Frame3", 4320, 0, 3735, 3255},
    {"Image2", "Frame2", -2520, -600, 6300, 4755},
};

// Gives an empty text for widgets of other kinds, such as line edits, so a caller can go through
// all widgets without sorting them first.
QString captionOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(w))
        return frame->title();
    return {};
}

// The ink of an image on a plain background: the smallest rectangle holding
// every pixel that differs clearly from the top-left one.
QRect inkOf(const QImage &image)
{
    // The top-left pixel has to be background, or the measure turns round. The limit of 96 grey
    // levels below keeps the faint rim of smoothed glyphs out of the ink.
    const int background = qGray(image.pixel(0, 0));
    // Starts as a null rectangle. Uniting it with the first ink pixel gives just that pixel, and
    // an image without ink returns it null.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 96)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

// Lets a list of steps be a column of test data. It stands outside the unnamed namespace because
// the macro specialises a template of Qt's, which cannot be done from within another namespace.
Q_DECLARE_METATYPE(Steps)

class TestFormZelk : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensCentredAsAFixedWindow();
    void inputsStartWithTheirStartUpValues_data();
    void inputsStartWithTheirStartUpValues();
    void listsHoldTheirItemsInOrder_data();
    void listsHoldTheirItemsInOrder();
    void aRunShowsTheResultsOrOneWarning_data();
    void aRunShowsTheResultsOrOneWarning();
    void resultsUseTheSystemDecimalSeparator();
    void textTypedIntoAResultFieldStaysUntilTheNextRun();
    void focusGoesRoundInTabOrder();
    void enterStartsNothing();
    void cmdJsPressedFromTheKeyboardRuns();
    void command1IsInertButNotGreyed();
    void hiddenControlsNeverShow();
    void everyFieldTakesATextOfAnyLength_data();
    void everyFieldTakesATextOfAnyLength();
    void fieldsCarryTheirLabelsAsAccessibleNames_data();
    void fieldsCarryTheirLabelsAsAccessibleNames();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void framesFieldsAndButtonsLieAboveLabelsAndPictures();
    void windowFontHasTheMeasuresTheLayoutNeeds();
    void everyTextTheWindowShowsIsInItsOwnFace();
    void everyCaptionFitsItsLabel_data();
    void everyCaptionFitsItsLabel();
    void framesDrawTheirTopEdgeAtHalfACharacter();
    void drawingBandShowsBothDrawingsAndTheOneOfLabel14();
    void drawingsStayAsTheyAreThroughRunsAndWarnings();

private:
    template <class T>
    T *control(const QString &name) const
    {
        // Searches through all nested frames. The result is null when no control has the name or
        // when the one that has it is not a T, so callers check it or rely on a name another test
        // covers.
        return window->findChild<T *>(name);
    }
    // Returns false when the control is missing or of the wrong kind, or when the item cannot be
    // picked. The caller must check it, or a run would go on with the wrong inputs.
    bool perform(const Step &step);
    // Runs the calculation by a real click and returns the warning it raised. Its shown is false
    // when the run raised none.
    Warning clickCalculate();
    QStringList results() const;

    // Made anew in init for each test function and each data row, so typed inputs and results of
    // one case cannot reach the next.
    std::unique_ptr<Form_zelk> window;
};

void TestFormZelk::init()
{
    window = std::make_unique<Form_zelk>();
    window->show();
    // Exposed is enough for grabbing pictures. Keys also need an active window, which is waited
    // for separately below.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // An X server without a window manager activates no window; the tests
    // run there look at the window and type nothing into it.
    if (QGuiApplication::platformName() != "xcb")
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestFormZelk::cleanup()
{
    window.reset();
}

bool TestFormZelk::perform(const Step &step)
{
    switch (step.kind) {
    case Step::Type:
        // Asks for a plain QWidget because the field may be a line edit or a list.
        if (QWidget *field = control<QWidget>(step.control)) {
            user::replaceText(field, step.text);
            return true;
        }
        return false;
    case Step::Pick:
        if (auto *list = control<DropDownList>(step.control))
            return user::pick(list, step.text);
        return false;
    case Step::ArrowDown:
        if (auto *list = control<DropDownList>(step.control)) {
            // The click gives the list the focus, so the key sent to the focus widget reaches it.
            // With no item selected, Down takes the first item: for cmb_sx that is "I级".
            QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            return true;
        }
        return false;
    case Step::CopyPaste: {
        auto *from = control<DropDownList>(step.text);
        // The target is looked up as a QLineEdit, so a list as target fails the step instead of
        // being pasted into.
        auto *to = control<QLineEdit>(step.control);
        if (!from || !to)
            return false;
        // Goes through the real clipboard with the usual keys, whose earlier content is lost.
        // Ctrl+A in the target makes the paste replace its text; without it the paste would be
        // inserted at the cursor.
        QTest::mouseClick(from->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QTest::mouseClick(to, Qt::LeftButton);
        QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
        return true;
    }
    }
    // Each case returns by itself, so only a kind outside the enumeration gets here.
    return false;
}

Warning TestFormZelk::clickCalculate()
{
    // The reader has to be in place before the click. A warning is modal and can hold the click up
    // until it is closed, when a reader made afterwards would come too late.
    WarningReader reader(window.get());
    QTest::mouseClick(control<QPushButton>("cmd_js"), Qt::LeftButton);
    return reader.first();
}

QStringList TestFormZelk::results() const
{
    // The order is that of resultFields, with Text1 and the hidden txt_s3 among them. The lists of
    // expected texts must keep the same order.
    QStringList texts;
    for (const QString &name : resultFields)
        texts << control<QLineEdit>(name)->text();
    return texts;
}

void TestFormZelk::opensCentredAsAFixedWindow()
{
    QCOMPARE(window->windowTitle(), "梁腹圆孔配筋计算 1.0版");
    QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    QCOMPARE(window->size(), QSize(554, 496));
    // Equal limits are what makes the window fixed: neither the user nor a layout can change its
    // size.
    QCOMPARE(window->minimumSize(), window->maximumSize());

    const Qt::WindowFlags flags = window->windowFlags();
    // The type is compared under its mask because Qt::Dialog contains the bit of Qt::Window, so
    // testing that bit alone would also pass for a dialog.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    // The available geometry leaves out task bars and the like. One pixel of tolerance covers the
    // rounding when the space left over is odd and when QRect::center() halves.
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(std::abs(window->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(window->geometry().center().y() - screen.center().y()) <= 1);

    QCOMPARE(QApplication::focusWidget(), control<QWidget>("txt_b"));

    // In a label, button or group box title Qt takes "&" as the mark of an access key. Widgets
    // without a caption give an empty text and pass.
    for (const QWidget *w : window->findChildren<QWidget *>())
        QVERIFY2(!captionOf(w).contains('&'), qPrintable(w->objectName() + " has an access key"));
}

void TestFormZelk::inputsStartWithTheirStartUpValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // "I 级" in cmb_sg has a blank that the list's own item "I级" lacks, so it equals no item. The
    // blank must stay: a run can copy this text into txt_av.
    const std::pair<const char *, const char *> startUp[] = {
        {"txt_b", "250"},
        {"txt_h", "500"},
        {"Cmb_Hnt", "C20"},
        {"cmb_bhc", "35"},
        {"Txt_hc", "200"},
        {"txt_jkb", "2.5"},
        {"txt_d0", "150"},
        {"cmb_kwz", "梁跨中1/3区域"},
        {"txt_v", "200"},
        {"cmb_sg", "I 级"},
        {"txt_gja", "50"},
        {"cmb_dczg", "10"},
        {"cmb_sx", "II级"},
    };
    for (auto [name, text] : startUp)
        QTest::newRow(name) << QString(name) << QString(text);
    // Result fields go through the same check with an empty text, so nothing may be calculated on
    // opening.
    for (const QString &name : resultFields)
        QTest::newRow(qPrintable(name)) << name << QString();
}

void TestFormZelk::inputsStartWithTheirStartUpValues()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    if (auto *list = control<DropDownList>(name)) {
        QCOMPARE(list->currentText(), text);
        // No item is selected at the start, even where the text equals one, as "C20" does item 2
        // of Cmb_Hnt.
        QCOMPARE(list->listIndex(), -1);
    } else {
        auto *field = control<QLineEdit>(name);
        QVERIFY(field);
        QCOMPARE(field->text(), text);
        // The alignment also holds a vertical part, which the mask takes away before the
        // comparison.
        QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Holds for the result fields as well, which the engineer may type into between runs.
        QVERIFY(!field->isReadOnly());
    }
}

void TestFormZelk::listsHoldTheirItemsInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("Cmb_Hnt") << "Cmb_Hnt" << QStringList{"C10", "C15", "C20", "C25", "C30", "C35", "C40"};
    QTest::newRow("cmb_bhc") << "cmb_bhc" << QStringList{"35", "60"};
    QTest::newRow("cmb_kwz") << "cmb_kwz" << QStringList{"梁跨中1/3区域", "梁端部1/3区域"};
    QTest::newRow("cmb_sg") << "cmb_sg" << QStringList{"I级", "II级"};
    QTest::newRow("cmb_dczg") << "cmb_dczg" << QStringList{"10", "12"};
    // The order matters beyond looks: the step that presses Down in cmb_sx counts on "I级" being
    // first.
    QTest::newRow("cmb_sx") << "cmb_sx" << QStringList{"I级", "II级"};
}

void TestFormZelk::listsHoldTheirItemsInOrder()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);

    auto *list = control<DropDownList>(name);
    QVERIFY(list);
    QStringList held;
    // Positions are compared one by one, so a missing, added or moved item fails.
    for (int i = 0; i < list->count(); ++i)
        held << list->itemText(i);
    QCOMPARE(held, items);
}

void TestFormZelk::aRunShowsTheResultsOrOneWarning_data()
{
    // Steps run in order on a fresh window, then Calculate is clicked once. An empty warning means
    // that no box may appear.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("results"); // txt_av, txt_ad, txt_asv, txt_as23, txt_c, txt_s3
    QTest::addColumn<QString>("warning");

    const QString as23 = "构造选配2D12,但注意不得小于梁受压区纵向钢筋As1";
    // In these rows txt_s3 is twice d0 and txt_c, where given, 200 plus half of d0: 150 gives
    // 300mm and 275mm, 151 gives 302mm and 275.5mm. Whoever adds a row with another d0 can check
    // both by hand.
    const QStringList startUp{"3D10@50(计算168)", "2D14(计算227)", "D8@50(计算80)", as23, "275mm", "300mm"};
    const QStringList c30{"2D10@50(计算153)", "构造2D12", "D8@50(计算61)", as23, "275mm", "300mm"};
    // Differs from the start-up design in the inclined bars, 2D16 for 336 instead of 2D14 for 227,
    // and by one in the figure of txt_asv.
    const QStringList inclinedGradeI{"3D10@50(计算168)", "2D16(计算336)", "D8@50(计算79)", as23, "275mm", "300mm"};
    // A run that fails a check leaves all result fields empty, not just the one concerned.
    const QStringList none{"", "", "", "", "", ""};

    QTest::newRow("start-up inputs as shown") << Steps{} << startUp << "";
    QTest::newRow("C30 picked designs with C30") << Steps{pickIn("Cmb_Hnt", "C30")} << c30 << "";
    // Shares its expected texts with the picked C30: the way the text got into the list must not
    // change the design.
    QTest::newRow("C30 typed designs with C30 as picked") << Steps{typeInto("Cmb_Hnt", "C30")} << c30 << "";
    // Same results as with no step at all, so a text that is no item neither stops the run nor
    // raises a warning.
    QTest::newRow("C32 typed is no grade: C20 as at start-up") << Steps{typeInto("Cmb_Hnt", "C32")} << startUp << "";
    QTest::newRow("cover 25 typed into cmb_bhc is used as typed")
        << Steps{typeInto("cmb_bhc", "25")}
        << QStringList{"3D10@50(计算167)", "构造2D12", "D8@50(计算73)", as23, "275mm", "300mm"} << "";
    QTest::newRow("stirrup diameter 12 picked")
        << Steps{pickIn("cmb_dczg", "12")}
        << QStringList{"2D12@50(计算168)", "2D14(计算227)", "D8@50(计算80)", as23, "275mm", "300mm"} << "";
    // The stirrup grade goes into txt_av letter for letter, blank included. The next row picks the
    // item without the blank and expects it without.
    QTest::newRow("v 100: Av copies the stirrup grade I 级 as shown")
        << Steps{typeInto("txt_v", "100")}
        << QStringList{"构造2D8@50(I 级)", "构造2D12", "构造D6@50", as23, "275mm", "300mm"} << "";
    QTest::newRow("v 100 with I级 picked: Av copies I级")
        << Steps{typeInto("txt_v", "100"), pickIn("cmb_sg", "I级")}
        << QStringList{"构造2D8@50(I级)", "构造2D12", "构造D6@50", as23, "275mm", "300mm"} << "";
    QTest::newRow("II级 typed for the stirrups designs with grade II")
        << Steps{typeInto("cmb_sg", "II级")}
        << QStringList{"2D10@50(计算114)", "2D14(计算228)", "构造D6@50", as23, "275mm", "300mm"} << "";
    QTest::newRow("I级 typed for the inclined bars designs with grade I")
        << Steps{typeInto("cmb_sx", "I级")} << inclinedGradeI << "";
    QTest::newRow("I级 picked with the arrow key for the inclined bars")
        << Steps{arrowDownIn("cmb_sx")} << inclinedGradeI << "";
    // With the blank the text equals no item of cmb_sx, and the run designs as with "II级". Without
    // it, two rows up, the design changes.
    QTest::newRow("I 级 typed with a blank for the inclined bars is no grade: II级")
        << Steps{typeInto("cmb_sx", "I 级")} << startUp << "";
    // h starts at 500, so 0.3h is 150 and a d0 of 151 lies just above it. The middle third lets it
    // through, while the end third in the next two rows, typed or picked, refuses it.
    QTest::newRow("d0 151 in the middle third passes")
        << Steps{typeInto("txt_d0", "151")}
        << QStringList{"3D10@50(计算168)", "2D14(计算227)", "D8@50(计算80)", as23, "275.5mm", "302mm"} << "";
    QTest::newRow("d0 151 with the end third typed fails the end-third limit")
        << Steps{typeInto("txt_d0", "151"), typeInto("cmb_kwz", "梁端部1/3区域")} << none << "园孔直径大于0.3h,请调整";
    QTest::newRow("d0 151 with the end third picked fails the end-third limit")
        << Steps{typeInto("txt_d0", "151"), pickIn("cmb_kwz", "梁端部1/3区域")} << none << "园孔直径大于0.3h,请调整";
    // A run without a warning need not fill every field: txt_c stays empty here while txt_s3 still
    // gets twice 49.
    QTest::newRow("d0 49 needs no reinforcement")
        << Steps{typeInto("txt_d0", "49")} << QStringList{"无需配筋", "无需配筋", "无需配筋", "无需配筋", "", "98mm"}
        << "";
    QTest::newRow("v 204.76 fails the section check")
        << Steps{typeInto("txt_v", "204.76")} << none << "注意!!!：d0太大,请调整截面";
    QTest::newRow("spacing 82.5 fails the spacing check")
        << Steps{typeInto("txt_gja", "82.5")} << none << "注意!!!：附加箍筋间距太大,请调整";
    // The limit is again 0.3h = 150, this time from below: the start-up hc of 200 passes and 149
    // does not.
    QTest::newRow("hc 149 fails the chord check")
        << Steps{typeInto("Txt_hc", "149")} << none << "受压弦杆(hc)小于0.3h,请调整";
    // Result fields are empty on opening, so the other failing rows cannot tell clearing from
    // never writing. Here txt_av holds a text before the run, which has to remove it.
    QTest::newRow("I 级 pasted into txt_av is cleared by a failing run")
        << Steps{copyInto("cmb_sg", "txt_av"), typeInto("txt_v", "204.76")} << none << "注意!!!：d0太大,请调整截面";
}

void TestFormZelk::aRunShowsTheResultsOrOneWarning()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, results);
    QFETCH(QString, warning);

    // A step that cannot be done stops the row and names its control; otherwise the comparison
    // below would report a wrong result for inputs never entered.
    for (const Step &step : steps)
        QVERIFY2(perform(step), qPrintable("could not act on " + step.control));
    const Warning seen = clickCalculate();

    // txt_av, txt_ad, txt_asv, txt_as23, Text1 (always empty), txt_c, txt_s3
    const QStringList expected{results[0], results[1], results[2], results[3], "", results[4], results[5]};
    // The fetched column results hides the method of the same name, hence this->.
    QCOMPARE(this->results(), expected);
    // Checked in both directions: a box where none is expected fails just as a missing one does.
    QCOMPARE(seen.shown, !warning.isEmpty());
    if (seen.shown) {
        QCOMPARE(seen.text, warning);
        QCOMPARE(seen.title, "Morvane");
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QMessageBox::Ok);
        QCOMPARE(seen.buttonCount, 1);
        QVERIFY(seen.ownedByTheWindow);
        QVERIFY(seen.modal);
        // Read while the box was open. The fields must already be empty then, not only after the
        // engineer has closed the warning.
        QCOMPARE(seen.resultsWhileShown, expected);
    }
}

void TestFormZelk::resultsUseTheSystemDecimalSeparator()
{
    // Run again with LC_ALL=de_DE.UTF-8, the C locale's "." becomes ",".
    const QString separator = qEnvironmentVariable("EXPECTED_DECIMAL_POINT", ".");
    // Makes sure first that the environment took effect, so that a wrong locale set-up is not
    // mistaken for a wrong result.
    QCOMPARE(QLocale::system().decimalPoint(), separator);

    // An odd d0 is needed to get a decimal at all: 200 + 155 / 2 is 277.5, whereas the start-up
    // 150 gives a whole 275.
    user::replaceText(control<QLineEdit>("txt_d0"), "155");
    QVERIFY(!clickCalculate().shown);
    QCOMPARE(control<QLineEdit>("txt_c")->text(), "277" + separator + "5mm");
}

void TestFormZelk::textTypedIntoAResultFieldStaysUntilTheNextRun()
{
    auto *av = control<QLineEdit>("txt_av");
    user::replaceText(av, "4D12@100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(av->text(), "4D12@100");
    // Leaving the field after typing must not start a run, which would have filled txt_ad.
    QCOMPARE(control<QLineEdit>("txt_ad")->text(), "");

    // The start-up inputs are untouched, so the run puts the start-up design in place of the typed
    // text.
    QVERIFY(!clickCalculate().shown);
    QCOMPARE(av->text(), "3D10@50(计算168)");
}

void TestFormZelk::focusGoesRoundInTabOrder()
{
    // Gives an empty name when nothing has the focus. For a list the name must be its own, so the
    // list and not its inner line edit has to count as the focus widget.
    auto focusName = [] {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    };
    QStringList visited{focusName()};
    // The field focused on opening plus one name for each of the nineteen Tabs makes twenty: the
    // whole order and txt_b again, which shows that the round closes.
    for (int i = 0; i < tabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, tabOrder + QStringList{"txt_b"});

    // Going back from the first field must reach the last one, so the round closes in this
    // direction too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focusName(), "cmb_dczg");
}

void TestFormZelk::enterStartsNothing()
{
    // Watches during the whole round, so a warning raised by Enter in any field would be found.
    WarningReader reader(window.get());
    for (int i = 0; i < tabOrder.size(); ++i) {
        // Return and the Enter of the number pad are different keys in Qt, and both are tried in
        // each field, on cmd_js as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // As many Tabs as there are stops end at txt_b only if neither Return nor Enter ever moved the
    // focus.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("txt_b"));
    QCOMPARE(results(), QStringList(resultFields.size(), QString()));
    QVERIFY(reader.seen().isEmpty());
    // In a dialog Enter presses the default button, and an autoDefault button becomes the default
    // when focused, so both properties have to be off.
    QVERIFY(!control<QPushButton>("cmd_js")->isDefault());
    QVERIFY(!control<QPushButton>("cmd_js")->autoDefault());
}

void TestFormZelk::cmdJsPressedFromTheKeyboardRuns()
{
    // Ends only when cmd_js is reached, so it counts on the button being in the tab order that
    // focusGoesRoundInTabOrder checks.
    while (QApplication::focusWidget()->objectName() != "cmd_js")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // No WarningReader is needed, as the start-up inputs raise no warning. With inputs that do,
    // nobody would close the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(control<QLineEdit>("txt_av")->text(), "3D10@50(计算168)");
}

void TestFormZelk::command1IsInertButNotGreyed()
{
    auto *command1 = control<QPushButton>("Command1");
    QVERIFY(command1);
    QVERIFY(!command1->isEnabled());

    WarningReader reader(window.get());
    QTest::mouseClick(command1, Qt::LeftButton);
    QTest::keyClick(command1, Qt::Key_Space);
    // A click on the disabled button must not take the focus from txt_b, nor fill a result, nor
    // raise a warning.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("txt_b"));
    QCOMPARE(results(), QStringList(resultFields.size(), QString()));
    QVERIFY(reader.seen().isEmpty());

    // Taken before Frame6 is enabled. Enabling a widget also enables children not disabled on
    // their own, so a greyed caption would make the two pictures differ.
    const QImage asShown = command1->grab().toImage();
    control<QGroupBox>("Frame6")->setEnabled(true);
    const QImage enabled = command1->grab().toImage();
    QCOMPARE(asShown, enabled);
}

void TestFormZelk::hiddenControlsNeverShow()
{
    for (const QString &name : hiddenControls)
        QVERIFY2(!control<QWidget>(name)->isVisible(), qPrintable(name));
    // A run writes into txt_s3, which is hidden. The names are checked again afterwards because
    // filling a field must not bring it into view.
    QVERIFY(!clickCalculate().shown);
    QCOMPARE(control<QLineEdit>("txt_s3")->text(), "300mm");
    for (const QString &name : hiddenControls)
        QVERIFY2(!control<QWidget>(name)->isVisible(), qPrintable(name));
}

void TestFormZelk::everyFieldTakesATextOfAnyLength_data()
{
    QTest::addColumn<QString>("name");
    // The button is the one stop in the tab order that takes no text.
    for (const QString &name : tabOrder)
        if (name != "cmd_js")
            QTest::newRow(qPrintable(name)) << name;
}

void TestFormZelk::everyFieldTakesATextOfAnyLength()
{
    QFETCH(QString, name);

    // A hundred thousand digits pasted by mistake stay whole, through a run
    // too; a line edit would cut them at 32767 characters.
    const QString digits = QString("1234567890").repeated(10'000);
    auto *field = control<QWidget>(name);
    // Reads the text of either kind of field, since the row gives only a name.
    auto textOf = [field] {
        auto *list = qobject_cast<DropDownList *>(field);
        return list ? list->currentText() : qobject_cast<QLineEdit *>(field)->text();
    };
    user::pasteText(field, digits);
    // The length is compared first, and the text with QVERIFY, so a failure does not print a
    // hundred thousand digits.
    QCOMPARE(textOf().size(), digits.size());
    QVERIFY(textOf() == digits);
    // Whether such an input raises a warning is left open, so the returned value is not used. The
    // reader inside is still needed in case a box opens.
    clickCalculate();
    // A run rewrites the result fields, so only inputs must still hold the digits afterwards.
    if (!resultFields.contains(name))
        QVERIFY(textOf() == digits);
}

void TestFormZelk::fieldsCarryTheirLabelsAsAccessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");

    // Line edits and lists have no caption of their own, so this name is what a screen reader can
    // announce. The hidden Text1 and txt_s3 are held to it as well.
    const std::pair<const char *, const char *> labels[] = {
        {"txt_b", "宽(b)"},
        {"txt_h", "高(h)"},
        {"Cmb_Hnt", "砼强度"},
        {"cmb_bhc", "保护层厚度"},
        {"Txt_hc", "受压区弦杆高(hc)"},
        {"txt_jkb", "剪跨比"},
        {"txt_d0", "直径(d0)"},
        {"cmb_kwz", "孔洞位置"},
        {"txt_v", "孔洞中心处剪力(kN)"},
        {"cmb_sg", "箍筋级别"},
        {"txt_gja", "附加箍筋间距"},
        {"cmb_dczg", "垂直箍筋(Av)直径"},
        {"cmb_sx", "斜筋级别(Ad)"},
        {"txt_av", "孔洞单侧附加垂直箍筋(Av)"},
        {"txt_c", "附加垂直箍筋区域(C)"},
        {"txt_ad", "孔洞单侧附加倾斜钢筋(Ad)"},
        {"txt_asv", "孔洞上下弦杆附加箍筋(Asv)"},
        {"txt_as23", "孔洞上下弦杆附加纵筋(As2.3)"},
        {"Text1", "截面验算信息"},
        {"txt_s3", "相邻圆孔间距(S3)必须小于"},
    };
    for (auto [name, label] : labels)
        QTest::newRow(name) << QString(name) << QString(label);
}

void TestFormZelk::fieldsCarryTheirLabelsAsAccessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, label);

    QWidget *field = control<QWidget>(name);
    QVERIFY(field);
    QCOMPARE(field->accessibleName(), label);
}

void TestFormZelk::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("geometry");

    // All measures in the table are multiples of 15, so the integer division loses nothing: txt_b
    // becomes 117, 16, 33 x 18. A new row should keep to that.
    for (const Place &p : places)
        QTest::newRow(p.name) << QString(p.name) << QString(p.container)
                              << QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15);
}

void TestFormZelk::controlsStandAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, geometry);

    QWidget *w = control<QWidget>(name);
    QVERIFY(w);
    // The geometry counts from the direct parent, so the same numbers in another container would
    // be another place in the window.
    QCOMPARE(w->parentWidget()->objectName(), container);
    QCOMPARE(w->geometry(), geometry);
}

void TestFormZelk::framesFieldsAndButtonsLieAboveLabelsAndPictures()
{
    // Stacking follows the order of the children: a later one lies above.
    auto isLabelOrPicture = [](const QObject *o) {
        // The pictures are no QLabels and are known by their names, which begin with "Image".
        return qobject_cast<const QLabel *>(o) || o->objectName().startsWith("Image");
    };
    for (const char *container : {"Form_zelk", "Frame4", "Frame5", "Frame1", "Frame2"}) {
        // findChild does not return the window itself, so it is taken directly. The QStringLiteral
        // makes this a comparison of texts; two plain char pointers would compare addresses.
        const QWidget *parent = container == QStringLiteral("Form_zelk") ? window.get() : control<QWidget>(container);
        // Turns true at the first child that is neither label nor picture. From then on a label or
        // picture in the same container would lie above it and fails.
        bool aboveLabels = false;
        for (const QObject *child : parent->children()) {
            // A parent's children may include objects that are not widgets, which have no place in
            // the stacking.
            if (!child->isWidgetType())
                continue;
            if (!isLabelOrPicture(child))
                aboveLabels = true;
            else
                QVERIFY2(!aboveLabels, qPrintable(child->objectName() + " lies above a control in " + container));
        }
    }
    // Two places can be compared only between children of one parent. Both pairs below fulfil
    // that: one lies in Frame1, the other in Frame3.
    auto stackPlace = [this](const char *name) {
        const QWidget *w = control<QWidget>(name);
        return w->parent()->children().indexOf(w);
    };
    QVERIFY(stackPlace("Label14") > stackPlace("Image1"));
    // The panels overlap by a pixel column: Frame1 is 4335 twips wide and Frame2 starts at 4320.
    // The order decides which of them shows there.
    QVERIFY(stackPlace("Frame1") > stackPlace("Frame2"));
}

void TestFormZelk::windowFontHasTheMeasuresTheLayoutNeeds()
{
    // The built-in face, found by the platform's font matching whatever
    // fonts the machine has, with the measures the layout is made for.
    const QFont font = control<QLabel>("Label3")->font();
    // QFontInfo tells the face actually matched, while QFont::family() would only repeat the one
    // asked for.
    QCOMPARE(QFontInfo(font).family(), "Beam Opening Form");
    QCOMPARE(QFontInfo(font).pixelSize(), 12);
    const QFontMetrics metrics(font);
    QCOMPARE(metrics.horizontalAdvance("砼"), 12);
    QCOMPARE(metrics.horizontalAdvance("："), 12);
    QCOMPARE(metrics.horizontalAdvance("0"), 6);
    // Four half-width characters of 6 pixels each. Chinese characters and the full-width colon
    // take 12.
    QCOMPARE(metrics.horizontalAdvance("(kN)"), 24);
    QCOMPARE(metrics.height(), 17);

    // The measures above were taken from Label3 alone and hold for the other controls only if
    // these have the same font.
    for (const QWidget *w : window->findChildren<QWidget *>())
        QVERIFY2(w->font() == font, qPrintable(w->objectName() + " has a font of its own"));
}

void TestFormZelk::everyTextTheWindowShowsIsInItsOwnFace()
{
    // The texts of the form, of its lists, of the drawings, of every result
    // and of every warning, so that none falls back to another face with
    // other measures.
    QStringList texts{window->windowTitle(), "0123456789.,-+eE"};
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        QTextDocument document;
        document.setHtml(label->text()); // plain or rich, the text it shows
        texts << document.toPlainText();
    }
    for (const QGroupBox *frame : window->findChildren<QGroupBox *>())
        texts << frame->title();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        texts << button->text();
    // Also finds the line edits inside the lists, and with them start-up texts that no item holds,
    // such as "I 级".
    for (const QLineEdit *field : window->findChildren<QLineEdit *>())
        texts << field->text();
    for (const QComboBox *list : window->findChildren<QComboBox *>()) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    }
    for (const auto &elements : {drawing::oneOpening(), drawing::twoOpenings()}) {
        for (const drawing::Element &element : elements) {
            // Elements of other kinds carry no text and are passed over.
            if (const auto *text = std::get_if<drawing::Text>(&element))
                texts << text->text << text->subscript;
        }
    }
    for (std::string_view warning : {calc::warnings::sectionTooSmall, calc::warnings::spacingTooLarge,
             calc::warnings::middleThirdDiameter, calc::warnings::middleThirdChord, calc::warnings::endThirdDiameter,
             calc::warnings::endThirdChord, calc::warnings::impossible})
        texts << QString::fromUtf8(warning.data(), qsizetype(warning.size()));
    // Results of every kind: the start-up design, a small and a medium
    // opening, detailing bars and a diameter too large for the chord bars.
    calc::Calculation calculation;
    auto results = [&](void (*change)(calc::Input &)) {
        // Each set begins again from the start-up inputs, so the changes of one do not add to
        // those of the next.
        calc::Input in = calc::Input::startUp();
        change(in);
        const calc::Result &r = calculation.run(in);
        for (const std::string *t : {&r.txt_av, &r.txt_ad, &r.txt_asv, &r.txt_as23, &r.Text1, &r.txt_c, &r.txt_s3})
            texts << QString::fromStdString(*t);
    };
    results([](calc::Input &) {});
    results([](calc::Input &in) { in.txt_d0 = "40"; });
    results([](calc::Input &in) {
        in.txt_d0 = "120";
        in.txt_h = "650";
    });
    results([](calc::Input &in) { in.txt_v = "20"; });
    // The values are raised together: with h 3000 the limit 0.3h is 900, so a d0 of 620 stays
    // under it and an hc of 1100 above it.
    results([](calc::Input &in) {
        in.txt_d0 = "620";
        in.txt_h = "3000";
        in.Txt_hc = "1100";
        in.txt_v = "1000";
    });

    // A raw font answers for this one face only. QFontMetrics would not do here, because it may
    // count characters that a fallback font supplies.
    const QRawFont face = QRawFont::fromFont(window->font());
    QCOMPARE(face.familyName(), "Beam Opening Form");
    for (const QString &text : std::as_const(texts)) {
        // Whole code points are tested, so a character stored as two UTF-16 units is not looked up
        // as two halves.
        for (const char32_t c : text.toUcs4()) {
            if (!QChar::isSpace(c))
                QVERIFY2(face.supportsCharacter(c),
                    qPrintable(QString("\"%1\" of \"%2\" is not in the face").arg(QString::fromUcs4(&c, 1), text)));
        }
    }
}

void TestFormZelk::everyCaptionFitsItsLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");

    for (const Place &p : places) {
        const QString name = p.name;
        // The other labels are one line of 17 pixels in a height of at least 255 twips, which is
        // 17 pixels. Label18 and Label21, 26 and 25 pixels high, hold two.
        if (name.startsWith("Label") && !hiddenControls.contains(name))
            QTest::newRow(p.name) << name << (name == "Label18" || name == "Label21" ? 2 : 1);
    }
}

void TestFormZelk::everyCaptionFitsItsLabel()
{
    QFETCH(QString, name);
    QFETCH(int, lines);

    QLabel *label = control<QLabel>(name);
    QVERIFY(label);

    // The caption drawn as the label draws it, once within the label's
    // rectangle, which must give the label's own picture, and once without
    // clipping on a larger sheet: ink beyond the rectangle is cut off.
    const QRect rect = label->rect();
    // Extra pixels to the right and below, where an overlong line or one line too many becomes
    // visible.
    const int room = 40;
    auto draw = [label, rect](QImage &sheet, bool clip) {
        // The label's own background is needed twice: for the comparison with the grabbed picture
        // and as the plain ground that inkOf() expects.
        sheet.fill(label->palette().color(label->backgroundRole()));
        QPainter painter(&sheet);
        painter.setFont(label->font());
        const QColor ink = label->palette().color(label->foregroundRole());
        if (label->textFormat() == Qt::RichText) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            // A QTextDocument has a margin by default, which would shift the text against the
            // label's.
            document.setDocumentMargin(0);
            document.setHtml(label->text());
            // Sets the width at which the text wraps. Without it the lines would not break as they
            // do in the label.
            document.setTextWidth(rect.width());
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, ink);
            if (clip) {
                painter.setClipRect(rect);
                context.clip = rect;
            }
            document.documentLayout()->draw(&painter, context);
        } else {
            painter.setPen(ink);
            // Alignment and wrapping travel in one set of flags, as QPainter::drawText() takes
            // them.
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            painter.drawText(rect, flags | (clip ? 0 : Qt::TextDontClip), label->text());
        }
    };
    // Images of different formats never compare equal, so both sides are brought to RGB32.
    QImage own = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage clipped(rect.size(), QImage::Format_RGB32);
    draw(clipped, true);
    // Proves that draw() paints as the label does. Only then does the unclipped sheet below say
    // anything about the real caption.
    QCOMPARE(clipped, own);

    QImage sheet(rect.size() + QSize(room, room), QImage::Format_RGB32);
    draw(sheet, false);
    const QRect ink = inkOf(sheet);
    // Label24 reaches beyond the window's right edge; its text ends before it.
    const QRect visible = rect & QRect(0, 0, window->width() - label->mapTo(window.get(), QPoint()).x(), rect.height());
    // Label24 starts at pixel 11 and is 545 wide, which ends at 556 in a window of 554, so only
    // 543 pixels of it count as visible. For labels within the window the whole rectangle counts.
    QVERIFY2(visible.contains(ink), qPrintable(QString("ink %1,%2 %3x%4 in %5x%6")
                                                   .arg(ink.x())
                                                   .arg(ink.y())
                                                   .arg(ink.width())
                                                   .arg(ink.height())
                                                   .arg(visible.width())
                                                   .arg(visible.height())));
    // Ink of a single line cannot be higher than the font's 17 pixels, so anything higher must be
    // two lines.
    QCOMPARE(ink.height() > QFontMetrics(label->font()).height() ? 2 : 1, lines);
}

void TestFormZelk::framesDrawTheirTopEdgeAtHalfACharacter()
{
    // Above its first row of controls a frame shows its caption and its top
    // edge; Frame6 shows nothing but that edge above Command1.
    for (const char *name : {"Frame4", "Frame5", "Frame6"}) {
        const QImage image = control<QWidget>(name)->grab().toImage();
        const int x = image.width() - 10;
        int edge = 0;
        // Goes down one column until the colour changes, which is the row of the edge. With no
        // edge at all it stops at the image's height, and the comparison fails.
        while (edge < image.height() && image.pixel(x, edge) == image.pixel(x, 0))
            ++edge;
        // Half of a 12 pixel character.
        QCOMPARE(edge, 6);
    }
}

// A panel as its picture alone paints it, with no frame around it.
QImage paintedAlone(const QWidget *panel, const std::vector<drawing::Element> &elements)
{
    // Supplies only the geometry. The offsets reach beyond the panel, so the copy must have them
    // too in order to be cut at the same places.
    const auto *picture = panel->findChild<const DrawingView *>();
    QWidget alone;
    alone.resize(panel->size());
    // Declared after its parent and therefore destroyed before it. In the other order the parent
    // would delete a child that lives on the stack.
    DrawingView view(&alone);
    view.setGeometry(picture->geometry());
    view.setElements(elements);
    return alone.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestFormZelk::drawingBandShowsBothDrawingsAndTheOneOfLabel14()
{
    auto *frame1 = control<QWidget>("Frame1");
    auto *frame2 = control<QWidget>("Frame2");
    auto *label14 = control<QLabel>("Label14");
    QCOMPARE(label14->text(), "1");
    // The place from the table in pixels: 3360, 360, 135 and 255 twips divided by 15.
    QCOMPARE(label14->geometry(), QRect(224, 24, 9, 17));
    QCOMPARE(label14->foregroundRole(), QPalette::HighlightedText);

    // No frame border or caption anywhere: each panel is exactly its
    // drawing, but for Label14's patch over the top "As2".
    const QImage left = frame1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage leftAlone = paintedAlone(frame1, drawing::oneOpening());
    const QImage right = frame2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(right, paintedAlone(frame2, drawing::twoOpenings()));
    // Has to come before the loop, which reads both images at the same coordinates.
    QCOMPARE(left.size(), leftAlone.size());
    const QRect patch = label14->geometry();
    // Compares pixel by pixel because Label14's patch must be left out, and stops at the first
    // difference to tell where it is.
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            if (!patch.contains(x, y) && left.pixel(x, y) != leftAlone.pixel(x, y))
                QFAIL(qPrintable(QString("Frame1 differs from drawing a) at %1,%2").arg(x).arg(y)));

    // Label14 lies above the picture and hides the drawn digit of "As2"
    // (its strokes lie in x 224..229, y 25..35) behind a black patch with
    // its own "1" in the highlight-text colour.
    const QImage label = label14->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The panel shows just what the label paints by itself, so the picture below neither covers it
    // nor shines through.
    QCOMPARE(left.copy(patch), label);
    QCOMPARE(label.pixelColor(0, 0), QColor(Qt::black));
    // The corner opposite to the one above, in a patch of 9 x 17 pixels.
    QCOMPARE(label.pixelColor(8, 16), QColor(Qt::black));
    // The glyph is smoothed: count the pixels nearer its colour than black.
    const QColor highlight = label14->palette().color(QPalette::HighlightedText);
    // A pixel counts when its grey is more than half that of the highlight colour. Of the 153
    // pixels at least 5 and fewer than 51 may count, which rules out an empty patch and a filled
    // one.
    int strokes = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            strokes += qGray(label.pixel(x, y)) * 2 > qGray(highlight.rgb());
    QVERIFY2(strokes >= 5, "the 1 of Label14 shows");
    QVERIFY2(strokes < label.width() * label.height() / 3, "the patch is black around the 1");
}

void TestFormZelk::drawingsStayAsTheyAreThroughRunsAndWarnings()
{
    // Frame3 holds both panels, so one picture covers the two drawings and Label14.
    auto *band = control<QWidget>("Frame3");
    const QImage before = band->grab().toImage();
    QVERIFY(!clickCalculate().shown);
    QCOMPARE(band->grab().toImage(), before);
    // A shear force the section check refuses, so the second run takes the path with the warning
    // where the first took the one with results.
    QVERIFY(perform(typeInto("txt_v", "204.76")));
    QVERIFY(clickCalculate().shown);
    QCOMPARE(band->grab().toImage(), before);
}

// The test class is declared in this source file and not in a header, so its moc output has to be
// included at the end, after the class.
QTEST_MAIN(TestFormZelk)
#include "tst_form_zelk.moc"
