// SPDX-License-Identifier: MIT

#pragma once

// Texts of every kind an engineer might type or paste into a field or a
// list, drawn from a seeded generator so that a sequence can be repeated:
// sensible values near the start-up ones, numbers with signs, points and
// exponents, numbers with something behind them, letters, Chinese, control
// characters, other Unicode, very long texts and the empty text.

#include <QString>
#include <QStringList>

class QRandomGenerator;

class RandomTexts {
public:
    explicit RandomTexts(QRandomGenerator &random) : random(random) {}

    // A text for a control that shows startUp when the window opens and
    // holds items (none for a text field).
    QString next(const QString &startUp, const QStringList &items);

private:
    QString sensible(const QString &startUp, const QStringList &items);
    QString nearItem(const QStringList &items);
    QString nearNumber(const QString &startUp);
    QString numberLike();
    QString numberWithTail(const QString &startUp);
    QString letters();
    QString chinese();
    QString withControlCharacters();
    QString otherUnicode();
    QString veryLong();

    int below(int n);
    QString oneOf(const QStringList &texts);
    QString digits(int count);

    QRandomGenerator &random;
};
