// A document whose own NF-e the authority holds: loading it asks, "Sim" leaves only the listed
// fields editable and "Não" opens a blank document; any other state loads as usual.
#include "Sf/editor/NotaAutorizada.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Personalizacao.h"
#include "support/ModuloConectado.h"

#include <QPushButton>

#include <memory>

using namespace sf;

namespace notaautorizada_teste {

// Runs one pass per note status: it stores a sending lot with that status and a receivable that
// points at it, then loads the receivable through the editor's key field. Answers are queued in
// the presenter before loading, and the read-only flags of master and item fields are compared
// afterwards. The last test uses no database and checks only the two field lists.
class NotaAutorizadaNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static int Ultimo(const char *tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        // The table name is put into the text because SQL takes no bound value there. The highest
        // NUMINT is the row just inserted only while keys grow and nothing else inserts in
        // between.
        d.setSql(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela)));
        d.open();
        return d.field(0).asInteger();
    }
};

TEST_F(NotaAutorizadaNoBanco, EstadoDaNotaAoCarregar)
{
    struct Caso {
        int status;
        std::vector<ui::ModalResult> respostas;
        bool restrito, novo;
    };
    using R = ui::ModalResult;
    std::vector<Caso> casos;
    // Statuses 0 to 4, 8 and 9 must load with no question, so they carry no answers and expect no
    // restriction.
    for (int s = 0; s <= 9; ++s)
        if (s < 5 || s > 7)
            casos.push_back({s, {}, false, false});
    casos.push_back({5, {R::Yes}, true, false});
    casos.push_back({6, {R::Yes}, true, false});
    casos.push_back({7, {R::Yes}, true, false});
    casos.push_back({6, {R::No}, false, true});
    int nfe = 1000;
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.status << (c.respostas.empty() ? "" : c.respostas.front() == R::Yes ? " Sim" : " Não"));
        // The number is raised here and reused unchanged by the receivable below, which ties the
        // two rows: the first case gives 1001 to both.
        Sql(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (%1, '%2')").arg(++nfe).arg(c.status));
        Sql(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, VALORLCTO, SITPGTO, HISTORICO, ID_DADOSNFE20) values "
                           "('Venda', '2026-05-10', 10, 'P', 'Venda', %1)").arg(nfe));
        const int numint = Ultimo("DOCREC");
        Sql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 1, 1, 10)").arg(numint));
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 2, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e->NaoInicializado());
        e->Interativo = true;
        // The presenter keeps its texts from earlier cases, so only the difference from this count
        // belongs to the present one.
        const qsizetype mostradas = presenter.texts().size();
        for (R r : c.respostas)
            presenter.answers << r;
        e->DefinirTextoDaChave(QString::number(numint));
        e->BuscarRegistroDaChave();
        // An answer still queued would mean the question never came, and it would be taken by the
        // next case.
        EXPECT_TRUE(presenter.answers.isEmpty());
        EXPECT_EQ(presenter.texts().size() - mostradas, qsizetype(c.respostas.size())) << "asked only when the authority holds the note";
        if (c.novo) {
            // After "Não" the editor is on a new record, so the checks below, which need the
            // loaded NUMINT, do not apply.
            EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
            continue;
        }
        ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
        db::Dataset &m = e->TabelaEdicao;
        db::Dataset &itens = *e->Conjunto(QStringLiteral("qryDocrecit"));
        // HISTORICO and DATAVENC stay editable in both outcomes, while VALORLCTO and CLIENTE
        // follow the restriction.
        EXPECT_FALSE(m.fieldByName(QStringLiteral("HISTORICO")).readOnly());
        EXPECT_FALSE(m.fieldByName(QStringLiteral("DATAVENC")).readOnly());
        EXPECT_EQ(m.fieldByName(QStringLiteral("VALORLCTO")).readOnly(), c.restrito);
        EXPECT_EQ(m.fieldByName(QStringLiteral("CLIENTE")).readOnly(), c.restrito);
        EXPECT_FALSE(itens.fieldByName(QStringLiteral("PEDIDO")).readOnly());
        EXPECT_EQ(itens.fieldByName(QStringLiteral("NUMREF")).readOnly(), c.restrito);
        // With the restriction on, the number box is locked too, so no other record can be keyed
        // in there.
        EXPECT_EQ(e->edtNumint->isEnabled(), !c.restrito);
        if (c.restrito)
            EXPECT_EQ(e->btnAplicar->text(), QStringLiteral("OK"));
    }
}

// The lists themselves: a payable keeps fewer fields than a receivable.
TEST(NotaAutorizada, CamposEditaveis)
{
    // The flag picks the list: true for the receivable, false for the payable.
    const CamposEditaveisDaNota &r = CamposEditaveisDaNotaAutorizada(true), &p = CamposEditaveisDaNotaAutorizada(false);
    EXPECT_EQ(r.Mestre.size(), 35);
    EXPECT_EQ(p.Mestre.size(), 19);
    EXPECT_EQ(r.Itens, (QStringList{QStringLiteral("PEDIDO"), QStringLiteral("PEDVENDAIT"), QStringLiteral("BEM"), QStringLiteral("ID_TEMP")}));
    EXPECT_EQ(p.Itens, (QStringList{QStringLiteral("PEDIDO"), QStringLiteral("ID_TEMP")}));
    for (const QString &c : r.Mestre + p.Mestre)
        EXPECT_EQ(c, c.toUpper());
}

} // namespace notaautorizada_teste
