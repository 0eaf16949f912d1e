// What a handler lets escape into the event loop goes to the installed handler, and the
// loop goes on.
#include "platform/ui/Application.h"
#include "platform/ui/RecordingPresenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct Recebido {
    QObject *receptor = nullptr;
    QString mensagem;
};

// Installs a handler that keeps what it got, for the scope.
struct TratadorDeTeste {
    std::vector<Recebido> recebidos;
    // The lambda holds this object's address, so the object has to stay where it was built while
    // the handler is installed. The handler that was there before is kept and put back by the
    // destructor.
    ui::ExceptionHandler anterior = ui::setExceptionHandler([this](QObject *r, std::exception_ptr e) {
        try {
            // Rethrowing is how the type behind an exception_ptr is reached; what is not a
            // std::exception is kept with the text "?".
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            recebidos.push_back({r, QString::fromUtf8(x.what())});
        } catch (...) {
            recebidos.push_back({r, QStringLiteral("?")});
        }
    });
    ~TratadorDeTeste() { ui::setExceptionHandler(std::move(anterior)); }
};

// An object whose every custom event raises.
class Levantador : public QObject {
public:
    bool event(QEvent *e) override
    {
        // Other events go on to QObject, so the object behaves normally apart from the posted User
        // event.
        if (e->type() == QEvent::User)
            throw std::runtime_error("no evento");
        return QObject::event(e);
    }
};

TEST(ApplicationTest, TheTestProgramRunsOnTheProgramsApplicationObject)
{
    // The cast gives null when the program's main creates an application object of another class.
    EXPECT_NE(qobject_cast<ui::Application *>(QCoreApplication::instance()), nullptr);
}

TEST(ApplicationTest, WhatAQueuedCallOrAnEventRaisesReachesTheHandlerWithItsReceiverAndTheLoopGoesOn)
{
    TratadorDeTeste tratador;
    QObject contexto;
    Levantador levantador;
    bool depois = false;
    // Three entries are queued and one processEvents runs them in posting order: a call that
    // throws, an event that throws, and a call that sets the flag. The flag can become true only
    // if the loop survived both exceptions.
    QMetaObject::invokeMethod(&contexto, [] { throw std::runtime_error("na chamada"); }, Qt::QueuedConnection);
    QCoreApplication::postEvent(&levantador, new QEvent(QEvent::User));
    QMetaObject::invokeMethod(&contexto, [&] { depois = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();

    ASSERT_EQ(tratador.recebidos.size(), 2u);
    EXPECT_EQ(tratador.recebidos[0].receptor, &contexto);
    EXPECT_EQ(tratador.recebidos[0].mensagem, QStringLiteral("na chamada"));
    EXPECT_EQ(tratador.recebidos[1].receptor, &levantador);
    EXPECT_EQ(tratador.recebidos[1].mensagem, QStringLiteral("no evento"));
    EXPECT_TRUE(depois) << "the events after the failing ones still run";
}

TEST(ApplicationTest, WithoutAHandlerTheStandardBoxShowsTheTextAndAFailingHandlerIsContained)
{
    ui::RecordingPresenter rec;
    // An empty handler selects the standard box, which the recording presenter catches so that the
    // test can read it.
    const ui::ExceptionHandler antes = ui::setExceptionHandler({});
    QObject contexto;
    QMetaObject::invokeMethod(&contexto, [] { throw std::runtime_error("sem tratador"); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_TRUE(rec.shown[0].exception);
    EXPECT_EQ(rec.shown[0].message.text, QStringLiteral("sem tratador"));

    // Now the handler itself throws. Nothing may leave processEvents or a direct call to
    // handleException, and no second box may appear, so the count of shown messages stays at 1.
    ui::setExceptionHandler([](QObject *, std::exception_ptr) { throw std::runtime_error("o tratador falhou"); });
    QMetaObject::invokeMethod(&contexto, [] { throw std::runtime_error("de novo"); }, Qt::QueuedConnection);
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    EXPECT_NO_THROW(ui::handleException(&contexto, std::make_exception_ptr(std::runtime_error("direto"))));
    ui::setExceptionHandler(antes);
    EXPECT_EQ(rec.shown.size(), 1u);
}

}
