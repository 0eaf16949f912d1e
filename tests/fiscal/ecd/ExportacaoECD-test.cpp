// The accounting book (ECD) from a real company database: its tables and checks apart from any
// run, the months of a period, the account levels of the database, the file byte for byte at the
// layouts' turning dates, the 2013 generation, and runs that fail, are cancelled or run side by side.
#include "Cb/demonstrativos/MotorDemonstrativo.h"
#include "fiscal/ecd/GeracaoECD.h"
#include "fiscal/ecd/ImportacaoPlanoReferencial.h"
#include "fiscal/ecd/JanelaExportacaoECD.h"
#include "fiscal/ecd/JanelaExportacaoECDAnterior.h"
#include "fiscal/ecd/JanelaExportacaoFCONT.h"
#include "fiscal/ecd/JanelaExportacaoManad.h"
#include "fiscal/ecd/JanelaExportacaoSinco.h"
#include "fiscal/ecd/JanelaImportacaoPlanoReferencial.h"
#include <QRadioButton>
#include <QSpinBox>
#include "Repositorio/core/Texto.h"
#include "fiscal/ecd/TabelasECD.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/EdicaoCalculadora.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTableView>
#include <QDateEdit>
#include <QTableWidget>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace teste_ecd {

using namespace fiscal::ecd;
using namespace arquivo_gerado;

// Pins the static tables by their sizes and by the rows at their ends, so a row added, dropped or
// moved for one generation fails here before any book is made. No database is touched: each
// function is called directly with a generation and its list is read back.
TEST(TabelasECD, ListasDasDuasGeracoes)
{
    // The 2014 list has 17 qualifications and the 2013 list 15. The loop below shows which two
    // make the difference: 910 and 920 must not appear in the older list. A new qualification
    // needs its count changed here, and the window tests count the same rows plus a blank one.
    EXPECT_EQ(QualificacoesECD(TGeracaoDoLivro::De2014).size(), 17u);
    EXPECT_EQ(QualificacoesECD(TGeracaoDoLivro::De2013).size(), 15u);
    for (const TQualificacaoECD &q : QualificacoesECD(TGeracaoDoLivro::De2013))
        EXPECT_TRUE(q.Tipo != 910 && q.Tipo != 920) << q.Tipo;
    // The last row's text is checked because the list's order is the order in which a user sees it
    // in the combo box. Sorting the table by description would move this row and fail here.
    EXPECT_EQ(QString::fromUtf8(QualificacoesECD(TGeracaoDoLivro::De2014).back().Descricao), QStringLiteral("Outros"));
    // Each pair keeps the address of a list beside its expected size, so the functions must go on
    // returning references to lists that outlive the call. Returning one by value would not
    // compile here.
    const std::pair<const QStringList *, qsizetype> combos[] = {
        {&ItensDaFinalidade(), 4}, {&ItensDaSituacaoInicio(), 5}, {&ItensDoPorte(), 2},
        {&ItensDaSituacaoEspecial(), 6}, {&ItensDaApuracao(), 2}, {&ItensDoTipoECD(), 3},
    };
    for (const auto &[itens, n] : combos)
        EXPECT_EQ(itens->size(), n) << itens->first().toStdString();
    // A combo item carries its code inside its own text, and CodigoDoItem takes it out. The first
    // special-situation item stands for none and yields an empty code, while index 3 of the
    // purposes gives "3" and index 2 of the book types gives "2". Reordering the items would
    // therefore change what is written to the file.
    EXPECT_EQ(CodigoDoItem(ItensDaSituacaoEspecial().first()), QString());
    EXPECT_EQ(CodigoDoItem(ItensDaFinalidade().at(3)), QStringLiteral("3"));
    EXPECT_EQ(CodigoDoItem(ItensDoTipoECD().at(2)), QStringLiteral("2"));
    // The keys are the names under which a window's options are stored, and each generation has
    // its own set. The two checks below show that the sets are not simply one inside a shorter
    // copy of the other by accident: the 2013 set holds the auditor's key and has no key for the
    // partnership.
    EXPECT_EQ(ChavesDasOpcoesECD(TGeracaoDoLivro::De2014).size(), 30);
    EXPECT_EQ(ChavesDasOpcoesECD(TGeracaoDoLivro::De2013).size(), 28);
    EXPECT_TRUE(ChavesDasOpcoesECD(TGeracaoDoLivro::De2013).contains(QStringLiteral("edtAuditor->Text")));
    EXPECT_FALSE(ChavesDasOpcoesECD(TGeracaoDoLivro::De2013).contains(QStringLiteral("edtSCP->Text")));
    const QStringList &r = RegistrosDo9900ECD(TGeracaoDoLivro::De2014);
    // Block 9 counts the record types in this list, so its size and order shape the end of the
    // file: 28 types from "0000" to "9001" for the 2014 book. The 2013 book has 26, and I053 must
    // not be among them because that book writes no sub-account lines.
    EXPECT_EQ(r.size(), 28);
    EXPECT_EQ(r.first(), QStringLiteral("0000"));
    EXPECT_EQ(r.last(), QStringLiteral("9001"));
    EXPECT_EQ(RegistrosDo9900ECD(TGeracaoDoLivro::De2013).size(), 26);
    EXPECT_FALSE(RegistrosDo9900ECD(TGeracaoDoLivro::De2013).contains(QStringLiteral("I053")));
}

TEST(TabelasECD, LeiauteENivelDaConta)
{
    // The layout follows the first day of the period alone. The rows sit on both sides of the
    // turning days: 31/12/2013 still gives 2.00 and the next day 3.00, 31/12/2014 still gives 3.00
    // and 01/01/2015 gives 4.00. The 2026 row shows that the newest code stays in force for later
    // dates.
    const std::pair<QDate, const char *> leiautes[] = {
        {QDate(2013, 12, 31), "2.00"}, {QDate(2014, 1, 1), "3.00"}, {QDate(2014, 12, 31), "3.00"}, {QDate(2015, 1, 1), "4.00"},
        {QDate(2017, 6, 1), "6.00"},   {QDate(2018, 1, 1), "7.00"}, {QDate(2019, 1, 1), "8.00"},   {QDate(2020, 1, 1), "9.00"},
        {QDate(2026, 3, 1), "9.00"},
    };
    for (const auto &[inicio, codigo] : leiautes)
        EXPECT_EQ(CodigoDoLeiauteECD(inicio), QString::fromLatin1(codigo)) << inicio.toString(Qt::ISODate).toStdString();
    // The level is the number of mask groups that the account's digits reach. X.X.XX ends its
    // groups after 1, 2 and 4 digits, so "10" is level 2, "1010" level 3, and "101", which only
    // begins the third group, is level 3 too. "101099" runs past the mask and stays at its last
    // level, 3. Blanks around the code do not count, and an empty mask gives level 1.
    const std::tuple<const char *, const char *, int> niveis[] = {
        {"1", "X.X.XX", 1}, {"10", "X.X.XX", 2}, {"1010", "X.X.XX", 3}, {"101", "X.X.XX", 3},
        {" 1 ", "X.X.XX", 1}, {"1010", "", 1}, {"101099", "X.X.XX", 3}, {"12", "XX.XX", 1},
    };
    for (const auto &[conta, mascara, nivel] : niveis)
        EXPECT_EQ(NivelDaConta(QString::fromLatin1(conta), QString::fromLatin1(mascara)), nivel) << conta << " " << mascara;
}

TEST(TabelasECD, MesesDoPeriodoESomaDoMes)
{
    // A period is cut into calendar months, but its own ends are kept: 15/03 to 20/05 gives
    // 15/03-31/03, 01/04-30/04 and 01/05-20/05. The monthly balances are built on these pieces, so
    // rounding the first or last one out to a whole month would bring in entries from outside the
    // period.
    const std::vector<TMesECD> m = MesesDoPeriodo(QDate(2015, 3, 15), QDate(2015, 5, 20));
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Ini, QDate(2015, 3, 15));
    EXPECT_EQ(m[0].Fim, QDate(2015, 3, 31));
    EXPECT_EQ(m[1].Ini, QDate(2015, 4, 1));
    EXPECT_EQ(m[1].Fim, QDate(2015, 4, 30));
    EXPECT_EQ(m[2].Ini, QDate(2015, 5, 1));
    EXPECT_EQ(m[2].Fim, QDate(2015, 5, 20));
    // A period of one day still gives one month whose two ends are equal, here on a leap day.
    // Reversed dates are refused with an exception and do not come back as an empty list, which a
    // caller could take for a period without movement.
    const std::vector<TMesECD> um = MesesDoPeriodo(QDate(2016, 2, 29), QDate(2016, 2, 29));
    ASSERT_EQ(um.size(), 1u);
    EXPECT_EQ(um[0].Ini, um[0].Fim);
    EXPECT_THROW(MesesDoPeriodo(QDate(2016, 3, 1), QDate(2016, 2, 29)), EErro);
    // The sum is compared by its size, without its sign, against a small tolerance: 0.000001
    // counts as unbalanced and 0.0000004 as floating-point residue. One cent either way must be
    // caught.
    const std::pair<double, bool> somas[] = {{0.01, true}, {-0.01, true}, {0.0000004, false}, {-0.0000004, false}, {0.0, false}, {0.000001, true}};
    for (const auto &[soma, desbalanceada] : somas)
        EXPECT_EQ(SomaDoMesDesbalanceada(soma), desbalanceada) << soma;
}

// Builds options that pass every check of the 2014 window, so that a test can spoil one field and
// know which rule answered. The fixture starts from the same options, which ties some values to
// its rows: "22" and "21" are registration numbers it inserts, and January and February 2015 are
// months in which it has entries. Changing a value here affects both uses.
TOpcoesECD OpcoesCompletas()
{
    TOpcoesECD o;
    o.DataIni = QDate(2015, 1, 1);
    o.DataFim = QDate(2015, 2, 28);
    o.Arquivo = QStringLiteral("/tmp/ECD.txt");
    o.Natureza = QString::fromUtf8("Diário Geral");
    o.NIRE = QStringLiteral("31200012345");
    o.Ordem = 3;
    o.Arquivamento = QDate(2010, 5, 20);
    o.Encerramento = QDate(2015, 12, 31);
    o.Contabilista = QStringLiteral("22");
    o.CRC = QStringLiteral("MG-012345/O");
    o.UF = QStringLiteral("MG");
    o.Validade = QDate(2026, 12, 31);
    o.Sequencial = QStringLiteral("MG/2014/001");
    o.Responsavel = QStringLiteral("21");
    o.Tipo = QStringLiteral("205");
    o.DescTipo = QStringLiteral("Administrador");
    return o;
}

// Checks both which message is given and which one comes first when several fields are wrong. The
// user sees a single message, so the order of the checks is part of the behaviour.
TEST(TabelasECD, VerificacoesNaOrdemDaJanela)
{
    // The hook is one function object for the whole program, and another test may have left an
    // engine in it. It is emptied because one case below expects the message that the statement is
    // not available, which depends on there being no engine.
    GerarDemonstrativoECD() = nullptr;
    // Most refused cases spoil the field under test and also one checked later, which proves the
    // order: with no start date and no nature the dates are told, and with a level of zero and a
    // statement without a model the level is told. The accepted cases matter as much: a level of
    // zero is no error while no balance sheet is asked for, and a type 2 book passes once its
    // partnership is given.
    const struct {
        std::function<void(TOpcoesECD &)> mudar;
        const char *mensagem;
    } casos[] = {
        {[](TOpcoesECD &) {}, ""},
        {[](TOpcoesECD &o) { o.DataIni = QDate(2013, 1, 1); }, ""},
        {[](TOpcoesECD &o) { o.DataIni = QDate(); o.Natureza.clear(); }, "Data inicial e data final devem ser informadas."},
        {[](TOpcoesECD &o) { o.DataIni = QDate(2012, 12, 31); o.Natureza.clear(); }, "Data inicial e data final devem ser posteriores a 01/01/2013."},
        {[](TOpcoesECD &o) { o.Natureza.clear(); o.NIRE.clear(); }, "É obrigatório informar a natureza do livro."},
        {[](TOpcoesECD &o) { o.NIRE.clear(); o.Arquivamento = QDate(); }, "É obrigatório informar o NIRE."},
        {[](TOpcoesECD &o) { o.Arquivamento = QDate(); o.Encerramento = QDate(); }, "É obrigatório informar a data de arquivamento do livro."},
        {[](TOpcoesECD &o) { o.Encerramento = QDate(); o.GerarBalanco = true; o.Nivel = 0; }, "É obrigatório informar a data de encerramento do exercício."},
        {[](TOpcoesECD &o) { o.GerarBalanco = true; o.Nivel = 0; o.GerarDemonstrativo = true; }, "O nível do balanço deve ser maior que zero."},
        {[](TOpcoesECD &o) { o.Nivel = 0; }, ""},
        {[](TOpcoesECD &o) { o.GerarDemonstrativo = true; o.CRC.clear(); }, "Para gerar o demonstrativo é preciso escolher um modelo existente."},
        {[](TOpcoesECD &o) { o.GerarDemonstrativo = true; o.Modelo = QStringLiteral("DRE"); o.CRC.clear(); },
         "O demonstrativo de resultados ainda não faz parte do programa"},
        {[](TOpcoesECD &o) { o.Validade = QDate(); o.Tipo.clear(); }, "É obrigatório informar todos os dados do contabilista."},
        {[](TOpcoesECD &o) { o.Tipo.clear(); o.TipoECD = QStringLiteral("2"); }, "É obrigatório informar o responsável legal e seu tipo."},
        {[](TOpcoesECD &o) { o.TipoECD = QStringLiteral("2"); o.Arquivo.clear(); },
         "É obrigatório informar uma SCP quando o tipo de ECD for 2 'ECD da SCP'."},
        {[](TOpcoesECD &o) { o.TipoECD = QStringLiteral("2"); o.SCP = QStringLiteral("7"); }, ""},
        {[](TOpcoesECD &o) { o.Arquivo.clear(); }, "O caminho e nome do arquivo deve ser informado."},
    };
    // The options are built anew for each case, so what one case spoils does not reach the next.
    for (const auto &c : casos) {
        TOpcoesECD o = OpcoesCompletas();
        c.mudar(o);
        EXPECT_EQ(VerificarOpcoesECD(o), QString::fromUtf8(c.mensagem)) << c.mensagem;
    }
    // the 2013 window checks only the dates and the file
    TOpcoesECD o;
    // The remaining fields keep their defaults here, nature and signatories included, and the
    // options are still accepted. That shows the checks of the 2014 window are skipped for this
    // generation and not just satisfied.
    o.Geracao = TGeracaoDoLivro::De2013;
    o.DataIni = QDate(2013, 1, 1);
    o.DataFim = QDate(2013, 12, 31);
    o.Arquivo = QStringLiteral("/tmp/ECD.txt");
    EXPECT_EQ(VerificarOpcoesECD(o), QString());
    // An end date before 2013 is told as a limit, while an empty end date falls under the one
    // message that covers both dates and the file name. The two answers must stay distinct,
    // because an empty date compared as if it were early would give the wrong message.
    o.DataFim = QDate(2012, 12, 31);
    EXPECT_EQ(VerificarOpcoesECD(o), QString::fromUtf8("Data inicial e data final devem ser posteriores a 01/01/2013."));
    o.DataFim = QDate();
    EXPECT_EQ(VerificarOpcoesECD(o), QString::fromUtf8("Data inicial, data final e o nome do arquivo devem ser informados"));
}

// Prepares a small company that the book tests share: a chart of accounts, cost centres, entries
// spread over several years and the people who sign. Each test gets fresh options and its own
// folder, adds the rows it needs through one connection and runs the export through the other. The
// classes derived from it reuse these rows, so a change to an account or an entry here moves
// expected amounts in many tests and in the expected files.
class ExportacaoECD : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, and this
        // one goes on running. Without this test the lines below would use a data module that may
        // not be connected.
        if (IsSkipped() || HasFatalFailure())
            return;
        GerarDemonstrativoECD() = nullptr;
        // These rows go through the general connection, where the registrations and the
        // municipalities live. Numbers 21 and 22 sign the books; 7 is the supplier named by the
        // lines of entry 2, whose history mentions him. The statements are checked with
        // ASSERT_TRUE because nothing later can work without them.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, EMAIL, TELEFONE) values "
                 "(21, 'Rui Responsável', '12345678909', 'rui@exemplo.com.br', '3132221111'), "
                 "(22, 'Carla Contadora', '98765432100', 'carla@exemplo.com.br', '3132220000'), "
                 "(7, 'Fornecedora Sete', '11222333000181', NULL, NULL)",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // The opening balances are signed: 500 on 1101 and -500 on 2101 cancel out, and each
        // entry's debits equal its credits, so a book is balanced until a test breaks it. Entry 1
        // falls on the last day of 2014 and so feeds the openings of 2015: 1101 begins that year
        // with 500 + 100 = 600. Entry 8 belongs to partnership 7 and must stay out of the
        // company's own book. Entry 4 closes the year.
        for (const char *sql : {
                 "update FILIAL set [InscriçãoMunicipal] = '1234567'",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio de Peças Ltda', ESTADO = 'MG', "
                 "INSCRICAO = '0623079040081', CIDADE = 'Belo Horizonte'",
                 "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2014-01-01', 'X.X.XX')",
                 "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, ContaReferencial, A01_SDOINI, "
                 "ContaCorrelata, GrupoSubConta) values "
                 "(1, '1', 'Ativo', 'D', 'S', '01', NULL, NULL, NULL, NULL), "
                 "(1, '11', 'Ativo circulante', 'D', 'S', '01', NULL, NULL, NULL, NULL), "
                 "(1, '1101', 'Caixa geral  ', 'D', 'A', '01', '1.01.01.01.00', 500, NULL, NULL), "
                 "(1, '1102', 'Bancos', 'D', 'A', '01', NULL, NULL, NULL, NULL), "
                 "(1, '2', 'Passivo', 'C', 'S', '02', NULL, NULL, NULL, NULL), "
                 "(1, '21', 'Passivo circulante', 'C', 'S', '02', NULL, NULL, NULL, NULL), "
                 "(1, '2101', 'Fornecedores', 'C', 'A', '02', '2.01.01.03.01', -500, NULL, NULL), "
                 "(1, '2102', 'Fornecedores - ajuste', 'C', 'A', '02', NULL, NULL, '2101', '02'), "
                 "(1, '2201', 'Lucros acumulados', 'C', 'A', '03', NULL, NULL, NULL, NULL), "
                 "(1, '3', 'Resultado', 'C', 'S', '04', NULL, NULL, NULL, NULL), "
                 "(1, '3101', 'Vendas', 'C', 'A', '04', '3.01.01.01.01', NULL, NULL, NULL), "
                 "(1, '3201', 'Despesas gerais', 'D', 'A', '04', NULL, NULL, NULL, NULL), "
                 "(1, '9101', 'Conta sem natureza', 'D', 'A', '00', NULL, NULL, NULL, NULL)",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Vendas'), ('03', 'Sem uso')",
                 // the group of the sub-account 2102, whose nature its I053 carries
                 "insert into GrupoSubContas ([Código], [Descrição], Natureza) values ('02', 'Subcontas de ajuste', '02'), ('03', 'Sem contas', '03')",
                 "insert into LCBA2Hdr (NUMLCT, Data, SCP, Tipo, Fechamento) values "
                 "(1, '2014-12-31 00:00:00', NULL, 'Comum', 'N'), (2, '2015-01-10 00:00:00', 0, 'Provisão', 'N'), (3, '2015-01-20 00:00:00', NULL, 'Comum', NULL), "
                 "(4, '2015-12-31 00:00:00', NULL, 'Comum', 'S'), (5, '2016-01-05 00:00:00', NULL, 'Comum', 'N'), (6, '2018-01-15 00:00:00', NULL, 'Comum', 'N'), "
                 "(7, '2019-01-15 00:00:00', NULL, 'Comum', 'N'), (8, '2015-01-12 00:00:00', 7, 'Comum', 'N')",
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, CONTACC, NUMPLC) values "
                 "(1, '1101', 'D', 100, 'Venda à vista|balcão', NULL, '01', 1), (1, '3101', 'C', 100, 'Venda à vista|balcão', NULL, '02', 1), "
                 "(2, '3201', 'D', 40, 'Serviço de limpeza', 7, '01', 1), (2, '2101', 'C', 40, 'Serviço de limpeza', 7, NULL, 1), "
                 "(3, '2101', 'D', 40, NULL, NULL, NULL, 1), (3, '1102', 'C', 40, NULL, NULL, NULL, 1), "
                 "(4, '3101', 'D', 100, 'Encerramento', NULL, NULL, 1), (4, '3201', 'C', 40, 'Encerramento', NULL, NULL, 1), "
                 "(4, '2201', 'C', 60, 'Encerramento', NULL, NULL, 1), "
                 "(5, '1102', 'D', 200, 'Depósito', NULL, NULL, 1), (5, '1101', 'C', 200, 'Depósito', NULL, NULL, 1), "
                 "(6, '1101', 'D', 10.5, 'Venda', NULL, '02', 1), (6, '3101', 'C', 10.5, 'Venda', NULL, '02', 1), "
                 "(7, '1101', 'D', 0.05, 'Venda', NULL, '02', 1), (7, '3101', 'C', 0.05, 'Venda', NULL, '02', 1), "
                 "(8, '1101', 'D', 999, 'Da parceria', NULL, NULL, 1), (8, '3101', 'C', 999, 'Da parceria', NULL, NULL, 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The file name of the shared options is replaced by one inside the test's own folder, so
        // runs do not meet each other's files and a test can list the folder to look for
        // leftovers.
        opcoes = OpcoesCompletas();
        opcoes.Arquivo = pasta.filePath(QStringLiteral("ECD.TXT"));
    }

    // Runs the export on the EmpresaAdm connection while the tests insert their rows through
    // Empresa. Both reach the same database, so a row must be committed before the run can see it.
    TResultadoECD Gerar(const TOpcoesECD &o, TAcompanhamentoECD *a = nullptr)
    {
        return ExecutarExportacaoECD(ModuloDados->EmpresaAdm, o, a);
    }

    // Reads one field of the first line of a record type. Fields count from 1 after the record's
    // code: "|I010|G|2.00|" splits into an empty piece, I010, G, 2.00 and an empty piece, so field
    // 1 sits at index 2, which is where the + 1 comes from. A field past the end of the line comes
    // back empty.
    static QString Campo(const QStringList &linhas, const QString &registro, int campo)
    {
        for (const QString &l : linhas)
            if (l.startsWith(u'|' + registro + u'|'))
                return l.split(u'|').value(campo + 1);
        // A missing record gives a visible text and not an empty one, since an empty result could
        // match an expectation of an empty field and hide the absence of the whole line.
        return QStringLiteral("<sem %1>").arg(registro);
    }

    // The folder and what is in it are removed when the fixture is destroyed, so no test has to
    // clean up its files.
    QTemporaryDir pasta;
    TOpcoesECD opcoes;
};

TEST_F(ExportacaoECD, NivelEContaSuperiorDoBanco)
{
    // Account 3201 is the case to watch. Its direct parent by the mask would be 32, which the
    // chart does not have, so the function must climb to the nearest account that exists, 3, while
    // the level stays at 3. The top account 1 has an empty parent.
    for (const auto &[conta, nivel, pai] : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"1101", 3, "11"}, {"11", 2, "1"}, {"1", 1, ""}, {"3201", 3, "3"}}) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select Nivel, Pai from dbo.ObterNivelContaContabil(:Conta, 1)"));
        d.paramByName(QStringLiteral("Conta")).setValue(QString::fromLatin1(conta));
        d.open();
        ASSERT_FALSE(d.eof()) << conta;
        EXPECT_EQ(d.field(0).asInteger(), nivel) << conta;
        EXPECT_EQ(d.field(1).asString(), QString::fromLatin1(pai)) << conta;
        // A second row would make every join with this function double the account's lines, so the
        // test also reads past the first row.
        d.next();
        EXPECT_TRUE(d.eof()) << "one row";
    }
}

// The file at the layouts' turning dates: the 0000 fields from 2015 and 2016, the old NIRE up to
// 30/12/2015, I200's last field from 2018, I051 without its code and layout 8.00 from 2019, the
// company's J930 after 2015; I030 and J900 carry the 9999 count.
TEST_F(ExportacaoECD, ArquivoNasDatasDosLeiautes)
{
    // Each row is a period placed at a change of layout, with its own expected file. Two of the
    // periods start on the last day of a year and end in the next, which shows that the start of
    // the period chooses the layout even when most of its days fall after the change.
    const struct {
        QDate ini, fim;
        bool balanco;
        const char *golden;
    } casos[] = {
        {QDate(2014, 12, 31), QDate(2015, 1, 31), false, "ECD20141231.txt"},
        {QDate(2015, 1, 1), QDate(2015, 2, 28), true, "ECD20150101.txt"},
        {QDate(2015, 12, 31), QDate(2016, 1, 31), false, "ECD20151231.txt"},
        {QDate(2018, 1, 1), QDate(2018, 1, 31), false, "ECD20180101.txt"},
        {QDate(2019, 1, 1), QDate(2019, 1, 31), true, "ECD20190101.txt"},
    };
    for (const auto &c : casos) {
        TOpcoesECD o = opcoes;
        o.DataIni = c.ini;
        o.DataFim = c.fim;
        // The closing date is the last day of the year in which the period ends, so for 31/12/2014
        // to 31/01/2015 it is 31/12/2015. It is derived from each case because the shared options
        // carry the date of 2015 alone.
        o.Encerramento = QDate(c.fim.year(), 12, 31);
        o.GerarBalanco = c.balanco;
        // The hash and the original NIRE are filled in every case, so where a layout does not
        // write them the expected file shows it left them out, and not that there was nothing to
        // write.
        o.Hash = QStringLiteral("ABC");
        o.NireOriginal = QStringLiteral("31200099999");
        const TResultadoECD r = Gerar(o);
        // A file made with occurrences is accepted too; only a run without a file stops the test.
        // The bytes are compared next, so a wrong content cannot pass through this wider
        // condition.
        ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
        const QByteArray bytes = Ler(o.Arquivo);
        CompararComEsperado(bytes, c.golden);
        const QStringList linhas = LinhasDoArquivo(bytes);
        // Record 9999 holds the number of lines of the file, itself included. The opening and
        // closing terms, written long before the end, must carry the same number padded to ten
        // digits, so a count of 87 would read 0000000087. The total has to be put into those lines
        // once the rest is known.
        const QString total = Campo(linhas, QStringLiteral("9999"), 1);
        EXPECT_EQ(total.toInt(), linhas.size()) << c.golden;
        EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 4), total.rightJustified(10, u'0')) << c.golden;
        EXPECT_EQ(Campo(linhas, QStringLiteral("J900"), 5), total.rightJustified(10, u'0')) << c.golden;
        // the balance sheet at detail level 2: its level-3 accounts stay out, balance or not
        EXPECT_EQ(std::count_if(linhas.begin(), linhas.end(), [](const QString &l) { return l.startsWith(QStringLiteral("|J100|")); }),
                  c.balanco ? 4 : 0)
            << c.golden;
        EXPECT_TRUE(linhas.filter(QStringLiteral("|J100|1101|")).isEmpty()) << c.golden;
        // the sub-account under its correlated account, with its group's nature
        EXPECT_TRUE(linhas.contains(QStringLiteral("|I053|02|2102|02|"))) << c.golden;
    }
}

// The generation, and not the date, decides the layout of this book: a period in January 2015
// still writes 2.00, although the same start date gives 4.00 to the 2014 generation. The test also
// shows what this book takes from options the newer one lacks, such as the auditor.
TEST_F(ExportacaoECD, GeracaoDe2013)
{
    opcoes.Geracao = TGeracaoDoLivro::De2013;
    opcoes.DataIni = QDate(2015, 1, 1);
    opcoes.DataFim = QDate(2015, 1, 31);
    opcoes.TipoECD = QStringLiteral("1");
    // The blanks around the auditor's name are there on purpose. Further down the term must carry
    // the name without them.
    opcoes.Auditor = QStringLiteral(" Auditora Ltda ");
    opcoes.CVM = QStringLiteral("123");
    const TResultadoECD r = Gerar(opcoes);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    const QStringList linhas = LinhasDoArquivo(Ler(opcoes.Arquivo));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|I010|G|2.00|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|0990|4|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|I051|10||1.01.01.01.00|")));
    EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 12), QStringLiteral("Auditora Ltda"));
    EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 13), QStringLiteral("123"));
    EXPECT_EQ(linhas.first().count(u'|'), 18) << "fifteen fields, the old NIRE always, nothing after Porte";
    // I053 and 0035 must be missing as lines, and I053 also as a type counted in block 9. A
    // counter left for a record the layout does not have would make the totals name a line that
    // cannot exist.
    for (const QString &l : linhas) {
        EXPECT_FALSE(l.startsWith(QStringLiteral("|I053|"))) << l.toStdString();
        EXPECT_FALSE(l.startsWith(QStringLiteral("|0035|"))) << l.toStdString();
        EXPECT_FALSE(l.startsWith(QStringLiteral("|9900|I053|"))) << l.toStdString();
    }
}

// The second chart begins on 01/02/2015, in the middle of the two months asked for. One book
// cannot follow two charts, so the run is refused. The folder is new in each test, which makes the
// absence of the file a proof that nothing was written.
TEST_F(ExportacaoECD, PeriodoEmDoisPlanosERecusado)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (2, '2015-02-01', 'X.X.XX')"));
    const TResultadoECD r = Gerar(opcoes);
    EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8("Plano de contas de todo o período deve ser o mesmo"))) << r.mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(opcoes.Arquivo));
}

// A quarterly book of one quarter: the year's later quarter ends fall under a plan begun after the
// period, and each closing date reads its own plan's accounts and balances (I355, J100), the
// period's plan only its own dates.
TEST_F(ExportacaoECD, EncerramentosForaDoPeriodoNoPlanoDaData)
{
    // Plan 2 starts on 01/07/2015 and brings its own opening balances, 700 and -700. Its account
    // descriptions differ from those of plan 1, so the balance lines show by their text which
    // chart they were read from. Entry 30 is the one movement of the new plan: 25 to 1101 against
    // 3102.
    for (const char *sql : {
             "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (2, '2015-07-01', 'X.X.XX')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, A01_SDOINI) values "
             "(2, '1', 'Ativo', 'D', 'S', '01', NULL), (2, '11', 'Circulante do plano novo', 'D', 'S', '01', NULL), "
             "(2, '1101', 'Caixa', 'D', 'A', '01', 700), (2, '2', 'Passivo', 'C', 'S', '02', NULL), "
             "(2, '21', 'Passivo circulante', 'C', 'S', '02', NULL), (2, '2101', 'Fornecedores', 'C', 'A', '02', -700), "
             "(2, '3', 'Resultado', 'C', 'S', '04', NULL), (2, '3102', 'Serviços', 'C', 'A', '04', NULL)",
             "insert into LCBA2Hdr (NUMLCT, Data, SCP, Tipo, Fechamento) values (30, '2015-08-10 00:00:00', NULL, 'Comum', 'N')",
             "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values "
             "(30, '1101', 'D', 25, 'Serviço', 2), (30, '3102', 'C', 25, 'Serviço', 2)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // The period ends on 31/03 but the closing date stays at 31/12/2015, so a quarterly book has
    // closings on 31/03, 30/06, 30/09 and 31/12. The first two belong to plan 1 and the last two
    // to plan 2. The balance sheet needs no check of its own period here, because the later
    // quarters lie past the end date.
    TOpcoesECD o = opcoes;
    o.DataFim = QDate(2015, 3, 31);
    o.Apuracao = 1;
    o.GerarBalanco = true;
    const TResultadoECD r = Gerar(o);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
    // each closing date's I355 lines, and each quarter's J100 lines, as "date: line"
    QStringList resultado, balanco;
    QString data;
    // An I355 or J100 line carries no date of its own; it belongs to the I350 or J005 line above
    // it. The loop therefore remembers the latest date seen. I350 has it as its first field, index
    // 2 after the split, while J005 has the start first and the end of its period at index 3. The
    // J100 lines are kept only for the quarter ended on 30/09.
    for (const QString &l : linhas) {
        if (l.startsWith(QStringLiteral("|I350|")) || l.startsWith(QStringLiteral("|J005|")))
            data = l.split(u'|').value(l.startsWith(QStringLiteral("|J005|")) ? 3 : 2);
        else if (l.startsWith(QStringLiteral("|I355|")))
            resultado << data + QStringLiteral(": ") + l;
        else if (l.startsWith(QStringLiteral("|J100|")) && data.startsWith(QStringLiteral("3009")))
            balanco << l;
    }
    // Counts the lines of one closing date by the prefix that the loop put before them. The colon
    // and the blank belong to the search text, so a date is not mistaken for a part of an amount.
    const auto naData = [&resultado](const char *d) {
        return resultado.filter(QString::fromLatin1(d) + QStringLiteral(": ")).size();
    };
    EXPECT_EQ(naData("31032015"), 2) << "the period's plan: 3101 and 3201";
    EXPECT_EQ(naData("30062015"), 2);
    // Plan 2 has one result account with movement, and its 25 stand as a credit on 30/09. They are
    // still there on 31/12, because the amounts are read before closing and nothing moved in the
    // last quarter.
    EXPECT_TRUE(resultado.contains(QStringLiteral("30092015: |I355|3102||25|C|"))) << resultado.join(u'\n').toStdString();
    EXPECT_TRUE(resultado.contains(QStringLiteral("31122015: |I355|3102||25|C|"))) << resultado.join(u'\n').toStdString();
    EXPECT_EQ(naData("30092015"), 1) << "only the later plan's result account";
    // The quarter's assets go from 700 to 700 + 25 = 725, while the liabilities stay at 700. The
    // missing 25 is the result, which is not closed into any balance-sheet account on that date.
    EXPECT_EQ(balanco, (QStringList{QStringLiteral("|J100|1|1|1|Ativo|725|D|700|D|"), QStringLiteral("|J100|11|2|1|Circulante do plano novo|725|D|700|D|"),
                                    QStringLiteral("|J100|2|1|2|Passivo|700|C|700|C|"), QStringLiteral("|J100|21|2|2|Passivo circulante|700|C|700|C|")}))
        << balanco.join(u'\n').toStdString();
}

TEST_F(ExportacaoECD, MesDesbalanceadoEAvisado)
{
    // Entry 9 has a debit line and no credit, so the book is out by one cent, the smallest amount
    // that can occur in it. The run must still make the file and report the difference, which the
    // message writes with a decimal comma.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (9, '2015-02-03 00:00:00', 'Comum')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values (9, '1101', 'D', 0.01, 1)"));
    const TResultadoECD r = Gerar(opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoECD::GeradoComErros) << r.mensagem.toStdString();
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("Soma dos saldos contábeis credores difere da soma dos saldos contábeis devedores. "
                                                         "Diferença: 0,01 Data: 01/01/2015 Filtro de Centros de Custos: Vazio")))
        << r.ocorrencias.join(u'\n').toStdString();
    // The final message changes with the outcome and is compared whole, because it is what tells
    // the user to look at the occurrences although a file exists.
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(opcoes.Arquivo));
}

// A reversal (negative amounts) in a month: I155 keeps the sums' sign in both generations, so every
// line still reads final = opening + debits - credits, the balances unsigned beside their side.
TEST_F(ExportacaoECD, EstornoMantemOSinalDasSomas)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, SCP, Tipo, Fechamento) values (27, '2015-01-25 00:00:00', NULL, 'Comum', 'N')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values "
                                                "(27, '1102', 'D', -50, 'Estorno', 1), (27, '1101', 'C', -50, 'Estorno', 1)"));
    // Turns an amount of the file into whole cents: the comma becomes a point and the product is
    // rounded, so "650" gives 65000 and "1234,5" gives 123450. With integers the identity below
    // can be compared exactly, without a tolerance.
    const auto centavos = [](const QString &v) { return qRound64(QString(v).replace(u',', u'.').toDouble() * 100); };
    // The file writes a balance without sign and its side in the next field. Here a credit becomes
    // negative, so 90 with C is -9000 cents, and balances can be added to debits and credits.
    const auto comSinal = [&centavos](const QString &v, const QString &lado) { return lado == u"C" ? -centavos(v) : centavos(v); };
    // Both generations run over the same reversed entry, since each must keep the sign of the
    // sums. The two files have the same name, and each is read before the next run replaces it.
    for (const TGeracaoDoLivro g : {TGeracaoDoLivro::De2014, TGeracaoDoLivro::De2013}) {
        TOpcoesECD o = opcoes;
        o.Geracao = g;
        const TResultadoECD r = Gerar(o);
        ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
        // The pattern is anchored at the start of the line because block 9 also contains the text
        // of the record's code, in the line that counts it. A plain search would pick up that line
        // and fail the count of fields below.
        const QStringList i155 = LinhasDoArquivo(Ler(o.Arquivo)).filter(QRegularExpression(QStringLiteral("^\\|I155\\|")));
        const std::string geracao = g == TGeracaoDoLivro::De2013 ? "2013" : "2014";
        // Account 1102 starts at 0, takes a debit of -50 from the reversal and a credit of 40 from
        // entry 3: 0 - 50 - 40 = -90, written as 90 with C. Account 1101 starts at 600 and takes a
        // credit of -50: 600 - (-50) = 650 with D. Swapping a negative debit into a positive
        // credit would keep the balances but change the sums.
        EXPECT_TRUE(i155.contains(QStringLiteral("|I155|1102||0|D|-50|40|90|C|"))) << geracao << '\n' << i155.join(u'\n').toStdString();
        EXPECT_TRUE(i155.contains(QStringLiteral("|I155|1101||600|D|0|-50|650|D|"))) << geracao << '\n' << i155.join(u'\n').toStdString();
        ASSERT_FALSE(i155.isEmpty());
        for (const QString &l : i155) {
            const QStringList c = l.split(u'|');
            // An I155 line splits into eleven pieces, the first and the last empty because the
            // line begins and ends with a bar. The indexes used next depend on it: 4 and 5 are the
            // opening balance and its side, 6 and 7 the debits and credits, 8 and 9 the final
            // balance and its side.
            ASSERT_EQ(c.size(), 11) << l.toStdString();
            EXPECT_EQ(comSinal(c[8], c[9]), comSinal(c[4], c[5]) + centavos(c[6]) - centavos(c[7])) << geracao << ' ' << l.toStdString();
        }
    }
}

TEST_F(ExportacaoECD, PartilhaECentrosDeCusto)
{
    // the partnership's book holds only its own lines; a cost-centre filter keeps the book's partnership
    TOpcoesECD o = opcoes;
    o.TipoECD = QStringLiteral("2");
    o.SCP = QStringLiteral("7");
    // The update changes nothing while the partnership is not registered yet; the insert that
    // follows creates it. Its CNPJ must then show up in the 0000 line of the book.
    ModuloDados->Empresa.execute(QStringLiteral("update SCP set CNPJ = '55666777000100' where SCP = 7"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into SCP (SCP, Nome, CNPJ) values (7, 'Parceria Sete', '55666777000100')"));
    TResultadoECD r = Gerar(o);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
    EXPECT_EQ(Campo(linhas, QStringLiteral("0000"), 18), QStringLiteral("55666777000100"));
    // The partnership's book marks its form with "S" in I010, and entry 8, the one entry of
    // partnership 7, is its first and only I200. Finding any other number there would mean that
    // entries of the company leaked into it.
    EXPECT_EQ(Campo(linhas, QStringLiteral("I010"), 1), QStringLiteral("S"));
    EXPECT_EQ(Campo(linhas, QStringLiteral("I200"), 1), QStringLiteral("8"));
    EXPECT_EQ(Campo(linhas, QStringLiteral("9900"), 1), QStringLiteral("0000"));
    int i200 = 0;
    for (const QString &l : linhas)
        i200 += l.startsWith(QStringLiteral("|I200|")) ? 1 : 0;
    EXPECT_EQ(i200, 1);

    // Starts again from the fixture's options, so the partnership chosen above does not remain.
    // The filter names cost centre 01; the cost-centre list must then leave 02 out, and entry 8
    // must stay out although the filter says nothing about partnerships.
    o = opcoes;
    o.FiltroCC = QStringLiteral("01");
    r = Gerar(o);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    linhas = LinhasDoArquivo(Ler(o.Arquivo));
    // This check keeps the loop below honest: without any I100 line, the absence of centre 02
    // would prove nothing.
    EXPECT_FALSE(linhas.filter(QStringLiteral("|I100|")).isEmpty());
    for (const QString &l : linhas) {
        EXPECT_FALSE(l.startsWith(QStringLiteral("|I100|01012015|02|"))) << "only the filter's cost centres";
        EXPECT_FALSE(l.startsWith(QStringLiteral("|I200|8|"))) << "the partnership's entry stays out";
    }
    // a filter's value never reaches the statement's text
    o.FiltroCC = QStringLiteral("02' or '1'='1");
    r = Gerar(o);
    // The whole text is looked up as a value, and no cost centre has such a code. The run
    // therefore cannot end as a plain success, which is what it would do if the condition in the
    // text had taken effect and matched the entries.
    EXPECT_NE(r.desfecho, TDesfechoECD::Gerado) << r.mensagem.toStdString();
}

// A failing run keeps the older file, says the file was not made and leaves no work table.
class AcompanhamentoQueFalha : public TAcompanhamentoECD {
public:
    // Both hooks are empty by default and the overrides test them before calling, so a test sets
    // the one it needs. Whatever a hook throws leaves through the progress call in the middle of
    // the run, just as a failure of the step itself would, and the export has to clean up after
    // it.
    std::function<void()> noItem;
    std::function<void(const QString &)> naFase;
    void Item() override
    {
        if (noItem)
            noItem();
    }
    void Fase(const QString &f) override
    {
        if (naFase)
            naFase(f);
    }
};

TEST_F(ExportacaoECD, FalhasNoMeioDaGeracao)
{
    // Held outside the loop because the full-disk case creates it inside a progress call, deep in
    // the run, while the test must end it afterwards. The lambdas hold a reference to this
    // pointer, so it has to outlive them.
    std::unique_ptr<testsupport::DiscoCheio> disco;
    // The three cases fail in different places: an abort raised at the first item, a failing
    // statement on the run's own connection and a disk that fills up as the file is being
    // assembled. The last two wait for the phase "Montando arquivo...", when the work table exists
    // and the collecting is done.
    const struct {
        const char *caso;
        std::function<void(AcompanhamentoQueFalha &, TOpcoesECD &)> preparar;
    } casos[] = {
        {"cancelado", [](AcompanhamentoQueFalha &a, TOpcoesECD &) { a.noItem = [] { throw EAbort(); }; }},
        {"erro do banco",
         [](AcompanhamentoQueFalha &a, TOpcoesECD &) {
             a.naFase = [](const QString &f) {
                 if (f == QString::fromUtf8("Montando arquivo..."))
                     ModuloDados->EmpresaAdm.execute(QStringLiteral("select * from TabelaQueNaoExiste"));
             };
         }},
        {"disco cheio",
         [&disco](AcompanhamentoQueFalha &a, TOpcoesECD &) {
             a.naFase = [&disco](const QString &f) {
                 if (f == QString::fromUtf8("Montando arquivo..."))
                     disco = std::make_unique<testsupport::DiscoCheio>(64);
             };
         }},
    };
    for (const auto &c : casos) {
        // The older file is written again in each round, so each case is judged by itself: a round
        // that destroyed the file cannot be hidden or blamed on the next one.
        QFile antigo(opcoes.Arquivo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("arquivo anterior\r\n");
        antigo.close();
        AcompanhamentoQueFalha a;
        TOpcoesECD o = opcoes;
        c.preparar(a, o);
        const TResultadoECD r = Gerar(o, &a);
        // Ends the full-disk condition before anything else is written. In the cases that did not
        // create it this does nothing.
        disco.reset();
        EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado) << c.caso;
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8("não foi gerado"))) << c.caso << ": " << r.mensagem.toStdString();
        // The old content must be there byte by byte, and the folder must hold this one file.
        // Together they show that the new text was built elsewhere, that the old file is replaced
        // only at the end, and that the temporary one is removed on failure.
        EXPECT_EQ(Ler(opcoes.Arquivo), QByteArray("arquivo anterior\r\n")) << c.caso;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("ECD.TXT")}) << c.caso << ": no temporary left";
    }
    // no journal table of the runs is left on the connection
    db::Dataset d;
    // The query must go through the connection the runs used, because a table whose name begins
    // with # is visible only to the connection that created it. On the other connection the query
    // would fail even if a table had been left, and the test would prove nothing.
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setSql(QStringLiteral("select count(*) from #LctoECD1"));
    EXPECT_ANY_THROW(d.open());
}

TEST_F(ExportacaoECD, DuasGeracoesAoMesmoTempo)
{
    // The two runs differ in generation, period and connection. Both collect before either one
    // builds its file, so each has to keep its entries apart while the other is in progress.
    TOpcoesECD de2013 = opcoes;
    de2013.Geracao = TGeracaoDoLivro::De2013;
    de2013.DataIni = QDate(2014, 12, 1);
    de2013.DataFim = QDate(2014, 12, 31);
    TGeracaoECD a(ModuloDados->Empresa, de2013);
    TGeracaoECD b(ModuloDados->EmpresaAdm, opcoes);
    a.Coletar();
    b.Coletar();
    // The names must differ even though the tables are on different connections, because the
    // number is shared by all runs and two runs on one connection need it.
    EXPECT_NE(a.TabelaDeLancamentos(), b.TabelaDeLancamentos());
    // Counts the rows of a work table through the connection that owns it. The table's name is
    // joined to the text because a name cannot be passed as a parameter.
    const auto linhas = [](db::Connection &c, const QString &t) {
        db::Dataset d;
        d.setConnection(&c);
        d.setSql(QStringLiteral("select count(*) from ") + t);
        d.open();
        return d.field(0).asInteger();
    };
    // December 2014 holds entry 1 with its two lines. January and February 2015 hold entries 2 and
    // 3, two lines each, which makes 4; the two lines of entry 8 belong to the partnership and are
    // left out.
    EXPECT_EQ(linhas(ModuloDados->Empresa, a.TabelaDeLancamentos()), 2);
    EXPECT_EQ(linhas(ModuloDados->EmpresaAdm, b.TabelaDeLancamentos()), 4) << "the partnership's entry stays out";
    a.Montar();
    b.Montar();
    // An I200 line stands for an entry, so the counters are half of the rows above: 1 and 2. The
    // first table is counted once more afterwards, to show that building the second book neither
    // emptied nor changed it.
    EXPECT_EQ(a.Escritor().Contador(QStringLiteral("I200")), 1);
    EXPECT_EQ(b.Escritor().Contador(QStringLiteral("I200")), 2);
    EXPECT_EQ(linhas(ModuloDados->Empresa, a.TabelaDeLancamentos()), 2) << "the other run took nothing of it";
}

}

namespace teste_ecd {

TEST_F(ExportacaoECD, JanelaRegrasEOpcoesGuardadas)
{
    {
        TExportacaoECD j(TGeracaoDoLivro::De2014);
        // The purpose decides which fields can be filled in. With the first item neither is open,
        // with index 3 both the hash and the original NIRE are, and with index 1 the hash alone.
        // Going from 3 back to 1 also shows that a field is closed again when the choice changes.
        EXPECT_FALSE(j.edtHash->isEnabled());
        EXPECT_FALSE(j.edtNIREOriginal->isEnabled());
        j.cbxFinalidade->setCurrentIndex(3);
        EXPECT_TRUE(j.edtHash->isEnabled());
        EXPECT_TRUE(j.edtNIREOriginal->isEnabled());
        j.cbxFinalidade->setCurrentIndex(1);
        EXPECT_TRUE(j.edtHash->isEnabled());
        EXPECT_FALSE(j.edtNIREOriginal->isEnabled());
        // type 1 makes the partnership "0", and the next refresh clears the cost-centre filter
        j.edtContaCC->setText(QStringLiteral("01"));
        // Choosing type 1 writes "0" as the partnership at once and closes the field, but the
        // cost-centre filter typed before is cleared only by AtualizarControles. The test calls it
        // by hand because no event loop runs here to refresh the window.
        j.edtTipoECD->setCurrentIndex(1);
        EXPECT_EQ(j.edtSCP->text(), QStringLiteral("0"));
        EXPECT_FALSE(j.edtSCP->isEnabled());
        j.AtualizarControles();
        EXPECT_TRUE(j.edtContaCC->text().isEmpty());
        EXPECT_FALSE(j.edtContaCC->isEnabled());
        // Type 2 opens the partnership, which that book needs, and keeps the cost-centre filter
        // closed. The level depends on the balance sheet's box in the same way, and the model's
        // title on the statement's box.
        j.edtTipoECD->setCurrentIndex(2);
        EXPECT_TRUE(j.edtSCP->isEnabled());
        EXPECT_FALSE(j.edtContaCC->isEnabled());
        EXPECT_FALSE(j.edtNivel->isEnabled());
        j.cbxBalanco->setChecked(true);
        EXPECT_TRUE(j.edtNivel->isEnabled());
        EXPECT_FALSE(j.edtTituloConfiguracao->isEnabled());
        j.edtFinalidade->setText(QString::fromUtf8("Diário Geral"));
        j.edtArquivamento->setDate(QDate(2010, 5, 20));
        // the qualification's code shows its description; one chosen by the keys writes its code
        j.edtTipo->setText(QStringLiteral("205"));
        EXPECT_EQ(j.cbxTipo->currentText(), QStringLiteral("Administrador"));
        j.edtTipo->setText(QStringLiteral("204"));
        EXPECT_EQ(j.Opcoes().DescTipo, QString::fromUtf8("Conselheiro de Administração"));
        // Row 0 of the combo box is blank. A code that is in no row must go back to it, so that
        // the description of the code typed before does not stay and reach the file beside the
        // wrong number.
        j.edtTipo->setText(QStringLiteral("77"));
        EXPECT_EQ(j.cbxTipo->currentIndex(), 0);
        EXPECT_TRUE(j.Opcoes().DescTipo.isEmpty()) << "a code outside the list has no description";
        // The window has to be shown before the combo box can take the focus and receive keys.
        j.show();
        // Selects the row just above 910, so that one press of the Down key lands on it. The key
        // is needed because the combo box signals a user's choice for it, while setCurrentIndex
        // changes the row from code without that signal. The code field must follow the user's
        // choice.
        j.cbxTipo->setCurrentIndex(j.cbxTipo->findData(QStringLiteral("910")) - 1);
        j.cbxTipo->setFocus();
        QTest::keyClick(j.cbxTipo, Qt::Key_Down);
        EXPECT_EQ(j.edtTipo->text(), QStringLiteral("910"));
        // Stores the options while the window still exists. The block then ends and destroys it,
        // so what the next window shows can only come from the stored values.
        j.GravarMemorias();
        EXPECT_EQ(j.TextoDasOpcoes().size(), 30);
    }
    // the options come back as the window opens
    TExportacaoECD k(TGeracaoDoLivro::De2014);
    EXPECT_EQ(k.edtFinalidade->text(), QString::fromUtf8("Diário Geral"));
    EXPECT_EQ(k.edtArquivamento->date(), QDate(2010, 5, 20));
    // The choices made before come back as the same rows, and Opcoes turns the rows into codes:
    // row 2 of the book types is "2" and row 1 of the purposes is "1". The validity date was not
    // filled in, and it must come back as an invalid date and not as the current day.
    EXPECT_EQ(k.edtTipoECD->currentIndex(), 2);
    EXPECT_EQ(k.cbxFinalidade->currentIndex(), 1);
    EXPECT_TRUE(k.cbxBalanco->isChecked());
    const TOpcoesECD o = k.Opcoes();
    EXPECT_EQ(o.Tipo, QStringLiteral("910"));
    EXPECT_EQ(o.TipoECD, QStringLiteral("2"));
    EXPECT_EQ(o.Finalidade, QStringLiteral("1"));
    EXPECT_FALSE(o.Validade.isValid()) << "a date never given stays empty";
    // the 2013 window keeps its own keys and has no partnership
    TExportacaoECD a(TGeracaoDoLivro::De2013);
    EXPECT_EQ(a.TextoDasOpcoes().size(), 28);
    // The 2013 window does not create the partnership's field, so the pointer is null and code
    // shared by both windows has to test it before use. Its qualification list has 16 rows: the 15
    // of the table and the blank one.
    EXPECT_EQ(a.edtSCP, nullptr);
    EXPECT_EQ(a.cbxTipo->count(), 16);
}

// The accountant and the responsible person are chosen by name from the registrations (every one,
// by name, under "Nome" and "Número", the first row none) or typed by number, in both generations;
// the chosen number is what the run and the memo get.
TEST_F(ExportacaoECD, ListasDoContabilistaEDoResponsavel)
{
    for (const TGeracaoDoLivro g : {TGeracaoDoLivro::De2014, TGeracaoDoLivro::De2013}) {
        {
            TExportacaoECD j(g);
            // Both lists are built the same way and are checked in one loop: a blank first row,
            // two columns with their headings, names in alphabetical order and the number in the
            // second column. The search must find the name past row 0, or the selection of the row
            // above it further down would start at no row.
            for (QComboBox *lista : {j.cbxContabilista, j.cbxResponsavel}) {
                ASSERT_NE(lista, nullptr);
                EXPECT_TRUE(lista->itemText(0).isEmpty());
                EXPECT_EQ(lista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
                EXPECT_EQ(lista->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Número"));
                const int carla = lista->findText(QStringLiteral("Carla Contadora")), rui = lista->findText(QString::fromUtf8("Rui Responsável"));
                ASSERT_GT(carla, 0);
                EXPECT_LT(carla, rui) << "by name";
                EXPECT_EQ(lista->model()->index(rui, 1).data().toString(), QStringLiteral("21"));
            }
            // a number typed shows its name; one not registered shows none
            j.edtResponsavel->setText(QStringLiteral("21"));
            EXPECT_EQ(j.cbxResponsavel->currentText(), QString::fromUtf8("Rui Responsável"));
            j.edtResponsavel->setText(QStringLiteral("99"));
            EXPECT_EQ(j.cbxResponsavel->currentIndex(), 0);
            // a name chosen by the keys writes its number
            j.show();
            // As with the qualification, the row above is selected by code and the Down key makes
            // the choice, because the number must be written when a user chooses and the key is
            // what stands for the user.
            j.cbxContabilista->setCurrentIndex(j.cbxContabilista->findText(QStringLiteral("Carla Contadora")) - 1);
            j.cbxContabilista->setFocus();
            QTest::keyClick(j.cbxContabilista, Qt::Key_Down);
            EXPECT_EQ(j.edtContabilista->text(), QStringLiteral("22"));
            j.cbxResponsavel->setCurrentIndex(j.cbxResponsavel->findText(QString::fromUtf8("Rui Responsável")) - 1);
            j.cbxResponsavel->setFocus();
            QTest::keyClick(j.cbxResponsavel, Qt::Key_Down);
            EXPECT_EQ(j.edtResponsavel->text(), QStringLiteral("21"));
            const TOpcoesECD o = j.Opcoes();
            EXPECT_EQ(o.Contabilista, QStringLiteral("22"));
            EXPECT_EQ(o.Responsavel, QStringLiteral("21"));
            j.GravarMemorias();
        }
        // the numbers come back with the window, each with its name
        TExportacaoECD k(g);
        // Only the numbers are stored; the names are looked up again when the window opens. Each
        // generation must find its own values, as they are kept under separate identifiers.
        EXPECT_EQ(k.cbxContabilista->currentText(), QStringLiteral("Carla Contadora"));
        EXPECT_EQ(k.cbxResponsavel->currentText(), QString::fromUtf8("Rui Responsável"));
    }
}

}

namespace teste_ecd {

// The statement of results as the engine leaves it in the run's table: J150 by the layout of
// the period's start, "0" for a value not computed, and I052 of the model's account lines.
TEST_F(ExportacaoECD, DemonstrativoDeResultados)
{
    // The expressions cover the forms a model line can take: a pattern over account codes, one
    // account named outright, a formula over other lines, and a list that mixes a quoted pattern
    // with a name. The first, second and last select accounts and so lead to I052 lines, while the
    // formula refers to other lines and selects none.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, [Expressão]) values "
                                                   "('DRE', '01', 'Receitas', 'S', '31%'), ('DRE', '02', 'Despesas', 'S', '3201'), "
                                                   "('DRE', '03', 'Resultado', 'F', '01+02'), ('DRE', '04', 'Outras', 'S', '\"11%\"; 2102')"));
    QString tabela;
    // Stands in for the engine, which fills a table the run has created and whose name it passes
    // in. The name is kept in a variable so the test can check after the runs that the table is
    // gone. An empty cost-centre filter reaches the engine as "Vazio", the same text the messages
    // show.
    GerarDemonstrativoECD() = [&tabela](db::Connection &, const QString &t, const TOpcoesECD &o, const QString &filtro) {
        tabela = t;
        EXPECT_EQ(filtro, QStringLiteral("Vazio"));
        db::Params p;
        p.add(db::Param(QStringLiteral("Fim"))).setValue(QDateTime(o.DataFim, QTime(0, 0)));
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8("insert into %1 (Data, Nome, [Nível], [Descrição], Valor, Sit, Ind, IND_GRP, "
                                                          "IND_COD_AGL, PAI, ValorAnterior, IndAnterior) values "
                                                          "(:Fim, '02', 2, 'Despesas', 40, 'D', 'D', 'D', 'D', '01', 10, 'D'), "
                                                          "(:Fim, '01', 1, 'Receitas', NULL, 'C', 'C', 'R', 'T', '', NULL, NULL)")
                                            .arg(t),
                                        p);
        return QStringList();
    };
    const std::tuple<QDate, QDate, QStringList> casos[] = {
        {QDate(2015, 1, 1), QDate(2015, 1, 31), {"|J150|01|1|Receitas|0|C|||", "|J150|02|2|Despesas|40|D|||"}},
        {QDate(2019, 1, 1), QDate(2019, 1, 31), {"|J150|1|01|T|1||Receitas|||0|C|R||", "|J150|2|02|D|2|01|Despesas|10|D|40|D|D||"}},
    };
    for (const auto &[ini, fim, esperadas] : casos) {
        TOpcoesECD o = opcoes;
        o.DataIni = ini;
        o.DataFim = fim;
        o.GerarDemonstrativo = true;
        o.Modelo = QStringLiteral("DRE");
        const TResultadoECD r = Gerar(o);
        ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        QStringList j150;
        for (const QString &l : linhas)
            if (l.startsWith(QStringLiteral("|J150|")))
                j150 << l;
        // The whole list is compared, so a missing, extra or misplaced line fails, and block 9
        // must count the same two.
        EXPECT_EQ(j150, esperadas) << ini.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|J150|2|")));
        // the account lines of the model: 3101 by the pattern, 3201 named; a formula line names none
        const qsizetype i3101 = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|I050\\|.*\\|3101\\|.*")));
        ASSERT_GE(i3101, 0);
        EXPECT_EQ(linhas.value(i3101 + 2), QStringLiteral("|I052||01|"));
        EXPECT_TRUE(linhas.contains(QStringLiteral("|I052||02|")));
        EXPECT_FALSE(linhas.contains(QStringLiteral("|I052||03|")));
        // a list of patterns: 1101 and 1102 by "11%", 2102 by name, 2101 by none of them
        EXPECT_EQ(linhas.filter(QStringLiteral("|I052||04|")).size(), 3);
        EXPECT_TRUE(linhas.contains(QStringLiteral("|I350|") + fiscal::sped::Data(fim) + u'|')) << "the result accounts before closing";
    }
    // the statement's table went with its run
    db::Dataset d;
    // The table name kept by the engine above is from the last run. The query must fail on the
    // same connection, which proves that the table was dropped with its run and not merely left
    // out of sight.
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setSql(QStringLiteral("select count(*) from ") + tabela);
    EXPECT_ANY_THROW(d.open());
    // The hook still holds a lambda that refers to a local variable of this test, so it must be
    // emptied before the test returns. If a check stops the test earlier, the fixture's SetUp does
    // it before the next run.
    GerarDemonstrativoECD() = nullptr;
}

// Both books from 2013 get J150 from the statements' engine itself, as the program registers it:
// the 2014 book hands it its partnership, the 2013 book none (its partnership typed or not).
TEST_F(ExportacaoECD, DemonstrativoPeloMotorNasDuasGeracoes)
{
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL, PAI) values "
        "('DRE', 'A', 'Resultado do período', 'T', 'S', NULL, 1, NULL), "
        "('DRE', 'REC', 'Receita de vendas', 'S', 'R', '31%', 2, 'A'), "
        "('DRE', 'DESP', 'Despesas gerais', 'S', 'D', '3201', 2, 'A')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into SCP (SCP, Nome, CNPJ) values (7, 'Parceria Sete', '55666777000100')"));
    // Puts the real engine into the hook, so from here the runs take their values from the entries
    // of the database and not from rows written by the test.
    demonstrativo::RegistrarMotorDoDemonstrativo();
    // January and February 2015 hold the company's expense of 40 in entry 2 and the partnership's
    // sale of 999 in entry 8. The company's book must show 40 and 0, the partnership's book 0 and
    // 999. A line of value 0 is written too, with P for its side. The partnership's number counts
    // only when the book type is 2 and the generation is the 2014 one.
    const struct {
        TGeracaoDoLivro geracao;
        const char *tipo, *scp;
        QStringList j150;
    } casos[] = {
        // the company's own expense, without the partnership's sale; the partnership's own sale,
        // not the company's expense
        {TGeracaoDoLivro::De2014, "0", "", {"|J150|DESP|2|Despesas gerais|40|N|||", "|J150|REC|2|Receita de vendas|0|P|||"}},
        // a company's book reads the company's own entries, a partnership left typed or not
        {TGeracaoDoLivro::De2014, "0", "7", {"|J150|DESP|2|Despesas gerais|40|N|||", "|J150|REC|2|Receita de vendas|0|P|||"}},
        {TGeracaoDoLivro::De2014, "2", "7", {"|J150|DESP|2|Despesas gerais|0|P|||", "|J150|REC|2|Receita de vendas|999|P|||"}},
        // the 2013 book has no partnership: a code left typed does not reach the engine
        {TGeracaoDoLivro::De2013, "2", "7", {"|J150|DESP|2|Despesas gerais|40|N|"}},
    };
    for (const auto &c : casos) {
        TOpcoesECD o = opcoes;
        o.Geracao = c.geracao;
        o.TipoECD = QString::fromLatin1(c.tipo);
        o.SCP = QString::fromLatin1(c.scp);
        o.GerarDemonstrativo = true;
        o.Modelo = QStringLiteral("DRE");
        const TResultadoECD r = Gerar(o);
        ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        const QStringList j150 = linhas.filter(QRegularExpression(QStringLiteral("^\\|J150\\|")));
        for (const QString &l : c.j150)
            EXPECT_TRUE(j150.contains(l)) << l.toStdString() << " in\n" << j150.join(u'\n').toStdString();
        // Two lines come out for a model of three rows: the total, whose expression is empty, does
        // not become a J150 line in this test. The count also catches a line written twice, which
        // the search for expected lines would let pass.
        EXPECT_EQ(j150.size(), 2) << "one line per account line of the model";
        EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|J150|2|")));
        EXPECT_TRUE(linhas.contains(QStringLiteral("|I052||REC|")) && linhas.contains(QStringLiteral("|I052||DESP|")));
    }
    GerarDemonstrativoECD() = nullptr;
}

}

namespace teste_ecd {

// The grid keeps the period's other participants, reopens by period, and the file names them.
TEST_F(ExportacaoECD, OutrosParticipantesDoPeriodo)
{
    {
        TExportacaoECD j(TGeracaoDoLivro::De2014);
        // The participants are kept by period, so the dates are set before the row is added; a row
        // belongs to the period on view at the time of saving.
        j.edtDataInicial->setDate(QDate(2019, 1, 1));
        j.edtDataFinal->setDate(QDate(2019, 1, 31));
        j.IncluirParticipante({QStringLiteral("Ana Auditora|Sênior"), QStringLiteral("11122233344"), QString(), QString(), QStringLiteral("ana@exemplo.com.br"),
                               QStringLiteral("3133334444"), QStringLiteral("MG"), QStringLiteral("MG-0777/O"), QStringLiteral("31122020"),
                               QStringLiteral("S-1")});
        // Column 3 of the grid holds a combo box placed in the cell and not a text, so it is
        // reached as a widget and its type is checked before use. Choosing a row there must write
        // the code into column 2, from which it is saved.
        auto *tipo = qobject_cast<QComboBox *>(j.grdParticipantes->cellWidget(0, 3));
        ASSERT_NE(tipo, nullptr);
        tipo->setCurrentIndex(tipo->findData(QStringLiteral("920")));
        EXPECT_EQ(j.grdParticipantes->item(0, 2)->text(), QStringLiteral("920"));
        j.GravarParticipantes();
        // Changing the end date reloads the grid. For the new period nothing is stored and it
        // empties; going back to the old date brings the saved row in again, which shows that it
        // came from the database and was not merely hidden.
        j.edtDataFinal->setDate(QDate(2019, 2, 28));
        EXPECT_EQ(j.grdParticipantes->rowCount(), 0) << "another period has its own participants";
        j.edtDataFinal->setDate(QDate(2019, 1, 31));
        EXPECT_EQ(j.grdParticipantes->rowCount(), 1);
    }
    TOpcoesECD o = opcoes;
    o.DataIni = QDate(2019, 1, 1);
    o.DataFim = QDate(2019, 1, 31);
    const TResultadoECD r = Gerar(o);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
    const QStringList j930 = linhas.filter(QRegularExpression(QStringLiteral("^\\|J930\\|")));
    // The order of the signatures is fixed: the company, the legal representative, the accountant
    // and then the period's other participants. The company's line appears because this layout
    // asks for it.
    ASSERT_EQ(j930.size(), 4) << j930.join(u'\n').toStdString();
    EXPECT_TRUE(j930[0].startsWith(QStringLiteral("|J930|Tessela")) && j930[0].endsWith(QStringLiteral("|001|||||||N|"))) << j930[0].toStdString();
    // the qualification's whole description: the period's table holds it uncut
    EXPECT_TRUE(j930[1].startsWith(QStringLiteral("|J930|Rui")));
    EXPECT_TRUE(j930[2].startsWith(QStringLiteral("|J930|Carla")));
    // The bar in the name typed in the grid would end the field, so it is written as "/". The
    // description of qualification 920 must come whole, and the date typed as 31122020 is written
    // as it was entered, near the end of the line.
    EXPECT_EQ(j930[3], QString::fromLatin1(QString::fromUtf8("|J930|Ana Auditora/Sênior|11122233344|Auditor Independente Responsável pelo Termo de "
                                                             "Verificação para Fins de Substituição da ECD|920|MG-0777/O|ana@exemplo.com.br|"
                                                             "3133334444|MG|S-1|31122020||")
                                               .toLatin1()));
}

}

namespace teste_ecd {

// Adds to the book's fixture what the import of a referential chart needs: files with chosen bytes
// and a view of the imported table as text. The tests write a file, import it and compare the rows
// that the table holds afterwards.
class ImportacaoReferencial : public ExportacaoECD {
protected:
    // Writes the bytes to a new file, numbered by a counter, and returns its path; the file is
    // closed when the function returns. It uses EXPECT_TRUE because the ASSERT forms of the test
    // library can only be used in functions that return nothing.
    QString Arquivo(const QByteArray &bytes)
    {
        const QString nome = pasta.filePath(QStringLiteral("referencial%1.txt").arg(++arquivos));
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return nome;
    }
    // Reads the table back in the order of its ID, which is the order in which the lines were
    // imported, and joins the columns with semicolons. An open-ended validity, NULL in the table,
    // becomes "-", so that it cannot be confused with an empty text.
    QStringList Linhas(const char *tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select COD_CTA_REF, [Descrição], [InícioValidade], FimValidade, Tipo from %1 order by ID").arg(QLatin1String(tabela)));
        d.open();
        QStringList l;
        for (; !d.eof(); d.next())
            l << QStringLiteral("%1;%2;%3;%4;%5")
                     .arg(d.field(0).asString(), d.field(1).asString(), d.field(2).asDateTime().date().toString(Qt::ISODate),
                          d.field(3).isNull() ? QStringLiteral("-") : d.field(3).asDateTime().date().toString(Qt::ISODate), d.field(4).asString());
        return l;
    }
    int arquivos = 0;
};

TEST_F(ImportacaoReferencial, CamposDatasEPlanos)
{
    // The three lines differ in their ends. The first closes its last field with a bar and has no
    // end date. The second has no closing bar, and an empty type is expected for it. The third has
    // blanks in place of the end date, which count as none, and one more field, which is ignored.
    const QString texto = QString::fromUtf8("1.01|Ativo Circulante|01012014||1|S|\r\n"
                                            "1.01.01|Caixa e equivalentes|01012014|31122020|2|A\r\n"
                                            "2.01|Passivo|15032015|   |1|S|x\r\n");
    TOpcoesPlanoReferencial o;
    o.Arquivo = Arquivo(TextoParaAnsi(texto));
    // The return value is the number of lines imported. The table holds the same three rows after
    // each of the later imports as well, so an import replaces the chart and does not add to it.
    EXPECT_EQ(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), 3);
    const QStringList esperadas{QStringLiteral("1.01;Ativo Circulante;2014-01-01;-;S"),
                                QStringLiteral("1.01.01;Caixa e equivalentes;2014-01-01;2020-12-31;"),
                                QStringLiteral("2.01;Passivo;2015-03-15;-;S")};
    EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas) << "an empty last field, an end of blanks";
    // the same rows from UTF-8 and UTF-16 with their marks
    for (const QByteArray &bytes : {QByteArray("\xEF\xBB\xBF") + texto.toUtf8(),
                                    QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2)}) {
        o.Arquivo = Arquivo(bytes);
        EXPECT_EQ(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), 3);
        EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas);
    }
    // another separator, the FCONT chart alone
    o.Arquivo = Arquivo("9.99;Outra conta;01012019;;1;S;\r\n");
    o.Separador = QStringLiteral(";");
    // The FCONT chart is kept in a table of its own. After this import the ECD chart is read
    // again, because clearing the old rows must touch the chosen table alone.
    o.Plano = TPlanoReferencial::FCONT;
    EXPECT_EQ(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), 1);
    EXPECT_EQ(Linhas("PlanoContasReferencialFCONT"), QStringList{QStringLiteral("9.99;Outra conta;2019-01-01;-;S")});
    EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas) << "the ECD chart left alone";
    // a bad date, a blank line or a position past the fields: nothing of the import stays
    o.Plano = TPlanoReferencial::ECD;
    o.Separador.clear();
    // In the first file the second line holds 31/02/2014, a day that does not exist; in the other
    // the second line is blank. Both begin with a good line, which has been read before the
    // failure, so finding the old rows unchanged shows that clearing and importing are undone
    // together.
    for (const QByteArray &ruim : {QByteArray("3.01|Receita|01012014||1|S|\r\n3.02|Custo|31022014||1|S|\r\n"),
                                   QByteArray("3.01|Receita|01012014||1|S|\r\n\r\n3.02|Custo|01012014||1|S|\r\n")}) {
        o.Arquivo = Arquivo(ruim);
        EXPECT_THROW(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), EErro);
        EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas);
    }
    o.Tipo = 6;
    EXPECT_THROW(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), EErro);
    EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas);
}

}

namespace teste_ecd {

// Drives the same import through its window: the default position of the type field is 5, the ECD
// chart is marked at first, and the button runs the import with what the fields hold. The
// presenter records the message, so the test reads the text and no dialog waits for an answer.
TEST_F(ImportacaoReferencial, PelaJanela)
{
    TImportacaoPlanoDeContasReferencial j;
    EXPECT_EQ(j.edtTipo->value(), 5);
    EXPECT_TRUE(j.rdbECD->isChecked());
    j.edtArquivo->setText(Arquivo("1.01;Ativo;01012014;;1;S;\r\n"));
    j.edtDelimitador->setText(QStringLiteral(";"));
    j.rdbFCONT->setChecked(true);
    j.btnImportar->click();
    EXPECT_EQ(Linhas("PlanoContasReferencialFCONT"), QStringList{QStringLiteral("1.01;Ativo;2014-01-01;-;S")});
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Plano de contas referencial importado com sucesso.")))
        << presenter.texts().join(u'\n').toStdString();
}

}

namespace teste_ecd {

// The book of the years before 2013 (layout 1.00): its tables and its checks apart from any run.
TEST(TabelasECD, LivroDeAntesDe2013)
{
    // The key names are checked at their positions because they identify values already stored for
    // the users. Renaming one would leave its stored value unread, and the window would open with
    // that field empty.
    const QStringList &chaves = ChavesDasOpcoesECD(TGeracaoDoLivro::Anterior);
    EXPECT_EQ(chaves.size(), 17);
    EXPECT_EQ(chaves.first(), QStringLiteral("edtDataInicial->Date"));
    EXPECT_EQ(chaves.at(13), QStringLiteral("rdbApuracao->ItemIndex"));
    EXPECT_EQ(chaves.last(), QStringLiteral("edtTituloConfiguracao->Text"));
    EXPECT_EQ(IdentificadorDasOpcoesECD(TGeracaoDoLivro::Anterior), QStringLiteral("ExportacaoECD"));
    // one list of qualifications for the older books
    const auto &q = QualificacoesECD(TGeracaoDoLivro::Anterior);
    ASSERT_EQ(q.size(), 15u);
    // Compares addresses and not contents: the two older generations must share one list, so that
    // a correction made for one holds for the other.
    EXPECT_EQ(&q, &QualificacoesECD(TGeracaoDoLivro::De2013));
    EXPECT_EQ(q.front().Tipo, 203);
    EXPECT_EQ(q.back().Tipo, 999);
    EXPECT_EQ(RegistrosDo9900ECD(TGeracaoDoLivro::Anterior), RegistrosDo9900ECD(TGeracaoDoLivro::De2013));

    // Emptied for the last case of the table, which expects the answer given when no engine is
    // registered.
    GerarDemonstrativoECD() = nullptr;
    const char *const depois = "Data inicial e data final devem ser anteriores a 01/01/2013.";
    const char *const faltando = "Data inicial, data final e o nome do arquivo devem ser informados";
    // The last two members have defaults, so a case that has nothing to do with quarters or the
    // balance sheet leaves them out and means an annual book without one. New members should go
    // after these, or the values of the shorter rows would shift.
    const struct {
        QDate ini, fim;
        const char *arquivo;
        QDate arquivamento;
        bool demonstrativo;
        const char *mensagem;
        int apuracao = 0;
        bool balanco = false;
    } casos[] = {
        {QDate(2012, 1, 1), QDate(2012, 3, 31), "/tmp/ECD.txt", QDate(2010, 5, 20), false,
         "A apuração trimestral pede o período de um ano inteiro, de 01/01 a 31/12.", 1, true},
        {QDate(2012, 1, 1), QDate(2012, 12, 31), "/tmp/ECD.txt", QDate(2010, 5, 20), false, "", 1, true},
        {QDate(2012, 1, 1), QDate(2012, 3, 31), "/tmp/ECD.txt", QDate(2010, 5, 20), false, "", 1, false},
        {QDate(2012, 1, 1), QDate(2012, 12, 31), "/tmp/ECD.txt", QDate(2010, 5, 20), false, ""},
        {QDate(2012, 1, 1), QDate(2013, 1, 1), "/tmp/ECD.txt", QDate(2010, 5, 20), false, depois},
        {QDate(2013, 1, 1), QDate(2012, 12, 31), "/tmp/ECD.txt", QDate(2010, 5, 20), false, depois},
        {QDate(), QDate(2013, 2, 1), "/tmp/ECD.txt", QDate(2010, 5, 20), false, depois},
        {QDate(), QDate(2012, 2, 1), "/tmp/ECD.txt", QDate(2010, 5, 20), false, faltando},
        {QDate(2012, 1, 1), QDate(2012, 2, 1), "  ", QDate(2010, 5, 20), false, faltando},
        {QDate(2012, 1, 1), QDate(2012, 2, 1), "/tmp/ECD.txt", QDate(), false, "A data de arquivamento deve ser informada"},
        {QDate(2012, 1, 1), QDate(2012, 2, 1), "/tmp/ECD.txt", QDate(2010, 5, 20), true,
         "O demonstrativo de resultados ainda não faz parte do programa"},
    };
    // The quarterly rule shows in the first three cases: a quarter's period is refused with the
    // balance sheet and accepted without it, and the whole year is accepted with it. Any date from
    // 2013 on is told before a missing one, so an empty start with an end of 01/02/2013 names the
    // limit. A file name made of blanks counts as missing.
    for (const auto &c : casos) {
        TOpcoesECD o;
        o.Geracao = TGeracaoDoLivro::Anterior;
        o.DataIni = c.ini;
        o.DataFim = c.fim;
        o.Arquivo = QString::fromLatin1(c.arquivo);
        o.Arquivamento = c.arquivamento;
        o.GerarDemonstrativo = c.demonstrativo;
        o.Apuracao = c.apuracao;
        o.GerarBalanco = c.balanco;
        EXPECT_EQ(VerificarOpcoesECD(o), QString::fromUtf8(c.mensagem)) << c.ini.toString().toStdString() << " " << c.fim.toString().toStdString();
    }
}

// A company whose plan opened in 2011 and its first quarter of 2012.
class LivroAnterior : public ExportacaoECD {
protected:
    // Runs after the base fixture has filled the company, moves its chart back to 2011 so that the
    // dates of 2012 have a plan, and adds entries for the first quarter of that year.
    void SetUp() override
    {
        ExportacaoECD::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Entry 24 lies before the period and moves 80 from 1101 to 1102, so the quarter opens
        // with 500 - 80 = 420 on 1101 and 80 on 1102. Entry 23 closes the quarter: 1234.50 of
        // sales less 300 of expenses leaves 934.50 for 2201. Entry 21 has a bar in its history,
        // and entry 22 has a missing history on one line and blanks on the other.
        for (const char *sql : {
                 "update LCBA1Hdr set Data = '2011-01-01' where NUMPLC = 1",
                 "insert into LCBA2Hdr (NUMLCT, Data, SCP, Tipo, Fechamento) values "
                 "(20, '2012-01-05 00:00:00', NULL, 'Comum', 'N'), (21, '2012-02-10 00:00:00', NULL, 'Provisão', 'N'), "
                 "(22, '2012-02-15 00:00:00', NULL, 'Comum', 'N'), (23, '2012-03-31 00:00:00', NULL, 'Comum', 'S'), "
                 "(24, '2011-06-30 00:00:00', NULL, 'Comum', 'N')",
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, CONTACC, NUMPLC) values "
                 "(20, '1101', 'D', 1234.50, 'Venda de peças', NULL, '01', 1), (20, '3101', 'C', 1234.50, 'Venda de peças', NULL, '01', 1), "
                 "(21, '3201', 'D', 300, 'Frete|entrega', 7, '02', 1), (21, '2101', 'C', 300, 'Frete|entrega', 7, '02', 1), "
                 "(22, '2101', 'D', 100, NULL, NULL, NULL, 1), (22, '1101', 'C', 100, '  ', NULL, NULL, 1), "
                 "(23, '3101', 'D', 1234.50, 'Encerramento', NULL, NULL, 1), (23, '3201', 'C', 300, 'Encerramento', NULL, NULL, 1), "
                 "(23, '2201', 'C', 934.50, 'Encerramento', NULL, NULL, 1), "
                 "(24, '1102', 'D', 80, 'Depósito', NULL, '01', 1), (24, '1101', 'C', 80, 'Depósito', NULL, '01', 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The options start from empty ones and not from the fixture's, so fields that only the
        // later books use, such as the closing date, keep their defaults and cannot influence this
        // book.
        opcoes = TOpcoesECD();
        opcoes.Geracao = TGeracaoDoLivro::Anterior;
        opcoes.DataIni = QDate(2012, 1, 1);
        opcoes.DataFim = QDate(2012, 3, 31);
        opcoes.Arquivo = pasta.filePath(QStringLiteral("ECD.TXT"));
        // The blanks around the nature are intended: one record must carry it trimmed and another
        // as it was typed.
        opcoes.Natureza = QString::fromUtf8(" Diário Geral ");
        opcoes.NIRE = QStringLiteral("31200012345");
        opcoes.Ordem = 2;
        opcoes.Arquivamento = QDate(2010, 5, 20);
        opcoes.Contabilista = QStringLiteral("22");
        opcoes.CRC = QStringLiteral("MG-012345/O");
        opcoes.Responsavel = QStringLiteral("21");
        opcoes.Tipo = QStringLiteral("205");
        opcoes.DescTipo = QStringLiteral("Administrador");
    }

    // Asks the database's own function for a balance and gives it in cents, as a reference for the
    // C++ version. The function's name is put into the text since it cannot be a parameter; the
    // account and the day are passed as parameters.
    qint64 NoBanco(const char *funcao, const QString &conta, const QDate &dia)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select dbo.%1(:Conta, :Dia)").arg(QString::fromLatin1(funcao)));
        d.paramByName(QStringLiteral("Conta")).setValue(conta);
        d.paramByName(QStringLiteral("Dia")).setValue(QDateTime(dia, QTime(0, 0)));
        d.open();
        return fiscal::sped::EmCentavos(d.field(0).asFloat());
    }
};

// The accounting functions in C++ give what the database's own give, every account at once.
TEST_F(LivroAnterior, FuncoesContabeisComoOBanco)
{
    const TFuncoesContabeis f(ModuloDados->EmpresaAdm);
    EXPECT_EQ(f.ObterNumeroPlano(QDate(2012, 1, 1)), 1);
    const TNivelDaConta n = f.ObterNivelContaContabil(QStringLiteral("1101"), 1);
    EXPECT_EQ(n.Nivel, 3);
    EXPECT_EQ(n.Pai, QStringLiteral("11"));
    // Nine accounts, analytic and synthetic, are compared on four days: the last day before the
    // year, the day of entry 22, and the days before and of the closing. Each day is a place where
    // an entry could be wrongly counted or left out at the edge.
    for (const char *conta : {"1", "11", "1101", "1102", "2", "2101", "3101", "3201", "2201"})
        for (const QDate &dia : {QDate(2011, 12, 31), QDate(2012, 2, 15), QDate(2012, 3, 30), QDate(2012, 3, 31)})
            EXPECT_EQ(f.SaldoContaContabil(QString::fromLatin1(conta), dia), NoBanco("FSaldoContaContabil", QString::fromLatin1(conta), dia))
                << conta << " " << dia.toString(Qt::ISODate).toStdString();
    // the result accounts before the day's closing entries, closed after them
    const std::tuple<const char *, QDate, qint64, qint64> resultado[] = {
        {"3101", QDate(2012, 3, 31), -123450, 0},
        {"3201", QDate(2012, 3, 31), 30000, 0},
        {"3", QDate(2012, 3, 31), -93450, 0},
        {"3101", QDate(2012, 3, 30), -123450, -123450},
    };
    for (const auto &[conta, dia, antes, depois] : resultado) {
        EXPECT_EQ(f.SaldoContaContabilParaContaDeResultado(QString::fromLatin1(conta), dia), antes) << conta;
        // The form that is given the number of the chart must return the same as the one that
        // finds the chart by the date.
        EXPECT_EQ(f.SaldoContaContabilParaContaDeResultado(QString::fromLatin1(conta), dia, 1), antes) << conta;
        EXPECT_EQ(f.SaldoContaContabil(QString::fromLatin1(conta), dia), depois) << conta;
    }
    // over a list of cost centres: its lines only, the forms agreeing
    const QDate dia(2012, 3, 31);
    // Cost centre 01 has the lines of entries 20 and 24. For 1101 that makes 123450 - 8000 =
    // 115450: the account's opening balance of 500 is not part of it, since it belongs to no cost
    // centre. The line of entry 22 without a centre stays out as well.
    const std::map<QString, qint64> doCentro01 = f.ListaSaldoContabilPorListaDeCC(dia, {QStringLiteral("01")}, u'T');
    EXPECT_EQ(doCentro01, (std::map<QString, qint64>{{QStringLiteral("1101"), 123450 - 8000}, {QStringLiteral("1102"), 8000},
                                                     {QStringLiteral("3101"), -123450}}));
    // The other forms of the call must agree with the first: the code is trimmed, and the letter
    // may be left out.
    EXPECT_EQ(f.ListaSaldoContabilPorListaDeCC(dia, 1, {QStringLiteral(" 01 ")}, u'B'), doCentro01);
    EXPECT_EQ(f.ListaSaldoContabilPorListaDeCC(dia, 1, {QStringLiteral("01")}), doCentro01);
    EXPECT_EQ(f.ListaSaldoContabilPorListaDeCC(dia, {QStringLiteral("01"), QStringLiteral("02")}, u'R').at(QStringLiteral("3201")), 30000);
    // An empty list means that the filter matched nothing and gives no accounts. It must not be
    // read as the absence of a filter, which would give the whole company's balances. A letter the
    // function does not know is refused with an exception.
    EXPECT_TRUE(f.ListaSaldoContabilPorListaDeCC(dia, QStringList{}, u'T').empty()) << "a filter matching no cost centre";
    EXPECT_THROW(f.ListaSaldoContabilPorListaDeCC(dia, {QStringLiteral("01")}, u'X'), EErro);
    const std::map<QString, qint64> todas = f.SaldosContaContabil(dia);
    EXPECT_EQ(todas.at(QStringLiteral("1101")), f.SaldoContaContabil(QStringLiteral("1101"), dia));
}

// The preparation every book shares: the filter's cost centres, the months, the accumulation.
TEST_F(LivroAnterior, PreparacaoCompartilhada)
{
    // The text holds two codes and a description after them. The description must not become a
    // third code, yet the whole text is kept, because the messages show the filter as the user
    // typed it.
    TPreparacaoContabil p(ModuloDados->EmpresaAdm, QDate(2012, 1, 15), QDate(2012, 3, 10), QStringLiteral("01;02 - os dois"));
    p.Preparar();
    EXPECT_EQ(p.GrupoCC(), QStringLiteral("01;02 - os dois"));
    EXPECT_EQ(p.CentrosDeCusto(), QStringList({QStringLiteral("01"), QStringLiteral("02")}));
    ASSERT_EQ(p.Meses().size(), 3u);
    EXPECT_EQ(p.Meses().front().Ini, QDate(2012, 1, 15));
    EXPECT_EQ(p.Meses().back().Fim, QDate(2012, 3, 10));
    // The entries are read once for the whole period and filter; Acumular then works on what was
    // read. The order of these two calls matters.
    p.LerLancamentos();
    // The chart is built by hand with two accounts, so the movements cannot balance, and each
    // month gives an occurrence that the test can look at.
    std::vector<TContaECD> contas(2);
    contas[0].Codigo = QStringLiteral("1101"), contas[0].Natureza = QStringLiteral("D"), contas[0].Tipo = QStringLiteral("A");
    contas[1].Codigo = QStringLiteral("3201"), contas[1].Natureza = QStringLiteral("D"), contas[1].Tipo = QStringLiteral("A");
    QStringList ocorrencias;
    // The opening is 1 cent on 1101 and nothing on 3201. The rows come by month and then by
    // account. Account 3201 has neither balance nor movement in January and gets no row there,
    // which makes one row in January and two in each of the other months: 5 in all.
    const std::vector<TSaldoDoMes> s = p.Acumular(contas, {{QStringLiteral("1101"), 1}}, ocorrencias);
    ASSERT_EQ(s.size(), 5u) << "1101 each month, 3201 from February";
    // Entry 20 is of 05/01 and the period starts on 15/01, so 1101 ends January with its opening
    // cent. In February 3201 receives the 300 of entry 21, which is in cost centre 02. In March it
    // has no movement, because the closing on 31/03 lies past the end, but its row is still there
    // with the balance carried over. Mes counts from 0, so 2 is March.
    EXPECT_EQ(s[0].SaldoFinal, 1) << "a line of 05/01 is before the period";
    EXPECT_EQ(s[1].Conta, QStringLiteral("1101"));
    EXPECT_EQ(s[2].Debitos, 30000);
    EXPECT_EQ(s[4].Mes, 2);
    EXPECT_EQ(s[4].Debitos, 0);
    EXPECT_EQ(s[4].SaldoFinal, 30000) << "carried from February";
    // every month off by its sum, each listed once, with the group typed
    ASSERT_EQ(ocorrencias.size(), 3);
    EXPECT_TRUE(ocorrencias.at(0).endsWith(QString::fromUtf8("Diferença: 0,01 Data: 15/01/2012 Filtro de Centros de Custos: 01;02 - os dois")))
        << ocorrencias.at(0).toStdString();
    // A number that cannot be read is an error, while a valid number without a registration gives
    // an empty result, which leaves the caller to decide what to say. Blanks around the number are
    // ignored.
    EXPECT_THROW(p.Signatario(QStringLiteral("2x"), "contabilista"), EErro);
    EXPECT_FALSE(p.Signatario(QStringLiteral("999"), "contabilista"));
    EXPECT_EQ(p.Signatario(QStringLiteral(" 22 "), "contabilista")->Nome, QStringLiteral("Carla Contadora"));
}

// The file of layout 1.00 byte for byte, the same on both engines; the terms carry the 9999 count.
TEST_F(LivroAnterior, ArquivoDoLeiaute100)
{
    TOpcoesECD o = opcoes;
    o.GerarBalanco = true;
    o.Situacao = QStringLiteral("3");
    const TResultadoECD r = Gerar(o);
    // The outcome here is a file with errors, and the list is compared whole. The fixture's
    // account 9101 has the nature "00" and is reported for it, and the bar in the history of entry
    // 21 gives the second message. Both lines of that entry have the same text, but it is told
    // once.
    ASSERT_EQ(r.desfecho, TDesfechoECD::GeradoComErros) << r.mensagem.toStdString();
    // the bar of a history is written as "/" and told, once for the text
    EXPECT_EQ(r.ocorrencias, (QStringList{QString::fromUtf8("A conta 9101 está com o campo Natureza Sped indefinido. Corrija essa conta para "
                                                             "evitar erros de desbalanceamento nos registros do SPED."),
                                          QString::fromUtf8("O texto \"Provisão ref a Frete|entrega de Fornecedora Sete\" do registro I250 tem "
                                                            "\"|\": foi gravado com \"/\"")}));
    const QByteArray bytes = Ler(o.Arquivo);
    CompararComEsperado(bytes, "ECD1_20120101.txt");
    const QStringList linhas = LinhasDoArquivo(bytes);
    // The count is read from the last record and compared with the lines really present, then with
    // the two terms, which carry it padded to ten digits.
    const QString total = Campo(linhas, QStringLiteral("9999"), 1);
    EXPECT_EQ(total.toInt(), linhas.size());
    EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 4), total.rightJustified(10, u'0'));
    EXPECT_EQ(Campo(linhas, QStringLiteral("J900"), 5), total.rightJustified(10, u'0'));
    // Eleven values, the code and ten fields, need twelve bars because the line also begins and
    // ends with one. The last field is the special situation, "3" from the options.
    EXPECT_EQ(linhas.first().count(u'|'), 12) << "the code and ten fields, the special situation last";
    EXPECT_TRUE(linhas.first().endsWith(QStringLiteral("|3|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|I010|G|1.00|")));
    // The amount of 1234.50 is written as 1234,5: the comma is the decimal mark and the closing
    // zero is dropped. The value of the entry is the sum of one side and not of both.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|I200|20|05012012|1234,5|N|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|I051|10||1.01.01.01.00|")));
    EXPECT_EQ(Campo(linhas, QStringLiteral("J930"), 4), QStringLiteral("205"));
    EXPECT_EQ(std::count_if(linhas.begin(), linhas.end(), [](const QString &l) { return l.startsWith(QStringLiteral("|J930|")); }), 2);
    EXPECT_TRUE(linhas.contains(QStringLiteral("|J930|Carla Contadora|98765432100|Contabilista|900|MG-012345/O|")));
    // The line that counts the 9900 records counts itself too, so its number must equal all the
    // lines found with that code.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|9900|") + QString::number(linhas.filter(QStringLiteral("|9900|")).size()) + u'|'));
    for (const QString &l : linhas)
        EXPECT_FALSE(l.contains(QStringLiteral("Frete|entrega"))) << "a bar in a text is never a field's end";
}

// The statement of results of layout 1.00 through the statements' engine itself: J150 after each
// period's J100, I052 of the model's lines for the analytic accounts only, then the account's own.
TEST_F(LivroAnterior, DemonstrativoPeloMotor)
{
    // The model adds two rows to the earlier ones: "3%" covers the whole result, and a formula
    // adds REC and DESP. The total of the first row has no expression.
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL, PAI) values "
        "('DRE', 'A', 'Resultado do período', 'T', 'S', NULL, 1, NULL), "
        "('DRE', 'REC', 'Receita de vendas', 'S', 'R', '31%', 2, 'A'), "
        "('DRE', 'DESP', 'Despesas gerais', 'S', 'D', '3201', 2, 'A'), "
        "('DRE', 'GER', 'Resultado bruto', 'S', 'S', '3%', 2, 'A'), "
        "('DRE', 'RES', 'Lucro do período', 'F', 'S', 'REC + DESP', 1, NULL)"));
    demonstrativo::RegistrarMotorDoDemonstrativo();
    TOpcoesECD o = opcoes;
    o.GerarBalanco = true;
    o.GerarDemonstrativo = true;
    o.Modelo = QStringLiteral("DRE");
    const TResultadoECD r = Gerar(o);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    const QByteArray bytes = Ler(o.Arquivo);
    CompararComEsperado(bytes, "ECD1_Demonstrativo_20120101.txt");
    const QStringList linhas = LinhasDoArquivo(bytes);
    const QStringList j150 = linhas.filter(QRegularExpression(QStringLiteral("^\\|J150\\|")));
    // Four of the five rows become J150 lines; the total without an expression does not. Sales of
    // 1234,5 are marked P and expenses of 300 N. These are the values before the closing entry of
    // 31/03, which would otherwise bring both to zero.
    EXPECT_EQ(j150.size(), 4) << j150.join(u'\n').toStdString();
    EXPECT_TRUE(j150.contains(QStringLiteral("|J150|REC|2|Receita de vendas|1234,5|P|"))) << j150.join(u'\n').toStdString();
    EXPECT_TRUE(j150.contains(QStringLiteral("|J150|DESP|2|Despesas gerais|300|N|"))) << j150.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|J150|4|")));
    // the synthetic "3" matches "3%" but takes no I052; 3101 takes its lines, then its own code
    const qsizetype i3 = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|I050\\|.*\\|3\\|\\|Resultado\\|$")));
    ASSERT_GE(i3, 0);
    EXPECT_FALSE(linhas.value(i3 + 1).startsWith(QStringLiteral("|I052|")));
    const qsizetype i3101 = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|I050\\|.*\\|3101\\|.*")));
    ASSERT_GE(i3101, 0);
    QStringList depois;
    // Collects everything that belongs to account 3101, up to the next account's line. The order
    // is then fixed: the referential account, the rows of the model that select the account by
    // name, GER before REC, and last the account's own code.
    for (qsizetype i = i3101 + 1; i < linhas.size() && !linhas.at(i).startsWith(QStringLiteral("|I050|")); ++i)
        depois << linhas.at(i);
    EXPECT_EQ(depois, (QStringList{QStringLiteral("|I051|10||3.01.01.01.01|"), QStringLiteral("|I052||GER|"), QStringLiteral("|I052||REC|"),
                                   QStringLiteral("|I052||3101|")}));
    // J150 follows the period's J100 lines, before the closing term
    qsizetype jUltimo100 = -1;
    // Keeps the index of the last J100 line. The four statement lines follow it directly, so the
    // closing term is expected five lines after it.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).startsWith(QStringLiteral("|J100|")))
            jUltimo100 = i;
    ASSERT_GE(jUltimo100, 0);
    EXPECT_EQ(linhas.value(jUltimo100 + 1).left(6), QStringLiteral("|J150|"));
    EXPECT_EQ(linhas.value(jUltimo100 + 5).left(6), QStringLiteral("|J900|"));
    const QString total = Campo(linhas, QStringLiteral("9999"), 1);
    EXPECT_EQ(total.toInt(), linhas.size());
    EXPECT_EQ(Campo(linhas, QStringLiteral("J900"), 5), total.rightJustified(10, u'0'));

    // quarterly: each quarter's J005 with its own J150 lines
    o.DataFim = QDate(2012, 12, 31);
    o.Apuracao = 1;
    o.Arquivo = pasta.filePath(QStringLiteral("ECD4.TXT"));
    const TResultadoECD t = Gerar(o);
    ASSERT_NE(t.desfecho, TDesfechoECD::NaoGerado) << t.mensagem.toStdString();
    // Reads the year again as four quarters, keeping the period lines and the line of the net
    // result. There are no entries after March, and 934,5 still appears in all four quarters, so
    // the statement adds up from the start of the year and does not begin again with each quarter.
    QStringList blocoJ;
    for (const QString &l : LinhasDoArquivo(Ler(o.Arquivo)))
        if (l.startsWith(QStringLiteral("|J005|")) || l.startsWith(QStringLiteral("|J150|RES|")))
            blocoJ << l;
    EXPECT_EQ(blocoJ, (QStringList{QStringLiteral("|J005|01012012|31032012|1||"), QStringLiteral("|J150|RES|1|Lucro do período|934,5|P|"),
                                   QStringLiteral("|J005|01042012|30062012|1||"), QStringLiteral("|J150|RES|1|Lucro do período|934,5|P|"),
                                   QStringLiteral("|J005|01072012|30092012|1||"), QStringLiteral("|J150|RES|1|Lucro do período|934,5|P|"),
                                   QStringLiteral("|J005|01102012|31122012|1||"), QStringLiteral("|J150|RES|1|Lucro do período|934,5|P|")}))
        << blocoJ.join(u'\n').toStdString();
    GerarDemonstrativoECD() = nullptr;
}

// A journal line's history from its parts: the kind, the document's history and number beside the
// line's own, the person, the bank document.
TEST(HistoricoDaLinha, PartesDoDocumentoEDoBanco)
{
    // Each case gives seven parts: the kind of entry, the line's history, the person, the
    // document's history and number, and the bank document's number and text. The expected texts
    // show how missing parts are left out together with the words that would join them.
    const struct {
        TPartesDoHistorico partes;
        const char *esperado;
    } casos[] = {
        {{"Comum", "Venda", "", "", "", "", ""}, "Venda"},
        {{"Comum", "  ", "", "Compra de peças", "77", "", ""}, "Histórico não informado"},
        {{"Provisão", "Frete", "Fornecedora", "", "", "", ""}, "Provisão ref a Frete de Fornecedora"},
        {{"Provisão", "", "", "", "", "", ""}, "Provisão"},
        {{"Pagamento", "Frete", "Fornecedora", "Compra de peças", "77", "", ""}, "Pagamento ref a Compra de peças Frete 77 de Fornecedora"},
        {{"Pagamento", "", "", "", "", "1234", "CHQ 1234"}, "Pagamento ATRÁVES DE CHQ 1234"},
        {{"Pagamento", "Frete", "Fornecedora", "Compra", "77", "1234", "CHQ 1234"},
         "Pagamento ref a Compra Frete 77 de Fornecedora ATRÁVES DE CHQ 1234"},
        {{"Comum", "Acerto", "", "", "", "1234", "CHQ 1234"}, "Acerto ATRÁVES DE CHQ 1234"},
        {{"Pagamento", "", "", "", "", "", "CHQ"}, "Pagamento"},
    };
    // A "Comum" entry keeps its own history, and a blank one becomes a fixed text even when a
    // document is present. Other kinds put the kind first and "ref a" only when a text follows,
    // with the document's history before the line's. The bank part is added to both sorts, but
    // only when the bank document has a number: "CHQ" alone adds nothing.
    for (const auto &c : casos)
        EXPECT_EQ(HistoricoDaLinha(c.partes), QString::fromUtf8(c.esperado)) << c.esperado;
}

// The document an entry accounts for and the bank entry that paid it reach the files' histories.
TEST_F(LivroAnterior, HistoricoComDocumentoEBanco)
{
    // Creates a document and a bank entry and links both to entry 21 through its two keys. That
    // entry already has a person and a history with a bar, so its text joins all the parts.
    for (const char *sql : {
             "insert into DOCPAG (NUMINT, CODDOC, NUMDOC, HISTORICO) values (501, 'NF', 4321, 'Frete de março')",
             "insert into DIARIO (NUMLAN, DATALAN, CODDOC, NUMDOC, VALOR, D_C) values (601, '2012-02-10', 'CHQ', 'A889', 300, 'D')",
             "update LCBA2Hdr set ChaveDocpag = 501, ChaveDiario = 601 where NUMLCT = 21",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // The parts in order: the kind, the document's history, the line's own with its bar already
    // replaced, the document's number, the supplier and the bank document. All three exports must
    // build this same sentence.
    const QString esperado = QString::fromUtf8("Provisão ref a Frete de março Frete/entrega 4321 de Fornecedora Sete ATRÁVES DE CHQ A889");
    const TResultadoECD r = Gerar(opcoes);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    EXPECT_TRUE(LinhasDoArquivo(Ler(opcoes.Arquivo)).contains(QStringLiteral("|I250|3201||300|D|||") + esperado + QStringLiteral("||")));
    TOpcoesManad m;
    m.DataIni = opcoes.DataIni;
    m.DataFim = opcoes.DataFim;
    m.Arquivo = pasta.filePath(QStringLiteral("MANAD.TXT"));
    m.Contabilista = QStringLiteral("22");
    // This fixture has no registration for the person in charge of computing, so the legal
    // representative's number is used; a number that is not registered would refuse the run.
    m.Informatica = QStringLiteral("21");
    const TResultadoECD manad = ExecutarExportacaoManad(ModuloDados->EmpresaAdm, m);
    ASSERT_NE(manad.desfecho, TDesfechoECD::NaoGerado) << manad.mensagem.toStdString();
    EXPECT_TRUE(LinhasDoArquivo(Ler(m.Arquivo)).contains(QStringLiteral("I200|10022012|3201|02|2101|300|D||21|N|") + esperado));
    // an entry of no document keeps its history as it was
    EXPECT_TRUE(LinhasDoArquivo(Ler(m.Arquivo)).contains(QString::fromUtf8("I200|05012012|1101|01|3101|1234,5|D||20|N|Venda de peças")));
    // the Sinco journal, on the operator's connection, its history field of 150; a fixed-width file
    // keeps the bar
    QTemporaryDir sinco;
    const TResultadoECD s = ExecutarExportacaoSinco(ModuloDados->Empresa, {opcoes.DataIni, opcoes.DataFim, sinco.path()});
    ASSERT_EQ(s.desfecho, TDesfechoECD::Gerado) << s.mensagem.toStdString();
    const QStringList lancamentos = LinhasDoArquivo(Ler(sinco.filePath(QStringLiteral("Lancamentos.txt"))));
    // In a fixed-width file the bar separates nothing and stays, so the expected text has its
    // slash turned back into a bar. The text is copied first because replace changes the string it
    // is called on. It appears twice, on the debit and on the credit line.
    EXPECT_EQ(lancamentos.filter(QString(esperado).replace(u'/', u'|')).size(), 2) << lancamentos.join(u'\n').toStdString();
}

// Without a balance sheet and a statement, block J shrinks to its opening, the closing term, two
// signatures and its total, and J990 counts all five with itself. The period's record and the I350
// group must be gone too, and block 9 must not count a J005.
TEST_F(LivroAnterior, SemBalancoNemDemonstrativo)
{
    const TResultadoECD r = Gerar(opcoes);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    const QStringList linhas = LinhasDoArquivo(Ler(opcoes.Arquivo));
    QStringList j;
    for (const QString &l : linhas)
        if (l.startsWith(QStringLiteral("|J")))
            j << l.section(u'|', 1, 1);
    EXPECT_EQ(j, QStringList({QStringLiteral("J001"), QStringLiteral("J900"), QStringLiteral("J930"), QStringLiteral("J930"), QStringLiteral("J990")}));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|J990|5|")));
    EXPECT_TRUE(linhas.first().endsWith(QStringLiteral("||"))) << "no special situation";
    EXPECT_TRUE(linhas.filter(QStringLiteral("|I35")).isEmpty());
    EXPECT_TRUE(linhas.filter(QStringLiteral("|9900|J005|")).isEmpty());
    // an ordinary line without history; the nature trimmed in I030, kept in J900
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("|I250|1101||100|C|||Histórico não informado||")));
    // The same option is written in two ways: trimmed in the opening term and with its blanks in
    // the closing term. The second is part of the expected file, so tidying it up would change the
    // bytes.
    EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 3), QString::fromUtf8("Diário Geral"));
    EXPECT_EQ(Campo(linhas, QStringLiteral("J900"), 3), QString::fromUtf8(" Diário Geral "));
    // a signatory not registered refuses the run, the file as it was
    TOpcoesECD o = opcoes;
    o.Responsavel = QStringLiteral("999");
    // The run is refused once the signatory is looked up, and the file from the first run must
    // still be there line by line. The message names the file and the number that was not found.
    const TResultadoECD recusa = Gerar(o);
    EXPECT_EQ(recusa.desfecho, TDesfechoECD::NaoGerado);
    EXPECT_EQ(recusa.mensagem, QString::fromUtf8("O arquivo '%1' não foi gerado: O cadastro 999 não existe").arg(o.Arquivo));
    EXPECT_EQ(LinhasDoArquivo(Ler(o.Arquivo)), linhas);
}

// A second chart begins on 01/03/2012, inside the quarter. Besides the refusal, the test checks
// that the file of an earlier run stays as it was and that no temporary file remains next to it.
TEST_F(LivroAnterior, DoisPlanosEArquivoAntigo)
{
    QFile antigo(opcoes.Arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("arquivo anterior\r\n");
    antigo.close();
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (2, '2012-03-01', 'X.X.XX')"));
    const TResultadoECD r = Gerar(opcoes);
    EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("O arquivo '%1' não foi gerado: Plano de contas de todo o período deve ser o mesmo").arg(opcoes.Arquivo));
    EXPECT_EQ(Ler(opcoes.Arquivo), QByteArray("arquivo anterior\r\n"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("ECD.TXT")});
}

// The window: nothing stored opens clean; its seventeen keys come back; "s" is not "S".
TEST_F(LivroAnterior, JanelaEOpcoesGuardadas)
{
    {
        // The first window opens with nothing stored, so its fields must show the defaults: an
        // annual book, no balance sheet, the model closed. The inner block destroys this window
        // before the next one is created, and the values seen there come from storage.
        TExportacaoECDAnterior j;
        j.RestaurarMemorias();
        EXPECT_TRUE(j.edtFinalidade->text().isEmpty());
        EXPECT_EQ(j.rdbApuracao->currentText(), QStringLiteral("Anual"));
        EXPECT_FALSE(j.cbxBalanco->isChecked());
        EXPECT_FALSE(j.edtTituloConfiguracao->isEnabled());
        EXPECT_EQ(j.cbxTipo->count(), 16);
        EXPECT_EQ(j.Opcoes().Situacao, QString()) << "no special situation";
        j.edtDataInicial->setDate(QDate(2012, 1, 1));
        j.edtDataFinal->setDate(QDate(2012, 3, 31));
        j.edtFinalidade->setText(QString::fromUtf8("Diário Geral"));
        j.edtArquivamento->setDate(QDate(2010, 5, 20));
        j.edtTipo->setText(QStringLiteral("313"));
        EXPECT_EQ(j.cbxTipo->currentText(), QStringLiteral("Liquidante"));
        j.edtResponsavel->setText(QStringLiteral("21"));
        EXPECT_EQ(j.cbxResponsavel->currentText(), QString::fromUtf8("Rui Responsável"));
        // Row 0 means no special situation, so the fifth row, index 4, comes back further down as
        // code "3".
        j.cbxSituacao->setCurrentIndex(4);
        j.rdbApuracao->setCurrentIndex(1);
        j.cbxDemonstrativo->setChecked(true);
        EXPECT_TRUE(j.edtTituloConfiguracao->isEnabled());
        j.edtTituloConfiguracao->setEditText(QStringLiteral("DRE"));
        j.GravarMemorias();
        // The options are stored as lines of key and value, with the boxes as S or N. A field left
        // empty gives no line, so this window stores fewer lines than it has keys.
        const QStringList texto = j.TextoDasOpcoes();
        EXPECT_TRUE(texto.contains(QStringLiteral("cbxDemonstrativo->Text=S")));
        EXPECT_TRUE(texto.contains(QStringLiteral("cbxBalanco->Text=N")));
        EXPECT_TRUE(texto.filter(QStringLiteral("edtNIRE->")).isEmpty()) << "an empty value is not kept";
    }
    TExportacaoECDAnterior k;
    k.RestaurarMemorias();
    const TOpcoesECD o = k.Opcoes();
    EXPECT_EQ(o.Geracao, TGeracaoDoLivro::Anterior);
    EXPECT_EQ(o.DataFim, QDate(2012, 3, 31));
    EXPECT_EQ(o.Arquivamento, QDate(2010, 5, 20));
    EXPECT_EQ(o.Tipo, QStringLiteral("313"));
    EXPECT_EQ(o.DescTipo, QStringLiteral("Liquidante"));
    EXPECT_EQ(o.Situacao, QStringLiteral("3"));
    EXPECT_EQ(o.Apuracao, 1);
    EXPECT_TRUE(o.GerarDemonstrativo);
    EXPECT_EQ(o.Modelo, QStringLiteral("DRE"));
    // Stores a new set by hand. A small "s" must not tick the box, because the value is compared
    // with the capital letter alone. The set holds no title, and the window shows none, although
    // DRE was stored before: saving replaces the whole set.
    ModuloDados->GravarOpcoes(QStringLiteral("ExportacaoECD"), {QStringLiteral("cbxBalanco->Text=s"), QStringLiteral("cbxDemonstrativo->Text=N")});
    TExportacaoECDAnterior m;
    m.RestaurarMemorias();
    EXPECT_FALSE(m.cbxBalanco->isChecked());
    EXPECT_FALSE(m.edtTituloConfiguracao->isEnabled());
    EXPECT_TRUE(m.edtTituloConfiguracao->currentText().isEmpty());
}

}

namespace teste_ecd {

// The FCONT's tables: its keys (the apuração's with its dot), its choices, block 9's types, the
// amounts typed and the checks before a run.
TEST(TabelasFCONT, ChavesEscolhasEVerificacoes)
{
    // The first generation has one key more than the 2010 one, the start indicator's. The key of
    // the period's choice is written with a dot and not with an arrow as the others are, and it
    // must stay so, since the stored options are found by this exact text.
    const QStringList &primeira = ChavesDasOpcoesFCONT(TGeracaoDoFCONT::Primeira);
    const QStringList &de2010 = ChavesDasOpcoesFCONT(TGeracaoDoFCONT::De2010);
    EXPECT_EQ(primeira.size(), 31);
    EXPECT_EQ(de2010.size(), 30);
    EXPECT_EQ(primeira.at(12), QStringLiteral("rdgApuracao.ItemIndex"));
    EXPECT_EQ(primeira.at(14), QStringLiteral("cbxInicio->ItemIndex"));
    EXPECT_FALSE(de2010.contains(QStringLiteral("cbxInicio->ItemIndex")));
    EXPECT_EQ(primeira.last(), QStringLiteral("edtIndicador4->Text"));
    EXPECT_EQ(IdentificadorDasOpcoesFCONT(TGeracaoDoFCONT::De2010), QStringLiteral("ExportacaoECDFCONT2010"));
    const std::pair<const QStringList *, qsizetype> combos[] = {
        {&ItensDoInicioFCONT(), 3}, {&ItensDaEscrituracaoFCONT(), 2}, {&ItensDoIndicadorFCONT(), 2}, {&ItensDaApuracao(), 2}};
    for (const auto &[itens, n] : combos)
        EXPECT_EQ(itens->size(), n) << itens->first().toStdString();
    EXPECT_TRUE(RegistrosDo9900FCONT(TGeracaoDoFCONT::Primeira).contains(QStringLiteral("M025")));
    EXPECT_FALSE(RegistrosDo9900FCONT(TGeracaoDoFCONT::Primeira).contains(QStringLiteral("I100")));
    // The position of I100 is checked because block 9 follows the order of this list. Each
    // generation counts a record that the other lacks: M025 in the first and I100 in the 2010 one.
    EXPECT_EQ(RegistrosDo9900FCONT(TGeracaoDoFCONT::De2010).indexOf(QStringLiteral("I100")), 9);
    EXPECT_FALSE(RegistrosDo9900FCONT(TGeracaoDoFCONT::De2010).contains(QStringLiteral("M025")));

    // With a comma present, the points separate thousands: "1.234,56" is 123456 cents. Without a
    // comma a point is the decimal mark: "1234.5" is 123450. An empty text is 0, but a text that
    // is no amount gives no value, and so do three decimals and an exponent, so that the caller
    // can refuse them.
    const std::pair<const char *, std::optional<qint64>> valores[] = {
        {"1.234,56", 123456}, {"1234.5", 123450}, {"", 0}, {"-10,00", -1000}, {" 7 ", 700}, {"abc", std::nullopt}, {"12,345", std::nullopt},
        {"1e5", std::nullopt}};
    for (const auto &[texto, centavos] : valores)
        EXPECT_EQ(ResultadoEmCentavos(QString::fromLatin1(texto)), centavos) << texto;

    // The two generations word the first message a little differently. A quarterly run needs the
    // whole year here, whatever else is chosen. The amount "mil" is refused in the first row and
    // ignored in the fourth, because an annual run uses the first row alone.
    const struct {
        TGeracaoDoFCONT geracao;
        std::function<void(TOpcoesFCONT &)> mudar;
        const char *mensagem;
    } casos[] = {
        {TGeracaoDoFCONT::Primeira, [](TOpcoesFCONT &) {}, ""},
        {TGeracaoDoFCONT::Primeira, [](TOpcoesFCONT &o) { o.DataFim = QDate(); }, "Período e nome do arquivo devem ser informados"},
        {TGeracaoDoFCONT::De2010, [](TOpcoesFCONT &o) { o.Arquivo = QStringLiteral(" "); }, "Período e o nome do arquivo devem ser informados"},
        {TGeracaoDoFCONT::Primeira, [](TOpcoesFCONT &o) { o.Apuracao = 1; },
         "A apuração trimestral pede o período de um ano inteiro, de 01/01 a 31/12."},
        {TGeracaoDoFCONT::Primeira, [](TOpcoesFCONT &o) { o.Apuracao = 1; o.DataFim = QDate(2012, 12, 31); }, ""},
        {TGeracaoDoFCONT::Primeira, [](TOpcoesFCONT &o) { o.Arquivamento = QDate(); }, "A data de arquivamento deve ser informada"},
        {TGeracaoDoFCONT::Primeira, [](TOpcoesFCONT &o) { o.Linhas[0].Resultado = QStringLiteral("mil"); },
         "O lucro (prejuízo) contábil \"mil\" não é um valor."},
        {TGeracaoDoFCONT::Primeira, [](TOpcoesFCONT &o) { o.Linhas[3].Resultado = QStringLiteral("mil"); }, ""},
        {TGeracaoDoFCONT::Primeira, [](TOpcoesFCONT &o) { o.DataFim = QDate(2011, 12, 31); }, "A data final não pode ser anterior à data inicial."},
    };
    for (const auto &c : casos) {
        TOpcoesFCONT o;
        o.Geracao = c.geracao;
        o.DataIni = QDate(2012, 1, 1);
        o.DataFim = QDate(2012, 3, 31);
        o.Arquivo = QStringLiteral("/tmp/FCONT.txt");
        o.Arquivamento = QDate(2010, 5, 20);
        c.mudar(o);
        EXPECT_EQ(VerificarOpcoesFCONT(o), QString::fromUtf8(c.mensagem)) << c.mensagem;
    }
}

// The FCONT of the first quarter of 2012, its book's data and two rows of block M.
TOpcoesFCONT OpcoesDoFCONT(const QString &arquivo)
{
    TOpcoesFCONT f;
    f.DataIni = QDate(2012, 1, 1);
    f.DataFim = QDate(2012, 3, 31);
    f.Arquivo = arquivo;
    f.Natureza = QString::fromUtf8("Diário Geral");
    f.NIRE = QStringLiteral("31200012345");
    f.Ordem = 2;
    f.Arquivamento = QDate(2010, 5, 20);
    f.Contabilista = QStringLiteral("22");
    f.CRC = QStringLiteral("MG-012345/O");
    f.Responsavel = QStringLiteral("21");
    f.Tipo = QStringLiteral("313");
    f.DescTipo = QStringLiteral("Liquidante");
    f.Inicio = QStringLiteral("2");
    // The rows hold what the window shows, code and description together, and the export takes the
    // code from the front: "1 - Retificadora" becomes 1 and "C - Lucro" becomes C. The 934,50
    // equals the quarter's profit in the entries, and the second row is a loss that only a
    // quarterly run writes.
    f.Linhas[0] = {QStringLiteral("1 - Retificadora"), QStringLiteral("RECIBO-1"), QStringLiteral("934,50"), QStringLiteral("C - Lucro")};
    f.Linhas[1] = {QStringLiteral("0 - Original"), QString(), QStringLiteral("-20"), QString::fromUtf8("D - Prejuízo")};
    return f;
}

class FCONT : public LivroAnterior {
protected:
    void SetUp() override
    {
        LivroAnterior::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Gives a referential account of this export to 1101, 2101 and 2201. Account 1102 is left
        // without one on purpose; a later test expects the message about it.
        ModuloDados->Empresa.execute(QStringLiteral("update LCBA1 set ContaReferencialFCONT = '1.01.01.01' where A01_CODCTA = '1101'"));
        ModuloDados->Empresa.execute(QStringLiteral("update LCBA1 set ContaReferencialFCONT = '2.01.01.03' where A01_CODCTA in ('2101', '2201')"));
        f = OpcoesDoFCONT(pasta.filePath(QStringLiteral("FCONT.TXT")));
    }

    TResultadoECD GerarFCONT(const TOpcoesFCONT &o) { return ExecutarExportacaoFCONT(ModuloDados->EmpresaAdm, o); }

    TOpcoesFCONT f;
};

// Both generations byte for byte on both engines; the terms carry the count (2010: plain).
TEST_F(FCONT, ArquivosDasDuasGeracoes)
{
    const struct {
        TGeracaoDoFCONT geracao;
        int apuracao;
        QDate fim;
        const char *golden;
    } casos[] = {
        {TGeracaoDoFCONT::Primeira, 0, QDate(2012, 3, 31), "FCONT20120101.txt"},
        {TGeracaoDoFCONT::Primeira, 1, QDate(2012, 12, 31), "FCONT2012T.txt"},
        {TGeracaoDoFCONT::De2010, 1, QDate(2012, 12, 31), "FCONT2010_2012T.txt"},
    };
    for (const auto &c : casos) {
        TOpcoesFCONT o = f;
        o.Geracao = c.geracao;
        o.Apuracao = c.apuracao;
        o.DataFim = c.fim;
        const TResultadoECD r = GerarFCONT(o);
        ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
        const QByteArray bytes = Ler(o.Arquivo);
        CompararComEsperado(bytes, c.golden);
        const QStringList linhas = LinhasDoArquivo(bytes);
        const QString total = Campo(linhas, QStringLiteral("9999"), 1);
        EXPECT_EQ(total.toInt(), linhas.size()) << c.golden;
        // The 2010 generation writes the number of lines into the terms as it is, the first one
        // pads it to ten digits. A common routine for both would break one of the expected files.
        const QString termo = c.geracao == TGeracaoDoFCONT::De2010 ? total : total.rightJustified(10, u'0');
        EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 4), termo) << c.golden;
        EXPECT_EQ(Campo(linhas, QStringLiteral("J900"), 5), termo) << c.golden;
        EXPECT_EQ(Campo(linhas, QStringLiteral("0000"), 1), QStringLiteral("LALU"));
        EXPECT_EQ(Campo(linhas, QStringLiteral("I150"), 1), QStringLiteral("01012012"));
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|I150\\|"))).size(), c.apuracao == 0 ? 1 : 4) << c.golden;
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|M030\\|"))).size(), c.apuracao == 0 ? 1 : 4) << c.golden;
    }
    const QStringList anual = LinhasDoArquivo(Ler(f.Arquivo));
    // the last golden above is the 2010 one; read the first generation's annual again
    TOpcoesFCONT o = f;
    ASSERT_NE(GerarFCONT(o).desfecho, TDesfechoECD::NaoGerado);
    const QStringList l = LinhasDoArquivo(Ler(o.Arquivo));
    EXPECT_TRUE(l.contains(QStringLiteral("|M020|10|1|RECIBO-1||||A|1|||"))) << l.filter(QStringLiteral("M020")).join(u' ').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("|M030|A00|934,5|C|")));
    EXPECT_TRUE(l.first().endsWith(QStringLiteral("||2|"))) << "no special situation, then the start indicator";
    EXPECT_TRUE(anual.contains(QStringLiteral("|M020|10|0||"))) << "2010: one M020 per row, three fields";
    // In the second quarter the amounts come from the second row of the options: -20 with D. The
    // value keeps its sign although the side says the same.
    EXPECT_TRUE(anual.contains(QStringLiteral("|M030|T02|||-20|D|")));
}

TEST_F(FCONT, OcorrenciasEErroDe2010)
{
    // the first generation: accounts without their referential one, each period checked
    TResultadoECD r = GerarFCONT(f);
    ASSERT_EQ(r.desfecho, TDesfechoECD::GeradoComErros) << r.mensagem.toStdString();
    EXPECT_TRUE(r.ocorrencias.contains(QStringLiteral("Conta 1102 não possui conta referencial")));
    // The same text is expected twice, since two steps of the run look for the account's
    // referential one. The occurrences are thus not reduced to distinct texts here.
    EXPECT_EQ(r.ocorrencias.count(QStringLiteral("Conta 1102 não possui conta referencial")), 2) << "the period's line and the chart's";
    EXPECT_FALSE(r.ocorrencias.join(u'\n').contains(QStringLiteral("Débitos não batem")));
    // February closes nothing: the balance-sheet accounts carry the result
    TOpcoesFCONT o = f;
    // Ending on 29/02 leaves the closing entry of 31/03 outside. Sales of 1234,5 less expenses of
    // 300 then stay in the result accounts, and the balance-sheet accounts alone are out by 934,5.
    // Both the balances and the movements are told.
    o.DataFim = QDate(2012, 2, 29);
    r = GerarFCONT(o);
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("Soma dos saldos contábeis credores difere da soma dos saldos contábeis devedores. "
                                                         "Diferença: 934,5 Data: 01/01/2012 Filtro de Centros de Custos: Vazio")))
        << r.ocorrencias.join(u'\n').toStdString();
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("Débitos não batem com créditos. Diferença: 934,5 Data: 01/01/2012 "
                                                         "Filtro de Centros de Custos: Vazio")));
    // 2010: the unbalanced period's lines beside the file, and the run says so
    o.Geracao = TGeracaoDoFCONT::De2010;
    r = GerarFCONT(o);
    ASSERT_EQ(r.desfecho, TDesfechoECD::GeradoComErros) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(o.Arquivo));
    // The 2010 generation also writes the lines of the unbalanced period to a second file with a
    // fixed name, in the folder of the export.
    const QStringList erro = LinhasDoArquivo(Ler(pasta.filePath(QStringLiteral("ErroSpedContabil2010.txt"))));
    // The line can be followed by its numbers: 1101 opens at 420 with D, takes 1234,5 in debits
    // and 100 in credits, and ends at 420 + 1234,5 - 100 = 1554,5 with D.
    EXPECT_EQ(erro.value(0), QString::fromUtf8("Conta: 1101Saldo: 420DDébitos: 1234,5Créditos: 100Saldo Final: 1554,5D"));
    EXPECT_EQ(erro.size(), 3);
    // a registration number not registered refuses the run, nothing written
    QFile::remove(o.Arquivo);
    o.Contabilista = QStringLiteral("999");
    r = GerarFCONT(o);
    EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado);
    EXPECT_TRUE(r.mensagem.endsWith(QString::fromUtf8("O cadastro 999 não existe"))) << r.mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(o.Arquivo));
}

// The window: absent options open "Anual" with rows 2 to 4 greyed; the options come back.
TEST_F(FCONT, JanelaEOpcoesGuardadas)
{
    {
        TExportacaoFCONT j(TGeracaoDoFCONT::Primeira);
        j.RestaurarMemorias();
        EXPECT_TRUE(j.rdgApuracaoAnual->isChecked());
        EXPECT_EQ(j.lblAnualTrimestral->text(), QStringLiteral("Anual:"));
        // An annual run uses the first row alone, so the others are closed. Choosing the quarterly
        // one opens them and renames the first row's label, since that row then stands for the
        // first quarter.
        EXPECT_FALSE(j.edtRecibo[1]->isEnabled());
        j.rdgApuracaoTrimestral->setChecked(true);
        EXPECT_EQ(j.lblAnualTrimestral->text(), QString::fromUtf8("1º Trimestre:"));
        EXPECT_TRUE(j.edtRecibo[3]->isEnabled());
        j.cbxInicio->setCurrentIndex(2);
        j.edtResultado[2]->setText(QStringLiteral("1.500,00"));
        j.edtIndicador[2]->setCurrentIndex(1);
        j.edtTipo->setText(QStringLiteral("999"));
        EXPECT_EQ(j.cbxTipo->currentText(), QStringLiteral("Outros"));
        j.GravarMemorias();
        // The choice of the period is stored as the index of the option, 1 for quarterly, under
        // the key with the dot.
        EXPECT_TRUE(j.TextoDasOpcoes().contains(QStringLiteral("rdgApuracao.ItemIndex=1")));
    }
    TExportacaoFCONT k(TGeracaoDoFCONT::Primeira);
    k.RestaurarMemorias();
    EXPECT_TRUE(k.rdgApuracaoTrimestral->isChecked());
    EXPECT_EQ(k.cbxInicio->currentIndex(), 2);
    const TOpcoesFCONT o = k.Opcoes();
    EXPECT_EQ(o.Apuracao, 1);
    EXPECT_EQ(o.Inicio, QStringLiteral("2"));
    EXPECT_EQ(o.Linhas[2].Resultado, QStringLiteral("1.500,00"));
    EXPECT_EQ(o.Linhas[2].Indicador.left(1), QStringLiteral("D"));
    EXPECT_EQ(o.DescTipo, QStringLiteral("Outros"));
    TExportacaoFCONT m(TGeracaoDoFCONT::De2010);
    m.RestaurarMemorias();
    // The 2010 window has no start indicator, so its pointer is null. It also opens as annual
    // although the other window was just saved as quarterly, which shows that their options are
    // stored apart.
    EXPECT_EQ(m.cbxInicio, nullptr);
    EXPECT_TRUE(m.rdgApuracaoAnual->isChecked()) << "the 2010 window keeps its own options";
    EXPECT_EQ(m.windowTitle(), QString::fromUtf8("Exportação FCONT 2010"));
}

}

namespace teste_ecd {

// Two runs side by side on the two connections of one database: each file as its run alone.
TEST_F(FCONT, DuasGeracoesAoMesmoTempo)
{
    TOpcoesFCONT de2010 = f;
    de2010.Geracao = TGeracaoDoFCONT::De2010;
    de2010.Apuracao = 1;
    de2010.DataFim = QDate(2012, 12, 31);
    // Three runs are open at once. The first has a connection to itself, while the other two share
    // EmpresaAdm, so their work tables must also differ within one connection. They are built in
    // another order than they were collected in, to show that no run relies on being the latest.
    TGeracaoFCONT a(ModuloDados->Empresa, f);
    TGeracaoFCONT b(ModuloDados->EmpresaAdm, de2010);
    TOpcoesECD livro = opcoes;
    livro.GerarBalanco = true;
    livro.Situacao = QStringLiteral("3");
    TGeracaoECD c(ModuloDados->EmpresaAdm, livro);
    a.Coletar();
    b.Coletar();
    c.Coletar();
    b.Montar();
    a.Montar();
    c.Montar();
    // The expected files are found through the source directory given by the environment. The
    // contents are taken from the writers in memory and no file is written, so the options' paths
    // do not matter.
    const QString golden = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/fiscal/golden/");
    EXPECT_EQ(a.Escritor().Conteudo(), Ler(golden + QStringLiteral("FCONT20120101.txt")));
    EXPECT_EQ(b.Escritor().Conteudo(), Ler(golden + QStringLiteral("FCONT2010_2012T.txt")));
    EXPECT_EQ(c.Escritor().Conteudo(), Ler(golden + QStringLiteral("ECD1_20120101.txt")));
}

}

namespace teste_ecd {

TEST(TabelasManad, EscolhasCodigosEVerificacoes)
{
    EXPECT_EQ(ItensDaFinalidadeManad().size(), 3);
    EXPECT_EQ(ChavesDasOpcoesManad().size(), 12);
    EXPECT_EQ(ChavesDasOpcoesManad().at(8), QStringLiteral("edtDataInicialContabilista->Date"));
    EXPECT_EQ(RegistrosDo9900Manad().size(), 14);
    // The code of the purpose is the two digits at the start of the text, whether typed or chosen
    // from the list. Anything that does not start with two digits gives 0, as "x1", "7" and the
    // empty text show.
    const std::pair<const char *, int> finalidades[] = {
        {"61. Solicitação de Auditor-Fiscal da SRP através de MPF", 61}, {"90. Dados Internos UF", 90}, {"x1", 0}, {"7", 0}, {"", 0}, {"62", 62}};
    for (const auto &[texto, codigo] : finalidades)
        EXPECT_EQ(CodigoDaFinalidadeManad(QString::fromUtf8(texto)), codigo) << texto;
    // The digits decide which kind of document it is, after the points and dashes are taken out:
    // 14 go to the first place and 11 to the second. Another length, such as 15, fills neither and
    // is not cut to fit.
    const std::tuple<const char *, const char *, const char *> documentos[] = {
        {"12.345.678/0001-91", "12345678000191", ""}, {"123.456.789-09", "", "12345678909"}, {"", "", ""}, {"123456789012345", "", ""}};
    for (const auto &[texto, cnpj, cpf] : documentos) {
        const auto [a, b] = CnpjECpf(QString::fromLatin1(texto));
        EXPECT_EQ(a, QString::fromLatin1(cnpj)) << texto;
        EXPECT_EQ(b, QString::fromLatin1(cpf)) << texto;
    }
    TOpcoesManad o;
    // The end date is still empty here, so the first message is the one for missing data. It is
    // then set before the start, and at last to a valid day, so the same options pass through each
    // answer in turn.
    o.DataIni = QDate(2012, 1, 1);
    o.Arquivo = QStringLiteral("/tmp/MANAD.txt");
    EXPECT_EQ(VerificarOpcoesManad(o), QString::fromUtf8("Data inicial, data final e o nome do arquivo devem ser informados"));
    o.DataFim = QDate(2011, 1, 1);
    EXPECT_EQ(VerificarOpcoesManad(o), QString::fromUtf8("A data final não pode ser anterior à data inicial."));
    o.DataFim = QDate(2012, 1, 31);
    EXPECT_EQ(VerificarOpcoesManad(o), QString());
}

class Manad : public LivroAnterior {
protected:
    void SetUp() override
    {
        LivroAnterior::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Gives the accounts their nature for this export and marks 2201 as the account of the
        // result. Entry 25 is not flagged as a closing entry but touches 2201, and so has to be
        // written as one.
        for (const char *sql : {
                 "update LCBA1 set NaturezaMANAD = '1' where A01_CODCTA like '1%'",
                 "update LCBA1 set NaturezaMANAD = '2' where A01_CODCTA like '2%'",
                 "update LCBA1 set NaturezaMANAD = '4' where A01_CODCTA in ('3', '3101')",
                 "update LCBA1 set NaturezaMANAD = '5' where A01_CODCTA = '3201'",
                 "update LCBA1 set Resultado = 'S' where A01_CODCTA = '2201'",
                 "insert into LCBA2Hdr (NUMLCT, Data, Tipo, Fechamento) values (25, '2012-03-20 00:00:00', 'Comum', 'N')",
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values "
                 "(25, '2201', 'D', 10, 'Ajuste', 1), (25, '1101', 'C', 10, 'Ajuste', 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The person in charge of computing has a bar in the name and points in the document. The
        // file must replace the first and leave out the second, and the test below looks at both.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(
            QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ENDERECO, NUMERO, BAIRRO, CEP, ESTADO, TELEFONE, EMAIL) values "
                              "(23, 'Info Sistemas|Ltda', '111.444.777-35', 'Rua A', '10', 'Centro', '30100000', 'MG', '3133334444', "
                              "'info@exemplo.com.br')"),
            false, &ModuloDados->Geral));
        m.DataIni = QDate(2012, 1, 1);
        m.DataFim = QDate(2012, 3, 31);
        m.Arquivo = pasta.filePath(QStringLiteral("MANAD.TXT"));
        m.INSS = QStringLiteral("123456");
        m.PISPASEP = QStringLiteral("654321");
        m.Contabilista = QStringLiteral("22");
        m.CRC = QStringLiteral("MG-012345/O");
        m.InicioContabilista = QDate(2005, 3, 1);
        m.Informatica = QStringLiteral("23");
        m.InicioInformatica = QDate(2008, 7, 1);
        m.Finalidade = ItensDaFinalidadeManad().at(1);
    }
    TOpcoesManad m;
};

// The file byte for byte on both engines: no bar at the lines' ends, the counterparts, the
// closing entries by the result's account, the result accounts unsigned beside their side.
TEST_F(Manad, ArquivoDoLeiaute003)
{
    const TResultadoECD r = ExecutarExportacaoManad(ModuloDados->EmpresaAdm, m);
    ASSERT_EQ(r.desfecho, TDesfechoECD::GeradoComErros) << r.mensagem.toStdString();
    // Two texts of the file had a bar and each is told with the record it belongs to. The two
    // lines of entry 21 lead to one message, as in the book.
    EXPECT_EQ(r.ocorrencias, (QStringList{QString::fromUtf8("O texto \"Info Sistemas|Ltda\" do registro 0100 tem \"|\": foi gravado com \"/\""),
                                          QString::fromUtf8("O texto \"Provisão ref a Frete|entrega de Fornecedora Sete\" do registro I200 tem "
                                                            "\"|\": foi gravado com \"/\"")}));
    const QByteArray bytes = Ler(m.Arquivo);
    CompararComEsperado(bytes, "MANAD20120101.txt");
    const QStringList linhas = LinhasDoArquivo(bytes);
    ASSERT_FALSE(linhas.isEmpty());
    // The lines of this file have no bar at their start, so the helper Campo, which looks for one,
    // cannot be used; the checks compare whole lines or their ends.
    for (const QString &l : linhas)
        EXPECT_FALSE(l.startsWith(u'|')) << l.toStdString();
    EXPECT_TRUE(linhas.first().startsWith(QString::fromUtf8("0000|Tessela Comércio de Peças Ltda|12345678000191||123456|654321|MG|")));
    EXPECT_TRUE(linhas.first().endsWith(QStringLiteral("|1|01012012|31032012|003|62|2")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("0990|5")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("I005|G|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("0100|Info Sistemas/Ltda||01072008|||11144477735|3133334444||info@exemplo.com.br")));
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("I200|05012012|1101|01|3101|1234,5|D||20|N|Venda de peças")));
    // The counterpart is written when it can be told. The debit of 1234,5 in entry 23 faces
    // credits of 300 and 934,5, neither of its own value, and the field stays empty. The credit of
    // 300 has a single debit on the other side, and takes 3101.
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("I200|31032012|3101|||1234,5|D||23|E|Encerramento"))) << "two credits, none of its value";
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("I200|31032012|3201||3101|300|C||23|E|Encerramento")));
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("I200|20032012|2201||1101|10|D||25|E|Ajuste"))) << "closing by the result's account";
    EXPECT_TRUE(linhas.contains(QStringLiteral("I250|31032012|3101|1234,5|C")));
    // The trial balance of March for 3101 opens at 1234,5 with C, takes the closing debit of
    // 1234,5 and ends at 0. The side is still written for a zero balance.
    EXPECT_TRUE(linhas.contains(QStringLiteral("I150|3101|032012|1234,5|C|1234,5|0|0|C")));
    EXPECT_EQ(linhas.last(), QStringLiteral("9999|") + QString::number(linhas.size()));
    const int n9900 = int(std::count_if(linhas.begin(), linhas.end(), [](const QString &l) { return l.startsWith(QStringLiteral("9900|")); }));
    EXPECT_TRUE(linhas.contains(QStringLiteral("9900|9900|") + QString::number(n9900)));
}

// The lines the run lists for the operator to follow it, each after its step; none is an
// occurrence of the file.
TEST_F(Manad, LinhasDeAcompanhamento)
{
    // Records the phases and the information lines in one list, so the test sees how they follow
    // each other. The prefix tells a phase from a line listed for the operator.
    struct TRegistro : TAcompanhamentoECD {
        QStringList linhas;
        void Fase(const QString &t) override { linhas << QStringLiteral("fase: ") + t; }
        void Informacao(const QString &t) override { linhas << t; }
    } acompanhamento;
    const TResultadoECD r = ExecutarExportacaoManad(ModuloDados->EmpresaAdm, m, &acompanhamento);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    // The list is compared whole and in order. Each success line follows the phase it closes, and
    // a phase that has none is followed directly by the next. Moving, adding or renaming a step
    // fails here, which is meant, since the operator follows the run by these lines.
    const QStringList esperadas = {
        "fase: Criando arquivo temporário...",
        "Arquivos temporários criados com sucesso.",
        "fase: Buscando saldos...",
        "Saldos obtidos com sucesso.",
        "fase: Acumulando saldos...",
        "Saldos acumulados com sucesso.",
        "fase: Buscando lançamentos...",
        "Busca dos lançamentos concluída com sucesso.",
        "fase: Buscando saldos contas de resultado...",
        "Saldos das comtas de resultado obtidos com sucesso.",
        "fase: Montando arquivo...",
        "fase: Montando arquivo - Plano de Contas...",
        "Plano de contas montado com sucesso.",
        "fase: Montando arquivo - Centros de Custo...",
        "Centros de custo montados com sucesso",
        "fase: Montando arquivo - Balancete...",
        "Balancete montado com sucesso.",
        "fase: Montando arquivo - Razão...",
        "Razão montado com sucesso.",
        "fase: Montando arquivo - Saldos contas de resultado...",
        "fase: Montando arquivo - Totalizadores...",
    };
    EXPECT_EQ(acompanhamento.linhas, esperadas) << acompanhamento.linhas.join(u'\n').toStdString();
    for (const QString &o : r.ocorrencias)
        EXPECT_FALSE(o.contains(QStringLiteral("com sucesso"))) << o.toStdString();
    // a refusal before the run lists none of them
    TRegistro recusa;
    TOpcoesManad o = m;
    o.Informatica = QStringLiteral("777");
    EXPECT_EQ(ExecutarExportacaoManad(ModuloDados->EmpresaAdm, o, &recusa).desfecho, TDesfechoECD::NaoGerado);
    EXPECT_EQ(recusa.linhas, QStringList{QString::fromUtf8("fase: Criando arquivo temporário...")});
}

TEST_F(Manad, CadastroAusenteEJanela)
{
    TOpcoesManad o = m;
    o.Informatica = QStringLiteral("777");
    // An older file is put in place first, so the test can see that the refusal left it untouched.
    QFile antigo(o.Arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("anterior");
    antigo.close();
    const TResultadoECD r = ExecutarExportacaoManad(ModuloDados->EmpresaAdm, o);
    EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("O arquivo '%1' não foi gerado: O cadastro 777 não existe").arg(o.Arquivo));
    EXPECT_EQ(Ler(o.Arquivo), QByteArray("anterior"));
    {
        TExportacaoManad j;
        j.RestaurarMemorias();
        EXPECT_EQ(j.cbxFinalidade->currentIndex(), 0);
        j.edtContabilista->setText(QStringLiteral("22"));
        EXPECT_EQ(j.cbxContabilista->currentText(), QStringLiteral("Carla Contadora"));
        j.edtDataInicialInformatica->setDate(QDate(2008, 7, 1));
        // The purpose may be typed freely and need not be one of the list. The text is stored and
        // given back as it was typed, and its code, 77, comes from its first two digits.
        j.cbxFinalidade->setEditText(QStringLiteral("77. Outra"));
        j.GravarMemorias();
        // Fields left empty are not stored, so five lines remain out of the twelve keys. The start
        // date of the accountant is one of the missing ones, and it comes back as an invalid date.
        EXPECT_EQ(j.TextoDasOpcoes().size(), 5) << j.TextoDasOpcoes().join(u' ').toStdString();
    }
    TExportacaoManad k;
    k.RestaurarMemorias();
    const TOpcoesManad x = k.Opcoes();
    EXPECT_EQ(x.Finalidade, QStringLiteral("77. Outra"));
    EXPECT_EQ(CodigoDaFinalidadeManad(x.Finalidade), 77);
    EXPECT_EQ(x.InicioInformatica, QDate(2008, 7, 1));
    EXPECT_FALSE(x.InicioContabilista.isValid());
    EXPECT_EQ(x.Contabilista, QStringLiteral("22"));
}

}

namespace teste_ecd {

// The four layouts as tables: each field where the one before it ends, the widths of the files;
// texts cut, amounts never.
TEST(TabelasSinco, LeiautesEAlinhamentos)
{
    const std::vector<TLeiauteSinco> &l = LeiautesSinco();
    const std::tuple<const char *, size_t, int> esperados[] = {
        {"Plano.txt", 5, 110}, {"CentrosDeCusto.txt", 3, 81}, {"Balancete.txt", 8, 106}, {"Lancamentos.txt", 9, 284}};
    ASSERT_EQ(l.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto &[nome, campos, largura] = esperados[i];
        EXPECT_STREQ(l[i].Arquivo, nome);
        EXPECT_EQ(l[i].Campos.size(), campos) << nome;
        EXPECT_EQ(l[i].Largura(), largura) << nome;
        // Positions count from 1, and each field must begin where the one before it ends. The
        // running sum finds a gap or an overlap, which the total width alone could miss when two
        // errors cancel each other.
        int posicao = 1;
        for (const TCampoSinco &c : l[i].Campos) {
            EXPECT_EQ(c.Posicao, posicao) << nome << " " << c.Nome;
            posicao += c.Largura;
        }
    }
    const TLeiauteSinco &lancamentos = l[3];
    // Nine values make one line: the date takes 8 characters, three account fields 28 each, the
    // amount 17, the side 1, two numbers 12 each and the history 150, which makes 284. The history
    // given has 200 letters and is cut to its first 150.
    const QString linha = LinhaSinco(lancamentos, {QStringLiteral("05012012"), QStringLiteral("1101"), QString(), QString(),
                                                   CentesimosSinco(204875, "Lancamentos.txt", "Valor"), QStringLiteral("D"), QStringLiteral("20"),
                                                   QStringLiteral("20"), QString(200, u'h')});
    EXPECT_EQ(linha.size(), 284);
    // The offsets follow from the widths: 8 + 28 + 28 = 64 for the counterpart and 64 + 28 = 92
    // for the amount. Amounts are filled with zeros on the left, texts with blanks on the right.
    // The amount is given in cents, without a decimal mark.
    EXPECT_EQ(linha.mid(92, 17), QStringLiteral("00000000000204875"));
    EXPECT_EQ(linha.mid(64, 28), QString(28, u' ')) << "no counterpart";
    EXPECT_EQ(linha.mid(110, 24), QStringLiteral("20          20          "));
    EXPECT_EQ(linha.right(150), QString(150, u'h')) << "a text keeps its first characters";
    // An empty date becomes eight zeros and not blanks, the code is filled up to 28 characters and
    // the description is cut at 45.
    EXPECT_EQ(LinhaSinco(l[1], {QString(), QStringLiteral("01"), QString(60, u'x')}), QStringLiteral("00000000") + QStringLiteral("01") + QString(26, u' ') + QString(45, u'x'));
    EXPECT_EQ(CentesimosSinco(0, "Balancete.txt", "SALDO"), QStringLiteral("0"));
    // An amount is not bent to fit its field. A negative one has no place for its sign, and one of
    // 18 digits would lose some if it were cut, so both raise an error instead of writing a wrong
    // number.
    EXPECT_THROW(CentesimosSinco(-204875, "Lancamentos.txt", "Valor"), EErro);
    EXPECT_THROW(LinhaSinco(l[2], {QString(), QString(), QString(18, u'9')}), EErro) << "an amount past its width";
    // The folder may or may not end in a slash and gives the same path. A folder of blanks gives
    // the bare file name, which means the current directory.
    for (const char *pasta : {"/tmp/Sinco", "/tmp/Sinco/"})
        EXPECT_EQ(CaminhoDoArquivoSinco(QString::fromLatin1(pasta), QStringLiteral("Plano.txt")), QStringLiteral("/tmp/Sinco/Plano.txt"));
    EXPECT_EQ(CaminhoDoArquivoSinco(QStringLiteral("  "), QStringLiteral("Plano.txt")), QStringLiteral("Plano.txt"));
}

// The four files byte for byte on both engines, written as one set.
TEST_F(LivroAnterior, ArquivosDoSinco)
{
    TOpcoesSinco o{QDate(2012, 1, 1), QDate(2012, 3, 31), pasta.path()};
    TResultadoECD r = ExecutarExportacaoSinco(ModuloDados->Empresa, o);
    ASSERT_EQ(r.desfecho, TDesfechoECD::Gerado) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Arquivos gerados com sucesso!"));
    // The layouts give both the names of the four files and the width of their lines, so the loop
    // covers a file added to them later. Each line is measured as well, because a single short
    // line would shift all its fields for the reader.
    for (const TLeiauteSinco &l : LeiautesSinco()) {
        const QByteArray bytes = Ler(pasta.filePath(QString::fromLatin1(l.Arquivo)));
        CompararComEsperado(bytes, (std::string("Sinco") + l.Arquivo).c_str());
        for (const QString &linha : LinhasDoArquivo(bytes))
            EXPECT_EQ(linha.size(), l.Largura()) << l.Arquivo;
    }
    // a write that fails at the third file: none of the four changed, nothing beside them
    for (const char *nome : {"Plano.txt", "CentrosDeCusto.txt"}) {
        // The first two files get a known content and the last two are removed. The loop and the
        // directory made below set the scene for a failure in the middle of the set.
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    QFile::remove(pasta.filePath(QStringLiteral("Balancete.txt")));
    QFile::remove(pasta.filePath(QStringLiteral("Lancamentos.txt")));
    // A directory with the name of the third file makes it impossible to put that file in place,
    // after the first two could have been replaced. The test then expects the older content of
    // those two and the same list of names in the folder: the four files are changed together or
    // not at all.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Balancete.txt")));
    const QStringList antes = QDir(pasta.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    r = ExecutarExportacaoSinco(ModuloDados->Empresa, o);
    EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado);
    EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8("Os arquivos não foram gerados: "))) << r.mensagem.toStdString();
    EXPECT_EQ(Ler(pasta.filePath(QStringLiteral("Plano.txt"))), QByteArray("anterior\r\n"));
    EXPECT_EQ(Ler(pasta.filePath(QStringLiteral("CentrosDeCusto.txt"))), QByteArray("anterior\r\n"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), antes);
    // a negative amount is refused, naming its field
    QDir(pasta.path()).rmdir(QStringLiteral("Balancete.txt"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (26, '2012-03-05 00:00:00', 'Comum')"));
    // Both lines are negative, so the entry balances and is not stopped for that. The book's files
    // accept such sums with their sign, but this format has no sign, and the message must name the
    // field and the file where the amount was met.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values "
                                                "(26, '1101', 'D', -5, 1), (26, '2101', 'C', -5, 1)"));
    r = ExecutarExportacaoSinco(ModuloDados->Empresa, o);
    EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8("do campo DEBITOS de Balancete.txt é negativo"))) << r.mensagem.toStdString();
    EXPECT_EQ(Ler(pasta.filePath(QStringLiteral("Plano.txt"))), QByteArray("anterior\r\n"));
}

TEST_F(LivroAnterior, JanelaDoSinco)
{
    {
        TExportacaoSinco j;
        EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Exportação de Sinco"));
        j.edtDataInicial->setDate(QDate(2012, 1, 1));
        j.edtDataFinal->setDate(QDate(2012, 3, 31));
        j.edtPastaTrabalho->setText(pasta.path());
        j.GravarMemorias();
    }
    TExportacaoSinco k;
    const TOpcoesSinco o = k.Opcoes();
    EXPECT_EQ(o.DataIni, QDate(2012, 1, 1));
    EXPECT_EQ(o.DataFim, QDate(2012, 3, 31));
    EXPECT_EQ(o.Pasta, pasta.path());
    // A folder that does not exist is told by the check of the options, with its path, before any
    // run starts.
    EXPECT_EQ(VerificarOpcoesSinco({QDate(2012, 1, 1), QDate(2012, 1, 31), pasta.filePath(QStringLiteral("nao-existe"))}),
              QString::fromUtf8("A pasta de trabalho '%1' não existe.").arg(pasta.filePath(QStringLiteral("nao-existe"))));
}

}

namespace teste_ecd {

// One I200 per entry, its lines once under it; lines of two dates or two closing flags are told.
TEST(LancamentosDoDiario, UmI200PorLancamento)
{
    const QDate d1(2012, 1, 5), d2(2012, 1, 6);
    // Makes one journal line with a fixed account and history, so that the cases show only what
    // matters: the number, the date, the closing flag, the side and the value in cents.
    const auto linha = [](qint64 n, QDate d, bool encerramento, const char *lado, qint64 v) {
        return TPartidaDoDiario{n, d, encerramento, QStringLiteral("1101"), QString::fromLatin1(lado), QStringLiteral("h"), v};
    };
    struct TEsperado {
        qint64 numero;
        QDate data;
        const char *indicador;
        qint64 valor;
        size_t partidas;
    };
    // The value of an entry is the sum of its debits: 60 + 40 = 100 in the second case. When its
    // lines disagree on the date or the flag, the first line decides and one occurrence is added.
    // An entry without a debit line gives no record and no occurrence. The last case gives 9
    // before 7 and expects them in the order of their numbers.
    const struct {
        const char *caso;
        std::vector<TPartidaDoDiario> partidas;
        std::vector<TEsperado> esperados;
        qsizetype ocorrencias;
    } casos[] = {
        {"one date, one flag", {linha(1, d1, false, "D", 100), linha(1, d1, false, "C", 100)}, {{1, d1, "N", 100, 2}}, 0},
        {"two dates", {linha(2, d1, false, "D", 60), linha(2, d1, false, "D", 40), linha(2, d2, false, "C", 100)}, {{2, d1, "N", 100, 3}}, 1},
        {"two closing flags", {linha(3, d1, true, "D", 100), linha(3, d1, false, "C", 100)}, {{3, d1, "E", 100, 2}}, 1},
        {"no debit line", {linha(4, d1, false, "C", 100)}, {}, 0},
        {"in number order",
         {linha(9, d2, false, "D", 5), linha(9, d2, false, "C", 5), linha(7, d1, false, "D", 3), linha(7, d1, false, "C", 3)},
         {{7, d1, "N", 3, 2}, {9, d2, "N", 5, 2}},
         0},
    };
    for (const auto &c : casos) {
        QStringList ocorrencias;
        const std::vector<TLancamentoDoDiario> l = LancamentosDoDiario(c.partidas, ocorrencias);
        ASSERT_EQ(l.size(), c.esperados.size()) << c.caso;
        for (size_t i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].Numero, c.esperados[i].numero) << c.caso;
            EXPECT_EQ(l[i].Data, c.esperados[i].data) << c.caso;
            EXPECT_EQ(l[i].Indicador, QString::fromLatin1(c.esperados[i].indicador)) << c.caso;
            EXPECT_EQ(l[i].Valor, c.esperados[i].valor) << c.caso;
            EXPECT_EQ(l[i].Partidas.size(), c.esperados[i].partidas) << c.caso;
        }
        EXPECT_EQ(ocorrencias.size(), c.ocorrencias) << c.caso;
    }
    // Runs the second case again to read its message, so the order of the cases above must be
    // kept. The message names the entry and what was written for it: the first line's date and
    // indicator.
    QStringList ocorrencias;
    LancamentosDoDiario(casos[1].partidas, ocorrencias);
    EXPECT_EQ(ocorrencias.value(0), QString::fromUtf8("O lançamento nº2 tem partidas com datas ou indicadores de encerramento diferentes: foi "
                                                      "gravado uma vez no Registro I200, com a data 05/01/2012 e o indicador N"));
}

// A punctuated CPF is written by its digits in J930; the month's sums of layout 1.00 keep
// their sign, only the balances are made non-negative.
TEST_F(LivroAnterior, DocumentoPontuadoESomasComSinal)
{
    // the registration's column holds 14 characters: a CPF fits with its points and dash
    ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set CGCCPF = '123.456.789-09' where NUMCAD = 21"));
    ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set CGCCPF = '987.654.321-00' where NUMCAD = 22"));
    // A reversal with negative amounts on both sides. Account 1102 opens with the 80 of entry 24
    // and takes a debit of -50, so it ends at 30 with D, and the sum keeps its sign in the line.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, SCP, Tipo, Fechamento) values (26, '2012-01-20 00:00:00', NULL, 'Comum', 'N')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values "
                                                "(26, '1102', 'D', -50, 'Estorno', 1), (26, '1101', 'C', -50, 'Estorno', 1)"));
    const TResultadoECD r = Gerar(opcoes);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    const QStringList livro = LinhasDoArquivo(Ler(opcoes.Arquivo));
    EXPECT_TRUE(livro.contains(QString::fromUtf8("|J930|Rui Responsável|12345678909|Administrador|205||"))) << livro.filter(QStringLiteral("J930")).join(u' ').toStdString();
    EXPECT_TRUE(livro.contains(QStringLiteral("|J930|Carla Contadora|98765432100|Contabilista|900|MG-012345/O|")));
    EXPECT_TRUE(livro.contains(QStringLiteral("|I155|1102||80|D|-50|0|30|D|"))) << livro.filter(QStringLiteral("I155|1102")).join(u' ').toStdString();
    const TOpcoesFCONT f = OpcoesDoFCONT(pasta.filePath(QStringLiteral("FCONT.TXT")));
    // Both FCONT generations must clean the document in the same way as the book does. The files
    // share a name, and each is read before the next is made.
    for (const TGeracaoDoFCONT g : {TGeracaoDoFCONT::Primeira, TGeracaoDoFCONT::De2010}) {
        TOpcoesFCONT o = f;
        o.Geracao = g;
        ASSERT_NE(ExecutarExportacaoFCONT(ModuloDados->EmpresaAdm, o).desfecho, TDesfechoECD::NaoGerado);
        const QStringList fcont = LinhasDoArquivo(Ler(o.Arquivo));
        EXPECT_TRUE(fcont.contains(QString::fromUtf8("|J930|Rui Responsável|12345678909|Liquidante|313||")))
            << fcont.filter(QStringLiteral("J930")).join(u' ').toStdString();
        EXPECT_TRUE(fcont.contains(QStringLiteral("|J930|Carla Contadora|98765432100|Contabilista|900|MG-012345/O|")));
    }
}

// FCONT 2010 tells it is saving, last; the first generation writes as it goes and has no such step.
TEST_F(FCONT, FaseDeSalvarDe2010)
{
    struct TFases : TAcompanhamentoECD {
        QStringList fases;
        void Fase(const QString &t) override { fases << t; }
    };
    for (const TGeracaoDoFCONT g : {TGeracaoDoFCONT::Primeira, TGeracaoDoFCONT::De2010}) {
        TOpcoesFCONT o = f;
        o.Geracao = g;
        // A new recorder for each generation, so the phases of one run are not counted in the
        // other.
        TFases a;
        const TResultadoECD r = ExecutarExportacaoFCONT(ModuloDados->EmpresaAdm, o, &a);
        ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
        const bool de2010 = g == TGeracaoDoFCONT::De2010;
        EXPECT_EQ(a.fases.count(QStringLiteral("Salvando arquivo...")), de2010 ? 1 : 0) << a.fases.join(u'\n').toStdString();
        if (de2010)
            EXPECT_EQ(a.fases.last(), QStringLiteral("Salvando arquivo..."));
    }
}

// The registrations' lists of the three windows show "Nome" and "Número"; FCONT's profit or loss
// is an amount: no letters typed, shown with two decimals, kept and read back as shown.
TEST_F(FCONT, ListasDeCadastrosEValorDoResultado)
{
    TExportacaoECDAnterior e;
    TExportacaoFCONT j(TGeracaoDoFCONT::Primeira);
    TExportacaoManad m;
    // Six lists from three windows must behave alike. The number is stored both in the second
    // column, where the user sees it, and as the data of the item, from which the window takes it,
    // so the two are checked separately.
    for (QComboBox *lista : {e.cbxContabilista, e.cbxResponsavel, j.cbxContabilista, j.cbxResponsavel, m.cbxContabilista, m.cbxInformatica}) {
        const QAbstractItemModel *modelo = lista->model();
        ASSERT_EQ(modelo->columnCount(), 2) << lista->objectName().toStdString();
        EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Número"));
        const int i = lista->findText(QStringLiteral("Carla Contadora"));
        ASSERT_GT(i, 0) << "the first row is none";
        EXPECT_EQ(modelo->index(i, 1).data().toString(), QStringLiteral("22"));
        EXPECT_EQ(lista->itemData(i).toString(), QStringLiteral("22"));
        // The popup of the list has to be a table to show two columns. The names are meant to be
        // five times as wide as the numbers; the test asks for more than four, which leaves room
        // for the margins of a column.
        const auto *tabela = qobject_cast<const QTableView *>(lista->view());
        ASSERT_NE(tabela, nullptr);
        EXPECT_GT(tabela->columnWidth(0), 4 * tabela->columnWidth(1)) << "50 and 10 characters wide";
    }
    j.edtContabilista->setText(QStringLiteral("22"));
    EXPECT_EQ(j.cbxContabilista->currentText(), QStringLiteral("Carla Contadora"));

    TEdicaoNumerica *valor = j.edtResultado[0];
    EXPECT_EQ(valor->text(), QStringLiteral("0,00"));
    // The validator takes its text and position by reference and may change them, so they have to
    // be variables. A letter makes the text invalid and not just incomplete, which keeps it from
    // being typed at all.
    QString letras = QStringLiteral("12a");
    int posicao = 0;
    EXPECT_EQ(valor->validator()->validate(letras, posicao), QValidator::Invalid);
    // The value set as a number is shown with the separators of the language, "-1.500,50", and
    // that text goes through the options back to -150050 cents. Storing and reopening must not
    // change it, and a row that was not filled in shows "0,00".
    valor->DefinirValor(-1500.5);
    EXPECT_EQ(valor->text(), QStringLiteral("-1.500,50"));
    EXPECT_EQ(ResultadoEmCentavos(j.Opcoes().Linhas[0].Resultado), -150050);
    j.GravarMemorias();
    TExportacaoFCONT k(TGeracaoDoFCONT::Primeira);
    EXPECT_EQ(k.edtResultado[0]->text(), QStringLiteral("-1.500,50"));
    EXPECT_EQ(k.edtResultado[1]->text(), QStringLiteral("0,00"));

    // worked out on its calculator, a third is kept to the cent the file takes
    k.edtResultado[0]->AbrirCalculadora();
    ASSERT_NE(k.edtResultado[0]->CalculadoraAberta(), nullptr);
    QTest::keyClicks(k.edtResultado[0]->CalculadoraAberta(), QStringLiteral("1/3="));
    EXPECT_EQ(k.edtResultado[0]->CalculadoraAberta(), nullptr);
    EXPECT_DOUBLE_EQ(k.edtResultado[0]->Valor().toDouble(), 0.33);
    EXPECT_EQ(ResultadoEmCentavos(k.Opcoes().Linhas[0].Resultado), 33);
}

// The MANAD beside the books, for the runs that fail.
class ArquivosAnteriores : public Manad {
protected:
    // Takes the MANAD options from the base fixture and adds those of the FCONT, so a single test
    // can run all the older exports.
    void SetUp() override
    {
        Manad::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        f = OpcoesDoFCONT(pasta.filePath(QStringLiteral("FCONT.TXT")));
    }

    // Tells whether a temporary table exists on the connection the exports use: object_id gives
    // NULL for a name it does not find in tempdb. It asks on EmpresaAdm because these tables
    // belong to the connection that made them.
    static bool Existe(const QString &tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(QStringLiteral("select object_id('tempdb..%1')").arg(tabela));
        d.open();
        return !d.field(0).isNull();
    }

    TOpcoesFCONT f;
};

// A full disk or a missing function mid-run, in each older file: the older file whole, nothing
// temporary beside it, the run's journal table gone from the connection, "não foi gerado".
TEST_F(ArquivosAnteriores, FalhasNoMeioDeCadaArquivo)
{
    std::unique_ptr<testsupport::DiscoCheio> disco;
    // Each export is wrapped in a function that takes the progress object and the path, which lets
    // one loop test four of them. The options are copied inside, so the fixture's own remain as
    // they were for the next round.
    const std::pair<const char *, std::function<TResultadoECD(TAcompanhamentoECD *, const QString &)>> geradores[] = {
        {"ECD 1.00",
         [this](TAcompanhamentoECD *a, const QString &arquivo) {
             TOpcoesECD o = opcoes;
             o.Arquivo = arquivo;
             return ExecutarExportacaoECD(ModuloDados->EmpresaAdm, o, a);
         }},
        {"FCONT",
         [this](TAcompanhamentoECD *a, const QString &arquivo) {
             TOpcoesFCONT o = f;
             o.Arquivo = arquivo;
             return ExecutarExportacaoFCONT(ModuloDados->EmpresaAdm, o, a);
         }},
        {"FCONT 2010",
         [this](TAcompanhamentoECD *a, const QString &arquivo) {
             TOpcoesFCONT o = f;
             o.Geracao = TGeracaoDoFCONT::De2010;
             o.Arquivo = arquivo;
             return ExecutarExportacaoFCONT(ModuloDados->EmpresaAdm, o, a);
         }},
        {"MANAD",
         [this](TAcompanhamentoECD *a, const QString &arquivo) {
             TOpcoesManad o = m;
             o.Arquivo = arquivo;
             return ExecutarExportacaoManad(ModuloDados->EmpresaAdm, o, a);
         }},
    };
    const QString arquivo = pasta.filePath(QStringLiteral("LIVRO.TXT"));
    for (const auto &[nome, gerar] : geradores)
        for (const bool cheio : {false, true}) {
            // Each export runs twice, once with a failing statement and once with a full disk, and
            // the older file is written again before each run.
            QFile antigo(arquivo);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("arquivo anterior\r\n");
            antigo.close();
            // the run's journal table takes the next number of the connection's tables
            QString tabela;
            {
                // The names end in a number that grows with each preparation. One made here only
                // to look at its name tells the current number: "#LctoECD" has 8 characters, so
                // mid(8) is the number, and the run's own table takes the next one. The inner
                // block destroys this preparation before the run begins.
                const TPreparacaoContabil sonda(ModuloDados->EmpresaAdm, QDate(), QDate(), QString());
                tabela = QStringLiteral("#LctoECD%1").arg(sonda.TabelaDeLancamentos().mid(8).toInt() + 1);
            }
            bool existia = false;
            AcompanhamentoQueFalha a;
            // The hook acts only when the file starts to be assembled. It first notes whether the
            // expected table exists and then makes the run fail, by the disk or by calling a
            // function that is not there.
            a.naFase = [&](const QString &fase) {
                if (fase != QString::fromUtf8("Montando arquivo..."))
                    return;
                existia = Existe(tabela);
                if (cheio)
                    disco = std::make_unique<testsupport::DiscoCheio>(64);
                else
                    ModuloDados->EmpresaAdm.execute(QStringLiteral("select dbo.FuncaoQueNaoExiste(1)"));
            };
            const TResultadoECD r = gerar(&a, arquivo);
            // The disk is released before the older file is read and before the next round writes
            // to the folder.
            disco.reset();
            EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado) << nome << cheio;
            EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8("O arquivo '%1' não foi gerado: ").arg(arquivo))) << nome << r.mensagem.toStdString();
            EXPECT_EQ(Ler(arquivo), QByteArray("arquivo anterior\r\n")) << nome << cheio;
            EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("LIVRO.TXT")}) << nome << cheio;
            // The table must have existed during the run. Without this check a wrong guess of its
            // name would make the next one pass, since a table that was never made is not there
            // either.
            EXPECT_TRUE(existia) << nome << ": the run's table is " << tabela.toStdString();
            EXPECT_FALSE(Existe(tabela)) << nome << cheio << ": " << tabela.toStdString();
        }
}

}
