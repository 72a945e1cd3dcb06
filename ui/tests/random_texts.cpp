// SPDX-License-Identifier: MIT

#include "ui/tests/random_texts.h"

#include <QChar>
#include <QRandomGenerator>

// Draws a number from 0 to 99 and lets its range choose the kind of text, so the widths of the
// ranges are the percentages: 62 to 69, for instance, gives numbers with a tail 8 times in 100.
// The kinds build on one another, and their draws all go through below() to the shared generator,
// or to it directly for a fraction, so adding or moving a draw changes the texts that follow for
// the same seed.
QString RandomTexts::next(const QString &startUp, const QStringList &items)
{
    // Half of all texts make sense, so that a run with every input sensible
    // comes often enough to reach the design.
    const int kind = below(100);
    if (kind < 50)
        return sensible(startUp, items);
    if (kind < 62)
        return numberLike();
    if (kind < 70)
        return numberWithTail(startUp);
    if (kind < 75)
        return letters();
    if (kind < 80)
        return chinese();
    if (kind < 85)
        return withControlCharacters();
    if (kind < 91)
        return otherUnicode();
    if (kind < 95)
        return veryLong();
    // 95 to 99: the empty text, 5 times in 100.
    return {};
}

QString RandomTexts::sensible(const QString &startUp, const QStringList &items)
{
    return items.isEmpty() ? nearNumber(startUp) : nearItem(items);
}

// An item, the start-up text, or a text that merely resembles an item.
QString RandomTexts::nearItem(const QStringList &items)
{
    QString item = oneOf(items);
    // Cases 4 to 7 fall to the default, so half of the draws give the item unchanged.
    switch (below(8)) {
    case 0:
        return item.toLower();
    case 1:
        // One more than the size, so that the space can also land behind the last character: an
        // item of 3 characters gives positions 0 to 3.
        return item.insert(below(int(item.size()) + 1), ' ');
    case 2:
        return item + QString::number(below(10));
    case 3:
        return item.left(item.size() - 1);
    default:
        return item;
    }
}

// A value an engineer might mean: the start-up value times a factor between
// a quarter and seven quarters, with up to two decimals. A control with no
// number at start-up (a result field) gets some number.
QString RandomTexts::nearNumber(const QString &startUp)
{
    bool isNumber = false;
    const double value = startUp.toDouble(&isNumber);
    // An empty start-up text is not a number either and ends here.
    if (!isNumber)
        return numberLike();
    // generateDouble() stays below 1. With 200 at start-up, a draw of 0.5 gives the factor 1 and
    // the value 200, a draw of 0 gives 50.
    const double factor = 0.25 + 1.5 * random.generateDouble();
    return QString::number(value * factor, 'f', below(3));
}

QString RandomTexts::numberLike()
{
    if (below(4) == 0)
        return oneOf({"inf", "-inf", "nan", "Infinity", "NaN", "-0", "0x10", "&H10", "1e", "e5", ".", "-", "+", "1.2.3",
            "--5", "+.5", "1e+", "1d2", "0", "00000", "1e308", "1e309", "-1e309", "1e-324", "4.9e-324",
            "1.7976931348623157e308", "2.2250738585072014e-308", "1e999", "1e-999"});
    QString text = oneOf({"", "", "", "-", "+"});
    // No digits may come out here, so a bare sign, a lone point or an empty text is possible.
    text += digits(below(5));
    if (below(2) == 0)
        text += '.' + digits(below(4));
    if (below(3) == 0) {
        text += oneOf({"e", "E"}) + oneOf({"", "-", "+"});
        // A quarter of the exponents lie around or far beyond the limits of a double; the others
        // have one to three random digits.
        text += below(4) == 0 ? oneOf({"308", "309", "324", "999", "99999"}) : digits(1 + below(3));
    }
    return text;
}

QString RandomTexts::numberWithTail(const QString &startUp)
{
    // An empty field would otherwise lead to numberLike(), so 100 stands in for it.
    const QString number = nearNumber(startUp.isEmpty() ? QStringLiteral("100") : startUp);
    if (below(3) == 0)
        return oneOf({" ", "  ", "\t", " \t "}) + number;
    return number + oneOf({"mm", ",5", " kN", "abc", " 1", "e", "e+", "..", "%", "米", "Ｅ5", " "});
}

QString RandomTexts::letters()
{
    QString text;
    for (int n = 1 + below(12); n > 0; --n)
        text += QChar(below(2) ? 'a' + below(26) : 'A' + below(26));
    return text;
}

QString RandomTexts::chinese()
{
    if (below(3) == 0)
        return oneOf({"梁跨中1/3区域", "梁端部1/3区域", "级", "构造2D12", "无需配筋", "二百五十", "三十五"});
    QString text;
    // The + 1 includes the last character: below(0x5200) ends at 0x51FF, and 0x4E00 + 0x51FF is
    // 0x9FFF.
    for (int n = 1 + below(8); n > 0; --n)
        text += QChar(char16_t(0x4E00 + below(0x9FFF - 0x4E00 + 1)));
    return text;
}

QString RandomTexts::withControlCharacters()
{
    // The null character goes in as a QChar, because a plain string literal would end at it and
    // add nothing.
    const QStringList pieces{QString(QChar(u'\0')), "\t", "\n", "\r", "\r\n", "\x01", "\x1b", "\x7f",
        QString(QChar(u'\u0085')), QString(QChar(u'\u2028')), QString(QChar(u'\u200b')), QString(QChar(u'\ufeff')), "1",
        "2", "5", ".", "-"};
    QString text;
    for (int n = 1 + below(10); n > 0; --n)
        text += oneOf(pieces);
    return text;
}

QString RandomTexts::otherUnicode()
{
    return oneOf({
        QStringLiteral("😀"),
        QStringLiteral("1😀2"),
        QStringLiteral("2\u03015"),
        QStringLiteral("\u202e250"),
        QStringLiteral("１２３"),
        QStringLiteral("٢٥٠"),
        QStringLiteral("२५०"),
        QStringLiteral("𠀀𠀁"),
        QStringLiteral("\ufffd"),
        QString(QChar(char16_t(0xd800))) + "5",
        "5" + QString(QChar(char16_t(0xdc00))),
        QStringLiteral("Ⅻ"),
        QStringLiteral("½"),
        QStringLiteral("²"),
        QStringLiteral("−5"),
        QStringLiteral("25\u00a00"),
        QStringLiteral("C\u200d20"),
    });
}

// Up to a little over what a Qt line edit holds by default.
QString RandomTexts::veryLong()
{
    // 200 to 33199 characters, on both sides of the line edit's default limit of 32767.
    const int length = 200 + below(33000);
    switch (below(5)) {
    case 0:
        return digits(length);
    case 1:
        return "1" + QString(length, '0');
    case 2:
        return "0." + QString(length, '0') + "1";
    case 3:
        return QString(length, QChar(u'梁'));
    default:
        return digits(length / 2) + "." + digits(length / 2);
    }
}

int RandomTexts::below(int n)
{
    // From 0 to n - 1, for n above 0.
    return int(random.bounded(n));
}

QString RandomTexts::oneOf(const QStringList &texts)
{
    // The list must not be empty; sensible() sends an empty item list to nearNumber() instead.
    return texts.at(below(int(texts.size())));
}

QString RandomTexts::digits(int count)
{
    QString text(count, '0');
    for (QChar &c : text)
        c = QChar('0' + below(10));
    return text;
}
