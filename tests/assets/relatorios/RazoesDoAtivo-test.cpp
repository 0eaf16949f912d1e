// The three ledgers of the fixed assets on a company made by the program: each group's balance
// and account, the month's lines with their running balance and in index units, what sets the
// members apart, and the refusal of a month without index.
#include "assets/relatorios/MovimentacaoMensalPorBem.h"
#include "assets/relatorios/MovimentacaoMensalPorConta.h"
#include "assets/relatorios/RazoesDoAtivo.h"
#include "Repositorio/core/Excecoes.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <gtest/gtest.h>

using testsupport::textos;

namespace razoes_do_ativo_teste {

class RazoesDoAtivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values ('IGP', '2026-03-01', 1.5), "
                                                  "('IGP', '2026-03-20', 2)"));
        for (const char *sql : {
                 "update PEMPRESA set IndiceCorrecaoAtivo='IGP', MASCPCONTA='X.X.XX'",
                 "insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01')",
                 "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, '1201', 'Máquinas', 'D', 'A'), "
                 "(1, '1209', 'Depr. máquinas', 'C', 'A')",
                 // the revaluation's asset account is not filled in
                 "insert into TABCTA (CODCTA, CTADEPACMC, CTADEPACMR) values ('1201', '1209', '1212')",
                 "insert into BENS (NUMBEM, DESRESBEM, CODCTA, SITBEM, TAXADEP) values (1, 'Trator', '1201', 'A', 10), "
                 "(2, 'Mesa', '1299', 'A', 10)",
                 // group 1 ends in February (written off), group 0 goes on
                 "insert into SDOBEM (NUMBEM, GRUPO, DATASDO, VALBEM, VALDEP) values (1, '0', '2026-02-28', 12000, 3000), "
                 "(1, '1', '2026-02-28', 500, 100), (1, '0', '2026-03-31', 13400, 3410), (2, '0', '2026-02-28', 100, 90), "
                 "(2, '0', '2026-03-31', 100, 100)",
                 "insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, VALORDP, VALORCB, VALORCD) values "
                 "(1, '0', '2026-03-05', '0', 200, 0, 0), (1, '0', '2026-03-31', '1', 100, 1200, 310), (2, '0', '2026-03-31', '1', 10, 0, 0)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        ModuloDados->ReabrirParametrosEmpresa();
    }
    // "bem|grupo conta saldo" of the balances and "descrição valor saldo" of the lines, as printed.
    static QStringList Impresso(TRazaoDoAtivo &janela)
    {
        janela.edtMes->setDate(QDate(2026, 3, 31));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        const report::PreparedReport &r = tela->Preparado();
        QStringList l;
        for (const report::PreparedPage &p : r.pages)
            for (const auto &i : p.items) {
                // the thousands' dots go, the account's mask stays
                const QString t = i.name == u"detConta" ? i.text() : i.text().remove(u'.');
                if (i.name == u"detBem")
                    l << QStringLiteral("# ") + t;
                else if (i.name == u"detGrupo" || i.name == u"detConta" || i.name == u"detSaldo" || i.name == u"detDescricao" ||
                         i.name == u"detValor" || i.name == u"detSaldoLinha" || i.name == u"detDescricaoIndice" ||
                         i.name == u"detValorIndice" || i.name == u"detSaldoIndice")
                    l << t;
            }
        return QStringList{l.join(u'|')};
    }
};

TEST_F(RazoesDoAtivo, RazaoAnaliticoComSaldosLinhasEIndice)
{
    TRazaoAnaliticoAtivo janela(nullptr);
    EXPECT_EQ(Impresso(janela).join(QString()),
              QString::fromUtf8("# 1 - Trator|Custo|1.2.01|Saldo: R$ 12000,00|Adição|200,00|12200,00|Correção|1200,00|13400,00|"
                                "Adição|100,0000|6100,0000|"
                                "Custo|1.2.09|Saldo: R$ 3000,00|Depreciação|100,00|3100,00|Correção da depreciação|310,00|3410,00|"
                                "Depreciação|50,0000|1550,0000|"
                                // a group of the month before only still shows, its asset account undefined
                                "Reavaliação|<Conta indefinida>|Saldo: R$ 500,00|Reavaliação|1.2.12|Saldo: R$ 100,00|"
                                // an account without posting accounts shows none
                                "# 2 - Mesa|Custo||Saldo: R$ 100,00|Custo||Saldo: R$ 90,00|"
                                "Depreciação|10,00|100,00|Depreciação|5,0000|50,0000"));
}

TEST_F(RazoesDoAtivo, MembrosDepreciadosEPorOcorrencia)
{
    // only fully depreciated assets, both months required, the closing balance beside the group
    TRelatorioBensDepreciados depreciados(nullptr);
    const QString d = Impresso(depreciados).join(QString());
    EXPECT_TRUE(d.startsWith(QStringLiteral("# 2 - Mesa|Custo||Saldo: R$ 100,00|"))) << d.toStdString();
    EXPECT_FALSE(d.contains(QStringLiteral("Trator")));
    // "Correção" is only what is described so, not the correction of the depreciation
    TRelatorioBaixaAtivo ocorrencias(nullptr);
    ocorrencias.cbxOcorrencia->setCurrentText(QString::fromUtf8("Correção"));
    const QString o = Impresso(ocorrencias).join(QString());
    EXPECT_TRUE(o.contains(QString::fromUtf8("Correção|1200,00|13200,00|"))) << o.toStdString();
    EXPECT_FALSE(o.contains(QString::fromUtf8("Correção da depreciação")));
    EXPECT_FALSE(o.contains(QString::fromUtf8("Adição")));
}

TEST_F(RazoesDoAtivo, MesSemIndiceRecusado)
{
    TRazaoAnaliticoAtivo janela(nullptr);
    janela.edtMes->setDate(QDate(2026, 1, 31));
    try {
        delete janela.Visualizar();
        ADD_FAILURE() << "sem índice";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Moeda para o mês não foi encontrada"));
    }
    EXPECT_THROW(AbrirRelatorioApuracaoBem(), EErro);
}

// An asset's header tells its acquisition, its base month when it has one and the asset it is
// attached to.
TEST_F(RazoesDoAtivo, CabecalhoDoBem)
{
    ModuloDados->Empresa.execute(QStringLiteral("update BENS set DTAAQS='2025-01-10', VALAQS=10000, DTABSE='2025-12-31', AGREGADO=2 "
                                                "where NUMBEM=1"));
    ModuloDados->Empresa.execute(QStringLiteral("update BENS set DTAAQS='2024-06-01', VALAQS=250 where NUMBEM=2"));
    TRazaoAnaliticoAtivo janela(nullptr);
    janela.edtMes->setDate(QDate(2026, 3, 31));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("detAquisicao")),
              (QStringList{QString::fromUtf8("Aquisição: 10/01/2025 R$ 10.000,00"), QString::fromUtf8("Aquisição: 01/06/2024 R$ 250,00")}));
    EXPECT_EQ(textos(r, QStringLiteral("detDataBase")).join(u'|'), QStringLiteral("Data base: 31/12/2025|"));
    EXPECT_EQ(textos(r, QStringLiteral("detAgregado")).join(u'|'), QStringLiteral("Agregado: 2|Agregado: "));
}

// The month's figures of each asset of an account of the plan, from the database's functions,
// and its book balance; an asset whose account is not in the plan is left out, one written off
// before the month too unless asked for.
TEST_F(RazoesDoAtivo, MovimentacaoMensalPorBem)
{
    ModuloDados->Empresa.execute(QStringLiteral("update BENS set DTAAQS='2025-01-10', VALAQS=10000"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, CODCTA, SITBEM, DTAAQS, VALAQS, DATASIT) values "
                                                "(3, 'Serra', '1201', 'B', '2025-02-01', 500, '2025-12-10')"));
    TMovimentacaoMensalPorBem janela(nullptr);
    janela.edtMes->setDate(QDate(2026, 3, 15));
    const auto impresso = [&] {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        const report::PreparedReport &r = tela->Preparado();
        QStringList l;
        for (const char *nome : {"grpConta", "detBem", "detAquisicao", "detAdicao", "detDepreciacao", "detSaldo", "totConta", "totSaldo"})
            l << textos(r, QString::fromLatin1(nome)).join(u',').remove(u'.');
        return l.join(u'|');
    };
    EXPECT_EQ(impresso(), QString::fromUtf8("Conta Contábil: 1201 - Máquinas|1 - Trator|10000,00|200,00|3410,00|6790,00|"
                                            "Totais da conta contábil: 1201 - Máquinas|6790,00"));
    janela.cbxMostrarBaixados->setChecked(true);
    EXPECT_EQ(impresso(), QString::fromUtf8("Conta Contábil: 1201 - Máquinas|3 - Serra,1 - Trator|500,00,10000,00|0,00,200,00|"
                                            "0,00,3410,00|500,00,6790,00|Totais da conta contábil: 1201 - Máquinas|7290,00"));
}

// The month's movement of each asset account and its accumulated depreciation; an account outside
// the plan is left out.
TEST_F(RazoesDoAtivo, MovimentacaoMensalPorConta)
{
    TMovimentacaoMensalPorConta janela(nullptr);
    janela.edtMes->setDate(QDate(2026, 3, 1));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    QStringList l;
    for (const char *nome : {"grpTipo", "detConta", "detSaldo", "detAdicao", "detDepreciacao", "detSaldoFinal", "totGrupo",
                             "totGrupoAdicao", "totGrupoSaldoFinal", "totTipo"})
        l << textos(tela->Preparado(), QString::fromLatin1(nome)).join(u',').remove(u'.');
    EXPECT_EQ(l.join(u'|'), QString::fromUtf8("Custo,Depreciações|1201 Máquinas,1209 Depr máquinas|12000,00,3000,00|200,00,0,00|"
                                              "0,00,100,00|12200,00,3100,00|Total do grupo 1201,Total do grupo 1209|200,00,0,00|"
                                              "12200,00,3100,00|Total de Custo,Total de Depreciações"));

    // the year, month by month, each month opening on the balances of the month before
    TMovimentacaoAnualPorConta anual(nullptr);
    anual.edtAno->setValue(2026);
    std::unique_ptr<TVisualizacaoDeRelatorio> ano(anual.Visualizar());
    const QStringList meses = textos(ano->Preparado(), QStringLiteral("detConta")), finais = textos(ano->Preparado(), QStringLiteral("detSaldoFinal"));
    ASSERT_EQ(meses.size(), 24);
    EXPECT_EQ(meses.mid(1, 3), (QStringList{QStringLiteral("02/2026"), QStringLiteral("03/2026"), QStringLiteral("04/2026")}));
    EXPECT_EQ(QStringList(finais.mid(1, 3)).join(u'|').remove(u'.'), QStringLiteral("0,00|12200,00|13400,00"));
    EXPECT_EQ(textos(ano->Preparado(), QStringLiteral("grpConta")).size(), 2);
    // a group's year totals its movements, not its balances
    EXPECT_EQ(textos(ano->Preparado(), QStringLiteral("totGrupo")).size(), 2);
    EXPECT_EQ(textos(ano->Preparado(), QStringLiteral("totGrupoAdicao")).join(u'|').remove(u'.'), QStringLiteral("200,00|0,00"));
    EXPECT_TRUE(textos(ano->Preparado(), QStringLiteral("totGrupoSaldoFinal")).isEmpty());
}

}
