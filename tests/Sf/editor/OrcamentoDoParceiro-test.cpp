// A billing-only sale from an approved budget of the partner firm's database, attached under
// the installation's name: the budget checked, its customer found by CPF/CNPJ, then by name,
// else copied in one transaction, and the document filled from the budget.
#include "Sf/editor/OrcamentoDoParceiro.h"
#include "support/BancoCopiado.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/core/BancoParceiro.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "database/BancoNovo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace orcamentodoparceiro_teste {

// Builds a second firm's shop and general databases, fills them through their own connections and
// attaches them to the connected company database. The tests then run the import as the link does,
// with a modal runner typing the budget number, and read the result from the editor's datasets and
// from the tables. They go from refusals, through finding or copying the customer and a copy that
// fails halfway, to a complete import. Attaching must come after the partner's rows are written,
// and the attachment is undone before the base fixture is torn down.
class OrcamentoDoParceiro : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this return the
        // code below would go on with no data module.
        if (HasFatalFailure() || !ModuloDados)
            return;
        // the partner firm: a server folder of its own, or, on a PostgreSQL server, schemas of
        // the same server
        const QString parceira = tmp.caminho(QStringLiteral("qxw"));
        // Two strings are needed because registrations are kept in the general database and
        // budgets, orders and customer data in the shop's.
        QString conexaoDaLoja, conexaoDaGeral;
        if (NoPostgres()) {
            const QString empresa = ModuloDados->Empresa.connectionString();
            // The new schemas are created on the server already in use, with the company
            // connection's user, whose name and password are then written into the returned
            // string.
            conexaoDaLoja = database::CriarBancoNoServidor(ServidorPostgres(bancoPostgres), QStringLiteral("Loja"), QStringLiteral("GeralLoja"),
                                                           ObterValorConexao(empresa, QStringLiteral("User ID")), QString::fromLatin1(Senha),
                                                           QStringLiteral("QXW"));
            DefinirValorConexao(conexaoDaLoja, QStringLiteral("User ID"), ObterValorConexao(empresa, QStringLiteral("User ID")));
            DefinirValorConexao(conexaoDaLoja, QStringLiteral("Password"), QString::fromLatin1(Senha));
            // Both schemas share server and login, so the general string is the shop's with only
            // the catalog changed.
            conexaoDaGeral = conexaoDaLoja;
            DefinirValorConexao(conexaoDaGeral, QStringLiteral("Initial Catalog"), QStringLiteral("GeralLoja"));
        } else {
            testsupport::CriarBancoNovo(parceira, QStringLiteral("Loja"), QStringLiteral("GeralLoja"), QStringLiteral("admin"),
                                     QString::fromLatin1(Senha), QStringLiteral("QXW"));
            conexaoDaLoja = Conexao(parceira, QStringLiteral("Loja"));
            conexaoDaGeral = Conexao(parceira, QStringLiteral("GeralLoja"));
        }
        // the partner's own program writes its rows
        db::Connection geral, loja;
        geral.setConnectionString(conexaoDaGeral);
        geral.open();
        // Registrations 72 and 73 share the name "Carla Dias" with different CPFs, so a copy made
        // by name instead of by number would show up as an extra or wrong row. Registration 74 is
        // the salesperson and has no CPF.
        geral.execute(QString::fromUtf8(
            "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, CIDADE, ESTADO) values (70, 'Ana Souza', '12345678909', 'Santos', 'SP');"
            "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (71, 'Bruno Lima', '98765432100');"
            "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (72, 'Carla Dias', '11122233396');"
            "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (73, 'Carla Dias', '55566677788');"
            "insert into CADASTRO (NUMCAD, NOMECAD) values (74, 'Vendedor QXW')"));
        loja.setConnectionString(conexaoDaLoja);
        loja.open();
        // Budgets 5 and 8 are approved ('A'), 6 is not ('E'), and 7 is left out on purpose. Of
        // budget 5's three items, Id_item 3 has no order line and must not be imported. The other
        // two are stored against their order: Id_item 2 has Ordem 1 and Id_item 1 has Ordem 2, so
        // the chair comes first. Their values, 30 plus 2 times 45, make the 120 that the two
        // instalments of 60 share.
        loja.execute(QString::fromUtf8(
            "insert into CLIENTE (CLIENTE, SIGLACLI, ENDENT, REFENT) values (72, 'CARLA', 'Rua das Flores', 'Portão azul');"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (70, 'ANA'), (71, 'BRUNO');"
            "insert into PEDVENDA (NUMPED, CLIENTE) values (1, 70), (2, 72);"
            "insert into VENDEDOR (NUMCAD, VendedorPUD) values (74, 9);"
            "insert into \"Orçamento\" (NUMORC, CLIENTE, SITORC, FRETE) values (5, 70, 'A', 12.5);"
            "insert into \"Orçamento\" (NUMORC, CLIENTE, SITORC) values (6, 71, 'E');"
            "insert into \"Orçamento\" (NUMORC, CLIENTE, SITORC, FRETE) values (8, 72, 'A', 0);"
            "insert into \"Orçamentoit\" (Id_item, NUMORC, NUMREF, QTDE, VALORVENDA, ValorBruto, Desconto, Item, Ordem) values "
            "(1, 5, 1, 2, 45, 100, 10, 2, 2), (2, 5, 2, 1, 30, 30, 0, 1, 1), (3, 5, 1, 9, 1, 9, 0, 3, 3), (4, 8, 2, 1, 50, 50, 0, 1, 1);"
            "insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, id_Orcamentoit) values (1, 1, 2, 1), (1, 2, 1, 2), (2, 2, 1, 4);"
            "insert into \"OrçamentoVnd\" (NUMORC, Vendedor, \"Comissão\", \"Observação\", \"Função\") values "
            "(5, 74, 3, 'Loja', 'Vendedor'), (5, 74, 1, 'Montagem', 'Montador');"
            "insert into \"OrçamentoVC\" (NUMORC, DATAVENC, VALOR, CODDOC, NUMDOC) values "
            "(5, '2026-06-10', 60, 'BOL', 1), (5, '2026-07-10', 60, 'BOL', 2)"));
        // The writing connections are closed before attaching, so from here on the partner's rows
        // are reached only through the company's session.
        loja.close();
        geral.close();
        // On PostgreSQL the folder stays empty, since the partner's schemas are on the same
        // server. With SQLite it names the folder holding both databases. The last argument is the
        // name under which the import looks for them.
        AnexarBancoParceiro(ModuloDados->Empresa,
                            {.Pasta = NoPostgres() ? QString() : parceira, .Banco = QStringLiteral("Loja"), .BancoGeral = QStringLiteral("GeralLoja")},
                            kNomeDoBancoDosOrcamentos);
        // The products go into the company's own table with the numbers used by the partner's
        // items, so that NUMREF 1 and 2 exist on this side too.
        ModuloDados->Empresa.execute(QStringLiteral("insert into REF (Numref, Ident, Tipo) values (1, 'Mesa', 'G'), (2, 'Cadeira', 'G')"));
    }
    void TearDown() override
    {
        // Giving the name an empty partner needs a live session, so it comes before the base
        // teardown. The check covers a SetUp that ended without a data module.
        if (ModuloDados)
            ModuloDados->Empresa.session().attachPartner(kNomeDoBancoDosOrcamentos, {});
        ModuloConectado::TearDown();
    }
    static QString Conexao(const QString &pasta, const QString &banco)
    {
        // The data source is the folder, and the catalog picks the database inside it, so one
        // helper serves both the shop and the general one.
        return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;User ID=admin;Password=%3").arg(pasta, banco, QString::fromLatin1(Senha));
    }
    // Takes a query without its "select" and returns the first field of the first row. No row
    // gives an invalid QVariant, which turns into 0 or an empty string in the comparisons.
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Turns a dataset into one string per row, in the dataset's own order, so a single comparison
    // checks content, count and sequence. It moves the dataset's cursor and leaves it at the end.
    static QStringList Linhas(db::Dataset &d, const QStringList &colunas)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList c;
            for (const QString &n : colunas)
                c << d.fieldByName(n).asString().trimmed();
            // Values are trimmed and joined by a single space, so a null or blank column would
            // still leave its separator in the expected text.
            r << c.join(u' ');
        }
        return r;
    }
    std::unique_ptr<TEdicaoDocFinanceiro> Novo()
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 30, 1, QStringLiteral("DOCREC"));
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_FALSE(e->NaoInicializado());
        e->Interativo = false;
        return e;
    }
    // The import as the link runs it, with the number typed in its dialog; the error shown, if any.
    static QString Importar(TEdicaoDocFinanceiro &e, const QString &numero)
    {
        ui::ScopedModalRunner runner([numero](QWidget *janela) {
            auto *d = qobject_cast<TPedeOrcamentoQXW *>(janela);
            // Any other window that opens during the import is cancelled, so an unexpected dialog
            // cannot hang the test.
            if (!d)
                return int(ui::ModalResult::Cancel);
            d->edtOrcamento->setText(numero);
            // The dialog's own OK handler runs, so its check of the number is part of the import.
            // Only after it returns normally is Ok reported.
            d->btnOKClick();
            return int(ui::ModalResult::Ok);
        });
        try {
            sf::lblImportaOrcamentoClick(e);
        } catch (const EErro &x) {
            // EErro is caught first because its message is already a QString. Other exceptions are
            // converted from what(), and an empty result stands for an import without error.
            return x.Mensagem();
        } catch (const std::exception &x) {
            return QString::fromUtf8(x.what());
        }
        return {};
    }
};

TEST_F(OrcamentoDoParceiro, RecusasAntesDeQualquerMudanca)
{
    auto e = Novo();
    // No budget 7 is stored, and 6 exists with status 'E', so the two refusals come from different
    // checks.
    EXPECT_EQ(Importar(*e, QStringLiteral("7")), QString::fromUtf8("Orçamento 7 não existe."));
    EXPECT_EQ(Importar(*e, QStringLiteral("6")), QString::fromUtf8("Orçamento 6 não está aprovado."));
    // Both refusals must come before the document is touched, so its customer is still null.
    EXPECT_TRUE(e->TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).isNull());
    // the dialog refuses an empty number
    TPedeOrcamentoQXW dialogo(nullptr);
    try {
        dialogo.btnOKClick();
        // Reached only when the handler throws nothing, which would mean that the empty number was
        // accepted.
        ADD_FAILURE() << "an empty budget number passed";
    } catch (const EErro &x) {
        EXPECT_EQ(x.Mensagem(), QString::fromUtf8("É preciso informar o orçamento."));
    }
    // a budget imported already asks first; No imports nothing
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (NUMINT, TIPO, OrcamentoQXW) values (321, 'Simples faturamento', 5)"));
    {
        // The presenter lives only in this block, and its answer is queued before the import
        // because the question is asked while it runs.
        ui::RecordingPresenter perguntas;
        perguntas.answers << ui::ModalResult::No;
        // Answering No ends the import with an error message of its own, which Importar returns
        // like any other.
        EXPECT_EQ(Importar(*e, QStringLiteral("5")), QString::fromUtf8("O orçamento não foi importado."));
        EXPECT_TRUE(perguntas.texts().contains(QString::fromUtf8("O orçamento número 5 já foi importado para o Simples Faturamento "
                                                                 "número interno 321. Deseja importar novamente?")));
    }
    EXPECT_TRUE(e->ItensDoDocumento()->isEmpty());
}

TEST_F(OrcamentoDoParceiro, OClientePeloCPFPeloNomeOuCopiado)
{
    // Registration 1 has the budget customer's CPF under another name, 2 has only a matching name,
    // and 3 and 4 have a null and an empty CPF.
    ModuloDados->Geral.execute(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Ana S.', '12345678909'), "
                                                 "(2, 'Bruno Lima', NULL), (3, 'Sem documento', NULL), (4, 'Sem documento 2', '')"));
    const sf::ClienteDoOrcamentoQXW ana = sf::BuscarClienteDoOrcamentoQXW(5);
    EXPECT_EQ(ana.Nomecad, QStringLiteral("Ana Souza"));
    EXPECT_EQ(sf::BuscarClientePorCPF(ana.Cgccpf), 1);       // the CPF wins over the name
    EXPECT_EQ(sf::BuscarClientePorNome(QStringLiteral("Bruno Lima")), 2);
    // Registration 4 holds an empty CPF, so a plain comparison with the empty argument would find
    // it. The search must return 0, the value for no customer.
    EXPECT_EQ(sf::BuscarClientePorCPF(QString()), 0);         // never a registration without one

    // copied: the budget's own registration only, as a customer, with its customer data
    const int antes = Valor(QStringLiteral("count(*) from CADASTRO")).toInt();
    // Neither the CPF nor the name of budget 8's customer is registered here, which is the
    // situation in which a copy is needed.
    const int novo = sf::IncluirClienteDoOrcamento(sf::BuscarClienteDoOrcamentoQXW(8));
    // Exactly one more row, although the partner has two registrations called "Carla Dias". The
    // CPF checked below tells 72 from 73.
    EXPECT_EQ(Valor(QStringLiteral("count(*) from CADASTRO")).toInt(), antes + 1);
    EXPECT_EQ(Valor(QStringLiteral("NOMECAD from CADASTRO where NUMCAD = %1").arg(novo)).toString(), QStringLiteral("Carla Dias"));
    EXPECT_EQ(Valor(QStringLiteral("CGCCPF from CADASTRO where NUMCAD = %1").arg(novo)).toString(), QStringLiteral("11122233396"));
    EXPECT_EQ(Valor(QStringLiteral("Classe from CLASSCAD where NUMCAD = %1").arg(novo)).toString(), QStringLiteral("Cliente"));
    EXPECT_EQ(Valor(QStringLiteral("Fonte from CLIENTE where CLIENTE = %1").arg(novo)).toString(), QStringLiteral("Cli"));
    // This text exists only in the partner's CLIENTE row, so it proves that the customer data came
    // along with the registration.
    EXPECT_EQ(Valor(QStringLiteral("REFENT from CLIENTE where CLIENTE = %1").arg(novo)).toString(), QString::fromUtf8("Portão azul"));
}

TEST_F(OrcamentoDoParceiro, UmaCopiaQueFalhaNaoDeixaCadastroNemItens)
{
    // this database refuses the customer row: the registration goes with it and nothing is filled
    Criar(NoPostgres() ? QStringLiteral("CREATE FUNCTION recusa_cliente() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                        "RAISE EXCEPTION 'cliente recusado'; END $$; "
                                        "CREATE TRIGGER recusa_cliente BEFORE INSERT ON \"CLIENTE\" FOR EACH ROW EXECUTE FUNCTION recusa_cliente()")
                       : QStringLiteral("create trigger RecusaCliente before insert on CLIENTE begin select raise(abort, 'cliente recusado'); end"));
    auto e = Novo();
    const int antes = Valor(QStringLiteral("count(*) from CADASTRO")).toInt();
    // The message is searched for, not compared whole, because a database driver may wrap the
    // trigger's text in its own.
    EXPECT_TRUE(Importar(*e, QStringLiteral("8")).contains(u"cliente recusado"));
    // The registration is written before the customer row is refused, so an unchanged count shows
    // that the transaction was rolled back as a whole.
    EXPECT_EQ(Valor(QStringLiteral("count(*) from CADASTRO")).toInt(), antes);
    EXPECT_EQ(Valor(QString::fromUtf8("count(*) from CLASSCAD where Classe = 'Cliente'")).toInt(), 0);
    EXPECT_TRUE(e->ItensDoDocumento()->isEmpty());
    // The document is filled only after the copy succeeds, so both its items and its customer stay
    // empty.
    EXPECT_TRUE(e->TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).isNull());
}

TEST_F(OrcamentoDoParceiro, ODocumentoTomaCabecalhoItensVendedoresEParcelas)
{
    // The CPF equals that of the partner's customer 70, so the import finds this registration and
    // copies nothing.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Ana S.', '12345678909')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into CLIENTE (CLIENTE) values (1)"));
    auto e = Novo();
    EXPECT_EQ(Importar(*e, QStringLiteral("5")), QString());
    db::Dataset &m = e->TabelaEdicao;
    // The document gets this firm's number 1 and not the partner's 70, since the numbers of the
    // two databases are unrelated.
    EXPECT_EQ(m.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 1);
    EXPECT_EQ(m.fieldByName(QStringLiteral("OrcamentoQXW")).asInteger(), 5);
    EXPECT_EQ(m.fieldByName(QStringLiteral("HISTORICO")).asString(), QString::fromUtf8("Lançamento referente ao orçamento 5 da base da QXW."));
    EXPECT_NEAR(m.fieldByName(QStringLiteral("FRETE")).asFloat(), 12.5, 1e-9);
    // the lines that went into an order, in the budget's order
    EXPECT_EQ(Linhas(*e->ItensDoDocumento(), {"NUMREF", "QTDE", "COMPLEMENTO", "VALOR", "ValorBrutoSV", "DescontoSV"}),
              (QStringList{"2 1 1 30 30 0", "1 2 2 45 100 10"}));
    // Conjunto returns a pointer that is dereferenced next, so the test stops here if it is null.
    db::Dataset *vendedores = e->Conjunto(QStringLiteral("qryDocrecvnd"));
    ASSERT_TRUE(vendedores);
    // Salesperson 74 appears as 9, the VendedorPUD of the partner's VENDEDOR row, and the
    // commission of 3 becomes the share. The second row for the same person has the function
    // 'Montador' and is left out.
    EXPECT_EQ(Linhas(*vendedores, {"Vendedor", QString::fromUtf8("Participação"), QString::fromUtf8("Observação")}), QStringList{"9 3 Loja"});
    // Both due dates come over as separate instalments with their amount, document code and
    // number.
    EXPECT_EQ(Linhas(*e->Vencimentos(), {"VALOR", "CODDOC", "NUMDOC"}), (QStringList{"60 BOL 1", "60 BOL 2"}));
    // After a successful import the link is disabled, so a second budget cannot be started from it
    // on the same document.
    EXPECT_FALSE(e->lblImportarOrcamento->isEnabled());
}

} // namespace orcamentodoparceiro_teste
