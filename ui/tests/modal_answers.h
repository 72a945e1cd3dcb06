// SPDX-License-Identifier: MIT

#pragma once

// Answers the modal windows a test's action opens, in turn, as the engineer
// would: each answer is given the first modal window (or popup menu) that
// appears after the previous answer, and returns once it has dealt with it.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget *)>;

    ModalAnswers();
    void then(Answer answer) { answers.push_back(std::move(answer)); }
    // True when every answer was given.
    bool allGiven() const { return answers.empty() && answering == 0; }

private:
    void answerNext();

    QTimer poll;
    std::deque<Answer> answers;
    QPointer<QWidget> lastAnswered;
    int answering = 0; // answers begun and not yet returned
};
