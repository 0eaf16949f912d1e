// The cheques' printouts on a company made by the program: a grouping copied once with its sum
// and its entries' values and histories, the paid documents cut to the lowest ones, the period
// on the entry date when the installation does not mark issued cheques, an inflow never taken
// for a cheque, and the lists of issued and cancelled cheques.
#include "../../Repositorio/reports/ItensPreparados.h"
#include "banking/cheques/RelatorioDocumentosPorCheque.h"
#include "banking/cheques/RelatoriosDeCheques.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace relatorios_de_cheques_teste {

class RelatoriosDeCheques : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CONTA) values (1, 'Banco Um', '111-1')"));
        Sql(QStringLiteral("update PARFN set ChequeEmitido = 'S'"));
        // entered on the 2nd, issued on the 5th
        Lancar("100", 0, 50, "Primeiro", "S", "'2026-03-05 00:00:00'");
        Lancar("101", 0, 70, "Segundo", "D", "'2026-03-05 00:00:00'");
        Lancar("102", 7, 30, "Grupo b", "S", "'2026-03-06 00:00:00'");
        Lancar("102", 7, 20, "Grupo a", "S", "'2026-03-06 00:00:00'");
        Lancar("103", 0, 99, "Depósito", "E", "'2026-03-05 00:00:00'");
        Lancar("104", 0, 11, "Não emitido", "S", "NULL");
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static void Lancar(const char *numdoc, int numchq, double valor, const char *historico, const char *dc, const char *emissao)
    {
        Sql(QStringLiteral("insert into DIARIO (DATALAN, DATAEMI, CODCONTA, CODDOC, NUMDOC, NUMCHQ, D_C, VALOR, HISTORICO, FAVORECIDO) values "
                           "('2026-03-02 00:00:00', %1, 1, 'CHQ', '%2', %3, '%4', %5, '%6', 'Fulano')")
                .arg(QLatin1String(emissao), QLatin1String(numdoc))
                .arg(numchq)
                .arg(QLatin1String(dc))
                .arg(valor)
                .arg(QString::fromUtf8(historico)));
    }
    static int Lancamento(const char *numdoc)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(QStringLiteral("select min(NUMLAN) from DIARIO where NUMDOC = '%1'").arg(QLatin1String(numdoc)));
        d.open();
        return d.field(0).asInteger();
    }
};

TEST_F(RelatoriosDeCheques, CopiasComDocumentosEAgrupamento)
{
    if (!ModuloDados)
        return;
    for (double v : {40.0, 10.0, 30.0, 20.0, 50.0})
        Sql(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, HISTORICO, VALORPAGO, NUMLANBCO) values ('NF', %1, 'Conta %1', %1, %2)")
                .arg(v)
                .arg(Lancamento("100")));
    auto copias = CalcularCopiasDeCheques(1, QStringLiteral("CHQ"), QDate(2026, 3, 1), QDate(2026, 3, 31), 3, true);
    ASSERT_EQ(copias.size(), 3u);
    EXPECT_EQ(copias[0].Numdoc, QStringLiteral("100"));
    ASSERT_EQ(copias[0].Documentos.size(), 3u);
    EXPECT_DOUBLE_EQ(copias[0].Documentos[0].ValorPago, 10);
    EXPECT_DOUBLE_EQ(copias[0].Documentos[2].ValorPago, 30);
    EXPECT_EQ(copias[0].Lancamento, QString::fromUtf8("Lançamento número %1").arg(Lancamento("100")));
    // "D" is an outflow; the grouping once, with its sum and its entries' lines
    EXPECT_EQ(copias[1].Numdoc, QStringLiteral("101"));
    EXPECT_DOUBLE_EQ(copias[2].Valor, 50);
    EXPECT_EQ(copias[2].Lancamento, QString::fromUtf8("Agrupamento número 7"));
    EXPECT_EQ(copias[2].HistoricoImpresso, QStringLiteral("20,00 - Grupo a\r\n30,00 - Grupo b"));
    // the period of the issue date, or of the entry date when issued cheques are not marked
    EXPECT_TRUE(CalcularCopiasDeCheques(1, QStringLiteral("CHQ"), QDate(2026, 3, 2), QDate(2026, 3, 2), 3, true).empty());
    Sql(QStringLiteral("update PARFN set ChequeEmitido = 'N'"));
    copias = CalcularCopiasDeCheques(1, QStringLiteral("CHQ"), QDate(2026, 3, 2), QDate(2026, 3, 2), 3, true);
    EXPECT_EQ(copias.size(), 4u);
    EXPECT_EQ(copias[0].Dataemi, QDate(2026, 3, 2));

    TCopiaDeCheques janela(nullptr, true);
    EXPECT_FALSE(janela.edtQtde->isEnabled());
    janela.cbxImprimirDebitos->setChecked(true);
    EXPECT_TRUE(janela.edtQtde->isEnabled());
    janela.edtCodconta->setText(QStringLiteral("1"));
    janela.edtCoddoc->setText(QStringLiteral("CHQ"));
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    TVisualizacaoDeRelatorio *v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(testsupport::textos(v->Preparado(), QStringLiteral("detValor")).contains(QStringLiteral("50,00")));
    janela.EncerrarTelaDeVisualizacao();
}

TEST_F(RelatoriosDeCheques, EmitidosECancelados)
{
    if (!ModuloDados)
        return;
    auto emitidos = CalcularChequesEmitidos(QStringLiteral("CHQ"), false);
    EXPECT_EQ(emitidos.size(), 5u);
    emitidos = CalcularChequesEmitidos(QStringLiteral("CHQ"), true);
    ASSERT_EQ(emitidos.size(), 6u);
    // the one never printed stands at its entry date, first
    EXPECT_EQ(emitidos[0].Numdoc, QStringLiteral("104"));
    TRelatorioDeChequesEmitidos janela;
    janela.edtCoddoc->setText(QStringLiteral("CHQ"));
    TVisualizacaoDeRelatorio *v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(testsupport::textos(v->Preparado(), QStringLiteral("detFavorecido")).contains(QStringLiteral("Valor total do cheque 102 : 50,00")));
    janela.EncerrarTelaDeVisualizacao();

    Sql(QStringLiteral("insert into DIACAN (EMITIDO, DATACAN, OPERADOR, NUMDOC, HISTORICO, CODCONTA, CODDOC, VALOR) values "
                       "('N', '2026-03-07 00:00:00', 1, '0000105', 'Rasgado', '1', 'CHQ', 12.5), ('S', '2026-03-07 00:00:00', 1, '0000106', 'Perdido', '1', 'CHQ', 7.5)"));
    TRelatorioDeChequesCancelados cancelados;
    cancelados.edtCoddoc->setText(QStringLiteral("CHQ"));
    v = cancelados.Visualizar();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detValor")).value(2), QStringLiteral("20,00"));
    cancelados.EncerrarTelaDeVisualizacao();
}

} // namespace relatorios_de_cheques_teste

namespace relatorios_de_cheques_teste {

// Documents by cheque: a cheque that paid a payable names it with its supplier and paid value,
// its categories and cost centres below; one that paid nothing still prints with its payee and
// value; a cheque transfer names the destination; entries not issued, inflows and a null
// TRANSF are left out; totals per cheque and at the end.
TEST_F(RelatoriosDeCheques, DocumentosPorCheque)
{
    if (!ModuloDados)
        return;
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('CHQ', 'Cheque', 'Cheque')"));
    Sql(QStringLiteral("update DIARIO set TRANSF = 'N' where NUMDOC in ('100', '101', '104')"));
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (60, 'Fornecedor Seis')"));
    Sql(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, FORNECEDOR, VALOR, VALORPAGO, NUMLANBCO) values ('NF', 21, 60, 50, 45, %1)")
            .arg(Lancamento("100")));
    db::Dataset q;
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select max(NUMINT) from DOCPAG"));
    q.open();
    const int numint = q.field(0).asInteger();
    Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.01', 45)").arg(numint));
    Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (%1, '01', 45)").arg(numint));
    // a cheque that paid only an instalment is listed by it alone
    Lancar("106", 0, 15, "Parcela", "S", "'2026-03-08 00:00:00'");
    Sql(QStringLiteral("update DIARIO set TRANSF = 'N' where NUMDOC = '106'"));
    Sql(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, FORNECEDOR, VALOR) values ('NF', 22, 60, 45)"));
    q.close();
    q.open();
    Sql(QStringLiteral("insert into DOCPAGVC (NUMINT, VALOR, VALORPAGO, NUMLANBCO) values (%1, 15, 15, %2)").arg(q.field(0).asInteger()).arg(Lancamento("106")));
    // a cheque transfer to account 7
    Lancar("105", 0, 25, "Transferência", "S", "'2026-03-07 00:00:00'");
    Sql(QStringLiteral("update DIARIO set TRANSF = 'S' where NUMDOC = '105'"));
    Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TRANSF, NUMLANORI) values "
                       "('2026-03-07 00:00:00', 7, 'DEP', 'E', 25, 'Transferência', 'S', %1)")
            .arg(Lancamento("105")));

    TRelatorioDocumentosPorCheque janela;
    TVisualizacaoDeRelatorio *v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detHistorico")),
              (QStringList{QStringLiteral("Pgto. NF 21 a Fornecedor Seis"), QStringLiteral("Pgto. a Fulano"),
                           QString::fromUtf8("Transferência para conta 7 Favorecido: Fulano"), QStringLiteral("Pgto. NF 22 a Fornecedor Seis")}));
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detValor")),
              (QStringList{QStringLiteral("45,00"), QStringLiteral("70,00"), QStringLiteral("25,00"), QStringLiteral("15,00")}));
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detCategoria")), QStringList{QStringLiteral("3.01")});
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detCentro")), QStringList{QStringLiteral("01")});
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("memTotalCheque")).value(0), QString::fromUtf8("Total do cheque n° 100"));
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("totGeral")), QStringList{QStringLiteral("155,00")});
    janela.EncerrarTelaDeVisualizacao();

    // the framework's filter over the listed columns
    janela.memFiltro->setPlainText(QString::fromUtf8("Número: 101"));
    v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detHistorico")), QStringList{QStringLiteral("Pgto. a Fulano")});
    janela.EncerrarTelaDeVisualizacao();
}

} // namespace relatorios_de_cheques_teste
