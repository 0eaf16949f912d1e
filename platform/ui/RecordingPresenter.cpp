/*
 * Construction swaps this object in as the current presenter and destruction puts the earlier one
 * back, so nested instances must be destroyed in reverse order of creation.
 */
#include "platform/ui/RecordingPresenter.h"

namespace ui {

RecordingPresenter::RecordingPresenter() { previous_ = setPresenter(this); }

RecordingPresenter::~RecordingPresenter() { setPresenter(previous_); }

ModalResult RecordingPresenter::show(const Message &message)
{
    ModalResult answer = message.defaultButton;
    std::optional<ModalResult> given;
    if (responder)
        given = responder(message);
    if (given)
        answer = *given;
    else if (!answers.isEmpty())
        answer = answers.takeFirst();
    // Recorded only after the responder has returned, so a box that the responder itself opens
    // lands in `shown` before this one.
    shown.push_back(Shown{message, false, answer});
    return answer;
}

void RecordingPresenter::showException(const QString &text)
{
    Message m{Icon::Error, {}, text, {}, ModalResult::Ok};
    if (responder)
        responder(m);
    shown.push_back(Shown{m, true, ModalResult::Ok});
}

QStringList RecordingPresenter::texts() const
{
    QStringList list;
    for (const Shown &s : shown)
        list.append(s.message.text);
    return list;
}

}
