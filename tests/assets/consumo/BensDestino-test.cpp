// The consumer assets of an entry's items: the split kept per item, the output items it makes
// and the splits refused.
#include "assets/consumo/BensDestino.h"
#include "Repositorio/core/Excecoes.h"
#include "Sf/gravacao/TransferenciaAutomatica.h"
#include "Sf/itens/BuscarPedido.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Makes an empty in-memory dataset: the names in textos become String fields of size 30, those in
// numeros Float fields. Fields are added before open(), and rows come later from the caller.
std::unique_ptr<db::Dataset> Itens(std::initializer_list<const char *> textos, std::initializer_list<const char *> numeros)
{
    auto d = std::make_unique<db::Dataset>();
    d->setLocal(true);
    for (const char *c : textos)
        d->addField(QString::fromLatin1(c), db::FieldType::String, 30);
    for (const char *c : numeros)
        d->addField(QString::fromLatin1(c), db::FieldType::Float);
    d->open();
    return d;
}

// One posted entry row. Its ID_TEMP of 3 is the key the tests use as item number in
// DefinirDestinos; qtde is the quantity a split has to add up to.
std::unique_ptr<db::Dataset> Entrada(double qtde)
{
    auto e = Itens({"LOCAL", "COMPLEMENT", "CategoriaIT"}, {"ID_TEMP", "NUMREF", "QTDE", "VALOR"});
    e->append();
    e->fieldByName(QStringLiteral("ID_TEMP")).setValue(3);
    e->fieldByName(QStringLiteral("NUMREF")).setValue(77);
    e->fieldByName(QStringLiteral("QTDE")).setValue(qtde);
    e->fieldByName(QStringLiteral("VALOR")).setValue(12.5);
    e->fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("L1"));
    e->fieldByName(QStringLiteral("COMPLEMENT")).setValue(QStringLiteral("óleo"));
    e->fieldByName(QStringLiteral("CategoriaIT")).setValue(QStringLiteral("1.01"));
    e->post();
    return e;
}

TEST(BensDestino, DezUnidadesEmSeisEQuatro)
{
    assets::TBensDestino b;
    // Each pair is asset number and quantity, so item 3 holds 6 + 4 = 10. Item 5 is there to show
    // that one item's split does not touch another's.
    b.DefinirDestinos(3, {{10, 6}, {11, 4}});
    b.DefinirDestinos(5, {{12, 2}});
    EXPECT_DOUBLE_EQ(b.ObterTotalDoItem(3), 10);
    // Item 0 stands for all items: 10 + 2 = 12.
    EXPECT_DOUBLE_EQ(b.ObterTotalDoItem(0), 12);
    auto entrada = Entrada(10);
    // The output names two fields differently from the entry: LOCAL has to arrive in LOCALIT and
    // COMPLEMENT in COMPLEMENTO.
    auto saida = Itens({"LOCALIT", "COMPLEMENTO", "CategoriaIT"}, {"NUMREF", "QTDE", "VALOR", "BEM"});
    int passos = 0;
    // Both callbacks raise the same counter, so the 4 expected below is two calls for each of the
    // two items made.
    EXPECT_EQ(b.GerarItensPorBem(*entrada, *saida, {QStringLiteral("V"), true}, [&] { ++passos; }, [&] { ++passos; }), 2);
    EXPECT_EQ(passos, 4);
    QStringList linhas;
    // QTDE comes from the split (6 and 4), while VALOR stays 12.5 in both rows: it is copied, not
    // shared out between the assets.
    for (saida->first(); !saida->eof(); saida->next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(saida->fieldByName(QStringLiteral("BEM")).asInteger())
                      .arg(saida->fieldByName(QStringLiteral("QTDE")).asFloat())
                      .arg(saida->fieldByName(QStringLiteral("NUMREF")).asInteger())
                      .arg(saida->fieldByName(QStringLiteral("VALOR")).asFloat())
                      .arg(saida->fieldByName(QStringLiteral("LOCALIT")).asString(), saida->fieldByName(QStringLiteral("COMPLEMENTO")).asString(),
                           saida->fieldByName(QStringLiteral("CategoriaIT")).asString());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("10 6 77 12.5 L1 óleo 1.01"), QStringLiteral("11 4 77 12.5 L1 óleo 1.01")}));

    // the grid emptied: the item keeps nothing
    b.DefinirDestinos(3, {});
    EXPECT_DOUBLE_EQ(b.ObterTotalDoItem(3), 0);
    // Item 5 still holds its 2 units here, so the empty map proves that 0 removes the splits of
    // all items.
    b.RemoverDestinos(0);
    EXPECT_TRUE(b.Destinos.empty());
}

// A split that leaves part of the item to no asset, or none at all, makes no output item.
TEST(BensDestino, DivisaoQueNaoSomaAQuantidadeRecusada)
{
    // Against the entry's 10 units these give 9, 11 and 0: short, over and empty.
    const struct {
        const char *caso;
        std::vector<std::pair<int, double>> linhas;
    } casos[] = {{"seis e três", {{10, 6}, {11, 3}}}, {"seis e cinco", {{10, 6}, {11, 5}}}, {"nenhum", {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        assets::TBensDestino b;
        b.DefinirDestinos(3, c.linhas);
        auto entrada = Entrada(10);
        auto saida = Itens({"LOCALIT", "COMPLEMENTO", "CategoriaIT"}, {"NUMREF", "QTDE", "VALOR", "BEM"});
        // The two callbacks are left out, as they are optional. The zero count after it shows that
        // the sum is checked before the first row is appended.
        EXPECT_THROW(b.GerarItensPorBem(*entrada, *saida, {QStringLiteral("V"), false}), EErro);
        EXPECT_EQ(saida->recordCount(), 0);
    }
}

// The document editor's output of a direct consumption: with destinations given, an entry item
// whose own do not add up is refused before any of its items is made; without any, the output
// is no direct consumption's and goes as it is.
TEST(BensDestino, SaidaDoEditorVerificaCadaItem)
{
    auto entrada = Entrada(10);
    // Each destination is item, asset and quantity. In the first case item 3 gets 6 + 4 = 10; the
    // unit of item 5 must not count, or the sum would be 11 and be refused.
    const struct {
        const char *caso;
        std::vector<sf::DestinoDoBem> destinos;
        bool aceito;
    } casos[] = {
        {"seis e quatro", {{3, 10, 6}, {3, 11, 4}, {5, 12, 1}}, true},
        {"seis e três", {{3, 10, 6}, {3, 11, 3}}, false},
        {"nenhum deste item", {{5, 12, 1}}, false},
        {"nenhum destino", {}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.aceito)
            EXPECT_NO_THROW(assets::VerificarDestinosDoItemDeEntrada(c.destinos, *entrada));
        else
            EXPECT_THROW(assets::VerificarDestinosDoItemDeEntrada(c.destinos, *entrada), EErro);
    }
}

TEST(BensDestino, PedeBemSoAceitaNumeroPositivo)
{
    TPedeBem d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Informar o bem consumidor"));
    // Empty, not a number, zero and negative: the four inputs share one message.
    for (const char *texto : {"", "abc", "0", "-3"}) {
        d.edtNumbem->setText(QString::fromLatin1(texto));
        // Caught by hand rather than with EXPECT_THROW so that the message can be compared;
        // ADD_FAILURE is reached only when the click throws nothing.
        try {
            d.btnOKClick();
            ADD_FAILURE() << texto;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Bem consumidor não foi informado"));
        }
    }
    d.edtNumbem->setText(QStringLiteral("42"));
    d.btnOKClick();
    // 1 is the value of QDialog::Accepted, so a valid number closes the window as confirmed.
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.Bem(), 42);
}

} // namespace
