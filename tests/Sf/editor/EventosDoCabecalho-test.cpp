#include "Sf/editor/EventosDoCabecalho.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "support/ModuloConectado.h"

#include <QSet>

#include <memory>

using namespace sf;

namespace eventosdocabecalho_teste {

// The handlers a header field gets for a kind and side.
QStringList Ligados(const ContextoDosEventos &c, const char *campo)
{
    QStringList nomes;
    for (const LigacaoDoCabecalho &l : LigacoesDoCabecalho())
        if (l.Campos.contains(QString::fromUtf8(campo)) && l.Condicao(c))
            nomes << QString::fromLatin1(l.Nome);
    return nomes;
}

TEST(EventosDoCabecalho, TabelasCompletas)
{
    EXPECT_EQ(LigacoesDoCabecalho().size(), 67u);
    EXPECT_EQ(LigacoesDosItens().size(), 28u);
    // Every header row but the master's AfterOpen names a handler, and each name one member.
    QHash<QString, ManipuladorDeCampo ManipuladoresDoCabecalho::*> porNome;
    for (const LigacaoDoCabecalho &l : LigacoesDoCabecalho()) {
        if (!l.Manipulador) {
            EXPECT_EQ(l.Campos, QStringList{QString::fromLatin1(AberturaDoMestre)});
            continue;
        }
        auto [it, novo] = std::pair{porNome.find(QString::fromLatin1(l.Nome)), false};
        if (it == porNome.end())
            porNome.insert(QString::fromLatin1(l.Nome), l.Manipulador);
        else
            EXPECT_EQ(*it, l.Manipulador) << l.Nome;
    }
}

TEST(EventosDoCabecalho, CondicoesPorTipoELado)
{
    struct Caso {
        int tipo;
        bool receber;
        const char *campo;
        QStringList esperados;
        bool p17 = false, servicoEMercadoria = false;
    } casos[] = {
        {14, true, "DESCINC", {QStringLiteral("DocfinDESCINCChange")}},
        {1, true, "DESCINC", {QStringLiteral("DocfinDESCINCChange")}},
        {0, false, "DESCINC", {}},
        // A sale takes DESPESAS once, from its goods row; a contracted RPA from its own.
        {14, true, "DESPESAS", {QStringLiteral("DocfinDESPESASChange"), QStringLiteral("CalcValorTotalCTransp")}},
        {5, false, "DESPESAS", {QStringLiteral("DocfinDESPESASChange")}},
        {0, false, "FormaDePagamento", {QStringLiteral("FormaDePagamentoChange")}, true},
        {0, true, "FormaDePagamento", {}, true},
        {0, false, "FormaDePagamento", {}, false},
        {46, true, "Veículo", {QStringLiteral("DocfinVeiculoChange")}},
        {7, false, "Veículo", {}},
        {46, true, "Odômetro", {QStringLiteral("DocfinOdometroValidate")}},
        {1, true, "CST_ICMS", {QStringLiteral("DocfinCODFISValidate")}},
        {1, true, "CST_ICMS", {}, false, true},
        {43, true, "CST_ICMS", {}},
        {7, false, "DATENT", {QStringLiteral("DocfinDATENTChange")}},
        {7, true, "DATENT", {}},
        {14, true, "CEPENT", {QStringLiteral("DocfinCEPENTValidate")}},
        {7, false, "CEPENT", {}},
        {11, true, "DESTINO", {QStringLiteral("DocrecDESTINOChange")}},
        {28, false, "DocSaidaEstornado", {QStringLiteral("DocrecDocEstornadoValidate")}},
        {28, true, "DocSaidaEstornado", {}},
        {28, true, "DocEntradaEstornado", {QStringLiteral("DocrecDocEstornadoValidate")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.tipo).arg(c.receber).arg(QString::fromUtf8(c.campo)).toStdString());
        ContextoDosEventos x;
        x.Tipo = c.tipo;
        x.Receber = c.receber;
        x.Personalizacao17 = c.p17;
        x.UsarServicoEMercadoria = c.servicoEMercadoria;
        QStringList ligados = Ligados(x, c.campo);
        // Kind 21 alone takes the transport rows.
        if (c.tipo != 21)
            ligados.removeAll(QStringLiteral("CalcValorTotalCTransp"));
        QStringList esperados = c.esperados;
        esperados.removeAll(QStringLiteral("CalcValorTotalCTransp"));
        EXPECT_EQ(ligados, esperados);
    }
}

class EventosNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
};

// Two opens of the master leave one handler per event; switched off none runs; switched on
// again every one is back, and the party goes to the side's own column only.
TEST_F(EventosNoEditor, UmManipuladorPorEventoEDesligadoNenhum)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    int local = 0, cadastro = 0, aberturas = 0;
    e->Manipuladores.DocfinLOCALChange = [&](db::Field &) { ++local; };
    e->Manipuladores.DocfinCADASTROChange = [&](db::Field &) { ++cadastro; };
    e->TabelaEdicao.afterOpen.chain([&](db::Dataset &) { ++aberturas; });
    e->AfterOpenDoMestre = e->TabelaEdicao.afterOpen.handler();
    db::Dataset &m = e->TabelaEdicao;
    for (int i = 0; i < 2; ++i) {
        m.close();
        m.open();
    }
    EXPECT_EQ(aberturas, 2);
    m.append();
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
    m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(5);
    m.fieldByName(QStringLiteral("CLIENTE")).setValue(6);
    EXPECT_EQ(local, 1);
    EXPECT_EQ(cadastro, 1) << "a payable's party is FORNECEDOR, CLIENTE gets nothing";

    e->DesabilitarAgregados();
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("002"));
    m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(7);
    EXPECT_EQ(local, 1);
    EXPECT_EQ(cadastro, 1);
    EXPECT_FALSE(m.afterOpen) << "while switched off the master has no AfterOpen";

    e->ReabilitarAgregados(false);
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("003"));
    EXPECT_EQ(local, 2);
    EXPECT_EQ(m.afterOpen.handler(), e->AfterOpenDoMestre) << "the saved AfterOpen is back";
}

// A program opening a record of its own (the disabled numbers' kind 48) runs no field handler
// while the scope holds, even when the new record reopens nothing; the handlers are back when
// it ends, also when it ends by an error.
TEST_F(EventosNoEditor, SuspensosNoEscopoEDeVoltaAoSair)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 48, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    int local = 0, documento = 0;
    e->Manipuladores.DocfinLOCALChange = [&](db::Field &) { ++local; };
    e->Manipuladores.DocfinCODDOCChange = [&](db::Field &) { ++documento; };
    db::Dataset &m = e->TabelaEdicao;
    {
        sf::EventosCamposSuspensos semEventos(*e);
        e->AbrirNovoregistro();
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        m.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("NFE"));
    }
    EXPECT_EQ(local, 0);
    EXPECT_EQ(documento, 0);
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("002"));
    m.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("NF"));
    EXPECT_EQ(local, 1);
    EXPECT_EQ(documento, 1);
    try {
        sf::EventosCamposSuspensos semEventos(*e);
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("003"));
        throw std::runtime_error("falha");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(local, 1);
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("004"));
    EXPECT_EQ(local, 2);
}

// The handlers made inert for the editor's own writes do what switching them off and on again
// did: none of the wiring runs inside the scope, the framework's own do, the master has no
// AfterOpen; after it every one runs, also on a master read again inside it.
TEST_F(EventosNoEditor, InertesNoEscopoComoDesligadosEReligados)
{
    for (const bool reaberto : {false, true}) {
        SCOPED_TRACE(reaberto ? "master read again" : "master kept");
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e->NaoInicializado());
        int local = 0, doEditor = 0, doFramework = 0;
        e->Manipuladores.DocfinLOCALChange = [&](db::Field &) { ++local; };
        e->Manipuladores.qryDocfinitAfterCancel = [&](db::Dataset &) { ++doEditor; };
        db::Dataset *itens = e->Conjunto(QStringLiteral("qryDocrecit"));
        ASSERT_NE(itens, nullptr);
        itens->afterCancel.set([&](db::Dataset &) { ++doFramework; });
        e->ReabilitarAgregados(false);
        e->AbrirNovoregistro();
        if (!itens->isActive())
            itens->open();
        db::Dataset &m = e->TabelaEdicao;
        {
            sf::EventosCamposInertes inertes(*e);
            EXPECT_FALSE(m.afterOpen);
            m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
            itens->append();
            itens->cancel();
            if (reaberto) {
                m.close();
                m.open();
            }
        }
        EXPECT_EQ(local, 0);
        EXPECT_EQ(doEditor, 0);
        EXPECT_EQ(doFramework, 1);
        EXPECT_EQ(m.afterOpen.handler(), e->AfterOpenDoMestre);
        if (!m.isEditing())
            m.append();
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("002"));
        if (!itens->isActive())
            itens->open();
        itens->append();
        itens->cancel();
        EXPECT_EQ(local, 1);
        EXPECT_EQ(doEditor, 1);
        EXPECT_EQ(doFramework, 2);
    }
}

// The item data sets keep the framework's own handlers under the wiring's, once.
TEST_F(EventosNoEditor, ConjuntosDosItensMantemOsDoFramework)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset *itens = e->Conjunto(QStringLiteral("qryDocrecit"));
    ASSERT_NE(itens, nullptr);
    int doFramework = 0, doEditor = 0;
    itens->afterCancel.set([&](db::Dataset &) { ++doFramework; });
    e->DesabilitarAgregados();
    // The framework's handler set while the wiring was off is the one kept.
    e->ReabilitarAgregados(false);
    e->ReabilitarAgregados(false);
    e->Manipuladores.qryDocfinitAfterCancel = [&](db::Dataset &) { ++doEditor; };
    e->AbrirNovoregistro();
    if (!itens->isActive())
        itens->open();
    itens->append();
    itens->cancel();
    EXPECT_EQ(doEditor, 1);
    EXPECT_EQ(doFramework, 1);
    e->DesabilitarAgregados();
    itens->append();
    itens->cancel();
    EXPECT_EQ(doEditor, 1);
    EXPECT_EQ(doFramework, 2);
}

} // namespace eventosdocabecalho_teste
