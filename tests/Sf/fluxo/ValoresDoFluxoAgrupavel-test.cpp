// The groupable cash flow's values on a real company: documents settled and pending, overdue
// instalments, a forecast and payables of a supplier, gathered by month, day and year; the
// values table read back as rows of category, kind and key, and the work tables gone at the end.
#include "Sf/fluxo/ValoresDoFluxoAgrupavel.h"

#include "DocumentosDoFluxo.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>
#include <map>

namespace valores_agrupavel_teste {

using namespace sf;

TEST(FiltroDoFluxoAgrupavel, MarcadorEColunasQualificadas)
{
    const QString sql = QStringLiteral("select * from v where x = 1 /*where*/");
    struct Caso {
        const char *filtro, *visao, *resultado;
    } casos[] = {
        {"", "docfingcls", "select * from v where x = 1 "},
        {"Não há nenhum filtro definido", "docfingcls", "select * from v where x = 1 "},
        {"([contacc] = :F1) and ([NUMCAD] = :F2)", "docfingcls",
         "select * from v where x = 1  AND (([docfingcls].[CONTACC] = :F1) and ([docfingcls].[Numcad] = :F2)) "},
        {"([CONTACC] like :F1) or ([CONTACC] = :F2)", "pedfingcls",
         "select * from v where x = 1  AND (([pedfingcls].[CONTACC] like :F1) or ([pedfingcls].[CONTACC] = :F2)) "},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AplicarFiltroNaConsulta(sql, QString::fromUtf8(c.filtro), QString::fromLatin1(c.visao)), QString::fromUtf8(c.resultado))
            << c.filtro;
}

class ValoresDoFluxoNoBanco : public ModuloConectado {
protected:
    using Doc = fluxo_teste::DocumentoDoFluxo;
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        fluxo_teste::InserirFornecedorECliente(ModuloDados->Geral);
        e.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('102', 'Serviços'), "
                                 "('201', 'Pessoal'), ('202', 'Aluguel')"));
        const Doc docs[] = {
            // settled in January: its payment date and paid value; never overdue
            {true, 1, "Comum", "Q", QDate(2026, 1, 2), QDate(2026, 1, 5), 240, 250, 0, "101"},
            {true, 2, "Comum", "P", QDate(2026, 3, 25), {}, 50, 0, 0, "101"},
            {true, 3, "Comum", "P", QDate(2026, 4, 10), {}, 999, 0, 0, "101"},
            {true, 4, "Comum", "P", QDate(2025, 12, 20), {}, 70, 0, 0, "102"},
            {false, 5, "Comum", "P", QDate(2026, 2, 28), {}, 30, 0, 0, "201"},
            {false, 6, "Comum", "P", QDate(2026, 1, 10), {}, 20, 0, 0, "201"},
            // a forecast due before the start: only its planned value, never overdue
            {false, 7, "Previsão", "P", QDate(2026, 1, 10), {}, 80, 0, 100, "202"},
        };
        for (const Doc &d : docs)
            fluxo_teste::InserirDocumento(e, d);
    }
    static OpcoesDoFluxoAgrupavel Opcoes()
    {
        OpcoesDoFluxoAgrupavel o;
        o.Inicio = QDate(2026, 1, 15);
        o.Fim = QDate(2026, 3, 10);
        o.ContasAPagar = o.ContasAReceber = true;
        o.Pendentes = o.Quitados = true;
        return o;
    }
    // "category kind key" -> "realised/forecast", two decimals.
    static std::map<QString, QString> Linhas(const QString &tabela, int chaves)
    {
        db::Dataset q(QStringLiteral("leitura"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select * from ") + tabela);
        q.open();
        std::map<QString, QString> m;
        for (; !q.eof(); q.next()) {
            QStringList k{q.fieldByName(QStringLiteral("Categoria")).asString(), q.fieldByName(QStringLiteral("Tipo")).asString()};
            for (int i = 0; i < chaves; ++i)
                k << QString::number(q.field(2 + i).asInteger());
            m[k.join(u' ')] = QString::number(q.fieldByName(QStringLiteral("Valor")).asFloat(), 'f', 2) + u'/'
                + QString::number(q.fieldByName(QStringLiteral("Valor Previsto")).asFloat(), 'f', 2);
        }
        return m;
    }
    static int Existe(const QString &tabela) { return fluxo_teste::TabelasQueExistem(ModuloDados->Empresa, {tabela}); }
    ui::RecordingPresenter presenter;
};

using Linhas_t = std::map<QString, QString>;

// Monthly from 15/01 to 10/03 covers the whole of January and March; a receivable overdue goes
// under 99999 and a payable under 0 (it is also in its month: the overdue column adds what is
// late at the start); a forecast counts only as planned, and a settled one only by its payment.
TEST_F(ValoresDoFluxoNoBanco, MensalComVencidosEPrevisoes)
{
    if (!ModuloDados)
        return;
    OpcoesDoFluxoAgrupavel o = Opcoes();
    o.VencidosAPagar = o.VencidosAReceber = true;
    o.PrevisoesDePagamentos = true;
    TValoresDoFluxoAgrupavel v(&ModuloDados->Empresa);
    v.Reunir(o);
    EXPECT_EQ(v.Construidas(), (QStringList{QStringLiteral("Docfin"), QStringLiteral("DocfinPorFornecedor"), QStringLiteral("Vencidos"),
                                            QStringLiteral("Previsoes"), QStringLiteral("Valores")}));
    EXPECT_EQ(Linhas(v.Tabela(QStringLiteral("Valores")), 2),
              (Linhas_t{{"101 Receita 2026 1", "250.00/0.00"},
                        {"101 Receita 2026 3", "50.00/0.00"},
                        {"102 Receita 99999 99999", "70.00/0.00"},
                        {"201 Despesa 2026 1", "-20.00/0.00"},
                        {"201 Despesa 2026 2", "-30.00/0.00"},
                        {"201 Despesa 0 0", "-20.00/0.00"},
                        {"202 Despesa 2026 1", "0.00/100.00"}}));
    const QString valores = v.Tabela(QStringLiteral("Valores"));
    EXPECT_TRUE(valores.startsWith(u'#'));
    v.Largar();
    EXPECT_EQ(Existe(valores), 0) << "the run's tables are dropped";
}

// The situation and the origins as a table: each run's values table against the fixture.
TEST_F(ValoresDoFluxoNoBanco, SituacoesOrigensEAgrupamentos)
{
    if (!ModuloDados)
        return;
    struct Caso {
        const char *nome;
        std::function<void(OpcoesDoFluxoAgrupavel &)> escolher;
        int chaves;
        Linhas_t linhas;
    } casos[] = {
        {"quitados", [](OpcoesDoFluxoAgrupavel &o) { o.Pendentes = false; }, 2, {{"101 Receita 2026 1", "250.00/0.00"}}},
        {"pendentes a receber",
         [](OpcoesDoFluxoAgrupavel &o) {
             o.Quitados = false;
             o.ContasAPagar = false;
         },
         2,
         {{"101 Receita 2026 3", "50.00/0.00"}}},
        {"diário",
         [](OpcoesDoFluxoAgrupavel &o) { o.Agrupamento = AgrupamentoDoFluxo::Diario; },
         3,
         {{"201 Despesa 2026 2 28", "-30.00/0.00"}}},
        // by day only the days typed; by year the whole year, April's receivable too
        {"anual",
         [](OpcoesDoFluxoAgrupavel &o) { o.Agrupamento = AgrupamentoDoFluxo::Anual; },
         1,
         {{"101 Receita 2026", "1299.00/0.00"}, {"201 Despesa 2026", "-50.00/0.00"}}},
        // the operator's filter, bound, on the party of the documents
        {"filtro do cadastro",
         [](OpcoesDoFluxoAgrupavel &o) {
             o.Filtro = QStringLiteral("([NUMCAD] = :F1)");
             o.ParametrosDoFiltro = {{QStringLiteral("F1"), 7}};
         },
         2,
         {{"201 Despesa 2026 1", "-20.00/0.00"}, {"201 Despesa 2026 2", "-30.00/0.00"}}},
        {"só previsões de recebimentos",
         [](OpcoesDoFluxoAgrupavel &o) {
             o.ContasAPagar = o.ContasAReceber = false;
             o.PrevisoesDeRecebimentos = true;
         },
         2,
         {}},
    };
    for (const Caso &c : casos) {
        OpcoesDoFluxoAgrupavel o = Opcoes();
        c.escolher(o);
        TValoresDoFluxoAgrupavel v(&ModuloDados->Empresa);
        v.Reunir(o);
        EXPECT_EQ(Linhas(v.Tabela(QStringLiteral("Valores")), c.chaves), c.linhas) << c.nome;
    }
}

// The average of 01/01 to 20/03 divides each category's months by 3, under key -1 (apart from
// the overdue payables' 0); the supplier table holds the payables of the period (forecasts too)
// even with only receivables asked for.
TEST_F(ValoresDoFluxoNoBanco, MediaEFornecedores)
{
    if (!ModuloDados)
        return;
    OpcoesDoFluxoAgrupavel o = Opcoes();
    o.Media = true;
    o.InicioDaMedia = QDate(2026, 1, 1);
    o.FimDaMedia = QDate(2026, 3, 20);
    o.ContasAPagar = false;
    TValoresDoFluxoAgrupavel v(&ModuloDados->Empresa);
    v.Reunir(o);
    EXPECT_EQ(Linhas(v.Tabela(QStringLiteral("Media")), 2),
              (Linhas_t{{"101 Receita -1 -1", "100.00/0.00"}}));
    db::Dataset q(QStringLiteral("fornecedores"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select Fornecedor, Nome, sum(Valor) as Valor from %1 group by Fornecedor, Nome")
                 .arg(v.Tabela(QStringLiteral("DocfinPorFornecedor"))));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName(QStringLiteral("Fornecedor")).asInteger(), 7);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Fornecedor Sete"));
    // positive, and a payable forecast of the supplier counts there too
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("Valor")).asFloat(), 30.0 + 20.0 + 80.0);

    // with payables too, each category's months over the three
    o.ContasAPagar = true;
    v.Reunir(o);
    EXPECT_EQ(Linhas(v.Tabela(QStringLiteral("Media")), 2),
              (Linhas_t{{"101 Receita -1 -1", "100.00/0.00"}, {"201 Despesa -1 -1", "-16.67/0.00"}}));
}

}
