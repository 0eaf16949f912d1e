// "Posição financeira de fornecedores" on a real company: payables of a registered supplier paid
// on, before and after the position date, one entered after it, one of no value, one of a person
// who is no supplier, and a fatura's billing document whose origin has a provision entry.
#include "Sf/relatorios/PosicaoFinanceiraDeFornecedores.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <map>

using namespace sf;
using testsupport::textos;

namespace posicao_financeira_teste {

class PosicaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete'), (8, 'Cliente Oito')",
                 "insert into FORNEC (FORNECEDOR, CODCTA) values (7, '2.1.1')",
                 // position date 2026-03-31
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, DATAPGTO, VALORPAGO) values "
                 "(5001, 'Comum', 7, 'NF', '2026-03-01 00:00:00', '2026-03-20 00:00:00', 100, 100, 'P', null, null), "
                 "(5002, 'Comum', 7, 'NF', '2026-03-02 00:00:00', '2026-03-31 00:00:00', 200, 200, 'Q', '2026-03-31 17:00:00', 200), "
                 "(5003, 'Comum', 7, 'NF', '2026-03-03 00:00:00', '2026-03-31 00:00:00', 300, 300, 'Q', '2026-04-01 00:00:00', 300), "
                 "(5004, 'Comum', 7, 'NF', '2026-03-04 00:00:00', '2026-04-10 00:00:00', 0, 0, 'P', null, null), "
                 "(5005, 'Comum', 8, 'NF', '2026-03-05 00:00:00', '2026-04-10 00:00:00', 50, 50, 'P', null, null), "
                 "(5006, 'Previsão', 7, 'NF', '2026-03-06 00:00:00', '2026-04-10 00:00:00', 60, 60, 'P', null, null)",
                 // issued before the date, entered after it; accrued before it
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, DATAEMI, DATENT, DATACOMP, DATAVENC, VALOR, VALORLCTO, SITPGTO) values "
                 "(5007, 'Comum', 7, 'NF', '2026-03-07 00:00:00', '2026-04-02 00:00:00', '2026-03-15 00:00:00', '2026-04-20 00:00:00', 70, 70, 'P')",
                 // a fatura: its origin grouped ('T'), its billing document pending
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO) values "
                 "(5008, 'Comum', 7, 'NF', '2026-03-08 00:00:00', '2026-03-25 00:00:00', 400, 400, 'T')",
                 "update DOCPAG set FATURA = 9 where NUMINT = 5008",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, FATURA) values "
                 "(5009, 'Comum', 7, 'FAT', '2026-03-10 00:00:00', '2026-04-15 00:00:00', 400, 400, 'P', 9)",
                 "insert into LCBA2Hdr (NUMLCT, Data, Tipo, ChaveDocpag) values (1, '2026-03-01 00:00:00', 'Provisão', 5001), "
                 "(2, '2026-03-08 00:00:00', 'Provisão', 5008)",
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, Tipo) values (1, '2.1.1', 'C', 100, 'Cadastro'), "
                 "(1, '4.1', 'D', 100, 'Despesa'), (2, '2.1.9', 'C', 400, 'Cadastro')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    std::map<int, std::pair<double, QString>> Ler(bool competencia)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDaPosicaoFinanceira(competencia).replace(QStringLiteral("/*where*/"), QString()));
        PassarDataDaPosicao(q, QDate(2026, 3, 31));
        q.open();
        std::map<int, std::pair<double, QString>> r;
        for (; !q.eof(); q.next())
            r[q.fieldByName(QStringLiteral("numint")).asInteger()] = {q.fieldByName(QStringLiteral("Valor")).asFloat(),
                                                                       q.fieldByName(QStringLiteral("Conta")).asString()};
        return r;
    }
};

// Paid on the position date (at any hour) not listed, the day after listed; entered after the
// date only with the accrual date; no value, no supplier, a forecast or a grouped origin not
// listed; the billing document with the account of its origin's provision entry.
TEST_F(PosicaoNoBanco, AbertosNaData)
{
    if (!ModuloDados)
        return;
    const std::map<int, std::pair<double, QString>> esperado{{5001, {100, QStringLiteral("2.1.1")}},
                                                             {5003, {300, QString()}},
                                                             {5009, {400, QStringLiteral("2.1.9")}}};
    EXPECT_EQ(Ler(false), esperado);
    auto comCompetencia = esperado;
    comCompetencia[5007] = {70, QString()};
    EXPECT_EQ(Ler(true), comCompetencia);

    // each run takes its own test of the date
    TRelatorioPosicaoFinanceiraDeFornecedores janela(nullptr);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Posicao Financeira de Fornecedores"));
    janela.edtData->setDate(QDate(2026, 3, 31));
    for (bool competencia : {true, false}) {
        janela.cbxCompetencia->setChecked(competencia);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Relatório Posição financeira de fornecedores - Visualização"));
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totValor")).join(u'|').remove(u'.'),
                  competencia ? QStringLiteral("870,00") : QStringLiteral("800,00"));
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("grpFornecedor")), QStringList{QStringLiteral("7 - Fornecedor Sete")});
        // the heading prints on its grey band
        for (const report::PreparedPage &p : tela->Preparado().pages)
            for (const auto &i : p.items)
                if (i.name == QStringLiteral("grpFornecedor"))
                    EXPECT_EQ(i.fill, QColor(0xD3, 0xD3, 0xD3));
    }
}

// Preview, PDF and workbook give the same figures, by issue and by competence: each document's
// values and the supplier's totals.
TEST_F(PosicaoNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    for (bool competencia : {true, false}) {
        SCOPED_TRACE(competencia);
        TRelatorioPosicaoFinanceiraDeFornecedores janela(nullptr);
        janela.edtData->setDate(QDate(2026, 3, 31));
        janela.cbxCompetencia->setChecked(competencia);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detValorTotal"), QStringLiteral("detValorPago"), QStringLiteral("detValor"),
                                                             QStringLiteral("totValor"), QStringLiteral("totValorPago")});
    }
}

} // namespace posicao_financeira_teste
