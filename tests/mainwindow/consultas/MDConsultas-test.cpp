// The shared lookup module on a real company database: the operator's restrictions of cost
// centres, accounts and locations, the chart-of-accounts plan in force, the inactive-product
// check and the module's life.
#include "mainwindow/servicos/MDConsultas.h"

#include "mainwindow/servicos/AcoesGenericas.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "database/procedures/PlanoDeContas.h"
#include "platform/ui/Ownership.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A text that is no date in this form gives an invalid QDate and no error, so a mistyped case
// would read as "no date".
QDate D(const char *ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }

// Walks the dataset from its first row to the end and leaves the cursor there. Values are trimmed,
// so padding does not count, and sorted as text, so row order does not matter to the callers and
// "10" would come before "2".
QStringList Valores(db::Dataset &d, const QString &campo)
{
    QStringList v;
    for (d.first(); !d.eof(); d.next())
        v << d.fieldByName(campo).asString().trimmed();
    v.sort();
    return v;
}

// Dropping empty parts makes "" an empty list, which is how the tables of cases write "no rows"; a
// plain split would give one empty code.
QStringList Lista(const char *codigos)
{
    return QString::fromUtf8(codigos).split(u',', Qt::SkipEmptyParts);
}

// Prepares a connected company whose mask is X.X and offers builders for the rows each test needs.
// The tables and options are set first and Modulo() is called afterwards, since the module reads
// some of them while it is being created.
class MDConsultasTeste : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Registered before the base set-up makes the connection.
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        // This mask is the one expected wherever a plan has none of its own. The parameters were
        // already read on connecting, so they are opened again to pick up the update.
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X'"));
        ModuloDados->ReabrirParametrosEmpresa();
    }
    void TearDown() override
    {
        // Both the shared module and the test's own go before the base closes the connection that
        // their datasets use.
        LiberarMDConsultas();
        modulo.reset();
        // This option and the next one live outside the fixture, so they are put back here;
        // otherwise they would reach the tests that follow.
        DefinirUsarCentroCustoPorOperador(std::nullopt);
        DefinirPersonalizacaoCliente(31, false);
        ModuloConectado::TearDown();
    }

    // The rows the module reads.
    static void CriarTabelasDeConsulta()
    {
        // Account 2 has a null INATIVA and is still expected among the free accounts, so null
        // counts as active.
        Criar(QStringLiteral("INSERT INTO CONTA (CODCONTA, NOMEBANCO, INATIVA) VALUES (1, 'Caixa', 'N'), (2, 'Banco A', NULL), "
                             "(3, 'Banco B', 'N'), (4, 'Banco C', 'N')"));
        // The last cost centre has SQL text for its code. With the doubled quotes undone it reads
        // 1' OR '1'='1, the form in which the expected lists show it.
        Criar(QStringLiteral("INSERT INTO LCBA9 (CONTACC, A09_DESCST, Inativo) VALUES ('1', 'Obras', 'N'), ('2', 'Matriz', 'N'), ('3', 'Filial', 'N'), "
                             "('1'' OR ''1''=''1', 'Hostil', 'N')"));
        // Location 04 has no branch and appears in no expected list, not even an unrestricted one:
        // the lookup's own condition leaves it out.
        Criar(QStringLiteral("INSERT INTO LOCAL (LOCAL, DESCLOC, FILIAL) VALUES ('01', 'Depósito', '1'), ('02', 'Loja', '1'), "
                             "('03', 'Obra', '1'), ('04', 'Sem filial', NULL)"));
    }
    static void CriarPlanos()
    {
        // The chart of this test replaces the company's empty one.
        Criar(QStringLiteral("DROP TABLE IF EXISTS LCBA1"));
        Criar(QStringLiteral("DROP TABLE IF EXISTS LCBA1Hdr"));
        Criar(QStringLiteral("CREATE TABLE LCBA1Hdr (NUMPLC INTEGER PRIMARY KEY, Data DATETIME, MASCPCONTA VARCHAR(30))"));
        // Only plan 2 has a usable mask: plan 1 has null and plan 3 only blanks. The dates leave
        // no gap, as each plan lasts until the day before the next begins.
        Criar(QStringLiteral("INSERT INTO LCBA1Hdr VALUES (1, '2019-01-01 00:00:00', NULL), (2, '2020-01-01 00:00:00', 'X.XX.XXX'), "
                             "(3, '2021-07-01 00:00:00', '  ')"));
        Criar(QStringLiteral("CREATE TABLE LCBA1 (NUMPLC INTEGER NOT NULL, a01_codcta VARCHAR(30) NOT NULL, a01_descta VARCHAR(50), "
                             "a01_codred INT, a01_natcta CHAR(1), a01_tipcta CHAR(1), Inativa DATETIME, PRIMARY KEY (NUMPLC, a01_codcta))"));
        // Two rows are there to be left out: account 1 of plan 1, whose type is 'S', and account
        // 102 of plan 2, inactive since 2000. That leaves 11 for plan 1 and 101 and 201 for plan
        // 2; plan 3 has no accounts.
        Criar(QStringLiteral("INSERT INTO LCBA1 VALUES (1, '11', 'Caixa', 1, 'D', 'A', NULL), (1, '1', 'Ativo', NULL, 'D', 'S', NULL), "
                             "(2, '101', 'Caixa', 1, 'D', 'A', NULL), (2, '201', 'Fornecedores', 2, 'C', 'A', NULL), "
                             "(2, '102', 'Encerrada', 3, 'D', 'A', '2000-01-01 00:00:00')"));
        Criar(QStringLiteral("INSERT INTO parampi (VALIDADE) VALUES (7)"));
    }
    static void CriarProdutos()
    {
        // Covers the forms of a product: 12 is inactive with an empty code, 13 inactive with a
        // code, 14 active with a null code.
        Criar(QStringLiteral("INSERT INTO REF (Numref, Ident, Codref, Unidade, Tipo, Inativo, codipi) VALUES (12, 'Parafuso', '', 'UN', 'G', 'S', NULL), (13, 'Porca', 'P-13', 'UN', 'G', 'S', NULL), "
                             "(14, 'Arruela', NULL, 'UN', 'G', 'N', NULL)"));
    }
    // The connected operator (number 1) with a free-access value (null: NULL) for the kind.
    static void DefinirAcessoLivre(int tipo, const char *valor)
    {
        // Indexed by the kind, so the order must be that of troCentroCusto, troConta and troLocal,
        // which are 0, 1 and 2.
        static const char *const colunas[] = {"Acesso livre a Centro de Custo", "Acesso livre a Contas", "Acesso livre a locais"};
        const QString v = valor ? QStringLiteral("'%1'").arg(QString::fromLatin1(valor)) : QStringLiteral("NULL");
        // The column names contain spaces and so need the double quotes. The value comes with its
        // own quotes, or as a bare NULL.
        Criar(QStringLiteral("UPDATE OPERADOR SET \"%1\"=%2 WHERE Numero=1").arg(QString::fromLatin1(colunas[tipo]), v));
    }
    static void DefinirCodigosDoOperador(bool comCodigos)
    {
        // The three lists are emptied first, so repeated calls do not pile up rows. With codes,
        // the operator gets the first and the third of each kind.
        Criar(QStringLiteral("DELETE FROM CCustoOperador; DELETE FROM OPCONTA; DELETE FROM OPLOCAL"));
        if (comCodigos)
            Criar(QStringLiteral("INSERT INTO CCustoOperador VALUES (1, '1'), (1, '3'); INSERT INTO OPCONTA VALUES (1, 1), (1, 3); "
                                 "INSERT INTO OPLOCAL VALUES (1, '01'), (1, '03')"));
    }

    // Created at the first call, so a test can still change tables and options before it. After
    // modulo.reset() the next call builds a new one.
    TMDConsultas &Modulo()
    {
        if (!modulo)
            modulo = std::make_unique<TMDConsultas>();
        return *modulo;
    }

    std::unique_ptr<TMDConsultas> modulo;
};

TEST_F(MDConsultasTeste, RestricaoDoOperadorNasConsultasDoModulo)
{
    CriarTabelasDeConsulta();
    DefinirCodigosDoOperador(true);
    const struct {
        int tipo;
        const char *livre;
        bool comCodigos;
        bool centroCustoPorOperador;
        const char *esperados;
    } casos[] = {
        {troConta, "N", true, false, "1,3"},          // accounts are restricted whatever the option says
        {troConta, "N", false, false, ""},            // no free access and no codes: none allowed
        {troConta, nullptr, true, false, "1,2,3,4"},  // null is free access
        {troConta, "S", true, false, "1,2,3,4"},
        {troCentroCusto, "N", true, false, "1,1' OR '1'='1,2,3"},  // option off: not applied
        {troCentroCusto, "N", true, true, "1,3"},
        {troCentroCusto, "N", false, true, ""},
        {troCentroCusto, "S", true, true, "1,1' OR '1'='1,2,3"},
        {troLocal, "N", true, true, "01,03"},
        {troLocal, "N", true, false, "01,02,03"},     // the lookup's own condition still applies
        {troLocal, "N", false, true, ""},
    };
    // One module serves all the cases, so a change of rights or codes made after its creation must
    // show at the next opening.
    TMDConsultas &m = Modulo();
    // Indexed by the kind, as the columns below are; both must keep the order of the tro values.
    db::Dataset *consultas[] = {&m.qryCentroCusto, &m.qryBanco, &m.qryLocal};
    const QString colunas[] = {QStringLiteral("CONTACC"), QStringLiteral("CODCONTA"), QStringLiteral("LOCAL")};
    for (const auto &c : casos) {
        const QString rotulo = QStringLiteral("tipo %1 livre %2 codigos %3 opcao %4")
                                   .arg(c.tipo).arg(QString::fromLatin1(c.livre ? c.livre : "NULL"))
                                   .arg(c.comCodigos).arg(c.centroCustoPorOperador);
        // Frees the three kinds before restricting the one under test, so nothing is left from the
        // previous case.
        for (int t = 0; t < 3; ++t)
            DefinirAcessoLivre(t, "S");
        DefinirAcessoLivre(c.tipo, c.livre);
        DefinirCodigosDoOperador(c.comCodigos);
        DefinirUsarCentroCustoPorOperador(c.centroCustoPorOperador);
        db::Dataset &q = *consultas[c.tipo];
        // Every open reads the operator's current lists and holds the restriction once.
        for (int vez = 0; vez < 2; ++vez) {
            q.close();
            q.open();
            EXPECT_EQ(Valores(q, colunas[c.tipo]), Lista(c.esperados)) << rotulo.toStdString() << " vez " << vez;
        }
        // Two codes give two parameter names, such as :RestricaoOperador1_1 and
        // :RestricaoOperador1_2. A condition added again by the second opening would bring the
        // count to four.
        EXPECT_LE(q.sqlText().count(QStringLiteral(":RestricaoOperador")), 2) << rotulo.toStdString();
    }
}

TEST_F(MDConsultasTeste, CodigosHostisSaoParametrosENaoTextoDaConsulta)
{
    CriarTabelasDeConsulta();
    DefinirUsarCentroCustoPorOperador(true);
    DefinirAcessoLivre(troCentroCusto, "N");
    // With the doubled quotes undone, the operator's two codes are 1' OR '1'='1 and x'); DROP
    // TABLE LCBA9; --. The first is also the code of a row; the second matches none.
    Criar(QStringLiteral("INSERT INTO CCustoOperador VALUES (1, '1'' OR ''1''=''1'), (1, 'x''); DROP TABLE LCBA9; --')"));

    TMDConsultas &m = Modulo();
    m.qryCentroCusto.open();
    // Only the row whose code is the hostile text itself; nothing widened, nothing dropped.
    EXPECT_EQ(Valores(m.qryCentroCusto, QStringLiteral("A09_DESCST")), QStringList{QStringLiteral("Hostil")});
    // Neither code may appear in the statement's text, which holds only the names of the
    // parameters.
    EXPECT_FALSE(m.qryCentroCusto.sqlText().contains(QStringLiteral("DROP")));
    EXPECT_FALSE(m.qryCentroCusto.sqlText().contains(QStringLiteral("'1'")));

    TListaRestricao lista;
    // The empty list is filled here with the operator's codes. Each gets a parameter named after
    // the kind, 0 for cost centres, and its position counted from 1.
    const TRestricaoSQL r = MontarRestricaoOperador(lista, {}, QStringLiteral("CONTACC"), troCentroCusto);
    EXPECT_EQ(r.Condicao, QStringLiteral("(CONTACC=:RestricaoOperador0_1 OR CONTACC=:RestricaoOperador0_2)"));
    ASSERT_EQ(r.Parametros.size(), 2);
    EXPECT_EQ(r.Parametros[1].second.toString(), QStringLiteral("x'); DROP TABLE LCBA9; --"));

    db::Dataset contagem(QStringLiteral("qryContagem"));
    contagem.setConnection(&ModuloDados->Empresa);
    contagem.setSql(QStringLiteral("select count(*) from LCBA9"));
    contagem.open();
    // The four rows of CriarTabelasDeConsulta are still there, so the table was neither dropped
    // nor changed.
    EXPECT_EQ(contagem.field(0).asInteger(), 4);

    // The column is pasted into the statement: only names pass.
    const struct {
        const char *coluna;
        // Plain, dotted, bracketed and accented names pass. Operators, a comment mark, an empty
        // name, a dot with nothing after it and a closing bracket inside the brackets are refused.
        bool aceita;
    } colunas[] = {{"CONTACC", true}, {"Docfin.CentroDeCusto", true}, {"[Centro de Custo]", true}, {"CÓDIGO", true},
                   {"CONTACC) OR (1=1", false}, {"CONTACC--", false}, {"", false}, {"a.", false}, {"[x]]y]", false}};
    for (const auto &c : colunas) {
        TListaRestricao l;
        bool aceita = true;
        // Only EErro counts as a refusal; an exception of another type ends the test as a failure.
        try {
            MontarRestricaoOperador(l, {}, QString::fromUtf8(c.coluna), troCentroCusto);
        } catch (const EErro &) {
            aceita = false;
        }
        EXPECT_EQ(aceita, c.aceita) << c.coluna;
    }
}

// The menu's browse and listing of cost centres and bank accounts show only the operator's codes,
// bound as values; the browse keeps its order after the condition.
TEST_F(MDConsultasTeste, ItensRestritosDoMenuMostramSoOsCodigosDoOperador)
{
    CriarTabelasDeConsulta();
    DefinirUsarCentroCustoPorOperador(true);
    const struct {
        const char *item;
        const char *coluna;
        int tipo;
        const char *livre;
        // With nullptr no row is inserted, so an operator without free access must see nothing.
        // The codes are given in reverse so that the browse's own order can be seen.
        const char *codigos; // the operator's rows, a statement of values
        const char *esperados; // in the browse's order
    } casos[] = {
        {"TabelaCentroDeCustoConsulta", "CONTACC", troCentroCusto, "N", "(1, '3'), (1, '1')", "1,3"},
        {"TabelaCentroDeCustosListagem", "CONTACC", troCentroCusto, "N", "(1, '3'), (1, '1')", "1,3"},
        {"TabelaCentroDeCustoConsulta", "CONTACC", troCentroCusto, "N", nullptr, ""},
        {"TabelaCentroDeCustoConsulta", "CONTACC", troCentroCusto, "S", "(1, '3')", "1,1' OR '1'='1,2,3"},
        {"TabelaCentroDeCustoConsulta", "CONTACC", troCentroCusto, "N", "(1, '1'' OR ''1''=''1')", "1' OR '1'='1"},
        {"TabelaContaCorrenteConsulta", "CODCONTA", troConta, "N", "(1, 4), (1, 2)", "2,4"},
        {"TabelaContaCorrenteListagem", "CODCONTA", troConta, "N", "(1, 4), (1, 2)", "2,4"},
        {"TabelaContaCorrenteConsulta", "CODCONTA", troConta, "N", nullptr, ""},
        {"TabelaContaCorrenteListagem", "CODCONTA", troConta, "S", nullptr, "1,2,3,4"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.item) + " livre " + c.livre + " " + (c.codigos ? c.codigos : "sem códigos"));
        for (int t = 0; t < 3; ++t)
            DefinirAcessoLivre(t, "S");
        DefinirAcessoLivre(c.tipo, c.livre);
        DefinirCodigosDoOperador(false);
        if (c.codigos)
            Criar(QStringLiteral("INSERT INTO %1 VALUES %2")
                      .arg(c.tipo == troConta ? QStringLiteral("OPCONTA") : QStringLiteral("CCustoOperador"), QString::fromUtf8(c.codigos)));
        const TAcaoGenericaDoMenu *acao = AcaoGenericaDoItem(QString::fromUtf8(c.item));
        ASSERT_NE(acao, nullptr);
        const TInstrucaoDoItem instrucao = InstrucaoDaAcaoGenerica(*acao);
        // Not one quote character may be in the statement, so no text value can have been written
        // into it.
        EXPECT_FALSE(instrucao.Sql.contains(u'\'')) << instrucao.Sql.toStdString();
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(instrucao.Sql);
        // The statement brings its values apart, by parameter name, and they must all be bound
        // before the opening.
        for (auto p = instrucao.Parametros.cbegin(); p != instrucao.Parametros.cend(); ++p)
            d.paramByName(p.key()).setValue(p.value());
        d.open();
        // Collected without Valores, which would sort the rows and hide the browse's order: codes
        // inserted as 3, 1 must come back as 1, 3. Only the listing is sorted, as its order is not
        // what is checked.
        QStringList vistos;
        for (d.first(); !d.eof(); d.next())
            vistos << d.fieldByName(QString::fromUtf8(c.coluna)).asString().trimmed();
        if (QString::fromUtf8(c.item).endsWith(u"Listagem"))
            vistos.sort();
        EXPECT_EQ(vistos, Lista(c.esperados));
    }
}

TEST_F(MDConsultasTeste, CondicaoEDescricaoParaOutrasJanelas)
{
    CriarTabelasDeConsulta();
    DefinirCodigosDoOperador(true);
    DefinirAcessoLivre(troConta, "N");
    // The option is off, which frees cost centres but not accounts, so one test shows both
    // outcomes.
    DefinirUsarCentroCustoPorOperador(false);

    TListaRestricao contas;
    const TRestricaoSQL r = MontarRestricaoOperador(contas, QStringLiteral("X=1"), QStringLiteral("CODCONTA"), troConta);
    // The caller's condition keeps its own parentheses, so an OR inside it could not escape the
    // AND. The 1 in the names is the kind, troConta, and the last number is the position of the
    // code.
    EXPECT_EQ(r.Condicao, QStringLiteral("((X=1) AND (CODCONTA=:RestricaoOperador1_1 OR CODCONTA=:RestricaoOperador1_2))"));
    EXPECT_EQ(contas.Texto(), QStringLiteral("1;3"));

    // A caller binds the values in its own statement.
    const TRestricaoSQL s = MontarRestricaoOperador(contas, {}, QStringLiteral("CODCONTA"), troConta);
    db::Dataset d(QStringLiteral("qryContas"));
    d.setConnection(&ModuloDados->Empresa);
    // Condicao comes without "where", so the caller writes it. The values are then passed to the
    // dataset before it is opened.
    d.setSql(QStringLiteral("select CODCONTA from CONTA where ") + s.Condicao);
    PassarParametrosDaRestricao(d, s);
    d.open();
    EXPECT_EQ(Valores(d, QStringLiteral("CODCONTA")), Lista("1,3"));

    // The line of the restriction goes before the text the caller already has, with a line break
    // between them.
    EXPECT_EQ(DescreverRestricoesOperador(contas, QStringLiteral("Período: 01/01/2024"), troConta),
              QStringLiteral("Contas: 1;3\r\nPeríodo: 01/01/2024"));
    // A list already read is kept, not read again.
    DefinirCodigosDoOperador(false);
    EXPECT_EQ(DescreverRestricoesOperador(contas, {}, troConta), QStringLiteral("Contas: 1;3"));

    // Not applied or free: the condition and the description stay as they are.
    TListaRestricao centros;
    // With nothing to apply, the condition comes back without even added parentheses.
    EXPECT_EQ(MontarRestricaoOperador(centros, QStringLiteral("X=1"), QStringLiteral("CONTACC"), troCentroCusto).Condicao,
              QStringLiteral("X=1"));
    EXPECT_EQ(DescreverRestricoesOperador(centros, QStringLiteral("D"), troCentroCusto), QStringLiteral("D"));

    // No codes left: the condition allows nothing, the description says so by naming none.
    TListaRestricao vazia;
    const TRestricaoSQL nenhuma = MontarRestricaoOperador(vazia, QStringLiteral("X=1"), QStringLiteral("CODCONTA"), troConta);
    // An empty list of codes must close the query and not drop the condition: 1=0 matches no row
    // and needs no parameter.
    EXPECT_EQ(nenhuma.Condicao, QStringLiteral("((X=1) AND (1=0))"));
    EXPECT_TRUE(nenhuma.Parametros.isEmpty());
    EXPECT_EQ(DescreverRestricoesOperador(vazia, {}, troConta), QStringLiteral("Contas: "));
}

TEST_F(MDConsultasTeste, PlanoEMascaraNaData)
{
    CriarPlanos();
    TMDConsultas &m = Modulo();
    // Opened before a date is chosen, so that each choice below has to refresh a lookup already in
    // use.
    m.qryPlanoContas.open();
    const struct {
        const char *data;
        int plano;
        const char *mascara;
        // The opening balance is dated the day before the plan begins, and the third date is the
        // start of the following plan. Plan 2 begins on 01/01/2020, so they are 31/12/2019 and
        // 01/07/2021; the last plan has no following one.
        const char *inicio, *saldo, *proximo;  // empty: no date
        const char *contas;
    } casos[] = {
        {"31/12/2018", 0, "X.X", "", "", "", ""},  // no plan in force: the company's mask, no accounts
        {"15/06/2019", 1, "X.X", "01/01/2019", "31/12/2018", "01/01/2020", "11"},  // plan without a mask
        {"01/01/2020", 2, "X.XX.XXX", "01/01/2020", "31/12/2019", "01/07/2021", "101,201"},
        {"10/10/2022", 3, "X.X", "01/07/2021", "30/06/2021", "", ""},  // a blank mask is none
    };
    auto data = [](const char *t) { return *t ? D(t) : QDate(); };
    for (const auto &c : casos) {
        // The first day already belongs to the plan: 01/01/2020 selects plan 2, not plan 1.
        m.SelecionarPlanoDaData(D(c.data));
        EXPECT_EQ(m.ObterNUMPLC(), c.plano) << c.data;
        EXPECT_EQ(m.ObterMascaraDoPlano(), QString::fromLatin1(c.mascara)) << c.data;
        EXPECT_EQ(m.ObterDataInicialDoPlano(), data(c.inicio)) << c.data;
        EXPECT_EQ(m.ObterDataDoSaldoInicial(), data(c.saldo)) << c.data;
        EXPECT_EQ(m.ObterDataDoProximoPlano(), data(c.proximo)) << c.data;
        // The open lookup of accounts follows the plan.
        EXPECT_EQ(Valores(m.qryPlanoContas, QStringLiteral("a01_codcta")), Lista(c.contas)) << c.data;
    }

    // Choosing by number sets the mask and the accounts just as choosing by date does.
    m.SelecionarPlanoDeContas(2);
    EXPECT_EQ(m.ObterNUMPLC(), 2);
    EXPECT_EQ(m.ObterMascaraDoPlano(), QStringLiteral("X.XX.XXX"));
    EXPECT_EQ(Valores(m.qryPlanoContas, QStringLiteral("a01_codcta")), Lista("101,201"));
    // A number without a plan gives 0 and an empty lookup, without an error and without keeping
    // plan 2.
    m.SelecionarPlanoDeContas(99);
    EXPECT_EQ(m.ObterNUMPLC(), 0);
    EXPECT_TRUE(m.qryPlanoContas.isEmpty());
}

// No date is chosen here: the creation alone selects the plan, and it also opens the parameters,
// recognised by the 7 written by CriarPlanos.
TEST_F(MDConsultasTeste, PlanoEmVigorNaDataDoServidorAoCriar)
{
    CriarPlanos();
    TMDConsultas &m = Modulo();
    EXPECT_EQ(m.ObterNUMPLC(), 3);  // the last plan began in 2021
    EXPECT_TRUE(m.qryParamPI.isActive());
    EXPECT_EQ(m.qryParamPI.fieldByName(QStringLiteral("VALIDADE")).asInteger(), 7);
}

TEST_F(MDConsultasTeste, VidaDoModulo)
{
    // A database without the lookups' tables: the module works, its lookups stay closed.
    Criar(QStringLiteral("DROP TABLE parampi"));
    Criar(QStringLiteral("DROP TABLE CONTA"));
    Criar(QStringLiteral("DROP TABLE LCBA1"));
    Criar(QStringLiteral("DROP TABLE LCBA1Hdr"));
    CriarMDConsultas();
    ASSERT_NE(MDConsultas, nullptr);
    // A second creation while the module exists must keep the same object, so pointers already
    // held elsewhere stay valid.
    TMDConsultas *primeiro = MDConsultas;
    CriarMDConsultas();
    EXPECT_EQ(MDConsultas, primeiro);
    EXPECT_FALSE(MDConsultas->qryBanco.isActive());
    EXPECT_FALSE(MDConsultas->qryLcba1Hdr.isActive());
    EXPECT_FALSE(MDConsultas->qryParamPI.isActive());
    EXPECT_EQ(MDConsultas->ObterNUMPLC(), 0);
    // With no plan tables to read, the mask is the one of the company's parameters.
    EXPECT_EQ(MDConsultas->ObterMascaraDoPlano(), QStringLiteral("X.X"));

    ASSERT_NE(EdicaoTabelaEmGrid, nullptr);
    // The grid editor is created along with the module and belongs to it. Freeing the module
    // therefore destroys the editor, and its global pointer must become null too.
    EXPECT_EQ(ui::owner(EdicaoTabelaEmGrid), MDConsultas);

    LiberarMDConsultas();
    EXPECT_EQ(MDConsultas, nullptr);
    EXPECT_EQ(EdicaoTabelaEmGrid, nullptr);

    // Without a connection nothing is created.
    TModuloDados *conectado = ModuloDados;
    // The pointer is only set aside, not freed: the connection goes on, and TearDown needs
    // ModuloDados back in its place.
    ModuloDados = nullptr;
    CriarMDConsultas();
    EXPECT_EQ(MDConsultas, nullptr);
    ModuloDados = conectado;
}

TEST_F(MDConsultasTeste, ParceriasListadasPeloNome)
{
    Criar(QStringLiteral("INSERT INTO SCP (SCP, Nome) VALUES (2, 'Obra Norte'), (1, 'Consórcio Sul')"));
    TMDConsultas &m = Modulo();
    m.qrySCP.close();
    // Opened again so that the rows are read by this test, whatever the creation of the module did
    // with the lookup.
    m.qrySCP.open();
    EXPECT_EQ(Valores(m.qrySCP, QStringLiteral("Nome")), (QStringList{QStringLiteral("Consórcio Sul"), QStringLiteral("Obra Norte")}));
}

TEST_F(MDConsultasTeste, ProdutoInativo)
{
    CriarProdutos();
    const struct {
        int numero;
        // The code is named only when there is one: product 12 has an empty Codref and gets the
        // short text, 13 gets the part with P-13. Product 99 does not exist and is accepted like
        // the active 14.
        const char *mensagem;  // empty: accepted
    } casos[] = {
        {12, "O produto 12 - Parafuso está inativo e não pode ser usado."},
        {13, "O produto 13 - Porca - Código: P-13 está inativo e não pode ser usado."},
        {14, ""},
        {99, ""},
    };
    TMDConsultas &m = Modulo();
    for (const auto &c : casos) {
        // Declared inside the loop, so an accepted product leaves it empty and does not inherit
        // the message of the case before.
        QString mensagem;
        try {
            m.VerificarProdutoAtivo(c.numero);
        } catch (const EErro &e) {
            mensagem = e.Mensagem();
        }
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.numero;
    }
}

TEST_F(MDConsultasTeste, GenericosInativosPorOpcaoDaInstalacao)
{
    CriarProdutos();
    // Takes away the table of one lookup, so that opening them all meets a failure on the way.
    Criar(QStringLiteral("DROP TABLE CONTA"));
    for (const bool opcao : {false, true}) {
        DefinirPersonalizacaoCliente(31, opcao);
        // A new module is built for each value, after the option is set, so nothing prepared under
        // the other value is used.
        modulo.reset();
        TMDConsultas &m = Modulo();
        m.AbrirConsultas();
        // Products 12 and 13 are inactive: with the option off only 14 is listed, with it on all
        // three are.
        const QStringList esperados = opcao ? Lista("12,13,14") : Lista("14");
        EXPECT_EQ(Valores(m.qryGenerico, QStringLiteral("Numref")), esperados) << opcao;
        EXPECT_EQ(Valores(m.qryGenericoPorCodref, QStringLiteral("Numref")), esperados) << opcao;
        // A lookup whose table is missing stays closed without stopping the others.
        EXPECT_FALSE(m.qryBanco.isActive());
    }
}

}
