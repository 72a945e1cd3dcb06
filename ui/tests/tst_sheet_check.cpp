// SPDX-License-Identifier: MIT

// An independent check of the calculation sheet: a thousand seeded random
// runs of the window, driven by its controls' object names, each followed by
// opening the sheet with the window's 计算书… action. The window's result texts and the sheet's
// verdict, key values and result texts are compared with a calculation
// written here afresh from the design formulas, not with the program's own.
// SHEET_CHECK_SEED and SHEET_CHECK_RUNS change the run by hand.

#include "ui/drop_down_list.h"
#include "ui/form_zelk.h"
#include "ui/tests/modal_answers.h"
#include "ui/tests/user_actions.h"
#include "ui/tests/warning_reader.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// ---- The design, from the formulas ------------------------------------

// The number at the start of a text: blanks, tabs and line feeds ignored,
// an optional sign, digits with at most one point, an exponent only when a
// digit follows the e. nullopt when it is too large for a double.
std::optional<double> numberAtStart(const QString &typed)
{
    QString s = typed;
    s.remove(QRegularExpression(QStringLiteral("[ \\t\\n]")));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(s);
    if (!match.hasMatch())
        return 0.0;
    const double value = std::strtod(match.captured(0).toLatin1().constData(), nullptr);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

// Whole values as integers, others with at most 15 significant digits.
QString written(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    if (x == std::floor(x) && std::fabs(x) < 1e15)
        return QString::number(static_cast<long long>(x));
    char text[40];
    std::snprintf(text, sizeof text, "%.15G", x);
    return QString::fromLatin1(text);
}

struct Inputs {
    QString h, b, cover, d0, v, hc, jkb, stirrupDiameter, gja, stirrupGradeText;
    int concrete = -1, zone = -1, stirrupGrade = -1, inclinedGrade = -1;
};

struct Expected {
    QString av, ad, asv, as23, c, s3;
    QString warning; // empty, one of the check warnings, or "impossible"
    bool large = false;
    double ratio = 0, Vc = 0, Av = 0, Ad = 0, Asv = 0;
    // Before the program's cut or rounding.
    double exactRatio = 0, exactAv = 0, exactAd = 0, exactAsv = 0;
};

const QString impossible = QStringLiteral("impossible");

Expected design(const Inputs &in)
{
    Expected out;
    const auto read = [&](const QString &text, double &into) {
        const std::optional<double> value = numberAtStart(text);
        into = value.value_or(0);
        return value.has_value();
    };
    double h, b, cover, d0, v, hc, jkb, dczg, gja;
    if (!(read(in.h, h) && read(in.b, b) && read(in.cover, cover) && read(in.d0, d0) && read(in.v, v) &&
            read(in.hc, hc) && read(in.jkb, jkb) && read(in.stirrupDiameter, dczg))) {
        out.warning = impossible;
        return out;
    }
    const double hc0 = hc - cover;
    const double h0 = h - cover;
    static const double concreteStrength[] = {5, 7.5, 10, 12.5, 15, 17.5, 19.5};
    const double fc = in.concrete < 0 ? 10 : concreteStrength[in.concrete];

    // The section the opening leaves against the shear, cut to two decimals.
    const double section = (b * (h0 - d0)) * fc;
    if (section == 0) {
        out.warning = impossible;
        return out;
    }
    const double quotient = (v / section) * 100000;
    if (!std::isfinite(quotient)) {
        out.warning = impossible;
        return out;
    }
    out.ratio = std::floor(quotient) / 100;
    out.exactRatio = 1000 * v / section;
    if (out.ratio > 0.25) {
        out.warning = QStringLiteral("注意!!!：d0太大,请调整截面");
        return out;
    }
    if (!read(in.gja, gja)) {
        out.warning = impossible;
        return out;
    }
    if (gja >= hc0 / 2) {
        out.warning = QStringLiteral("注意!!!：附加箍筋间距太大,请调整");
        return out;
    }
    const bool endThird = in.zone == 1;
    const double largestD0 = (endThird ? 0.3 : 0.4) * h;
    const double smallestHc = (endThird ? 0.35 : 0.3) * h;
    if (d0 > largestD0) {
        out.warning = endThird ? QStringLiteral("园孔直径大于0.3h,请调整") : QStringLiteral("园孔直径大于0.4h,请调整");
        return out;
    }
    if (hc < smallestHc) {
        out.warning =
            endThird ? QStringLiteral("受压弦杆(hc)小于0.35h,请调整") : QStringLiteral("受压弦杆(hc)小于0.3h,请调整");
        return out;
    }
    out.s3 = written((endThird ? 3 : 2) * d0) + QStringLiteral("mm");
    if (d0 < 100 && d0 < h / 10) {
        out.av = out.ad = out.asv = out.as23 = QStringLiteral("无需配筋");
        return out;
    }
    if (d0 < 150 && d0 < h / 5) {
        out.av = QStringLiteral("构造2D8@50(I级)");
        out.ad = QStringLiteral("构造2D12");
        out.asv = QStringLiteral("构造D6@50(I级)");
        out.as23 = QStringLiteral("构造2D12,但注意不得小于梁受压区纵向钢筋As1");
        return out;
    }

    out.large = true;
    const double fyv = in.stirrupGrade == 1 ? 310 : 210;
    const double fyx = in.inclinedGrade == 0 ? 210 : 310;
    // Concrete share of the section weakened by the opening.
    if (h == 0 || jkb + 1.5 == 0) {
        out.warning = impossible;
        return out;
    }
    out.Vc = ((((0.2 * b) * h0) * fc) * (1 - ((1.61 * d0) / h))) / (jkb + 1.5);
    // Half of the rest on each side, shared by the stirrups and the 45° bars.
    const double s1 = std::sin((45 * 3.14159) / 180);
    out.exactAv = ((v * 1000 - out.Vc) / 2) / (fyv + ((2 * fyv) * s1));
    out.Av = std::floor(out.exactAv + 0.5);
    const double C = d0 / 2 + hc;
    if (out.Av < (2 * 0.785) * std::pow(8.0, 2)) {
        out.av = QStringLiteral("构造2D8@50(") + in.stirrupGradeText + QStringLiteral(")");
    } else {
        if (dczg == 0) {
            out.warning = impossible;
            return out;
        }
        const double bars = std::floor(((out.Av / 0.785) / std::pow(dczg, 2)) + 1);
        out.av = written(bars) + "D" + written(dczg) + "@" + written(gja) + "(计算" + written(out.Av) + ")";
    }
    out.c = written(C) + QStringLiteral("mm");
    out.exactAd = ((2 * fyv) * out.Av) / fyx;
    out.Ad = std::floor(out.exactAd);
    if (out.Ad < (2 * 0.785) * std::pow(12.0, 2)) {
        out.ad = QStringLiteral("构造2D12");
    } else {
        // The smallest diameter whose two bars reach Ad, 24 at most.
        int diameter = 24;
        for (int d = 22; d >= 14; d -= 2) {
            if (2 * 0.785 * std::pow(double(d), 2) >= out.Ad)
                diameter = d;
        }
        out.ad = "2D" + QString::number(diameter) + "(计算" + written(out.Ad) + ")";
    }
    // The chords take 0.8 of the shear, less their concrete and the inclined bars.
    const double vsx = 0.8 * v;
    const double remainder =
        ((vsx * 1000) - (((0.1 * b) * hc0) * fc)) - ((out.Ad * fyx) * std::sin((45.0 / 180) * 3.1415926));
    if (hc0 == 0) {
        out.warning = impossible;
        return out;
    }
    out.exactAsv = (((remainder / 1.25) / hc0) / fyv) * gja;
    out.Asv = std::floor(out.exactAsv + 0.5);
    if (out.Asv < (2 * 0.785) * std::pow(6.0, 2)) {
        out.asv = QStringLiteral("构造D6@") + written(gja);
    } else {
        int diameter = 14;
        for (int d = 12; d >= 8; d -= 2) {
            if (2 * 0.785 * std::pow(double(d), 2) >= out.Asv)
                diameter = d;
        }
        out.asv = "D" + QString::number(diameter) + "@" + written(gja) + "(计算" + written(out.Asv) + ")";
    }
    const QString chordBars = QStringLiteral(",但注意不得小于梁受压区纵向钢筋As1");
    out.as23 = d0 <= 200   ? QStringLiteral("构造选配2D12") + chordBars
               : d0 <= 400 ? QStringLiteral("构造选配2D14") + chordBars
               : d0 <= 600 ? QStringLiteral("构造选配2D16") + chordBars
                           : QStringLiteral("d0太大,建议调整d0");
    return out;
}

// ---- The sheet as the engineer reads it -------------------------------

// The figures of the sheet's line for a symbol: the exact one at its end,
// "Vc = … = 30050.6 N", and where the program cuts or rounds it the one it
// goes on with, "Av = … = 167.6 mm²，按程序规则四舍五入取整为 168 mm²".
struct LineFigures {
    double exact;
    double used;
};

std::optional<LineFigures> figuresOf(const QString &sheet, const QString &symbol, const QString &unit)
{
    const QString unitPart = unit.isEmpty() ? QString() : ' ' + QRegularExpression::escape(unit);
    const QRegularExpression line(
        QStringLiteral("^%1 = .* = ([-−]?[0-9.]+(?:[eE][-+]?[0-9]+)?)%2(?:，按程序规则[^=，]*为 "
                       "([-−]?[0-9.]+(?:[eE][-+]?[0-9]+)?)%2)?$")
            .arg(QRegularExpression::escape(symbol), unitPart),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(sheet);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.captured(group).replace(QChar(0x2212), '-').toDouble(); };
    const double exact = number(1);
    return LineFigures{exact, match.hasCaptured(2) ? number(2) : exact};
}

// The figure the run goes on with.
std::optional<double> figureOf(const QString &sheet, const QString &symbol, const QString &unit)
{
    const std::optional<LineFigures> figures = figuresOf(sheet, symbol, unit);
    return figures ? std::optional(figures->used) : std::nullopt;
}

std::optional<double> exactFigureOf(const QString &sheet, const QString &symbol, const QString &unit)
{
    const std::optional<LineFigures> figures = figuresOf(sheet, symbol, unit);
    return figures ? std::optional(figures->exact) : std::nullopt;
}

// ---- Random inputs -----------------------------------------------------

class RandomInputs {
public:
    explicit RandomInputs(quint32 seed) : random(seed) {}

    QString number(double low, double high)
    {
        const double value = low + (high - low) * random.generateDouble();
        switch (random.bounded(4)) {
        case 0:
            return QString::number(std::round(value));
        case 1:
            return QString::number(std::round(value * 10) / 10);
        default:
            return QString::number(std::round(value * 100) / 100);
        }
    }

    // Now and then a text that is not a plain number.
    QString sometimesOdd(const QString &plain)
    {
        if (random.bounded(40) != 0)
            return plain;
        static const QStringList odd{"", "abc", " 2 5 0", "-50", "0", "35mm", ".5", "1e2", "1e999"};
        return odd.at(random.bounded(int(odd.size())));
    }

    int below(int n) { return random.bounded(n); }

private:
    QRandomGenerator random;
};

} // namespace

class TestSheetCheck : public QObject {
    Q_OBJECT

private slots:
    void sheetAgreesWithAnIndependentDesign();
};

void TestSheetCheck::sheetAgreesWithAnIndependentDesign()
{
    // A fixed seed by default, so that a run that fails fails again; the
    // seed is read as the unsigned number the log prints.
    const quint32 seed =
        qEnvironmentVariableIsSet("SHEET_CHECK_SEED") ? qEnvironmentVariable("SHEET_CHECK_SEED").toUInt() : 20261218u;
    const int runs =
        qEnvironmentVariableIsSet("SHEET_CHECK_RUNS") ? qEnvironmentVariableIntValue("SHEET_CHECK_RUNS") : 3000;
    qInfo("seed %u, %d runs", seed, runs);
    RandomInputs random(seed);

    Form_zelk window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto field = [&](const char *name) { return window.findChild<QLineEdit *>(QLatin1String(name)); };
    const auto list = [&](const char *name) { return window.findChild<DropDownList *>(QLatin1String(name)); };

    Inputs in;
    in.h = "500", in.b = "250", in.cover = "35", in.d0 = "150", in.v = "200", in.hc = "200", in.jkb = "2.5";
    in.stirrupDiameter = "10", in.gja = "50", in.stirrupGradeText = QStringLiteral("I 级");

    for (int run = 0; run < runs; ++run) {
        const QString where = QStringLiteral("seed %1, run %2").arg(seed).arg(run);
        // Most runs change a few inputs, within a beam's sensible ranges.
        const double h = numberAtStart(in.h).value_or(500) > 0 ? numberAtStart(in.h).value_or(500) : 500;
        const auto change = [&](const char *name, QString &text, const QString &value) {
            text = random.sometimesOdd(value);
            field(name)->setText(text);
        };
        switch (random.below(9)) {
        case 0:
            change("txt_h", in.h, random.number(300, 1500));
            break;
        case 1:
            change("txt_b", in.b, random.number(150, 500));
            break;
        case 2:
            change("txt_d0", in.d0, random.number(30, 0.45 * h));
            break;
        case 3:
            change("txt_v", in.v, random.number(0, 500));
            break;
        case 4:
            change("Txt_hc", in.hc, random.number(0.25 * h, 0.5 * h));
            break;
        case 5:
            change("txt_jkb", in.jkb, random.number(1, 4));
            break;
        case 6:
            change("txt_gja", in.gja, random.number(30, 120));
            break;
        default: {
            // A list: a text typed, an item's (which selects it) or not.
            static const char *const lists[] = {"Cmb_Hnt", "cmb_kwz", "cmb_sg", "cmb_sx", "cmb_bhc", "cmb_dczg"};
            const char *name = lists[random.below(6)];
            // The engineer clicks back into the window after the sheet.
            QApplication::setActiveWindow(&window);
            DropDownList *control = list(name);
            QString text;
            int index = -1;
            {
                const QStringList typed{control->itemText(random.below(control->count())), "C32", "I 级", "25", "14"};
                text = typed.at(random.below(int(typed.size())));
                user::replaceText(control, text);
                index = control->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            }
            const QString list = QLatin1String(name);
            if (list == "Cmb_Hnt")
                in.concrete = index;
            if (list == "cmb_kwz")
                in.zone = index;
            if (list == "cmb_sg") {
                in.stirrupGrade = index;
                in.stirrupGradeText = text;
            }
            if (list == "cmb_sx")
                in.inclinedGrade = index;
            if (list == "cmb_bhc")
                in.cover = text;
            if (list == "cmb_dczg")
                in.stirrupDiameter = text;
        }
        }

        WarningReader warnings(&window);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmd_js")), Qt::LeftButton);
        const Expected expected = design(in);
        const QString warning = warnings.first().text;
        if (expected.warning == impossible)
            QVERIFY2(warning.contains(QStringLiteral("无法进行")), qPrintable(where + ' ' + warning));
        else
            QVERIFY2(warning == expected.warning, qPrintable(where + ' ' + warning + " / " + expected.warning));

        const bool faulted = expected.warning == impossible;
        if (!faulted) {
            QCOMPARE(field("txt_av")->text(), expected.av);
            QCOMPARE(field("txt_ad")->text(), expected.ad);
            QCOMPARE(field("txt_asv")->text(), expected.asv);
            QCOMPARE(field("txt_as23")->text(), expected.as23);
            QCOMPARE(field("txt_c")->text(), expected.c);
            QCOMPARE(field("txt_s3")->text(), expected.s3);
        }

        QString sheet;
        ModalAnswers answers;
        answers.then("ReportDialog", [&](QWidget *dialog) {
            sheet = dialog->findChild<QTextBrowser *>(QStringLiteral("reportView"))->toPlainText();
            dialog->close();
        });
        window.findChild<QAction *>(QStringLiteral("act_report"))->trigger();
        QVERIFY2(QTest::qWaitFor([&] { return answers.allGiven(); }, 5000), qPrintable(where));

        if (faulted) {
            QVERIFY2(sheet.contains(QStringLiteral("计算无法进行")), qPrintable(where));
            continue;
        }
        const QString conclusion =
            QStringLiteral("结论：") + (expected.warning.isEmpty() ? QStringLiteral("满足") : expected.warning);
        QVERIFY2(sheet.contains(conclusion), qPrintable(where + ' ' + conclusion));
        // A check's verdict ends its line.
        static const QRegularExpression failedCheck(QStringLiteral("，不满足$"), QRegularExpression::MultilineOption);
        QVERIFY2(expected.warning.isEmpty() == !sheet.contains(failedCheck), qPrintable(where));
        // The section ratio is written with its hundredths; other fractions to
        // four significant digits.
        const std::optional<double> ratio = figureOf(sheet, QStringLiteral("截面比"), QString());
        const QString ratioLine = sheet.mid(sheet.indexOf(QStringLiteral("截面比 =")), 120);
        QVERIFY2(ratio && std::fabs(*ratio - expected.ratio) <= 1e-9 * std::fabs(expected.ratio),
            qPrintable(where + ' ' + ratioLine));
        const auto agrees = [](std::optional<double> figure, double value) {
            return figure && std::fabs(*figure - value) <= 5e-4 * std::fabs(value) + 1e-9;
        };
        // The exact ratio comes first, and a pass that only the cut allows is flagged.
        // To four significant digits, or cut down to four or more decimals
        // where rounding would cross the limit or the next hundredth.
        const std::optional<double> exactRatio = exactFigureOf(sheet, QStringLiteral("截面比"), QString());
        QVERIFY2(exactRatio && std::fabs(*exactRatio - expected.exactRatio) <=
                                   std::max(5e-4 * std::fabs(expected.exactRatio), 1e-4),
            qPrintable(where + ' ' + QString::number(expected.exactRatio, 'g', 17) + ' ' + ratioLine));
        // (Within rounding of the limit the two orders of operation may disagree.)
        const bool cutDecided = expected.ratio <= 0.25 && expected.exactRatio > 0.25;
        if (std::fabs(expected.exactRatio - 0.25) > 1e-12)
            QVERIFY2(sheet.contains(QStringLiteral("本程序按截取后的值判定")) == cutDecided, qPrintable(where));
        for (const QString &text : {expected.av, expected.ad, expected.asv, expected.as23, expected.c})
            QVERIFY2(sheet.contains(text), qPrintable(where + ' ' + text));
        if (expected.large) {
            const std::optional<double> Vc = figureOf(sheet, QStringLiteral("Vc"), QStringLiteral("N"));
            QVERIFY2(agrees(Vc, expected.Vc), qPrintable(where));
            QCOMPARE(figureOf(sheet, QStringLiteral("Av"), QStringLiteral("mm²")), std::optional(expected.Av));
            QCOMPARE(figureOf(sheet, QStringLiteral("Ad"), QStringLiteral("mm²")), std::optional(expected.Ad));
            QCOMPARE(figureOf(sheet, QStringLiteral("Asv"), QStringLiteral("mm²")), std::optional(expected.Asv));
            QVERIFY2(agrees(exactFigureOf(sheet, QStringLiteral("Av"), QStringLiteral("mm²")), expected.exactAv),
                qPrintable(where));
            QVERIFY2(agrees(exactFigureOf(sheet, QStringLiteral("Ad"), QStringLiteral("mm²")), expected.exactAd),
                qPrintable(where));
            QVERIFY2(agrees(exactFigureOf(sheet, QStringLiteral("Asv"), QStringLiteral("mm²")), expected.exactAsv),
                qPrintable(where));
        }
    }
}

QTEST_MAIN(TestSheetCheck)

#include "tst_sheet_check.moc"
