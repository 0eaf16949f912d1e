// The ST apuração of block E from a real company database: one group per state of the ST movement
// and of the apurações kept, byte for byte; a state without movement, a cancelled note kept out, an
// adjustment line counted once however many fiscal rows its note has, deductions above the balance.
#include "fiscal/efd/ApuracaoST.h"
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

namespace apuracao_st_teste {

using namespace fiscal::efd;
using namespace arquivo_gerado;

// Checks the pure functions behind the ST records without a database: the two ways of classifying
// an adjustment code, the CFOP tests and the balances of E210.
TEST(TabelasDaApuracaoST, ClassesCFOPsESaldos)
{
    using C = TClasseDoAjusteST;
    // For codes on documents the third character gives the class: 0 to 2 credits, 3 to 5 debits, 6
    // deductions, 7 special debits. The fourth has to be 1, which is why MG11000001 is a credit
    // and MG10000001 has no class.
    const std::pair<const char *, C> documento[] = {{"MG31000001", C::TotalAjusteDeb}, {"MG41000001", C::TotalAjusteDeb},
                                                     {"MG51000001", C::TotalAjusteDeb}, {"MG01000001", C::TotalAjusteCred},
                                                     {"MG11000001", C::TotalAjusteCred}, {"MG21000001", C::TotalAjusteCred},
                                                     {"MG61000001", C::Deducoes},       {"MG71000001", C::DebEspeciais},
                                                     {"MG10000001", C::Nenhuma},        {"MG", C::Nenhuma}};
    for (const auto &[codigo, classe] : documento)
        EXPECT_EQ(ClasseDoAjusteSTDoDocumento(QString::fromLatin1(codigo)), classe) << codigo;
    // Codes of the apuração itself are read the other way round: the third character has to be 1
    // and the fourth gives the class. MG11 at the start thus means a reversal of credit here but a
    // credit adjustment on a document, so the two functions cannot stand in for each other.
    const std::pair<const char *, C> apuracao[] = {{"MG100001", C::EstornosCred}, {"MG110001", C::EstornosCred}, {"MG120001", C::EstornosDeb},
                                                    {"MG130001", C::EstornosDeb},  {"MG140001", C::Deducoes},     {"MG150001", C::DebEspeciais},
                                                    {"MG160001", C::Nenhuma},      {"MG010001", C::Nenhuma}};
    for (const auto &[codigo, classe] : apuracao)
        EXPECT_EQ(ClasseDoAjusteSTDaApuracao(QString::fromLatin1(codigo)), classe) << codigo;
    int devolucoes = 0;
    // Sweeps all the numbers from 1000 to 2999 and adds the boolean results as 0 or 1. A code
    // added to or dropped from the set of returns changes the total, even one that nobody thought
    // to list.
    for (int c = 1000; c < 3000; ++c)
        devolucoes += CFOPDeDevolucaoST(QString::number(c));
    EXPECT_EQ(devolucoes, 12);
    EXPECT_TRUE(CFOPDeRessarcimentoST(QStringLiteral("1603")) && CFOPDeRessarcimentoST(QStringLiteral("2603")));
    EXPECT_FALSE(CFOPDeRessarcimentoST(QStringLiteral("5603")));

    // The first five members are inputs and the rest are expected results, with amounts in whole
    // hundredths.
    struct Caso {
        qint64 retencao, estornosCred, devolucao, anterior, deducoes;
        qint64 saldo, aRecolher, credor;
        bool excede;
    };
    // In the third row 10000 - 9000 - 6000 = -5000, so the balance owed is 0, 5000 is carried
    // forward and any deduction is already in excess. In the last, 10000 + 500 = 10500 against
    // deductions of 12000: nothing is left to collect, and the extra 1500 is flagged but not
    // carried forward as a credit.
    const Caso casos[] = {
        {10000, 0, 0, 0, 0, 10000, 10000, 0, false},
        {10000, 0, 4000, 6000, 0, 0, 0, 0, false},    // exactly zero
        {10000, 0, 9000, 6000, 5000, 0, 0, 5000, true}, // credits above the debits, deductions on top
        {10000, 500, 0, 0, 12000, 10500, 0, 0, true},   // deductions above the balance: never negative
    };
    for (const Caso &c : casos) {
        // The literal zeros are the inputs these cases do not vary. The arguments share one type,
        // so the compiler would not notice two of them swapped.
        const TSaldosE210 s = SaldosE210(c.retencao, 0, c.estornosCred, c.devolucao, 0, 0, 0, c.anterior, c.deducoes);
        EXPECT_EQ(s.saldo, c.saldo) << c.retencao << "/" << c.devolucao << "/" << c.deducoes;
        EXPECT_EQ(s.aRecolher, c.aRecolher) << c.retencao << "/" << c.devolucao << "/" << c.deducoes;
        EXPECT_EQ(s.credorATransportar, c.credor) << c.retencao << "/" << c.devolucao << "/" << c.deducoes;
        EXPECT_EQ(s.deducoesExcedem, c.excede) << c.retencao << "/" << c.devolucao << "/" << c.deducoes;
    }
}

// Provides one branch in MG with sales to two states and a return. A test adds the ST apurações
// and reads the result through Gerar.
class ApuracaoSTNoArquivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The base may have skipped or failed, and its return does not stop this function, so the
        // check comes before any use of ModuloDados.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Participants, municipalities and the country go to the general database, and a failure
        // in any of these statements ends the setup.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Atacado Paulista', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um', '10', 'Sé', 'Brasil'), "
                 "(8, 'Mercado Mineiro', '22333444000105', '0620005678', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF', 'Nota fiscal', '01')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // ICMSSTINC is per unit. Note 21 retains 2 x 30 + 1 x 20 = 80 for MG, note 22 retains 2 x
        // 20 = 40 for SP, and the return brings back 10. Cancelled note 23 would double SP to 80.
        // The special debit of 2.5 is tied to note 21, whose items have CFOPs 5401 and 5403, so
        // counting it per fiscal row would give 5.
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
                 // a sale to MG of two CFOPs (two fiscal rows) with a special-debit adjustment line, a
                 // sale to SP, a cancelled sale to SP, and a return from MG
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values "
                 "(21, 'Venda', 'S', 8, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 300, 300, 'P', 'NF', 501, '1', '5401', 300, 18, 54), "
                 "(22, 'Venda', 'S', 7, '001', '01', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 200, 200, 'P', 'NF', 502, '1', '6401', 200, 12, 24), "
                 "(23, 'Venda', 'S', 7, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 200, 200, 'C', 'NF', 503, '1', '6401', 200, 12, 24)",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, ICM, BASESTRIB, ICMSSTINC, CODFIS, CODICMS) values "
                 "(21, 1, 10, 2, 100, 18, 100, 18, 150, 30, '5401', '10'), (21, 2, 11, 1, 100, 18, 100, 18, 120, 20, '5403', '10'), "
                 "(22, 3, 10, 2, 100, 12, 100, 12, 180, 20, '6401', '10'), (23, 4, 10, 2, 100, 12, 100, 12, 180, 20, '6401', '10')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values "
                 "(24, 'Devolução', 'E', 8, '001', '01', '2026-03-20 00:00:00', '2026-03-20 00:00:00', 100, 100, 'P', 'NF', 77, '1', '1411', 100, 18, 18)",
                 "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, BASESTRIB, ICMSSTINC, CODFIS, CODICMS, "
                 "CST_PIS, CST_COFINS) values (24, 5, 10, 1, 100, 0, 18, 100, 18, 150, 10, '1411', '10', '50', '50')",
                 "insert into [ObservaçãoFiscalREC] (NUMINT, [Observação], CodAjuste, BaseICMS, [AlíquotaICMS], ValorICMS, ValorOutros, ItemNumref, "
                 "[ComplementoObservação], ComplementoAjuste) values (21, 'OB1', 'MG71000001', 0, 0, 2.5, 0, NULL, 'Débito especial', '')",
                 "insert into OBSERV (CODOBS, DESCOBS) values ('OB1', 'Débito especial de ST')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // March 2026 takes in the dates of the four notes. Apuracao falls back on these dates and
        // Gerar uses them for its header.
        opcoes.Filial = QStringLiteral("01");
        opcoes.DataIni = QDate(2026, 3, 1);
        opcoes.DataFim = QDate(2026, 3, 31);
        opcoes.Contabilista = QStringLiteral("8");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    // Sets the named parameters and runs a statement that returns no rows. A statement without
    // parameters can leave the list out.
    void Executar(const QString &sql, const std::vector<std::pair<QString, QVariant>> &p = {})
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (const auto &[n, v] : p)
            d.paramByName(n).setValue(v);
        d.execSQL();
    }

    // Writes one state's ST header with its brought-forward balance. Left out, the dates are those
    // of the export. Passing them makes a header for another period, which the run must ignore.
    void Apuracao(int numero, const char *uf, double saldo, QDate inicio = {}, QDate fim = {})
    {
        Executar(QString::fromUtf8("insert into [ApuraçãoICMSSTEFD] ([NumApuração], Filial, UF, DataInicial, DataFinal, SaldoCredorAnterior) "
                                   "values (:N, '01', :U, :I, :F, :S)"),
                 {{QStringLiteral("N"), numero},
                  {QStringLiteral("U"), QString::fromLatin1(uf)},
                  {QStringLiteral("I"), QDateTime(inicio.isValid() ? inicio : opcoes.DataIni, QTime(0, 0))},
                  {QStringLiteral("F"), QDateTime(fim.isValid() ? fim : opcoes.DataFim, QTime(0, 0))},
                  {QStringLiteral("S"), saldo}});
    }

    static QStringList Registros(const QStringList &linhas)
    {
        QStringList l;
        // The pattern takes E200 to E250 in steps of ten. Being anchored, it skips the block 9
        // lines that name the same records further along.
        for (const QString &x : linhas)
            if (QRegularExpression(QStringLiteral("^\\|E2[0-5]0\\|")).match(x).hasMatch())
                l << x;
        return l;
    }

    // Completes the data with the ICMS header of the period, exports and returns the lines. The
    // header number is fixed, so the method is meant for one call per test.
    QStringList Gerar(QStringList *ocorrencias = nullptr)
    {
        Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal) values (1, '01', :I, :F)"),
                 {{QStringLiteral("I"), QDateTime(opcoes.DataIni, QTime(0, 0))}, {QStringLiteral("F"), QDateTime(opcoes.DataFim, QTime(0, 0))}});
        // The callback accepts whatever it is shown, which keeps the run unattended.
        const TResultadoEFD r = ExecutarExportacaoEFD(ModuloDados->Empresa, opcoes, nullptr, [](const QStringList &) { return true; });
        // Occurrences alone do not fail the test here. They are handed back through the pointer
        // when the caller gives one.
        EXPECT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        if (ocorrencias)
            *ocorrencias = r.ocorrencias;
        return LinhasDoArquivo(Ler(opcoes.Arquivo));
    }

    // The folder and the file in it disappear with the fixture.
    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
};

// Brings together a state with movement and an apuração, one with an apuração alone and one with
// movement alone, all of which must get a group.
TEST_F(ApuracaoSTNoArquivo, EstadosDoMovimentoEDasApuracoes)
{
    // MG with its adjustments, a process, a document and an obligation; RJ without movement; SP
    // with movement and no apuração; another period's MG apuração
    Apuracao(1, "MG", 5);
    Apuracao(2, "RJ", 0);
    // Ends one day before the real period, so that only a match on both dates keeps it out. Its
    // balance of 999 and the adjustment of 999 below would be plain to see in MG's E210.
    Apuracao(3, "MG", 999, opcoes.DataIni, QDate(2026, 3, 30));
    // Processes and documents refer to adjustments by number, in the order the rows go in: 1 is
    // MG140001 and 2 is MG110001. Reordering the first statement would therefore move E230 and
    // E240 to other adjustments. The pipe in the deduction's text has to become a slash so that it
    // does not split the field.
    for (const char *sql : {
             "insert into [ApuraçãoICMSSTEFDIT] ([NumApuração], CodAjuste, ComplementoAjuste, ValorAjuste) values "
             "(1, 'MG140001', 'Dedução|antecipada', 100), (1, 'MG110001', 'Estorno', 7), (3, 'MG120001', 'Outro período', 999)",
             "insert into [ApuraçãoICMSSTEFDProcs] ([NumApuraçãoIT], [NúmeroDA], [NúmeroProc], Origem, [DescriçãoProcesso], [DescriçãoComplementar]) "
             "values (1, 'DA-1', '', '0', 'Guia', '')",
             "insert into [ApuraçãoICMSSTEFDDocs] ([NumApuraçãoIT], ValorAjuste, NumEmitente, CodDocFiscal, [Número], [Série], [Emissão], ItemNumref) "
             "values (2, 7, 7, '01', 900, '1', '2026-03-05 00:00:00', 11)",
             "insert into [ApuraçãoICMSSTEFDITOpProp] ([NumApuração], CodOR, ValorOR, VencimentoOR, CodReceita, [MêsReferência]) values "
             "(1, '002', 0, '2026-04-09 00:00:00', '1234', '032026')",
         })
        Executar(QString::fromUtf8(sql));
    QStringList ocorrencias;
    const QStringList linhas = Gerar(&ocorrencias);
    for (const QString &l : linhas) {
        // The outer pipes are cut off first, since they would otherwise add two empty parts to the
        // count.
        const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
        EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), opcoes.DataIni)) << l.toStdString();
    }
    // Adjustments come out by code, so MG110001 and its document precede MG140001 and its process
    // although they were inserted later. The reversal of credit, 7, counts as a debit. The special
    // debit of 2.5 stands alone in the last field and is no part of the 72. The obligation is
    // written even with a value of zero, and SP, with no header of its own, starts from a zero
    // balance and owes its 40.
    EXPECT_EQ(Registros(linhas),
              (QStringList{
                  QStringLiteral("|E200|MG|01032026|31032026|"),
                  // retention 80, other debits 7, returns 10, balance 5: 72, deductions 100 leave nothing to collect
                  QStringLiteral("|E210|1|5|10|0|0|0|80|7|0|72|100|0|0|2,5|"),
                  QStringLiteral("|E220|MG110001|Estorno|7|"),
                  QStringLiteral("|E240|7|01|1||900|05032026|11|7||"),
                  QStringLiteral("|E220|MG140001|Dedução/antecipada|100|"),
                  QStringLiteral("|E230|DA-1||0|Guia||"),
                  QStringLiteral("|E250|002|0|09042026|1234|||||032026|"),
                  QStringLiteral("|E200|RJ|01032026|31032026|"),
                  QStringLiteral("|E210|1|0|0|0|0|0|0|0|0|0|0|0|0|0|"),
                  QStringLiteral("|E200|SP|01032026|31032026|"),
                  QStringLiteral("|E210|1|0|0|0|0|0|40|0|0|40|0|40|0|0|"),
              }))
        << linhas.join(u'\n').toStdString();
    // Deductions of 100 against 72 are reported with the state's name, and the file is still
    // produced.
    EXPECT_TRUE(ocorrencias.contains(QString::fromUtf8("As deduções da apuração do ICMS ST de MG excedem o saldo devedor.")))
        << ocorrencias.join(u'\n').toStdString();
    // One E210 for each of the three states, which also shows that the second MG header opened no
    // group.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|E210|3|")));
    EXPECT_FALSE(linhas.filter(QStringLiteral("|0150|7|Atacado Paulista|")).isEmpty()) << "block 0 describes the participant E240 names";
    // Compares the complete file, so changes in blocks that the checks above do not look at are
    // noticed too.
    CompararComEsperado(Ler(opcoes.Arquivo), "EFDApuracaoST.txt");
}

}
