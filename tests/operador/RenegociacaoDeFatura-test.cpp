// "Cadastro" > "Fatura" > "Pagar" > "Renegociação...": the fatura's pending billing document
// picked, "Renegociar..." opens its rows, the 1.000,00 split into 600,00 and a new row of 400,00
// with its own due date typed in the grid, and both billing documents written.
#include "operador/Operador.h"

#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace operador;

namespace {

// The rows of a fatura of 1000 and its single billing document are written straight to the
// database before the operator signs in. The test then splits that document through the screen and
// checks the result with queries, not with what the grid shows. SetUp depends on its order: the
// suite is started, the rows are inserted, and only then is the session entered. The test's
// Executar opens its own administrator connection, separate from the operator's session.
class RenegociacaoPeloMenu : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        // The order of the statements matters. DOCPAGEV and DOCPAGCC take max(NUMINT), which must
        // be the 'COB' document inserted just before them. The 'FAT' document is put in fatura 1
        // with SITPGTO 'T', while the billing document stays 'P'. The 2099 dates keep both from
        // being overdue on the day of the run.
        Executar(QString::fromUtf8(
            "insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC, TIPO, CODDOCGER) values ('FAT', 'Fatura', 'Conta a pagar/receber', 'COB')\n"
            "insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC, TIPO, NUMERACAO) values ('COB', 'Cobrança', 'Cobrança', 'N')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Gráfica Central', 'N')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'GRAF')\n"
            "insert into FATURAPG (FATURA, FORNECEDOR, DATAEMI, DATAVENC, VALOR) values (1, 10, '2099-01-02', '2099-02-10', 1000)\n"
            "insert into DOCPAG (Tipo, FORNECEDOR, CODDOC, NUMDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO) "
            "values ('Comum', 10, 'FAT', 1, '2099-01-02', '2099-02-10', 1000, 1000, 'P', 'Impressos')\n"
            "update DOCPAG set FATURA = 1, SITPGTO = 'T' where NUMDOC = 1 and CODDOC = 'FAT'\n"
            "insert into DOCPAG (FORNECEDOR, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO, FATURA) "
            "values (10, 'COB', '2099-01-02', '2099-02-10', 1000, 1000, 'P', 'Cobrança', 1)\n"
            "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) select max(NUMINT), '1', 1000 from DOCPAG\n"
            "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) select max(NUMINT), '1', 'ADM', 1000 from DOCPAG"));
        EntrarNaSuite();
        respostas.Concluir();
    }
    void Executar(const QString &sql)
    {
        // The connection is local, so each call opens its own with the administrator's login.
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(RenegociacaoPeloMenu, UmaCobrancaDivididaEmDuasComSeuVencimento)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Fatura"), QStringLiteral("Pagar"), QString::fromUtf8("Renegociação...")},
                                  QString::fromUtf8("Fatura: Renegociação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the fatura's billing documents, on their tab
    auto *abas = janela->findChild<QTabWidget *>(QStringLiteral("pgcDocs"));
    ASSERT_NE(abas, nullptr);
    // Tab indexes start at 0, so this clicks the second tab.
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, Qt::NoModifier, abas->tabBar()->tabRect(1).center());
    respostas.Concluir(200);
    QAbstractItemView *destino = Grade(janela, 1);
    ASSERT_NE(destino, nullptr);
    ASSERT_EQ(destino->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The click selects the document that "Renegociar..." will work on.
    ClicarNaCelula(destino, 0, QStringLiteral("Valor"));
    // Registered with the dialog's title before the button is clicked, so these steps run when
    // that dialog appears.
    respostas.Quando(
        [](QWidget *dialogo) {
            auto *g = dialogo->findChild<QTableWidget *>(QStringLiteral("grdDocfin"));
            // Row 0 is the existing document, whose 1000 is replaced by 600.
            ClicarNaCelula(g, 0, QStringLiteral("Valor"));
            Digitar(QStringLiteral("600,00"));
            Tecla(Qt::Key_Return);
            // Insert adds the row that the next steps address as row 1, so it has to come before
            // them.
            Tecla(Qt::Key_Insert);
            ClicarNaCelula(g, 1, QStringLiteral("Doc."));
            Digitar(QStringLiteral("COB"));
            Tecla(Qt::Key_Return);
            ClicarNaCelula(g, 1, QStringLiteral("Valor"));
            Digitar(QStringLiteral("400,00"));
            Tecla(Qt::Key_Return);
            ClicarNaCelula(g, 1, QStringLiteral("Vencimento"));
            Digitar(QStringLiteral("10/04/2099"));
            Tecla(Qt::Key_Return);
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("Parcela faturada: Novos vencimentos"));
    Clicar(janela, QStringLiteral("Renegociar..."));
    respostas.Concluir(2000);
    // The filter on 'COB' leaves out the 'FAT' document, which belongs to the same fatura.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where FATURA = 1 and CODDOC = 'COB'")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select sum(VALOR) from DOCPAG where FATURA = 1 and CODDOC = 'COB'")).toDouble(), 1000);
    // With two rows, a sum of 1000 and a smallest value of 400, the other must be 600.
    EXPECT_EQ(Valor(QStringLiteral("select min(VALOR) from DOCPAG where FATURA = 1 and CODDOC = 'COB'")).toDouble(), 400);
    // Year and month are packed into one number: 2099 x 100 + 4 = 209904. The original due date is
    // in February, so April can only come from the new row.
    EXPECT_EQ(Valor(QStringLiteral("select year(max(DATAVENC)) * 100 + month(max(DATAVENC)) from DOCPAG where FATURA = 1 and CODDOC = 'COB'")).toInt(), 209904);
}

} // namespace
