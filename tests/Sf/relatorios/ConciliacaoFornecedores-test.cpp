// "Relatório de Conciliação de Fornecedores" on a real company: one supplier account, journal
// lines without documents, payables without provision, with a provision on another account or of
// another value, settled without settlement entry or with one of another value, an opening
// balance from before the period, and documents that must not count.
#include "Sf/relatorios/ConciliacaoFornecedores.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include <QAbstractItemModel>
#include <QComboBox>

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QDateEdit>
#include <QLineEdit>
#include <map>

using namespace sf;
using testsupport::textos;

namespace conciliacao_teste {

// Eleven members in six groups; groups 1, 4 and 6 take the balance down, 2, 3 and 5 up.
TEST(MembrosDaConciliacao, OnzeMembrosSeisSinais)
{
    // Needs no database: the member list, the signs and the labels are checked as plain values, so
    // this test runs even where the connected ones return early.
    const auto membros = MembrosDaConciliacao();
    ASSERT_EQ(membros.size(), 11u);
    std::map<int, int> porGrupo;
    for (const TMembroDaConciliacao &m : membros) {
        ++porGrupo[m.Grupo];
        // Each member's SQL has to hold its own group's label, because the result rows are told
        // apart by the Tipo column alone.
        EXPECT_TRUE(m.Sql.contains(TipoDaConciliacao(m.Grupo))) << m.Nome;
        // A member lacking one of these three parameters would bring in rows of other accounts or
        // of other dates.
        EXPECT_TRUE(m.Sql.contains(QStringLiteral(":Conta")) && m.Sql.contains(QStringLiteral(":Dataini")) && m.Sql.contains(QStringLiteral(":Datafim")))
            << m.Nome;
    }
    // Members per group: 1 + 1 + 2 + 4 + 1 + 2 = 11. Moving a member to another group keeps the
    // total but fails here.
    EXPECT_EQ(porGrupo, (std::map<int, int>{{1, 1}, {2, 1}, {3, 2}, {4, 4}, {5, 1}, {6, 2}}));
    // Indexed by group minus one: sinais[3] is group 4 and takes the balance down.
    const int sinais[] = {-1, +1, +1, -1, +1, -1};
    for (int g = 1; g <= 6; ++g) {
        EXPECT_EQ(SinalDaConciliacao(g), sinais[g - 1]) << g;
        // The label starts with its group's digit; GruposESaldos reads the group back from that
        // first character, so a label without it would break the grouping there.
        EXPECT_EQ(TipoDaConciliacao(g).at(0).digitValue(), g);
    }
}

// Supplier 7 posts to account 2.1.1, the one reconciled, and supplier 8 to 2.1.5. Documents 6001
// to 6005 each show one case of March, 6006 is the one open since February, and 6007 (kind IRRF)
// and 6008 (the other account) must not appear. Entry 10 has no document at all.
class ConciliacaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is asked for here. A
        // plain return does not keep the test body from running either, which is why each test on
        // this fixture looks at ModuloDados again.
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete'), (8, 'Fornecedor Oito')",
                 "insert into FORNEC (FORNECEDOR, CODCTA) values (7, '2.1.1'), (8, '2.1.5')",
                 "insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01 00:00:00')",
                 "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, '2.1.1', 'Fornecedores', 'C', 'A')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, DATAPGTO, VALORPAGO) values "
                 "(6001, 'Comum', 7, 'NF', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 100, 100, 'P', null, null), "
                 "(6002, 'Comum', 7, 'NF', '2026-03-03 00:00:00', '2026-04-03 00:00:00', 200, 200, 'P', null, null), "
                 "(6003, 'Comum', 7, 'NF', '2026-03-04 00:00:00', '2026-04-04 00:00:00', 300, 300, 'P', null, null), "
                 "(6004, 'Comum', 7, 'NF', '2026-03-02 00:00:00', '2026-03-20 00:00:00', 150, 150, 'Q', '2026-03-20 00:00:00', 150), "
                 "(6005, 'Comum', 7, 'NF', '2026-03-02 00:00:00', '2026-03-21 00:00:00', 120, 120, 'Q', '2026-03-21 00:00:00', 120), "
                 "(6006, 'Comum', 7, 'NF', '2026-02-01 00:00:00', '2026-04-01 00:00:00', 500, 500, 'P', null, null), "
                 "(6007, 'IRRF', 7, 'NF', '2026-03-05 00:00:00', '2026-04-05 00:00:00', 40, 40, 'P', null, null), "
                 "(6008, 'Comum', 8, 'NF', '2026-03-05 00:00:00', '2026-04-05 00:00:00', 60, 60, 'P', null, null)",
                 "insert into LCBA2Hdr (NUMLCT, Data, Tipo, ChaveDocpag) values (10, '2026-03-05 00:00:00', 'Comum', null), "
                 "(11, '2026-03-03 00:00:00', 'Provisão', 6002), (12, '2026-03-04 00:00:00', 'Provisão', 6003), (13, '2026-03-01 00:00:00', 'Provisão', 6004), "
                 "(14, '2026-03-01 00:00:00', 'Provisão', 6005), (15, '2026-03-21 00:00:00', 'Quitação', 6005), (16, '2026-02-01 00:00:00', 'Provisão', 6006)",
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMCAD, Tipo, A02_HISTOR) values "
                 "(10, '2.1.1', 'C', 80, null, null, 'Ajuste'), (10, '2.1.1', 'D', 30, 7, null, 'Pagamento avulso'), "
                 "(11, '2.1.9', 'C', 200, 7, 'Cadastro', ''), (12, '2.1.1', 'C', 250, 7, 'Cadastro', ''), "
                 "(13, '2.1.1', 'C', 150, 7, 'Cadastro', ''), (14, '2.1.1', 'C', 120, 7, 'Cadastro', ''), "
                 "(15, '2.1.1', 'D', 100, 7, 'Cadastro na quitação', ''), (16, '2.1.1', 'C', 500, 7, 'Cadastro', '')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Each group's lines against the fixture; a supplier line on another account in group 3; the
// opening balance of what was open at the start; the balance the accounting should show.
TEST_F(ConciliacaoNoBanco, GruposESaldos)
{
    // Without a company database the test ends here, with nothing checked.
    if (!ModuloDados)
        return;
    db::Dataset conciliacao, saldo;
    for (db::Dataset *d : {&conciliacao, &saldo})
        d->setConnection(&ModuloDados->Empresa);
    // No supplier is given at first, so the whole account is reconciled; Fornecedores is filled in
    // further down for the second run.
    TOpcoesDaConciliacao o{QStringLiteral("2.1.1"), {}, {}, QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // Only prepares the two queries; the caller opens them.
    MontarConciliacao(conciliacao, saldo, o);
    conciliacao.open();
    saldo.open();
    // Group number to its (document, value) pairs in the order the query returns them. The
    // comparison below is exact and ordered, so 6001 has to come before 6002.
    std::map<int, std::vector<std::pair<int, double>>> grupos;
    for (; !conciliacao.eof(); conciliacao.next())
        grupos[conciliacao.fieldByName(QStringLiteral("Tipo")).asString().at(0).digitValue()].push_back(
            {conciliacao.fieldByName(QStringLiteral("Interno")).asInteger(), conciliacao.fieldByName(QStringLiteral("Valor")).asFloat()});
    // Entry 10 gives 80 in credit without a supplier (group 1) and 30 in debit (group 2), both
    // with document number 0. 6001 has no provision and 6002 has it on 2.1.9 (group 3); 6004 was
    // paid without a settlement entry (group 4). 6003 was provisioned by 250 and is listed with
    // its full 300 (group 5), while 6005, paid 120 and settled by 100, is listed with the
    // difference, 20 (group 6).
    const std::map<int, std::vector<std::pair<int, double>>> esperado{
        {1, {{0, 80}}}, {2, {{0, 30}}}, {3, {{6001, 100}, {6002, 200}}}, {4, {{6004, 150}}}, {5, {{6003, 300}}}, {6, {{6005, 20}}}};
    EXPECT_EQ(grupos, esperado);
    // Document 6006 alone: issued on 1 February and still unpaid when March starts.
    EXPECT_NEAR(saldo.fieldByName(QStringLiteral("Saldo")).asFloat(), 500, 0.001);
    // The groups' signs applied to their values: 500 - 80 + 30 + (100 + 200) - 150 + 300 - 20 =
    // 880. The loop above left the dataset at its end, so the function cannot count on being given
    // the first row.
    EXPECT_NEAR(SaldoNaContabilidade(500, conciliacao), 500 - 80 + 30 + 300 - 150 + 300 - 20, 0.001);

    // the group-3 line of another account names it
    conciliacao.first();
    bool outraConta = false;
    for (; !conciliacao.eof(); conciliacao.next())
        outraConta |= conciliacao.fieldByName(QStringLiteral("Interno")).asInteger() == 6002
                      && conciliacao.fieldByName(QStringLiteral("a02_codcta")).asString() == u"2.1.9";
    EXPECT_TRUE(outraConta);

    // a supplier typed: the opening balance and the lines are his
    o.Fornecedores = QStringLiteral("8");
    // The same two datasets are prepared again without being closed first, so MontarConciliacao
    // has to cope with open ones.
    MontarConciliacao(conciliacao, saldo, o);
    conciliacao.open();
    saldo.open();
    // Supplier 8 belongs to 2.1.5 and has nothing on 2.1.1. The balance then comes as null, not as
    // 0, and still as a row of its own query.
    EXPECT_TRUE(saldo.fieldByName(QStringLiteral("Saldo")).isNull());
    EXPECT_TRUE(conciliacao.eof());

    // Inserted before the window is built, so that its list already has two accounts to show.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, '1.1.1', 'Caixa', 'D', 'A')"));
    TRelatorioConciliacaoFornecedores janela(nullptr);
    // the list of the chart's accounts: description, code and nature, by description
    QStringList linhas;
    const QAbstractItemModel *contas = janela.cbxConta->model();
    // The loop reads columns 0 to 2, so a different count has to stop the test here.
    ASSERT_EQ(contas->columnCount(), 3);
    for (int r = 0; r < contas->rowCount(); ++r)
        linhas << QStringList{contas->index(r, 0).data().toString(), contas->index(r, 1).data().toString(), contas->index(r, 2).data().toString()}.join(u'|');
    // The first row is blank and stands for no account; natures D and C are shown as Devedora and
    // Credora.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("||"), QStringLiteral("Caixa|1.1.1|Devedora"), QStringLiteral("Fornecedores|2.1.1|Credora")}));
    // the account's code and its line in the list follow each other; the box keeps the code
    janela.edtConta->setText(QStringLiteral("2.1.1"));
    EXPECT_EQ(janela.cbxConta->currentText(), QStringLiteral("Fornecedores"));
    EXPECT_EQ(janela.cbxConta->currentData().toString(), QStringLiteral("2.1.1"));
    janela.edtConta->setText(QStringLiteral("9.9"));
    // An unknown code goes back to the blank row 0, not to -1, which would be no row at all.
    EXPECT_EQ(janela.cbxConta->currentIndex(), 0);
    const int fornecedores = janela.cbxConta->findData(QStringLiteral("2.1.1"));
    // findData gives -1 when the code is missing and 0 is the blank row, so only a positive index
    // is a real account.
    ASSERT_GT(fornecedores, 0);
    janela.cbxConta->setCurrentIndex(fornecedores);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so it is
    // emitted by hand after the index is in place. The box still held 9.9, so 2.1.1 can only come
    // from the list.
    emit janela.cbxConta->activated(fornecedores);
    EXPECT_EQ(janela.edtConta->text(), QStringLiteral("2.1.1"));
    janela.edtDataini->setDate(QDate(2026, 3, 1));
    janela.edtDatafim->setDate(QDate(2026, 3, 31));
    // The caller owns the preview that Visualizar returns.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memSaldoFinal")), QStringList{QStringLiteral("Saldo na Contabilidade: 880,00")});
    // One heading per group, as the fixture has at least one line in each of the six.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("grpTipo")).size(), 6);
}

// Either date may stay blank: the options line says which were given; with no start the period
// runs from the beginning, its opening balance taken there (nothing open yet), and the lines
// before the month join the month's.
TEST_F(ConciliacaoNoBanco, DatasEmBranco)
{
    if (!ModuloDados)
        return;
    TRelatorioConciliacaoFornecedores janela(nullptr);
    janela.edtConta->setText(QStringLiteral("2.1.1"));
    // The cast is unchecked: both fields must really be built as TCampoDeDataOpcional for Limpar
    // to be valid.
    auto *inicio = static_cast<TCampoDeDataOpcional *>(janela.edtDataini);
    auto *fim = static_cast<TCampoDeDataOpcional *>(janela.edtDatafim);
    struct Caso {
        QDate de, ate;
        const char *periodo;
    };
    // An invalid QDate stands for a blank field. The expected text includes its line break, so the
    // period must be the last line by itself.
    for (const Caso &c : {Caso{QDate(2026, 3, 1), QDate(2026, 3, 31), "\r\nPeríodo: De 01/03/2026 a 31/03/2026"},
                          Caso{QDate(2026, 3, 1), {}, "\r\nPeríodo: A partir de 01/03/2026"}, Caso{{}, QDate(2026, 3, 31), "\r\nPeríodo: Até 31/03/2026"},
                          Caso{{}, {}, ""}}) {
        SCOPED_TRACE(c.periodo);
        c.de.isValid() ? inicio->setDate(c.de) : inicio->Limpar();
        c.ate.isValid() ? fim->setDate(c.ate) : fim->Limpar();
        EXPECT_TRUE(janela.DescricaoDasOpcoes().endsWith(QString::fromUtf8(c.periodo)) || !*c.periodo) << janela.DescricaoDasOpcoes().toStdString();
        // With both dates blank the word must not appear at all, which a comparison of endings
        // cannot show.
        if (!*c.periodo)
            EXPECT_FALSE(janela.DescricaoDasOpcoes().contains(QString::fromUtf8("Período")));
    }
    // Builds a new preview per call, with the dates as they are at that moment. The texts are
    // copied out before the preview is closed; no preview gives an empty list.
    const auto previa = [&janela](const char *objeto) {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        const QStringList t = tela ? textos(tela->Preparado(), QString::fromLatin1(objeto)) : QStringList();
        janela.EncerrarTelaDeVisualizacao();
        return t;
    };
    // The loop above ended with both dates blank, so March is set again.
    inicio->setDate(QDate(2026, 3, 1));
    fim->setDate(QDate(2026, 3, 31));
    // A credit of 45 in February with neither document nor supplier: outside March, a group 1 line
    // once the start is blank.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, ChaveDocpag) values (20, '2026-02-10 00:00:00', 'Comum', null)"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMCAD, Tipo, A02_HISTOR) values "
                                                "(20, '2.1.1', 'C', 45, null, null, 'Fevereiro')"));
    const QStringList marco = previa("detValor");
    EXPECT_FALSE(marco.contains(QStringLiteral("45,00")));
    inicio->Limpar();
    // nothing open before the earliest date; February's lines join March's
    const QStringList desdeOInicio = previa("detValor");
    // March has seven lines and the open start makes eight. Document 6006 is also from February
    // but adds none, as its provision of 500 is on 2.1.1 and equals its value.
    EXPECT_EQ(desdeOInicio.size(), marco.size() + 1);
    EXPECT_TRUE(desdeOInicio.contains(QStringLiteral("45,00")));
    for (const QString &v : marco)
        EXPECT_TRUE(desdeOInicio.contains(v)) << v.toStdString();
    const QStringList abertura = previa("memSaldoInicial");
    // Must hold before abertura[0] is read.
    ASSERT_EQ(abertura.size(), 1);
    EXPECT_TRUE(abertura[0].contains(QStringLiteral("0,00"))) << abertura[0].toStdString();
}

// Preview, PDF and workbook give the same figures: the opening balance, each line's value and
// the books' balance.
TEST_F(ConciliacaoNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    TRelatorioConciliacaoFornecedores janela(nullptr);
    // Setting the code is enough to choose the account, since the list follows it.
    janela.edtConta->setText(QStringLiteral("2.1.1"));
    janela.edtDataini->setDate(QDate(2026, 3, 1));
    janela.edtDatafim->setDate(QDate(2026, 3, 31));
    // These objects cover the whole calculation, from the opening 500 through the lines to the
    // final 880.
    testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("memSaldoInicial"), QStringLiteral("detValor"), QStringLiteral("memSaldoFinal")});
}

} // namespace conciliacao_teste
