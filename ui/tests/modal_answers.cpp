// SPDX-License-Identifier: MIT

#include "ui/tests/modal_answers.h"

#include <QApplication>

ModalAnswers::ModalAnswers()
{
    connect(&poll, &QTimer::timeout, this, &ModalAnswers::answerNext);
    poll.start(5);
}

void ModalAnswers::answerNext()
{
    QWidget *open = QApplication::activePopupWidget();
    if (!open)
        open = QApplication::activeModalWidget();
    // A window whose closing has not ended its loop yet is not a new one.
    if (!open || open == lastAnswered || answers.empty())
        return;
    const char *expected = answers.front().window;
    if (!open->inherits(expected) && open->objectName() != QLatin1String(expected))
        return;
    lastAnswered = open;
    Answer answer = std::move(answers.front().answer);
    answers.pop_front();
    // Outside the poll's own call: an answer that opens the next modal window
    // runs its loop, in which the poll must go on to answer that one.
    ++answering;
    QTimer::singleShot(0, this, [this, answer = std::move(answer), open = QPointer<QWidget>(open)] {
        if (open)
            answer(open);
        --answering;
    });
}
