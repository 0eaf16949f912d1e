// The payment authorisation by due date and the advances listing, opened from their menus by
// the operator, their options chosen and their pages sent to a PDF file read back.
#include "operador/Operador.h"

#include "Repositorio/reports/RelatorioBase.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>

using namespace operador;

// The company uses advances, set before the login reads its parameters.
class CopiasEAdiantamentos : public SuiteDoOperador {
protected:
    // The order matters: the base and Iniciar() come first, then the data, and the login comes
    // last.
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        // Makes sure there is a row for the update below to change; if PARFN already has one,
        // nothing is inserted and the update alone sets the option.
        Executar(QStringLiteral("insert into PARFN (UsarAdiantamento) select 'S' where not exists (select 1 from PARFN)"));
        Executar(QStringLiteral("update PARFN set UsarAdiantamento = 'S'"));
        // Person 10 is the supplier of the payables and 11 the customer of the received advance,
        // so a name in a report tells which side it came from. The doubled quote is SQL's escape
        // for the one in d'Ávila.
        Executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Olaria d''Ávila', 'N')"));
        Executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (11, 'Cerâmica Sul', 'N')"));
        // The customers' side: an advance of 700 from person 11, the one the "Rcto" listing has to
        // show.
        Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO, VALORPAGO, SITPGTO, DATAPGTO, DATAEMI)"
                                " values (80, 'Adiantamento', 11, 'AD', 80, 700, 700, 700, 'Q', '2025-02-01', '2025-02-01')"));
        // The 400 left of the supplier's advance: 1000 less two uses of 300. Its NUMINT, 5, is
        // what the advance below stores in Id_PGRCGeradoAdt, so the two values must change
        // together.
        Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO, DATAEMI)"
                                " values (5, 'Comum', 10, 'CD', 9, 400, 400, '2025-04-01')"));
        // The supplier's advance of 1000, used up by 300 + 300 + 400, which leaves a balance of
        // zero.
        Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO, VALORPAGO, SITPGTO,"
                                " DATAPGTO, DATAEMI, SITADT, Id_PGRCGeradoAdt) values (71, 'Adiantamento', 10, 'AD', 71, 1000, 1000, 1000,"
                                " 'Q', '2025-02-01', '2025-02-01', 'B', 5)"));
        // Two common payables, each with one instalment of 300. QString::arg replaces every %1, so
        // NUMINT and NUMDOC get the same value, 101 or 102.
        for (int uso : {101, 102}) {
            Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO, DATAEMI, DATAVENC, HISTORICO)"
                                    " values (%1, 'Comum', 10, 'NF', %1, 0, 300, '2025-03-10', '2025-03-10', 'Telhas')")
                         .arg(uso));
            // NUMADT 71 ties the instalment to the advance, which makes it one of its uses.
            Executar(QStringLiteral("insert into DOCPAGVC (NUMINT, VALOR, DATAVENC, DATAPGTO, SITPGTO, NUMADT)"
                                    " values (%1, 300, '2025-03-10', '2025-03-10', 'Q', 71)")
                         .arg(uso));
        }
        EntrarNaSuite();
        respostas.Concluir();
        saida = tmp.caminho(QStringLiteral("pdf"));
        // A fatal failure in SetUp keeps Google Test from running the test body, so no report is
        // exported to a folder that does not exist.
        ASSERT_TRUE(QDir().mkpath(saida));
    }
    // Opens a report from its menu, lets the caller set the options, exports it to a file called
    // nome and returns the text read back. It returns a value, so the fatal ASSERT macros cannot
    // be used here; failures are recorded with ADD_FAILURE and an empty text is returned.
    QString Pdf(const QString &menu, const QStringList &caminho, const QString &titulo, const QString &nome,
                const std::function<void(QWidget *)> &opcoes)
    {
        QWidget *janela = Abrir(*principal, menu, caminho, titulo);
        if (!janela) {
            ADD_FAILURE() << respostas.TextosMostrados().join(u'\n').toStdString();
            return {};
        }
        auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
        if (!relatorio) {
            ADD_FAILURE() << "not a report window";
            return {};
        }
        Ativar(janela);
        // The options tab is brought forward before the callback runs, so callers can click their
        // options directly.
        Aba(janela, QString::fromUtf8("Opções"));
        opcoes(janela);
        const QString pdf = QDir(saida).filePath(nome);
        // Becomes null if the export destroys the window, which a plain pointer would not show.
        QPointer<QWidget> aberta(janela);
        ExportarEmPdf(relatorio, pdf);
        // With no file the text is empty, so the callers' checks for expected words fail and print
        // it.
        const QString texto = QFile::exists(pdf) ? TextoDoPdf(pdf) : QString();
        // Closes the window only if the export left it open, so that a second call in the same
        // test starts afresh.
        if (aberta && aberta->isVisible())
            Clicar(aberta, QStringLiteral("Fechar"));
        return texto;
    }
    // Folder for the PDF files, created under the temporary directory by SetUp.
    QString saida;
};

// "Cadastro" > "Adiantamento" > "Listagem...": the advance with its two uses and the balance
// written off, their total and nothing left; "Rcto" lists the customers' advance only.
TEST_F(CopiasEAdiantamentos, ListagemDeAdiantamentosNoPdf)
{
    const QString texto = Pdf(QStringLiteral("Cadastro"), {QStringLiteral("Adiantamento"), QStringLiteral("Listagem...")},
                              QStringLiteral("Listagem de adiantamentos"), QStringLiteral("Adiantamentos.pdf"), [](QWidget *janela) {
                                  Clicar(janela, QStringLiteral("Baixados"));
                              });
    EXPECT_TRUE(texto.contains(QStringLiteral("Adiantamentos a fornecedores"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Olaria d'Ávila"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Baixa de saldo"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total das baixas:"))) << texto.toStdString();
    // Either style of separators is accepted, as the format may follow the machine's locale; the
    // same goes for the 400 below.
    EXPECT_TRUE(texto.contains(QStringLiteral("1,000.00")) || texto.contains(QStringLiteral("1.000,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("400.00")) || texto.contains(QStringLiteral("400,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo do adiantamento:"))) << texto.toStdString();

    // The listing is opened again with only "Rcto" clicked, and goes to a file of its own so the
    // first PDF cannot be read by mistake.
    const QString clientes = Pdf(QStringLiteral("Cadastro"), {QStringLiteral("Adiantamento"), QStringLiteral("Listagem...")},
                                 QStringLiteral("Listagem de adiantamentos"), QStringLiteral("Clientes.pdf"), [](QWidget *janela) {
                                     Clicar(janela, QStringLiteral("Rcto"));
                                 });
    EXPECT_TRUE(clientes.contains(QStringLiteral("Adiantamentos de clientes"))) << clientes.toStdString();
    EXPECT_TRUE(clientes.contains(QString::fromUtf8("Cerâmica Sul"))) << clientes.toStdString();
    // An empty text would also pass this check; the two before it prove that the listing was
    // really written.
    EXPECT_FALSE(clientes.contains(QString::fromUtf8("Olaria d'Ávila"))) << clientes.toStdString();
}

// "Movimento" > "Emissão de cópia dos documentos a pagar" > "Comum por vencimento...": one
// authorisation per instalment of the common payables, with the supplier.
TEST_F(CopiasEAdiantamentos, AutorizacaoDePagamentoNoPdf)
{
    // No option is changed, so the report runs with the values its window opens with.
    const QString texto = Pdf(QStringLiteral("Movimento"),
                              {QString::fromUtf8("Emissão de cópia dos documentos a pagar"), QStringLiteral("Comum por vencimento...")},
                              QString::fromUtf8("Cópia de documento a pagar por vencimento"), QStringLiteral("Autorizacao.pdf"),
                              [](QWidget *) {});
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Autorização de pagamento"))) << texto.toStdString();
    // SetUp leaves two instalments of common payables, 101 and 102, so four occurrences come to
    // two for each.
    EXPECT_EQ(texto.count(QString::fromUtf8("Valor líquido :")), 4) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Fornecedor : Olaria d'Ávila"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Histórico : Telhas"))) << texto.toStdString();
    // Advance 71 has the same supplier but its type is not "Comum", so it must stay out.
    EXPECT_FALSE(texto.contains(QStringLiteral("AD 71"))) << texto.toStdString();
}
