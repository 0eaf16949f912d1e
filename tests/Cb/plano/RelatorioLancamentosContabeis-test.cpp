// The entries report: the base date's conditions and order on the statement, and the lines it
// prints for a period, the final day whole, an entry's totals after its lines.
#include "Cb/PlanoDeContas.h"
#include "Cb/plano/RelatorioLancamentosContabeis.h"
#include "database/procedures/PlanoDeContas.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

// Checks the entries report at three depths: the SQL tail built from the options, the rows built
// from a seeded database, and the text export of the printed model. The first test needs no
// database and compares only what follows the last join. The other two share a fixture that seeds
// one plan and three entries through the global ModuloDados, then pass the same kind of options to
// LinhasDaRelacaoDeLancamentos. The fixture must reload the company parameters after changing the
// account mask, since the expected account codes carry it.
TEST(RelacaoDeLancamentos, CondicoesEOrdemDaDataBase)
{
    // Empty dates leave out their condition. The end condition is a strict "less than", so the
    // bound has to be the start of the day after Fim for that day to count whole. Alteracao swaps
    // the date column in both filter and order, and adds the not-null test even without a period.
    const struct {
        bool alteracao;
        QDate inicio, fim;
        const char *cauda;
    } casos[] = {
        {false, {}, {}, " ORDER BY LCBA2HDR.DataDeInclusao, LCBA2HDR.NUMLCT, lcba2.ID"},
        {true, {}, {}, " WHERE LCBA2HDR.DataUltimaAlteracao IS NOT NULL ORDER BY LCBA2HDR.DataUltimaAlteracao, LCBA2HDR.NUMLCT, lcba2.ID"},
        {false, {}, QDate(2024, 3, 31), " WHERE LCBA2HDR.DataDeInclusao<:DATAFIN ORDER BY LCBA2HDR.DataDeInclusao, LCBA2HDR.NUMLCT, lcba2.ID"},
        {false, QDate(2024, 3, 1), {}, " WHERE LCBA2HDR.DataDeInclusao>=:DATAINI ORDER BY LCBA2HDR.DataDeInclusao, LCBA2HDR.NUMLCT, lcba2.ID"},
        {true, QDate(2024, 3, 1), QDate(2024, 3, 31),
         " WHERE LCBA2HDR.DataUltimaAlteracao IS NOT NULL AND LCBA2HDR.DataUltimaAlteracao>=:DATAINI AND "
         "LCBA2HDR.DataUltimaAlteracao<:DATAFIN ORDER BY LCBA2HDR.DataUltimaAlteracao, LCBA2HDR.NUMLCT, lcba2.ID"},
    };
    const QString juncao = QStringLiteral("left join cadastro on cadastro.NUMCAD = lcba2.NUMCAD");
    for (const auto &c : casos) {
        ctb::TOpcoesDaRelacao o;
        o.Alteracao = c.alteracao;
        o.Inicio = c.inicio;
        o.Fim = c.fim;
        const QString sql = ctb::ComandoDaRelacaoDeLancamentos(o);
        // Comparing the whole remainder, not a fragment, also catches a stray condition or a
        // changed tie-break: entry number, then line ID, keeps the lines of one entry together
        // when several share a date.
        EXPECT_EQ(sql.mid(sql.indexOf(juncao) + juncao.size()), QString::fromUtf8(c.cauda));
    }
}

namespace {

class RelacaoDeLancamentosNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        RegistrarPlanoDeContas();
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this check
        // stops the seeding from going through a null ModuloDados.
        if (!ModuloDados)
            return;
        Adm(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX'"));
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2024-01-01 00:00:00')"));
        Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                           "(1, '1101', 'Caixa', 'D', 'A'), (1, '3070', 'Despesas', 'D', 'A')"));
        // 2 included late on the period's last day, 3 the next day; only 2 was altered
        Adm(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, DataDeInclusao, DataUltimaAlteracao) values "
                           "(1, '2024-03-01 00:00:00', 'Comum', '2024-03-01 10:00:00', null), "
                           "(2, '2024-03-30 00:00:00', 'Comum', '2024-03-31 23:30:00', '2024-04-02 09:00:00'), "
                           "(3, '2024-04-01 00:00:00', 'Comum', '2024-04-01 00:00:00', null)"));
        Adm(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, A02_CODDOC, NUMPLC) values "
                           "(1, '3070', 'D', 100, 'Peças', 'NF', 1), (1, '1101', 'C', 100, 'Peças', 'NF', 1), "
                           "(2, '3070', 'D', 1234.5, 'Aluguel', null, 1), (2, '1101', 'C', 1234.5, 'Aluguel', null, 1), "
                           "(3, '3070', 'D', 7, 'Abril', null, 1), (3, '1101', 'C', 7, 'Abril', null, 1)"));
        // The mask was changed by plain SQL above, so the parameters are read again before any
        // report runs; the tests expect 3070 to print as 3.0.70.
        ModuloDados->ReabrirParametrosEmpresa();
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Flattens each row to eight fields joined by bars. A totals row has its first six fields
    // empty, so it reads as six bars followed by debit and credit.
    static QStringList Impresso(const ctb::TOpcoesDaRelacao &o)
    {
        QStringList r;
        for (const auto &l : ctb::LinhasDaRelacaoDeLancamentos(ModuloDados->Empresa, o))
            r << QStringList{l.Inclusao, l.Data, l.Numero, l.Conta, l.Historico, l.Obs, l.Debito, l.Credito}.join(u'|');
        return r;
    }
};

} // namespace

TEST_F(RelacaoDeLancamentosNoBanco, LinhasDoPeriodoComOUltimoDiaInteiro)
{
    ctb::TOpcoesDaRelacao o;
    o.Inicio = QDate(2024, 3, 1);
    o.Fim = QDate(2024, 3, 31);
    // Entry 2, included at 23:30 on 31 March, is in, while entry 3, at midnight on 1 April, is
    // out. The first column is the inclusion date and the second the entry's own date, hence 31/03
    // beside 30/03.
    EXPECT_EQ(Impresso(o), (QStringList{
                               QStringLiteral("01/03/2024|01/03/2024|1|3.0.70|Despesas. Peças|NF|100,00|0,00"),
                               QStringLiteral("01/03/2024|01/03/2024|1|1.1.01|Caixa. Peças|NF|0,00|100,00"),
                               QStringLiteral("||||||100,00|100,00"),
                               QStringLiteral("31/03/2024|30/03/2024|2|3.0.70|Despesas. Aluguel||1.234,50|0,00"),
                               QStringLiteral("31/03/2024|30/03/2024|2|1.1.01|Caixa. Aluguel||0,00|1.234,50"),
                               QStringLiteral("||||||1.234,50|1.234,50"),
                           }));
    // by alteration and without a period: only the entry that was altered, without totals or
    // the account's description
    ctb::TOpcoesDaRelacao a;
    a.Alteracao = true;
    a.Totalizar = false;
    a.DescricaoDaConta = false;
    // The first column now carries the alteration date, 02/04/2024, although the field is still
    // named Inclusao.
    EXPECT_EQ(Impresso(a), (QStringList{QStringLiteral("02/04/2024|30/03/2024|2|3.0.70|Aluguel||1.234,50|0,00"),
                                        QStringLiteral("02/04/2024|30/03/2024|2|1.1.01|Aluguel||0,00|1.234,50")}));
}

// The listing prints through the model the program ships: its columns, each entry's lines and
// totals, as the golden text export; the options window offers no field panel on its model page.
#include "Repositorio/reports/RelatorioBase.h"
#include "platform/report/Export.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"
#include "support/ExportacaoDeTexto.h"

#include <QListWidget>
#include <QTemporaryDir>

TEST_F(RelacaoDeLancamentosNoBanco, ImpressaPeloModeloDoPrograma)
{
    ctb::TOpcoesDaRelacao o;
    o.Inicio = QDate(2024, 3, 1);
    o.Fim = QDate(2024, 3, 31);
    TRelatorioLancamentosContabeisVisualizacao tela;
    // The cast gives null both for a missing object and for one of another type, and the streamed
    // name tells which of the four failed.
    for (const char *nome : {"lblInclusao", "lblHistorico", "detHistorico", "detCredito"})
        EXPECT_NE(dynamic_cast<report::Memo *>(tela.Relatorio.findObject(QString::fromLatin1(nome))), nullptr) << nome;
    tela.Preencher(ctb::LinhasDaRelacaoDeLancamentos(ModuloDados->Empresa, o), false);
    ASSERT_TRUE(tela.Preparar());
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("lancamentos.txt"));
    report::exportReport(tela.Preparado(), report::ExportType::Text, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // The bytes are decoded as Latin-1, so each accented letter must be a single byte in the
    // export; UTF-8 output would decode to two characters and not match.
    EXPECT_TRUE(QString::fromLatin1(texto).contains(QString::fromUtf8("Descrição da conta e histórico"))) << texto.constData();
    testsupport::CompararComOEsperado(texto, QStringLiteral("Cb/plano/relacao/lancamentos.txt"));

    TRelatorioLancamentosContabeis janela;
    // The window is not shown here, so isVisible would be false for every child; isHidden tells
    // whether the control itself was hidden. The panel may also be absent, but the list must
    // exist.
    EXPECT_TRUE(janela.pnlCampos == nullptr || janela.pnlCampos->isHidden());
    EXPECT_TRUE(janela.clbCampos->isHidden());
}
