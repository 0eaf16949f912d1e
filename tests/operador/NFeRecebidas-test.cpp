// The NF-e issued to the company from "Estoque", "Movimento" > "DFe...": the branch typed,
// "Buscar novos documentos" lists the supplier's note from the stub authority on 127.0.0.1, the
// row clicked, its acknowledgement sent, "Checar Ciência" finds the full document, "Buscar NFe"
// keeps it, and "Importar NFe" as "Contas a Pagar" registers the supplier and opens the editor,
// where the operator classifies the value and saves: the row shows the document that carries it.
#include "operador/Operador.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Segredos.h"
#include "dfe/AutoridadeDFe.h"
#include "dfe/servico/ServicoDFe.h"
#include "platform/db/Param.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>

using namespace operador;

namespace {

// Runs the receipt of a supplier's note from the first query to the payable, with a scripted
// authority answering each call. The fixture starts the program itself, because the option behind
// the menu item has to be on before the login. The test seeds branch, certificate and
// classification codes, then walks the commands in the order the window offers them, checking the
// DFe row between steps. At the end it compares the payable, the stored XML, the supplier and the
// exact sequence of calls to the authority.
class NFeRecebidas : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // the menu item shows only while the installation has the received notes on
        DefinirPersonalizacaoCliente(36, true);
        // Start and login come after the option is set, so the main window is built with the item
        // in its menu.
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    void TearDown() override
    {
        // The option is turned off after the base class has torn down, and must be turned off: it
        // is set through a free function, outside the fixture, and could otherwise carry over into
        // later tests in the same process.
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(36, false);
    }
};

TEST_F(NFeRecebidas, ConsultaCienciaBuscaEImportacao)
{
    const auto &certificado = testsupport::CertificadoDoTitular();
    const QString arquivo = tmp.caminho(QStringLiteral("filial06.pfx"));
    QFile p12(arquivo);
    ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
    p12.write(certificado.Pkcs12);
    // Closing flushes the certificate to disk before the program opens it by the path stored in
    // FILIAL.
    p12.close();
    // RaizCNPJ and ESTAB together form the branch's 14-digit CNPJ, 12345678000191.
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values "
                            "('06', 'Filial Seis', 'MG', '12345678', '000191', '2')"));
    db::Params p;
    p.add(db::Param(QStringLiteral("Arquivo"))).setValue(arquivo);
    // The password goes into the table already encrypted by CifrarSegredo, the form in which
    // SenhaCertificado is kept; the plain one exists only in the test certificate.
    p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(certificado.Senha));
    Executar(QStringLiteral("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha where FILIAL = '06'"), p);
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('066', 'Depósito Seis', '06')"));
    Executar(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', "
                               "'Conta a pagar/receber', '55')"));
    // Category '1' here and cost centre 'ADM' below are the codes typed later in the import
    // editor, so they must exist before it opens.
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Compras')"));
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')"));

    // The same key ties the steps together: it goes into the summary, selects the answer by key
    // and finds the imported rows at the end.
    const QString chave = testdfe::Chave(testdfe::kFornecedor, 4321);
    const QByteArray nota = testdfe::NFeAssinada();
    testdfe::AutoridadeDFe autoridade;
    // The first answer carries just a summary (resNFe) under NSU 5, enough to list the supplier
    // and status but not to import.
    autoridade.Distribuicao(testdfe::RetDistribuicao(
        138, QStringLiteral("5"),
        {{5, "resNFe_v1.01.xsd", testdfe::Resumo(chave, testdfe::kFornecedor, QStringLiteral("Fornecedor & Filhos Ltda"), QStringLiteral("550.10"))}}));
    // The full document under the same NSU, for the consNSU call that follows the acknowledgement.
    autoridade.ConsultaPorNSU(testdfe::RetDistribuicao(138, QStringLiteral("5"), {{5, "procNFe_v4.00.xsd", nota}}));

    EscolherSistema(QStringLiteral("Estoque"));
    // The title ends with the service's version, so it is built from ServicoDFe and keeps matching
    // when the version changes.
    const QString titulo = QString::fromUtf8("Consulta Documentos Fiscais Emitidos por Terceiros - Versão ") + dfe::ServicoDFe().Versao();
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("DFe...")}, titulo);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("06"));
    // Tab leaves the field, so the typed branch is taken before the search is pressed.
    Tecla(Qt::Key_Tab);
    respostas.Concluir();
    Clicar(janela, QStringLiteral("Buscar novos documentos"));
    respostas.Concluir();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Nome")), QStringLiteral("Fornecedor & Filhos Ltda"));
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QStringLiteral("Autorizado"));

    ClicarNaCelula(grade, 0, QStringLiteral("NSU"));
    // Botao gives null for a command that is not on offer, which is how this test checks
    // availability.
    EXPECT_EQ(Botao(janela, QStringLiteral("Buscar NFe")), nullptr) << "not before the acknowledgement";
    Clicar(janela, QString::fromUtf8("Enviar ciência do documento"));
    respostas.Concluir();
    // Sending sets Ciencia; CienciaConfirmada is a separate flag, checked after "Checar Ciência".
    EXPECT_EQ(Valor(QStringLiteral("select Ciencia from DFe where NSU = 5")).toString(), QStringLiteral("S"));
    Clicar(janela, QString::fromUtf8("Checar Ciência"));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select CienciaConfirmada from DFe where NSU = 5")).toString(), QStringLiteral("S"));
    // Scripted only now, so the key queries made earlier find no document prepared for them.
    autoridade.ConsultaPorChave(chave, testdfe::RetDistribuicao(138, QStringLiteral("0"), {{5, "procNFe_v4.00.xsd", nota}}));
    Clicar(janela, QStringLiteral("Buscar NFe"));
    respostas.Concluir();
    ASSERT_NE(Botao(janela, QStringLiteral("Importar NFe")), nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();

    // "Contas a Pagar" at the place of the branch; the supplier is registered on the way
    Clicar(janela, QStringLiteral("Contas a Pagar"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("066"));
    Tecla(Qt::Key_Tab);
    // This reply and the editor's handler are registered before "Importar NFe" is clicked, because
    // both dialogs come up while that command runs.
    respostas.Mensagem(QString::fromUtf8("O fornecedor não está cadastrado. Deseja cadastrar?"), QStringLiteral("Sim"));
    respostas.Quando(
        [](QWidget *editor) {
            EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Importação de nota fiscal eletrônica - Contas a Pagar"));
            Aba(editor, QString::fromUtf8("Classificação"));
            // Category and cost centre each take the whole value, 550,10 typed with a decimal
            // comma, equal to the 550.10 of the summary.
            NovaLinha(editor->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev")), QStringLiteral("Categoria"),
                      {QStringLiteral("1"), QStringLiteral("550,10")});
            NovaLinha(editor->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc")), QStringLiteral("Centro de custo"),
                      {QStringLiteral("ADM"), QStringLiteral("550,10")});
            Clicar(editor, QStringLiteral("OK"));
        },
        QStringLiteral("o editor da nota importada"));
    Clicar(janela, QStringLiteral("Importar NFe"));
    respostas.Concluir(5000);

    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ChaveNFE = '%1'").arg(chave)).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML where ChaveNFe = '%1'").arg(chave)).toInt(), 1);
    // No supplier was seeded, so this row comes from answering "Sim"; the CNPJ is in CADASTRO,
    // hence the join.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FORNEC f join CADASTRO c on c.NUMCAD = f.FORNECEDOR where c.CGCCPF = '%1'")
                        .arg(testdfe::kFornecedor))
                  .toInt(),
              1);
    EXPECT_FALSE(TextoDaCelula(grade, 0, QStringLiteral("Interno")).isEmpty()) << "the row shows the document";
    // Once the row has its payable the command is withdrawn, so the same note is not imported
    // twice.
    EXPECT_EQ(Botao(janela, QStringLiteral("Importar NFe")), nullptr);
    // The comparison covers order as well as count. Two key queries precede the event, and nothing
    // follows the last consChNFe, so the import itself works from the stored document without
    // calling the authority.
    EXPECT_EQ(autoridade.Chamados(), (std::vector<std::string>{"distNSU", "consChNFe", "consChNFe", "evento", "consNSU", "consChNFe"}));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
