/*
 * Checks that handlers detached from events are kept in a list that is a child of the form, and
 * that reattaching brings them back. Each detach adds a node, even for an empty handler, and each
 * reattach takes one out, the oldest first for the same event. The default handler goes on only
 * when nothing is saved for that event.
 */
#include "Repositorio/core/ListEvDoForm.h"

#include <gtest/gtest.h>

namespace {

struct Chamadas {
    QStringList quem;
};

TEST(ListEvDoForm, DesligarDuasVezesEReligarDuasVezesDeixaOEventoVazio)
{
    QObject form;
    Chamadas c;
    db::Event<int> evento;
    evento.set([&](int) { c.quem << QStringLiteral("real"); });
    // Kept so that the reattached handler can be compared by identity and not just by effect.
    const auto real = evento.handler();

    DesligarEventoCampo(&form, evento);
    EXPECT_FALSE(evento);
    DesligarEventoCampo(&form, evento); // saves the empty handler
    ASSERT_NE(ObterListaEventosDoForm(&form), nullptr);
    EXPECT_EQ(ObterListaEventosDoForm(&form)->Quantidade(), 2);

    const auto padrao = db::Event<int>::make([&](int) { c.quem << QStringLiteral("padrao"); });
    ReligarEventoCampo(&form, evento, padrao);
    EXPECT_EQ(evento.handler(), real); // the very handler, by identity
    // Takes the empty handler saved by the second detach. An empty one still counts as saved, so
    // the default is not used and the event ends up empty.
    ReligarEventoCampo(&form, evento, padrao);
    EXPECT_FALSE(evento);
    EXPECT_EQ(ObterListaEventosDoForm(&form)->Quantidade(), 0);

    // nothing saved any more: the default goes on
    ReligarEventoCampo(&form, evento, padrao);
    evento(1);
    EXPECT_EQ(c.quem, QStringList{QStringLiteral("padrao")});
}

TEST(ListEvDoForm, CadaEventoVoltaComOSeuECamposNaoSeMisturamComDataSets)
{
    QObject form;
    db::Event<> antesDeAbrir, depoisDeAbrir;
    db::Event<const QString &> aoMudar;
    antesDeAbrir.set([] {});
    depoisDeAbrir.set([] {});
    aoMudar.set([](const QString &) {});
    const auto h1 = antesDeAbrir.handler(), h2 = depoisDeAbrir.handler();
    const auto h3 = aoMudar.handler();

    DesligarEventoDataSet(&form, antesDeAbrir);
    DesligarEventoDataSet(&form, depoisDeAbrir);
    DesligarEventoCampo(&form, aoMudar);
    // a field reattach does not take a dataset node of the same event
    ReligarEventoCampo(&form, antesDeAbrir);
    EXPECT_FALSE(antesDeAbrir);

    // Reattached in the reverse order of the detaching: the node is found by its event, not by its
    // place in the list.
    ReligarEventoDataSet(&form, depoisDeAbrir);
    ReligarEventoDataSet(&form, antesDeAbrir);
    ReligarEventoCampo(&form, aoMudar);
    EXPECT_EQ(antesDeAbrir.handler(), h1);
    EXPECT_EQ(depoisDeAbrir.handler(), h2);
    EXPECT_EQ(aoMudar.handler(), h3);
}

TEST(ListEvDoForm, AListaEFilhaDoFormComNomeProprio)
{
    auto *form = new QObject;
    EXPECT_EQ(ObterListaEventosDoForm(form), nullptr);
    // another child with the name is not taken for the list
    auto *impostor = new QObject(form);
    impostor->setObjectName(QStringLiteral("__ListEvDoForm__"));
    EXPECT_EQ(ObterListaEventosDoForm(form), nullptr);
    delete impostor;

    db::Event<> e;
    // The first detach creates the list, even though this event has no handler to save.
    DesligarEventoCampo(form, e);
    TListEvDoForm *lista = ObterListaEventosDoForm(form);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->parent(), form);
    EXPECT_EQ(lista->objectName(), QStringLiteral("__ListEvDoForm__"));
    EXPECT_EQ(ObterOuCriarListaEventosDoForm(form), lista);
    // Clears the pointer when the list dies, so a null after the delete proves that it went with
    // its form.
    QObject::connect(lista, &QObject::destroyed, [&] { lista = nullptr; });
    delete form;
    EXPECT_EQ(lista, nullptr);
}

}
