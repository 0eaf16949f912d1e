// The registration window's own parts as an operator meets them on the real window: the
// client's and supplier's defaults from the company's parameters, the number checks and the
// company's data by CNPJ, and the employee's gateway instance against the loopback gateway.
#include "EditorDeCadastro.h"

#include "../maladireta/ApoioMalaDireta.h"
#include "database/procedures/ConsultasExternas.h"
#include "masterdata/cadastro/CadastroDocumentos.h"
#include "masterdata/cadastro/EdicaoContato.h"
#include "masterdata/maladireta/MalaDiretaFuncionario.h"
#include "masterdata/maladireta/ReceitaFederal.h"

#include <QRadioButton>
#include <QTest>

namespace {

// Adds to the editor fixture the reset of the replaceable sources and settings that these tests
// install, and two shortcuts for company parameters and for the number box.
class PartesDoCadastro : public EditorDeCadastro {
protected:
    // Runs even when an ASSERT ends a test early. Some installed functions capture locals of the
    // test body by reference, and those no longer exist here, so they are replaced before the base
    // class tears down the rest.
    void TearDown() override
    {
        database::DefinirFonteDeCNPJ({});
        DefinirAbridorDaReceitaFederal({});
        DefinirConfiguracaoReceitaFederal(std::nullopt);
        DefinirConfiguracaoGatewayMensagens(std::nullopt);
        DefinirArquivoDaChaveDeSegredos({});
        EditorDeCadastro::TearDown();
    }
    // Takes the text that follows "set", quotes included, and applies it to every PARFN row. The
    // open dataset would go on holding the rows it had read, so it is closed and opened again.
    // ModuloDados must already exist, which means calling this after abrir() or abrirEditor().
    static void parametros(const QString &atribuicoes)
    {
        ModuloDados->Empresa.execute(QStringLiteral("update PARFN set ") + atribuicoes);
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
    }
    // Types a number into CGCCPF and leaves the box, as the operator does.
    static void digitarNumero(TEdicaoCadastro *e, const QString &texto)
    {
        digitar(e->edtCGCCPF, texto);
        // Moving the focus to another box is what triggers the number check; the pending events
        // are then processed so that its effects are in place on return.
        e->edtNOMECAD->setFocus();
        QApplication::processEvents();
    }
};

// Saves a company and then a person in the same window, so the second half also shows that nothing
// of the company's marks carries over to the next new record.
TEST_F(PartesDoCadastro, NovosClienteEFornecedorTomamAsContasEAsMarcasDaPessoa)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // The four accounts differ from one another, so a value copied into the wrong column or the
    // wrong table fails a check below.
    parametros(QStringLiteral("CodctaPadraoCliente='1.1.2.01', CodctaPadraoClienteAdiantamento='2.1.5.01', "
                              "CodctaPadraoFornecedor='2.1.1.01', CodctaPadraoFornecedoresAdiantamento='1.1.5.02'"));

    // A company with a state registration: an ICMS contributor, with the company's accounts.
    editor->btnIncluir->click();
    digitarNumero(editor, QStringLiteral("11444777000161"));
    // This registration is what separates the company's CONTICMS of S from the person's N further
    // down.
    digitar(editor->edtINSCEST, QStringLiteral("0623079040081"));
    preencherEmpresa(editor, QStringLiteral("Distribuidora Gama Ltda"), QStringLiteral("Gama"));
    classificar(editor, QStringLiteral("Cliente;Fornecedor"));
    editor->btnAplicar->click();
    // The test does not choose the Numcad, so it is looked up by name. A result of 0 means that
    // the save did not go through, and the messages shown are printed.
    const int n = contar(QStringLiteral("select Numcad from Cadastro where Nomecad='Distribuidora Gama Ltda'"));
    ASSERT_GT(n, 0) << mostrado().toStdString();
    EXPECT_EQ(texto(QStringLiteral("select CGCCPF from Cadastro where Numcad=%1").arg(n)), QStringLiteral("11444777000161"));
    // Each arg call fills the lowest marker left: the first puts the column in %1, the second the
    // number in %2. The template itself stays unchanged and serves every column.
    const QString cliente = QStringLiteral("select %1 from CLIENTE where CLIENTE=%2");
    EXPECT_EQ(texto(cliente.arg(QStringLiteral("CODCTA")).arg(n)), QStringLiteral("1.1.2.01"));
    EXPECT_EQ(texto(cliente.arg(QStringLiteral("CODCTAAdiantamento")).arg(n)), QStringLiteral("2.1.5.01"));
    EXPECT_EQ(texto(cliente.arg(QStringLiteral("[Contabilizar Provisão]")).arg(n)), QStringLiteral("S"));
    EXPECT_EQ(texto(cliente.arg(QStringLiteral("CONTICMS")).arg(n)), QStringLiteral("S"));
    const QString fornecedor = QStringLiteral("select %1 from FORNEC where FORNECEDOR=%2");
    EXPECT_EQ(texto(fornecedor.arg(QStringLiteral("CODCTA")).arg(n)), QStringLiteral("2.1.1.01"));
    EXPECT_EQ(texto(fornecedor.arg(QStringLiteral("CODCTAAdiantamento")).arg(n)), QStringLiteral("1.1.5.02"));
    EXPECT_EQ(texto(fornecedor.arg(QStringLiteral("[Contabilizar Provisão]")).arg(n)), QStringLiteral("S"));

    // A person: no ICMS and no withholding, whatever the row held.
    editor->btnIncluir->click();
    // Chosen before the number is typed, so that the eleven digits are checked as a CPF and not as
    // a CNPJ.
    editor->rbtCPF->click();
    digitarNumero(editor, QStringLiteral("52998224725"));
    preencherEmpresa(editor, QStringLiteral("Maria da Silva"), QString());
    classificar(editor, QStringLiteral("Cliente"));
    editor->btnAplicar->click();
    const int p = contar(QStringLiteral("select Numcad from Cadastro where Nomecad='Maria da Silva'"));
    ASSERT_GT(p, 0) << mostrado().toStdString();
    for (const char *coluna : {"RetemISS", "RetentorCSLL_COFINS_PIS", "RetentorPIS", "RetentorCSLL", "RetentorCOFINS", "CONTICMS"})
        EXPECT_EQ(texto(cliente.arg(QString::fromLatin1(coluna)).arg(p)), QStringLiteral("N")) << coluna;
    // The short name was typed empty for this person, so SIGLACLI takes the full name.
    EXPECT_EQ(texto(cliente.arg(QStringLiteral("SIGLACLI")).arg(p)), QStringLiteral("Maria da Silva"));
}

// Follows one new record through a refused number, a number that fills the company, and a refused
// city, then saves it. abrirEditor reuses the main window opened here, so the city row is already
// in place when the editor is created.
TEST_F(PartesDoCadastro, NumeroConferidoEEmpresaPreenchidaPeloCNPJ)
{
    // The city table has rows before the window opens, which switches its city checks on.
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ModuloDados->Geral.execute(
        QStringLiteral("insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')"));
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    int consultas = 0;
    // Stands in for the lookup by CNPJ: it counts each call and answers for a single number, with
    // no data for others. The count tells a number refused before the lookup from one that was
    // looked up and not found.
    database::DefinirFonteDeCNPJ([&](const QString &cnpj, const db::Connection *) -> std::optional<database::DadosDoCNPJ> {
        ++consultas;
        if (cnpj != u"11222333000181")
            return std::nullopt;
        database::DadosDoCNPJ d;
        d.NOMECAD = QStringLiteral("Mineração Delta SA");
        d.IDENT = QStringLiteral("Delta");
        d.ENDERECO = QStringLiteral("Avenida Afonso Pena");
        d.NUMERO = QStringLiteral("1500");
        d.BAIRRO = QStringLiteral("Centro");
        // Written in capitals on purpose of the comparison below: the city table holds Belo
        // Horizonte, and that spelling must reach the field.
        d.CIDADE = QStringLiteral("BELO HORIZONTE");
        d.ESTADO = QStringLiteral("MG");
        d.CEP = QStringLiteral("30130005");
        d.ABERTURA = QDate(1998, 4, 2);
        d.CGCCPF = cnpj;
        return d;
    });

    editor->btnIncluir->click();
    // A CNPJ with a wrong check digit is refused and looks nothing up.
    presenter.shown.clear();
    // For the first twelve digits, 112223330001, the weighted sum is 102, which leaves 3 when
    // divided by 11, so the first check digit is 8. With it the sum is 120, which leaves 10, so
    // the second is 1. The number ending in 81 is therefore valid and the one ending in 82 is not.
    digitarNumero(editor, QStringLiteral("11222333000182"));
    EXPECT_TRUE(mostrado().contains(QStringLiteral("CNPJ inválido"))) << mostrado().toStdString();
    EXPECT_EQ(consultas, 0);

    // A valid one fills the company, the city as the city table writes it.
    presenter.shown.clear();
    digitarNumero(editor, QStringLiteral("11222333000181"));
    // Exactly one lookup for one exit from the box; a check that ran twice would give 2.
    EXPECT_EQ(consultas, 1);
    const auto campo = [editor](const char *nome) { return editor->TabelaEdicao.fieldByName(QString::fromLatin1(nome)).asString(); };
    EXPECT_EQ(campo("NOMECAD"), QStringLiteral("Mineração Delta SA")) << mostrado().toStdString();
    EXPECT_EQ(campo("ENDERECO"), QStringLiteral("Avenida Afonso Pena"));
    EXPECT_EQ(campo("ESTADO"), QStringLiteral("MG"));
    EXPECT_EQ(campo("CIDADE"), QStringLiteral("Belo Horizonte"));
    // The lookup's answer sets no country, so this value comes from the window.
    EXPECT_EQ(campo("PAIS"), QStringLiteral("BRASIL"));
    // The opening date goes into the field that holds a person's birth date, which is why the
    // label is checked as well.
    EXPECT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("DATNASC")).asDateTime().date(), QDate(1998, 4, 2));
    EXPECT_EQ(editor->lblDATNASC->text(), QStringLiteral("Data de fundação"));

    // A city outside the city table of its state is refused.
    presenter.shown.clear();
    escrever(editor->edtCidade, QStringLiteral("Gotham"));
    editor->edtNOMECAD->setFocus();
    QApplication::processEvents();
    // The field keeps the last accepted city, and the save that follows must write that one and
    // not the text just typed.
    EXPECT_EQ(campo("CIDADE"), QStringLiteral("Belo Horizonte")) << mostrado().toStdString();
    editor->btnAplicar->click();
    EXPECT_EQ(texto(QStringLiteral("select Cidade from Cadastro where Nomecad='Mineração Delta SA'")), QStringLiteral("Belo Horizonte"))
        << mostrado().toStdString();
}

// Loads an employee whose gateway token is stored encrypted, asks for the QR code, and then
// examines the requests the loopback gateway received.
TEST_F(PartesDoCadastro, InstanciaDoFuncionarioNoGatewayComOTokenDoContrato)
{
    using namespace maladireta;
    PastaVigiada pasta;
    httptest::Server gateway;
    // Set before CifrarSegredo is called below, so that the token is encrypted under the key file
    // that the window will also use.
    DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("config/tessela.chave")));
    ConfigurarGateway(gateway);
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (40, 'Joana Operadora')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into ClassCad (NUMCAD, Classe) values (40, 'Funcionário')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into [Funcionário] (NUMFUN, IdMalaDireta, TokenMalaDireta) values (40, 'INST-J', '%1')")
                                     .arg(CifrarSegredo(QStringLiteral("Token-Joana-77"))));
    // The path carries the token in plain form while the table holds it encrypted, so these
    // replies are reached only if the window decrypts what it read.
    const QByteArray caminho = "/instances/INST-J/token/Token-Joana-77/";
    gateway.setReply(caminho + "status", {200, {}, R"({"connected":false})"});
    gateway.setReply(caminho + "qr-code/image", {200, {}, RespostaDoQrCode(ImagemDeTeste())});

    // The key text has to be set before the search, which loads the record it names. The rows were
    // inserted after the window opened, so this search is what brings them in.
    editor->DefinirTextoDaChave(QStringLiteral("40"));
    editor->BuscarRegistroDaChave();
    ASSERT_EQ(numero(editor), 40) << mostrado().toStdString();
    EXPECT_TRUE(guiasVisiveis(editor).contains(QStringLiteral("Funcionário")));
    // The stored token is never shown.
    EXPECT_TRUE(editor->edtTokenMalaDireta->text().isEmpty());
    editor->btnqrCode->click();
    EXPECT_TRUE(MesmaImagem(editor->MalaDireta->Painel().ImagemDoQrCode(), ImagemDeTeste())) << mostrado().toStdString();

    const QList<httptest::Request> pedidos = gateway.requests();
    // Stops here on a short list, because front() and back() on an empty one are not allowed. More
    // than two requests are accepted as long as the status comes first and the image last.
    ASSERT_GE(pedidos.size(), 2);
    EXPECT_EQ(pedidos.front().target, caminho + "status");
    EXPECT_EQ(pedidos.back().target, caminho + "qr-code/image");
    // Two tokens are in play: the path names the instance's own, and this header must carry the
    // client's on every request.
    for (const httptest::Request &p : pedidos)
        EXPECT_EQ(p.header("Client-Token"), kTokenCliente.toUtf8()) << p.target.constData();
    pasta.Conferir();
}

// Edits a stored contact in its own form, opened from the client's grid, and checks the database
// after the registration is applied.
TEST_F(PartesDoCadastro, ContatoDoClienteEditadoPeloDuploCliqueEGravadoComOCadastro)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (50, 'Comercial Épsilon')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into ClassCad (NUMCAD, Classe) values (50, 'Cliente')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI) values (50, 'Épsilon')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor) values (50, 'Ana', 'Compras')"));
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    editor->DefinirTextoDaChave(QStringLiteral("50"));
    editor->BuscarRegistroDaChave();
    ASSERT_EQ(numero(editor), 50) << mostrado().toStdString();
    // With a single contact loaded, the double click below can only open that one.
    ASSERT_EQ(editor->qryContatos.recordCount(), 1);

    QString titulo;
    {
        // Takes the place of the operator while the modal form is up: the function receives the
        // form, types, closes it and returns its result. The enclosing braces end the runner's
        // life before the save, so it does not answer windows shown later.
        ui::ScopedModalRunner formulario([&](QWidget *w) {
            // Another kind of window is cancelled without being touched; titulo then stays empty
            // and the title check after the block fails.
            auto *f = qobject_cast<TEdicaoContato *>(w);
            if (!f)
                return int(ui::ModalResult::Cancel);
            titulo = f->windowTitle();
            EXPECT_EQ(f->edtNome->text(), QStringLiteral("Ana"));
            digitar(f->edtCargo, QStringLiteral("Gerente de compras"));
            f->btnFechar->click();
            return ui::modalResult(f);
        });
        editor->wwgContatosClienteDblClick();
    }
    EXPECT_EQ(titulo, QStringLiteral("Contatos: Edição"));
    // The contact form changed the record inside the window; the query below runs after the whole
    // registration is applied.
    editor->btnAplicar->click();
    EXPECT_EQ(texto(QStringLiteral("select Cargo from CONTATOS where Numcad=50")), QStringLiteral("Gerente de compras"))
        << mostrado().toStdString();
}

// Serves the registration certificate from a local server and follows the import link, then checks
// both the fields on screen and the saved row.
TEST_F(PartesDoCadastro, ComprovanteDaReceitaPeloLinkPreencheOCadastro)
{
    httptest::Server servico;
    TConfiguracaoReceitaFederal c;
    c.Endereco = servico.baseUrl() + QStringLiteral("/cnpjreva");
    // The server is reached over its own certificate, so the client is given the matching
    // authority file.
    c.ArquivoDeCertificados = servico.caFile();
    c.TempoLimite = 10;
    DefinirConfiguracaoReceitaFederal(c);
    QList<QUrl> abertas;
    // Records each address the window would open and reports success, so the test can assert that
    // the import opened none.
    DefinirAbridorDaReceitaFederal([&](const QUrl &u) {
        abertas << u;
        return true;
    });
    // In the reply each label stands on a line of its own with its value on the next. The accented
    // labels need the UTF-8 charset declared in the header to match the encoded body.
    servico.setReply("/cnpjreva/Cnpjreva_Comprovante.asp",
                     {200, {{"Content-Type", "text/plain; charset=utf-8"}},
                      QStringLiteral("NÚMERO DE INSCRIÇÃO\r\n11.222.333/0001-81\r\nNOME EMPRESARIAL\r\nÔMEGA TRANSPORTES LTDA\r\n"
                                     "LOGRADOURO\r\nR DOS TROPEIROS\r\nCEP\r\n30.140-071\r\nUF\r\nMG\r\n")
                          .toUtf8()});
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ModuloDados->Geral.execute(QStringLiteral("insert into Estados (Estado, Nome) values ('MG', 'Minas Gerais')"));
    // The stored number is the one in the reply without its punctuation: 11.222.333/0001-81
    // against 11222333000181.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, CGCCPF, NOMECAD) values (60, '11222333000181', 'Omega')"));
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    editor->DefinirTextoDaChave(QStringLiteral("60"));
    editor->BuscarRegistroDaChave();
    ASSERT_EQ(numero(editor), 60) << mostrado().toStdString();

    // Emitting the label's signal has the effect of a click on its link without having to find the
    // link's position on screen.
    emit editor->lblImportarReceitaFederal->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("NOMECAD")).asString(), QStringLiteral("ÔMEGA TRANSPORTES LTDA"))
        << mostrado().toStdString();
    editor->btnAplicar->click();
    // The punctuation is dropped on the way to the table: 30.140-071 is stored as 30140071.
    EXPECT_EQ(texto(QStringLiteral("select CEP from Cadastro where Numcad=60")), QStringLiteral("30140071")) << mostrado().toStdString();
    EXPECT_EQ(texto(QStringLiteral("select Endereco from Cadastro where Numcad=60")), QStringLiteral("R DOS TROPEIROS"));
    EXPECT_EQ(texto(QStringLiteral("select Estado from Cadastro where Numcad=60")), QStringLiteral("MG"));
}

}

namespace {

// A wrong number typed and left with the Tab key, or with a click on Aplicar straight from the
// box, is refused once, and nothing is saved.
TEST_F(PartesDoCadastro, NumeroInvalidoERecusadoUmaSoVez)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // Each wrong number is tried by both ways out of the box. Its last digit is one too high: the
    // valid numbers end in 81 and 25, these in 82 and 26.
    struct Caso {
        bool cpf;
        const char *numero, *mensagem;
        bool peloBotao;
    } casos[] = {
        {false, "11222333000182", "CNPJ inválido", false},
        {false, "11222333000182", "CNPJ inválido", true},
        {true, "52998224726", "CPF inválido", false},
        {true, "52998224726", "CPF inválido", true},
    };
    for (const Caso &c : casos) {
        // Adds the number and the way out to any failure message, since the four cases share the
        // same checks.
        SCOPED_TRACE(std::string(c.numero) + (c.peloBotao ? " Aplicar" : " Tab"));
        QTest::mouseClick(editor->btnIncluir, Qt::LeftButton);
        // The rest of the record is filled first, which leaves the number as the last thing typed
        // before Tab or Aplicar and as the only reason for a refusal.
        preencherEmpresa(editor, QStringLiteral("Comércio Zeta"), QStringLiteral("Zeta"));
        if (c.cpf)
            QTest::mouseClick(editor->rbtCPF, Qt::LeftButton);
        else
            QTest::mouseClick(editor->rbtCNPJ, Qt::LeftButton);
        // Cleared after the earlier clicks and typing, so the counts below cover the number alone.
        presenter.shown.clear();
        digitar(editor->edtCGCCPF, QString::fromLatin1(c.numero));
        if (c.peloBotao) {
            // A simulated mouse click can move the focus as a real one does, while click() would
            // not. Leaving the box and applying can then both check the number, and the refusal
            // must still appear once.
            QTest::mouseClick(editor->btnAplicar, Qt::LeftButton);
        } else {
            QTest::keyClick(editor->edtCGCCPF, Qt::Key_Tab);
            QApplication::processEvents();
        }
        // The first count wants the exact message once; the second rules out any other message
        // beside it.
        EXPECT_EQ(presenter.texts().count(QString::fromUtf8(c.mensagem)), 1) << mostrado().toStdString();
        EXPECT_EQ(presenter.texts().size(), 1) << mostrado().toStdString();
        EXPECT_EQ(contar(QStringLiteral("select count(*) from Cadastro where Nomecad='Comércio Zeta'")), 0);
        // The refused record is still pending, so it is cancelled before the next case includes
        // another. Interativo is off only during the cancel and is put back for the cases that
        // follow.
        editor->Interativo = false;
        editor->TabelaEdicao.cancel();
        editor->Interativo = true;
    }
}

}
