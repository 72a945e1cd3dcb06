// SPDX-License-Identifier: MIT

#pragma once

// Answers the modal windows a test's action opens, in turn, as the engineer
// would: each answer names the window it is for (a class, such as "QMenu",
// or an object name) and is given the first such window that is open and
// modal (or a popup menu) after the previous answer; a window that is
// active again between two others waits for its own answer.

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
    void then(const char *window, Answer answer) { answers.push_back({window, std::move(answer)}); }
    // True when every answer was given.
    bool allGiven() const { return answers.empty() && answering == 0; }

private:
    void answerNext();

    QTimer poll;
    struct Pending {
        const char *window;
        Answer answer;
    };
    std::deque<Pending> answers;
    QPointer<QWidget> lastAnswered;
    int answering = 0; // answers begun and not yet returned
};
