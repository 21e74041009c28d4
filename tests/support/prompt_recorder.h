#pragma once

#include "common/userprompt.h"

#include <QList>
#include <QStringList>

namespace testsupport {

// Keeps what logic showed and answers questions from a script; installs
// itself for its lifetime.
class PromptRecorder final : public UserPrompt {
public:
    struct Shown {
        enum class Kind { Message, Question } kind;
        QString text;
        QString title;
        QStringList buttons;
    };

    PromptRecorder() { UserPrompt::install(this); }
    ~PromptRecorder() override { UserPrompt::install(nullptr); }

    // Answers for the next questions, in order; once used up, questions get 0.
    void answer(std::initializer_list<int> answers) { m_answers << QList<int>(answers); }

    void message(const QString& text, const QString& title, Icon) override
    {
        shown << Shown{Shown::Kind::Message, text, title, {}};
    }
    int question(const QString& text, const QStringList& buttons, const QString& title, int, Icon) override
    {
        shown << Shown{Shown::Kind::Question, text, title, buttons};
        return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
    }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void progress(const QString& text, int, int maximum) override
    {
        if (maximum > 0)
            progressTexts << text;
    }

    QStringList messages() const
    {
        QStringList out;
        for (const Shown& s : shown)
            if (s.kind == Shown::Kind::Message)
                out << s.text;
        return out;
    }

    QList<Shown> shown;
    QStringList progressTexts;
    int busyDepth = 0;

private:
    QList<int> m_answers;
};

}  // namespace testsupport
