// The IPI apuração of block E from a real company database: an industrial branch's E500 to E530
// byte for byte, the balance of E520 in its cases, adjustments of other periods and branches and
// cancelled notes kept out, and no IPI records for a branch of any other activity.
#include "fiscal/efd/ApuracaoIPI.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace apuracao_ipi_teste {

using namespace fiscal::efd;
using namespace arquivo_gerado;

// Checks the balance arithmetic without a database: debits plus other debits, less credits, other
// credits and the brought-forward balance. A positive result is owed, a negative one is carried
// forward as a credit.
TEST(SaldosE520, CredorOuDevedor)
{
    // Amounts are whole hundredths, so 50000 stands for 500.00 and the comparisons are exact.
    struct Caso {
        qint64 deb, od, cred, oc, anterior, credor, devedor;
    };
    // The first row is 100000 + 5000 - 40000 - 0 - 15000 = 50000 owed. The last is 10000 - 30000 -
    // 2500 = -22500, expected as a credit of 22500 with nothing owed. In no row are both results
    // above zero.
    const Caso casos[] = {
        {100000, 5000, 40000, 0, 15000, 0, 50000}, // r = 500
        {0, 0, 0, 0, 10000, 10000, 0},             // a brought-forward balance alone
        {50000, 0, 30000, 5000, 15000, 0, 0},      // debits equal to credits and the balance
        {10000, 0, 30000, 2500, 0, 22500, 0},
    };
    for (const Caso &c : casos) {
        const TSaldosE520 s = SaldosE520(c.deb, c.od, c.cred, c.oc, c.anterior);
        EXPECT_EQ(s.credor, c.credor) << c.deb << " " << c.cred;
        EXPECT_EQ(s.devedor, c.devedor) << c.deb << " " << c.cred;
    }
}

// Holds a company with a shop, branch 01, and a factory, branch 02. A test adds movement, headers
// and adjustments as it needs them and then calls Gerar with its options.
class ApuracaoIPINoArquivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Returning from the base SetUp does not end this one, so its skip or failure has to be
        // checked before the connections are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The general tables come first and through ASSERT_TRUE, so a failing statement ends the
        // setup at once.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Fornecedora Sete', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um', '10', 'Sé', 'Brasil'), "
                 "(8, 'Indústria Cliente', '22333444000105', '0620005678', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF', 'Nota fiscal', '01')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // The two branches have the same state and profile and differ in AtividadeEFD: 0 for the
        // factory, 1 for the shop. That column decides whether the IPI records are written.
        // Existing FILIAL rows are deleted first so that only these two remain.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, PerfilEFD, AtividadeEFD) values "
                 "('01', 'Loja', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Centro', '30190050', 'Belo Horizonte', 'MG', 'A', '1'), "
                 "('02', 'Fábrica', '000272', '1860001230099', 'Avenida João César', '400', 'Industrial', '32210000', 'Belo Horizonte', 'MG', 'A', '0')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Indústria de Peças Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01'), ('002', 'Fábrica', '02')",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, CST_PISEntrada, CST_COFINSEntrada, CST_PIS, CST_COFINS, "
                 "TipoItemEFD) values (10, 'Chapa de aço', 'UN', '00', '72085100', '0', 18, '50', '50', '01', '01', '01'), "
                 "(11, 'Suporte soldado', 'UN', '00', '73269090', '0', 18, '50', '50', '01', '01', '04')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The default options point at the factory. Tests that need another branch or period copy
        // them and change the copy.
        opcoes.Filial = QStringLiteral("02");
        opcoes.DataIni = QDate(2026, 3, 1);
        opcoes.DataFim = QDate(2026, 3, 31);
        opcoes.Contabilista = QStringLiteral("8");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    // Runs a statement without a result set, binding each value to the parameter of the same name,
    // written here without the colon.
    void Executar(const QString &sql, const std::vector<std::pair<QString, QVariant>> &p = {})
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (const auto &[n, v] : p)
            d.paramByName(n).setValue(v);
        d.execSQL();
    }

    // The header of each apuração the run needs: the ICMS one (the run refuses a period without
    // it) and, when asked, the IPI one with its brought-forward balance.
    void Apuracoes(const QString &filial, QDate inicio, QDate fim, int numero, QVariant saldoIPI = {})
    {
        const std::vector<std::pair<QString, QVariant>> p = {{QStringLiteral("N"), numero},
                                                             {QStringLiteral("F"), filial},
                                                             {QStringLiteral("I"), QDateTime(inicio, QTime(0, 0))},
                                                             {QStringLiteral("Fim"), QDateTime(fim, QTime(0, 0))}};
        // Numbers from 100 up write no ICMS header. Tests use them for extra IPI headers that must
        // stay out of the totals, without adding a second ICMS apuração.
        if (numero < 100)
            Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal) values (:N, :F, :I, :Fim)"), p);
        // An invalid QVariant means no IPI header at all. That differs from a balance of zero,
        // which is valid and would write one.
        if (saldoIPI.isValid()) {
            // The list is copied because the IPI statement takes the same four parameters plus the
            // balance, which the ICMS statement does not have.
            auto q = p;
            q.push_back({QStringLiteral("S"), saldoIPI});
            Executar(QString::fromUtf8("insert into [ApuraçãoIPIEFD] ([NumApuração], Filial, DataInicial, DataFinal, SaldoCredorAnterior) "
                                       "values (:N, :F, :I, :Fim, :S)"),
                     q);
        }
    }

    // Adds one adjustment to the IPI header with the given number. The row has no branch or period
    // of its own, so it counts or not according to the header it belongs to.
    void Ajuste(int apuracao, const char *tipo, double valor, const char *codigo, const char *origem, const char *documento, const char *descricao)
    {
        Executar(QString::fromUtf8("insert into [ApuraçãoIPIEFDAjustes] ([NumApuração], TipoAjuste, ValorAjuste, CodAjuste, Origem, [NúmeroDoc], "
                                   "[DescriçãoAjuste]) values (:N, :T, :V, :C, :O, :D, :X)"),
                 {{QStringLiteral("N"), apuracao},
                  {QStringLiteral("T"), QString::fromUtf8(tipo)},
                  {QStringLiteral("V"), valor},
                  {QStringLiteral("C"), QString::fromUtf8(codigo)},
                  {QStringLiteral("O"), QString::fromUtf8(origem)},
                  {QStringLiteral("D"), QString::fromUtf8(documento)},
                  {QStringLiteral("X"), QString::fromUtf8(descricao)}});
    }

    // The factory in March 2026: a purchase of sheets with IPI 400, a sale with IPI 1,000, a sale
    // without IPI under another CFOP, and a cancelled sale with IPI 300; the shop sells too.
    void Movimento()
    {
        // IPI in the item rows is per unit, while the note header has the total: the purchase is 2
        // x 200 = 400 and the sale 4 x 250 = 1000. Note 14 has the cancelled status C, and note 15
        // belongs to branch 01. Either would raise the factory's debits if it were counted, to
        // 1300 or 1200.
        for (const char *sql : {
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, IPI) values "
                 "(11, 'Entrada', 'E', 7, '002', '02', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 2400, 2000, 'P', 'NF', 881, '1', '2101', 2000, "
                 "12, 240, 400)",
                 "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, CST_IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS, CST_PIS, "
                 "CST_COFINS) values (11, 1, 10, 2, 1000, 200, '00', 12, 1000, 120, '2101', '00', '50', '50')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, IPI) values "
                 "(12, 'Venda', 'S', 8, '002', '02', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 5000, 4000, 'P', 'NF', 301, '1', '5101', 4000, 18, "
                 "720, 1000), "
                 "(13, 'Venda', 'S', 8, '002', '02', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 300, 300, 'P', 'NF', 302, '1', '5102', 300, 18, "
                 "54, 0), "
                 "(14, 'Venda', 'S', 8, '002', '02', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 1300, 1000, 'C', 'NF', 303, '1', '5101', 1000, 18, "
                 "180, 300), "
                 "(15, 'Venda', 'S', 8, '001', '01', '2026-03-13 00:00:00', '2026-03-13 00:00:00', 700, 500, 'P', 'NF', 41, '1', '5101', 500, 18, "
                 "90, 200)",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, CST_IPI, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS) values "
                 "(12, 21, 11, 4, 1000, 250, '50', 18, 1000, 180, '5101', '00'), "
                 "(13, 31, 11, 1, 300, 0, '53', 18, 300, 54, '5102', '00'), "
                 "(14, 41, 11, 1, 1000, 300, '50', 18, 1000, 180, '5101', '00'), "
                 "(15, 51, 11, 1, 500, 200, '50', 18, 500, 90, '5101', '00')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    // Exports with the options given and returns the lines of the file. Apuracoes has to be called
    // before it for the same branch and period, since without the ICMS header the run is refused.
    QStringList Gerar(const TOpcoesEFD &o)
    {
        const TResultadoEFD r = ExecutarExportacaoEFD(ModuloDados->Empresa, o, nullptr, [](const QStringList &) { return true; });
        // EXPECT lets the test go on after a refusal, so the comparisons that follow may fail as
        // well. The message printed here gives the cause.
        EXPECT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        return LinhasDoArquivo(Ler(o.Arquivo));
    }

    // Keeps the E5 records, the closing line of block E and block 9's counts of E5 records. With
    // no IPI records in the file, the E990 line alone is left.
    static QStringList DoIPI(const QStringList &linhas)
    {
        QStringList l;
        for (const QString &x : linhas)
            if (x.startsWith(QStringLiteral("|E5")) || x.startsWith(QStringLiteral("|E990|")) || x.startsWith(QStringLiteral("|9900|E5")))
                l << x;
        return l;
    }

    // The lines of one record, block 9's count of it apart.
    static QStringList Registro(const QStringList &linhas, const char *registro)
    {
        QStringList l;
        for (const QString &x : linhas)
            if (x.startsWith(QStringLiteral("|%1|").arg(QString::fromLatin1(registro))))
                l << x;
        return l;
    }

    // The folder lasts as long as the fixture and is removed with it, so no test sees another's
    // file.
    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
};

// Follows a month with movement from the notes through E520 and E530, with rows planted beside it
// that must leave no trace.
TEST_F(ApuracaoIPINoArquivo, FabricaComMovimentoEAjustes)
{
    Movimento();
    Apuracoes(QStringLiteral("02"), opcoes.DataIni, opcoes.DataFim, 1, 150);
    // The pipe in the description is deliberate. It separates fields in the file, so it has to
    // come out as a slash or E530 would gain a field.
    Ajuste(1, "0", 50, "001", "9", "P-1", "Estorno de crédito|art. 12");
    Ajuste(1, "2", 70, "099", "0", "", "Outro tipo");
    // another period's and another branch's adjustments never count
    Apuracoes(QStringLiteral("02"), opcoes.DataIni, QDate(2026, 3, 30), 102, 9);
    Ajuste(102, "1", 999, "002", "9", "", "Outro período");
    // Here the period is the same and the branch differs, which tests the other half of the match.
    Apuracoes(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 103, 9);
    Ajuste(103, "1", 999, "002", "9", "", "Outra filial");
    const QStringList linhas = Gerar(opcoes);
    for (const QString &l : linhas) {
        // Without the outer pipes, the split gives the record name and its fields, empty ones
        // included, and that count must equal the table's for the period.
        const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
        EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), opcoes.DataIni)) << l.toStdString();
    }
    const QStringList ipi = DoIPI(linhas);
    EXPECT_EQ(Registro(ipi, "E500"), QStringList{QStringLiteral("|E500|0|01032026|31032026|")});
    // The fields trace as 1000 of debits + 50 of other debits - 400 of credits - 150 brought
    // forward = 500 owed. The 50 is the type 0 adjustment.
    EXPECT_EQ(Registro(ipi, "E520"), QStringList{QStringLiteral("|E520|150|1000|400|50|0|0|500|")})
        << "the cancelled sale's 300 and the type-2 adjustment count in no total";
    // The type 2 adjustment is still listed although it enters no total, and its missing document
    // number stays as an empty field.
    EXPECT_EQ(Registro(ipi, "E530"),
              (QStringList{QStringLiteral("|E530|0|50|001|9|P-1|Estorno de crédito/art. 12|"), QStringLiteral("|E530|2|70|099|0||Outro tipo|")}));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|E520|1|")));
    CompararComEsperado(Ler(opcoes.Arquivo), "EFDApuracaoIPI.txt");
}

// A factory without notes still gets E500 and E520, whether or not an IPI header was kept for the
// period.
TEST_F(ApuracaoIPINoArquivo, SemMovimentoComOuSemApuracaoDoIPI)
{
    struct Caso {
        QVariant saldo;
        const char *e520;
    };
    // Without a header the record is filled with zeros. With 100 brought forward and nothing to
    // use it on, the same 100 goes on to the next period as a credit.
    const Caso casos[] = {{QVariant(), "|E520|0|0|0|0|0|0|0|"}, {100.0, "|E520|100|0|0|0|0|100|0|"}};
    int numero = 0;
    for (const Caso &c : casos) {
        ++numero;
        // The counter doubles as the month, so the cases run in January and February 2026, each
        // with its own headers and a number below 100 that gets an ICMS one.
        const QDate inicio(2026, numero, 1);
        TOpcoesEFD o = opcoes;
        o.DataIni = inicio;
        o.DataFim = inicio.addMonths(1).addDays(-1);
        Apuracoes(QStringLiteral("02"), o.DataIni, o.DataFim, numero, c.saldo);
        const QStringList ipi = DoIPI(Gerar(o));
        // value(0) gives an empty string when the record is missing, so the comparison fails
        // cleanly where first() would need a line to exist.
        EXPECT_EQ(Registro(ipi, "E500").value(0), QStringLiteral("|E500|0|%1|%2|").arg(fiscal::sped::Data(o.DataIni), fiscal::sped::Data(o.DataFim)))
            << "the period's dates, also without an IPI apuração";
        // E510 summarises movement, so a month without notes has none, unlike the two records
        // around it.
        EXPECT_TRUE(Registro(ipi, "E510").isEmpty());
        EXPECT_EQ(Registro(ipi, "E520").value(0), QString::fromUtf8(c.e520));
    }
}

// The shop is given an IPI header with a balance of 100 and must still get no E5 record, so an IPI
// apuração in the database is not enough to bring them in.
TEST_F(ApuracaoIPINoArquivo, SoAFilialIndustrialTemOsRegistrosDoIPI)
{
    Movimento();
    int numero = 0;
    // Tries the non-industrial value and a blank one, because an activity that was never filled in
    // must not count as industrial.
    for (const char *atividade : {"1", ""}) {
        Executar(QStringLiteral("update FILIAL set AtividadeEFD = :A where FILIAL = '01'"), {{QStringLiteral("A"), QString::fromUtf8(atividade)}});
        ++numero;
        TOpcoesEFD o = opcoes;
        o.Filial = QStringLiteral("01");
        // Each pass has its own month, April and then May 2026, so the headers of one do not meet
        // those of the other.
        o.DataIni = QDate(2026, 3, 1).addMonths(numero);
        o.DataFim = o.DataIni.addMonths(1).addDays(-1);
        Apuracoes(QStringLiteral("01"), o.DataIni, o.DataFim, numero, 100);
        const QStringList ipi = DoIPI(Gerar(o));
        // ASSERT is needed here because the next line calls first(), which requires a list that is
        // not empty.
        ASSERT_EQ(ipi.size(), 1) << ipi.join(u'\n').toStdString();
        EXPECT_TRUE(ipi.first().startsWith(QStringLiteral("|E990|"))) << "block E goes straight to E990; block 9 lists no E5xx";
    }
}

}
