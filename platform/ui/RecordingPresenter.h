#pragma once
#include "platform/ui/Presenter.h"

#include <QList>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

// A presenter for tests: installs itself while it lives, records every box and answers
// without blocking: from `responder` when it gives an answer, else from the queue `answers`,
// else with the box's default button.
class RecordingPresenter : public Presenter {
public:
    struct Shown {
        Message message;
        bool exception = false; // the standard exception box
        ModalResult answer = ModalResult::None;
    };

    RecordingPresenter();
    ~RecordingPresenter() override;
    RecordingPresenter(const RecordingPresenter &) = delete;
    RecordingPresenter &operator=(const RecordingPresenter &) = delete;

    ModalResult show(const Message &message) override;
    void showException(const QString &text) override;

    std::vector<Shown> shown;
    QList<ModalResult> answers;
    std::function<std::optional<ModalResult>(const Message &)> responder;

    // The texts shown, in order, boxes and exception boxes alike.
    QStringList texts() const;

private:
    Presenter *previous_ = nullptr;
};

}
