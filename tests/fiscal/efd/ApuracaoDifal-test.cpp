// The DIFAL and FCP apuração of block E from a real company database: the destination's and the
// origin's shares by state byte for byte, each item once however many fiscal rows its note has,
// cancelled notes and returns kept out, an apuração without sales keeping its group, two equal
// adjustments both counted, and E310's fields before and from 2017.
#include "fiscal/efd/ApuracaoDifal.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace apuracao_difal_teste {

using namespace fiscal::efd;
using namespace arquivo_gerado;

// Runs a table of adjustment codes through ClasseDoAjusteDifal. In these codes the third character
// tells DIFAL (2) from FCP (3) and the fourth picks the class: 0 and 1 are credits, 2 and 3
// debits, 4 deductions, 5 special debits. SP340001 is therefore an FCP deduction.
TEST(TabelasDaApuracaoDifal, ClassesDosAjustes)
{
    using C = TClasseDoAjusteDifal;
    // The last two rows are the ones that must find no class: SP260001 has a fourth character
    // outside 0 to 5, and SP alone is too short to have one.
    const std::tuple<const char *, bool, C> casos[] = {
        {"SP200001", false, C::TotalAjusteCred}, {"SP210001", false, C::TotalAjusteCred}, {"SP220001", false, C::TotalAjusteDeb},
        {"SP230001", false, C::TotalAjusteDeb},  {"SP240001", false, C::Deducoes},        {"SP250001", false, C::DebEspeciais},
        {"SP300001", true, C::TotalAjusteCred},  {"SP310001", true, C::TotalAjusteCred},  {"SP320001", true, C::TotalAjusteDeb},
        {"SP330001", true, C::TotalAjusteDeb},   {"SP340001", true, C::Deducoes},         {"SP350001", true, C::DebEspeciais},
        {"SP260001", false, C::Nenhuma},         {"SP", false, C::Nenhuma}};
    for (const auto &[codigo, fcp, classe] : casos) {
        const TDestinoDoAjusteDifal d = ClasseDoAjusteDifal(QString::fromLatin1(codigo));
        EXPECT_EQ(d.classe, classe) << codigo;
        // The FCP flag is compared only when a class was found, so the test demands nothing of its
        // value for an unclassified code.
        if (classe != C::Nenhuma)
            EXPECT_EQ(d.fcp, fcp) << codigo;
    }
}

// Each test gets a fresh fixture: SetUp fills the tables, the test adds its apurações and
// adjustments, and Gerar runs the export and returns the lines of the file.
class ApuracaoDifalNoArquivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before ModuloDados is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // These tables go to the Geral connection and the next group to Empresa. ASSERT_TRUE
        // leaves SetUp at the first statement that fails, which the test then reports as a fatal
        // failure.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Atacado Paulista', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um', '10', 'Sé', 'Brasil'), "
                 "(8, 'Mercado Mineiro', '22333444000105', '0620005678', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF', 'Nota fiscal', '01')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // The amounts in DOCRECIT are per unit. Note 31 gives 2 x 10 + 1 x 5 = 25 of ICMSUFDest
        // and 2 x 2 + 1 x 1 = 5 of ICMSFCPUFDest. Its items have different CFOPs, so a join with
        // the fiscal rows that repeated them would raise those totals. Cancelled note 32 would add
        // 100 and return 33 would add 50, amounts large enough to show in E310 if either slipped
        // in.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, PerfilEFD, AtividadeEFD) values "
                 "('01', 'Distribuidora', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Centro', '30190050', 'Belo Horizonte', 'MG', 'A', '1')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Distribuidora Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, CST_PISEntrada, CST_COFINSEntrada, CST_PIS, CST_COFINS, "
                 "TipoItemEFD) values (10, 'Pneu aro 14', 'UN', '10', '40111000', '0', 18, '50', '50', '01', '01', '00'), "
                 "(11, 'Câmara de ar', 'UN', '10', '40131000', '0', 18, '50', '50', '01', '01', '00')",
                 // a sale to SP of two CFOPs (two fiscal rows), a cancelled one and a return
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values "
                 "(31, 'Venda', 'S', 7, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 300, 300, 'P', 'NF', 601, '1', '6108', 300, 12, 36), "
                 "(32, 'Venda', 'S', 7, '001', '01', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 100, 100, 'C', 'NF', 602, '1', '6108', 100, 12, 12), "
                 "(33, 'Retorno', 'S', 7, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 100, 100, 'P', 'NF', 603, '1', '6108', 100, 12, 12)",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS, ICMSUFDest, ICMSFCPUFDest, "
                 "ICMSUFRemet) values "
                 "(31, 1, 10, 2, 100, 12, 100, 12, '6108', '00', 10, 2, 0), (31, 2, 11, 1, 100, 12, 100, 12, '6102', '00', 5, 1, 0), "
                 "(32, 3, 10, 1, 100, 12, 100, 12, '6108', '00', 100, 0, 0), (33, 4, 10, 1, 100, 12, 100, 12, '6108', '00', 50, 0, 0)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The period covers the dates of the three notes above. Apuracao and Gerar read these
        // dates when they are called, so a test that wants another period must change them first.
        opcoes.Filial = QStringLiteral("01");
        opcoes.DataIni = QDate(2026, 3, 1);
        opcoes.DataFim = QDate(2026, 3, 31);
        opcoes.Contabilista = QStringLiteral("8");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    // Binds the values by parameter name and runs a statement that returns no rows. The names in
    // the list are written without the colon they have in the SQL.
    void Executar(const QString &sql, const std::vector<std::pair<QString, QVariant>> &p = {})
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (const auto &[n, v] : p)
            d.paramByName(n).setValue(v);
        d.execSQL();
    }

    // Writes the header of one state's apuração with its two brought-forward balances, one for
    // DIFAL and one for FCP. The number is what the adjustment and obligation rows refer to in
    // their NumApuração column.
    void Apuracao(int numero, const char *uf, double saldo, double saldoFCP)
    {
        Executar(QString::fromUtf8("insert into [ApuraçãoICMSDifalEFD] ([NumApuração], Filial, UF, DataInicial, DataFinal, SaldoCredorAnterior, "
                                   "SaldoCredorAnteriorFCP) values (:N, '01', :U, :I, :F, :S, :SF)"),
                 {{QStringLiteral("N"), numero},
                  {QStringLiteral("U"), QString::fromLatin1(uf)},
                  {QStringLiteral("I"), QDateTime(opcoes.DataIni, QTime(0, 0))},
                  {QStringLiteral("F"), QDateTime(opcoes.DataFim, QTime(0, 0))},
                  {QStringLiteral("S"), saldo},
                  {QStringLiteral("SF"), saldoFCP}});
    }

    static QStringList Registros(const QStringList &linhas)
    {
        QStringList l;
        // The pattern is anchored at the start of the line, so a block 9 count such as
        // |9900|E310|3| is left out although it names the same record.
        for (const QString &x : linhas)
            if (QRegularExpression(QStringLiteral("^\\|E3[01][0-6]\\|")).match(x).hasMatch())
                l << x;
        return l;
    }

    // Adds the ICMS apuração header for the current period, runs the export and reads the file
    // back. The header number is fixed at 1, so a test that calls this more than once empties that
    // table in between.
    QStringList Gerar(QStringList *ocorrencias = nullptr)
    {
        Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal) values (1, '01', :I, :F)"),
                 {{QStringLiteral("I"), QDateTime(opcoes.DataIni, QTime(0, 0))}, {QStringLiteral("F"), QDateTime(opcoes.DataFim, QTime(0, 0))}});
        // The callback answers true to whatever list it receives, so the run goes on without
        // anyone to ask.
        const TResultadoEFD r = ExecutarExportacaoEFD(ModuloDados->Empresa, opcoes, nullptr, [](const QStringList &) { return true; });
        // Only a refusal fails here. A run that finishes with occurrences passes, and the caller
        // can look at them through the optional pointer.
        EXPECT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        if (ocorrencias)
            *ocorrencias = r.ocorrencias;
        return LinhasDoArquivo(Ler(opcoes.Arquivo));
    }

    // QTemporaryDir deletes the folder and the exported file when the fixture is destroyed.
    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
};

// Covers three ways for a state to get a group: MG as the branch's own state, RJ through an
// apuração without sales, and SP with both sales and an apuração.
TEST_F(ApuracaoDifalNoArquivo, EstadosDasVendasEDasApuracoes)
{
    Apuracao(1, "SP", 3, 1);
    Apuracao(2, "RJ", 0, 0);
    // The two SP200001 rows are equal on purpose: dropping duplicates would turn credits of 8 into
    // 4. The document and the process refer to adjustment 1, the first row inserted, which is
    // SP220001. The output is ordered by code, so they appear under the third E311 and not the
    // first.
    for (const char *sql : {
             "insert into [ApuraçãoICMSDifalEFDIT] ([NumApuração], CodAjuste, ComplementoAjuste, ValorAjuste) values "
             "(1, 'SP220001', 'Débito', 10), (1, 'SP200001', 'Crédito', 4), (1, 'SP200001', 'Crédito', 4), (1, 'SP340001', 'Dedução FCP', 100)",
             "insert into [ApuraçãoICMSDifalEFDDocs] ([NumApuraçãoIT], ValorAjuste, NumEmitente, CodDocFiscal, [Número], [Série], [Emissão], ItemNumref, "
             "ChaveNfe) values (1, 10, 7, '55', 601, '1', '2026-03-10 00:00:00', 11, NULL)",
             "insert into [ApuraçãoICMSDifalEFDProcs] ([NumApuraçãoIT], [NúmeroDA], [NúmeroProc], Origem, [DescriçãoProcesso]) values "
             "(1, '', 'P-9', '1', 'Processo')",
             "insert into [ApuraçãoICMSDifalEFDITOpProp] ([NumApuração], CodOR, ValorOR, VencimentoOR, CodReceita, [MêsReferência]) values "
             "(1, '000', 24, '2026-04-09 00:00:00', '100099', '032026'), (2, '006', 1, '2026-04-09 00:00:00', '100102', '032026')",
         })
        Executar(QString::fromUtf8(sql));
    QStringList ocorrencias;
    const QStringList linhas = Gerar(&ocorrencias);
    for (const QString &l : linhas) {
        // Dropping the outer pipes leaves the record name and its fields, empty ones included.
        // |E312||P-9|1|Processo|| splits into six parts, and CamposDoRegistro has to give the same
        // count, record name included.
        const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
        EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), opcoes.DataIni)) << l.toStdString();
    }
    // The order matters as much as the content: states alphabetically, adjustments by code with
    // their process and document right below them, and the obligations closing the group. In SP
    // the FCP has 4 left to pay against deductions of 100, so both the amount to collect and the
    // balance to carry forward stay at zero.
    EXPECT_EQ(Registros(linhas),
              (QStringList{
                  // the origin (the branch's state) with its zero share
                  QStringLiteral("|E300|MG|01032026|31032026|"),
                  QStringLiteral("|E310|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"),
                  QStringLiteral("|E300|RJ|01032026|31032026|"),
                  QStringLiteral("|E310|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"),
                  QStringLiteral("|E316|006|1|09042026|100102|||||032026|"),
                  // debits 25 and 10, credits 8 (both adjustments), balance 3: 24; FCP 5 less 1, deductions 100
                  QStringLiteral("|E300|SP|01032026|31032026|"),
                  QStringLiteral("|E310|1|3|25|10|0|8|24|0|24|0|0|1|5|0|0|0|4|100|0|0|0|"),
                  QStringLiteral("|E311|SP200001|Crédito|4|"),
                  QStringLiteral("|E311|SP200001|Crédito|4|"),
                  QStringLiteral("|E311|SP220001|Débito|10|"),
                  QStringLiteral("|E312||P-9|1|Processo||"),
                  QStringLiteral("|E313|7|55|1||601||10032026|11|10|"),
                  QStringLiteral("|E311|SP340001|Dedução FCP|100|"),
                  QStringLiteral("|E316|000|24|09042026|100099|||||032026|"),
              }))
        << linhas.join(u'\n').toStdString();
    // Excess deductions are reported as an occurrence and do not stop the export.
    EXPECT_TRUE(ocorrencias.contains(QString::fromUtf8("As deduções da apuração do FCP de SP excedem o saldo devedor.")))
        << ocorrencias.join(u'\n').toStdString();
    // The comparison of the whole file also catches changes outside the E3 records, such as the
    // block 9 counts.
    CompararComEsperado(Ler(opcoes.Arquivo), "EFDApuracaoDifal.txt");
}

// Exports the same sale in the last month of the old layout and the first month of the new one, so
// the differences in E310 come from the period alone.
TEST_F(ApuracaoDifalNoArquivo, CamposDoE310AntesEDesde2017)
{
    struct Caso {
        QDate inicio;
        const char *e310;
    };
    // One unit gives DIFAL 10 and FCP 2. Until 2016 the line has 14 parts with the FCP 2 placed
    // among the DIFAL fields. From 2017 it has 22, and the FCP has its own run of fields with its
    // own balance and amount to collect.
    const Caso casos[] = {{QDate(2016, 12, 1), "|E310|1|0|10|0|2|0|0|0|10|0|10|0|0|"},
                          {QDate(2017, 1, 1), "|E310|1|0|10|0|0|0|10|0|10|0|0|0|2|0|0|0|2|0|2|0|0|"}};
    int numint = 40;
    for (const Caso &c : casos) {
        opcoes.DataIni = c.inicio;
        // The last day is found by stepping into the next month and back one day: 2016-12-01
        // becomes 2017-01-01 and then 2016-12-31.
        opcoes.DataFim = c.inicio.addMonths(1).addDays(-1);
        // The number serves as NUMINT, item id and note number at once. Starting at 41 keeps it
        // clear of the notes and items that SetUp inserts.
        ++numint;
        const QString dia = c.inicio.addDays(4).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, "
                                "NUMDOC, SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values (%1, 'Venda', 'S', 7, '001', '01', '%2', '%2', 100, 100, 'P', "
                                "'NF', %1, '1', '6108', 100, 12, 12)")
                     .arg(numint)
                     .arg(dia));
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS, ICMSUFDest, "
                                "ICMSFCPUFDest, ICMSUFRemet) values (%1, %1, 10, 1, 100, 12, 100, 12, '6108', '00', 10, 2, 0)")
                     .arg(numint));
        // Removes the header left by the previous pass, because Gerar inserts number 1 again.
        Executar(QString::fromUtf8("delete from [ApuraçãoICMSEFD]"));
        const QStringList linhas = Gerar();
        // The debit of 10 singles out the SP line, since the origin's E310 for MG has zero in that
        // place.
        const QStringList sp = Registros(linhas).filter(QStringLiteral("|E310|1|0|10|"));
        EXPECT_EQ(sp, QStringList{QString::fromLatin1(c.e310)}) << Registros(linhas).join(u'\n').toStdString();
        const QByteArray trecho = TrechoDoArquivo(Ler(opcoes.Arquivo), "E300", "E310");
        // Stops the test when the file lacks these records, before an empty stretch is compared
        // with the expected one.
        ASSERT_FALSE(trecho.isEmpty());
        CompararComEsperado(trecho, c.inicio.year() == 2016 ? "EFDDifalDezembro2016.txt" : "EFDDifalJaneiro2017.txt");
        // The field count is checked on the E310 of the origin too, which the filter above left
        // out.
        for (const QString &l : linhas.filter(QStringLiteral("|E310|"))) {
            const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
            EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), opcoes.DataIni)) << l.toStdString();
        }
    }
}

}
