// "Enviar", "Buscar Resultado" and "Consultar NFe" through the desk, on the real component with
// the branch's certificate file and enciphered password, against the stub authority: the note
// regenerated, sent, authorised and its file written; a denial warns; a refused regeneration
// sends nothing.
#include "Repositorio/core/Segredos.h"
#include "nfe/DialogosNfe.h"
#include "nfe/balcao/MontarEnvioNfeV3.h"
#include "nfe/servico/StatusEContingencia.h"
#include "platform/ui/Modal.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "nfe/support/NotaDeTeste.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Field.h"
#include "nfe/support/NotaNoBanco.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

using nfe::ServicoWeb;
using testsupport::AutoridadeFalsa;

// Runs the desk end to end on one branch, one client, one sales document and one generated note,
// tied together by their codes: the document's LOCAL 001 leads to branch 01, and its ID_DADOSNFE20
// of 12 to the LoteEnvioNFE row 12. SetUp writes these rows and the certificate file, Preparar
// fills in a desk that the test has made, and the test gives the authority its replies before it
// clicks. The checks then read the database, the folder, the requests the authority received and
// the boxes the presenter recorded.
class EnvioPeloBalcao : public testsupport::EmpresaNoBanco {
protected:
    void SetUp() override
    {
        // The qualified call goes straight to ModuloConectado, so a SetUp of EmpresaNoBanco would
        // not run here; the rows the tests count on are the ones written below.
        ModuloConectado::SetUp();
        database::RegistrarProcedimentosDeNumeracao();
        // A skip or a fatal failure inside the base SetUp ends only that function. Without this
        // check the code below would go on and dereference a null ModuloDados.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The factory is process-wide, so a double set by another test would still be in force; an
        // empty one takes it away.
        nfe::DefinirFabricaDeServicoNFe({});
        pasta = tmp.caminho(QStringLiteral("notas"));
        QDir().mkpath(pasta);
        const auto &t = testsupport::CertificadoDoTitular();
        QFile p12(QDir(pasta).filePath(QStringLiteral("filial01.pfx")));
        ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
        p12.write(t.Pkcs12);
        // The write is buffered, so the file is closed here to have all its bytes on disk before
        // the desk opens it by the path stored in FILIAL.
        p12.close();
        // CADASTRO and DOCUMENT are written through the Geral connection, while the branch and the
        // note go through Empresa. The document row below points here by value only: client 8 and
        // CODDOC 'NFE', whose model 55 puts it in the list of a desk built with false.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Silva')"), false, &ModuloDados->Geral));
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'NF-e', '55')"), false,
                                             &ModuloDados->Geral));
        // The update of PARFN below has no effect on an empty table and reports nothing, so a row
        // must exist first.
        if (Valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
            Executar(QStringLiteral("insert into PARFN default values"));
        // The order matters: FILIAL is emptied before branch 01 goes in, so the updates without a
        // where clause touch that branch alone. The document's number 120 is already used, hence
        // the counter at 121. FATURA 123 is the number the denial box must quote, and SITPGTO 'P'
        // is read back later to prove the document was left alone.
        for (const char *sql : {
                 "update PARFN set GravarNumeracaoNFPorEstacao = 'N'",
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, NumeroNFE, AmbienteNFe20) values ('01', 'Matriz', 'SP', 121, '2')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, SITPGTO, FATURA, ID_DADOSNFE20) values "
                 "(1, 'Venda', 8, '001', '2026-03-02 10:00:00', 'NFE', '1', 120, '5102', 'P', 123, 12)",
             })
            Executar(QString::fromUtf8(sql));
        // One parameter list serves both statements, each taking the names it mentions. Binding
        // spares the XML and the path from being quoted inside the SQL.
        db::Params prm;
        prm.add(db::Param(QStringLiteral("Pasta"))).setValue(pasta);
        prm.add(db::Param(QStringLiteral("Arquivo"))).setValue(p12.fileName());
        // The column holds the enciphered form, so the desk has to decipher it before it can open
        // the certificate file.
        prm.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(t.Senha));
        prm.add(db::Param(QStringLiteral("Xml"))).setValue(QString::fromUtf8(testsupport::NotaDeTeste()));
        prm.add(db::Param(QStringLiteral("Chave"))).setValue(testsupport::kChaveDaNotaDeTeste);
        ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set [DiretórioNãoAssinadas20] = :Pasta, [DiretórioAutorizadas20] = :Pasta, "
                                                       "CertificadoDigital = :Arquivo, SenhaCertificado = :Senha"),
                                     prm);
        // Status '1' is a note generated and not yet sent, the state from which "Enviar" is
        // allowed. Its key and text equal what the builder in Preparar returns, so a regeneration
        // leaves the same note.
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, XML_Envio, [Contigência]) "
                                                       "values (12, '1', :Chave, :Xml, 'N')"),
                                     prm);
    }
    void TearDown() override
    {
        // The component is let go before the base takes down the module, the reverse of the order
        // in which they came up, and the next test starts without it.
        nfe::LiberarObjetoNFeUtil2G();
        ModuloConectado::TearDown();
    }
    // The desk on the branch's March, the builder giving the invoice the tests send.
    static void Preparar(nfe::TMontarEnvioNfeV3 &j, int *geracoes)
    {
        // The pointer is copied into the lambda, so the caller's counter must live as long as the
        // desk may call it. Recusa stays empty in the result, which the desk takes as acceptance.
        j.Chamadas.Montar = [geracoes](const nfe::PedidoDeXmlNfe &) {
            ++*geracoes;
            nfe::ResultadoXmlNfe r;
            r.Chave = testsupport::kChaveDaNotaDeTeste;
            // An access key has 44 digits and the last one is the check digit; Chave43 is the key
            // without it.
            r.Chave43 = r.Chave.left(43);
            r.Xml = testsupport::NotaDeTeste();
            return r;
        };
        j.edtDe->setDate(QDate(2026, 3, 1));
        j.edtAte->setDate(QDate(2026, 3, 31));
        j.edtFilial->setText(QStringLiteral("01"));
        // Setting the text in code moves no focus, so the exit handler is called by hand. It loads
        // the branch and fills the list, and the tests read qryPesquisa right after it.
        j.edtFilialExit();
    }
    // One temporary folder serves as the place of the certificate, of the unsigned notes and of
    // the authorised ones, so the tests look for the written file here.
    QString pasta;
};

TEST_F(EnvioPeloBalcao, EnviarRegeraAssinaComOCertificadoDaFilialERegistraAResposta)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    // The branch is in SP, whose service goes by the name SP3; replies registered under another
    // name would not meet the desk's requests.
    sefaz.Atender(QStringLiteral("SP3"));
    sefaz.Responder(QStringLiteral("SP3"), ServicoWeb::Autorizacao, AutoridadeFalsa::RetEnviNFe(100, testsupport::kChaveDaNotaDeTeste));
    nfe::TMontarEnvioNfeV3 j(nullptr, false);
    int geracoes = 0;
    Preparar(j, &geracoes);
    ASSERT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).asString(), QStringLiteral("1"));
    // A click() on a disabled button is silently ignored, so this stops the test here instead of
    // letting the later checks fail for an unclear reason.
    ASSERT_TRUE(j.btnEnviar->isEnabled());
    j.btnEnviar->click();
    EXPECT_EQ(presenter.texts(), QStringList());
    EXPECT_EQ(geracoes, 1);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("5"));
    // The protocol was not passed to RetEnviNFe and is its default. It ends in 123, unlike the 456
    // used further down, so the two replies can be told apart.
    EXPECT_EQ(Valor(QStringLiteral("select Protocolo from LoteEnvioNFE")).toString(), QStringLiteral("135260000000123"));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(testsupport::kChaveDaNotaDeTeste + QStringLiteral("-procNFe.xml"))));
    EXPECT_TRUE(j.TextoDoResultado().startsWith(QStringLiteral("100 - Autorizado o uso da NF-e"))) << j.TextoDoResultado().toStdString();
    EXPECT_TRUE(j.TextoDoResultado().contains(QStringLiteral("Busca realizada com sucesso")));
    // No search is made by the test after the click, so the new status shows that the desk
    // refreshed its own list.
    EXPECT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).asString(), QStringLiteral("5"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());

    // Authorised now: sending again is refused before anything goes out.
    j.btnEnviar->setEnabled(true);
    j.btnEnviar->click();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::kEnvioNaoPermitido)});
    // The total is still one: the first click made a single request and the refused one added
    // none.
    EXPECT_EQ(sefaz.Pedidos().size(), 1);
    // The presenter keeps adding to its record, so it is emptied before each step that checks the
    // exact list of boxes.
    presenter.shown.clear();

    // "Consultar NFe" on the record whose protocol was lost repairs it.
    Executar(QStringLiteral("update LoteEnvioNFE set Protocolo = null"));
    // This protocol differs from the one lost, so finding it in the table proves it came from the
    // consultation.
    sefaz.Responder(QStringLiteral("SP3"), ServicoWeb::ConsultaProtocolo,
                    AutoridadeFalsa::RetConsSitNFe(100, testsupport::kChaveDaNotaDeTeste, QStringLiteral("135260000000456")));
    j.btnConsultarNFe->setEnabled(true);
    j.btnConsultarNFe->click();
    EXPECT_EQ(presenter.texts(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select Protocolo from LoteEnvioNFE")).toString(), QStringLiteral("135260000000456"));
}

TEST_F(EnvioPeloBalcao, UmaDenegacaoAvisaEUmaRegeracaoRecusadaNaoEnviaNada)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP3"));
    nfe::TMontarEnvioNfeV3 j(nullptr, false);
    int geracoes = 0;
    Preparar(j, &geracoes);

    // The builder refuses: its message, and the older text is not sent.
    j.Chamadas.Montar = [](const nfe::PedidoDeXmlNfe &) {
        nfe::ResultadoXmlNfe r;
        r.Recusa = QStringLiteral("O produto 7 do item 1 não tem NCM");
        return r;
    };
    j.btnEnviar->click();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("O produto 7 do item 1 não tem NCM")});
    // The stored XML_Envio was there to be sent, so zero requests means that the refusal stopped
    // the click before the network.
    EXPECT_EQ(sefaz.Pedidos().size(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("1"));
    presenter.shown.clear();

    // Denied (301, the consultation 110): the document of invoice 123 stays and the box says so.
    Preparar(j, &geracoes);
    // The empty last argument leaves the denial without a protocol, in place of the default one.
    sefaz.Responder(QStringLiteral("SP3"), ServicoWeb::Autorizacao, AutoridadeFalsa::RetEnviNFe(301, testsupport::kChaveDaNotaDeTeste, {}));
    sefaz.Responder(QStringLiteral("SP3"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(110, testsupport::kChaveDaNotaDeTeste));
    j.btnEnviar->click();
    // The 123 comes from DOCREC.FATURA through the note's document.
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("A nota foi denegada pela receita. É preciso excluir a fatura 123 e em seguida cancelar a nota no sistema.")});
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("7"));
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = 1")).toString(), QStringLiteral("P"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

TEST_F(EnvioPeloBalcao, AContingenciaChecaOSvcEGuardaOTipoDaLinha)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SVC-AN"));
    sefaz.Atender(QStringLiteral("SVC-RS"));
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::StatusServico, AutoridadeFalsa::RetConsStatServ(108));
    sefaz.Responder(QStringLiteral("SVC-RS"), ServicoWeb::StatusServico, AutoridadeFalsa::RetConsStatServ(107));
    nfe::TMontarEnvioNfeV3 j(nullptr, false);
    int geracoes = 0;
    nfe::PedidoDeXmlNfe ultimo;
    Preparar(j, &geracoes);
    // The builder of Preparar is copied out first, because the wrapper takes its place; calling
    // the member from inside the wrapper would recurse without end.
    const auto montar = j.Chamadas.Montar;
    j.Chamadas.Montar = [&](const nfe::PedidoDeXmlNfe &p) {
        ultimo = p;
        return montar(p);
    };
    // Each row gives the stored mark and reason, then what must follow. In the first, choice 2
    // leads to one status request, SVC-AN answers 108 (stopped), the box shows and nothing is
    // rebuilt. In the third the stored 7 needs no dialog, SVC-RS answers 107 (running) and the
    // note is rebuilt with type 7.
    const struct {
        const char *caso, *marca, *justificativa;
        int escolha; // the dialog's kind, -1 when it is not shown
        int consultas;
        const char *tipoEmissao; // nullptr: nothing regenerated
        const char *caixa;
    } casos[] = {
        {"SVC-AN parado: nada é regerado", "N", "", 2, 1, nullptr, nfe::kSvcInativo},
        {"FS-DA guardado é mantido", "5", "Sem acesso ao servidor da SEFAZ", -1, 0, "5", nullptr},
        {"SVC-RS guardado, checado antes", "7", "Sem acesso ao servidor da SEFAZ", -1, 1, "7", nullptr},
        {"normal escolhe FS", "N", "", 0, 0, "2", nullptr},
    };
    // The authority's requests pile up over the whole loop, so the expected number is a running
    // total: 1, 1, 2, 2 after the four rows.
    int consultas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        presenter.shown.clear();
        // The list is not searched again after this update, so the desk must take the mark and the
        // reason from the record when it is clicked.
        Executar(QString::fromUtf8("update LoteEnvioNFE set StatusInterno = '1', [Contigência] = '%1', JustificativaContigencia = '%2'")
                     .arg(QString::fromLatin1(c.marca), QString::fromLatin1(c.justificativa)));
        // the question of a normal row answered Yes
        presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
            if (m.text.contains(u"Tem certeza"))
                return ui::ModalResult::Yes;
            return std::nullopt;
        };
        bool dialogo = false;
        // The runner answers dialogs only while it is in scope, which keeps its references to this
        // row's locals valid. Dialogs of another kind are rejected.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *d = qobject_cast<nfe::TJustificativaContigenciaNfe *>(w);
            if (!d)
                return int(QDialog::Rejected);
            dialogo = true;
            d->edtJustificativa->setText(QStringLiteral("Sem acesso ao servidor da SEFAZ"));
            // With -1 the dialog should not open at all. Should it open, the first kind is picked
            // so that no null button is used, and the check of dialogo below reports it.
            d->grupo->button(c.escolha < 0 ? 0 : c.escolha)->setChecked(true);
            d->btnOk->click();
            return d->result();
        });
        const int antes = geracoes;
        j.btnContigencia->setEnabled(true);
        j.btnContigencia->click();
        EXPECT_EQ(dialogo, c.escolha >= 0);
        consultas += c.consultas;
        EXPECT_EQ(sefaz.Pedidos().size(), consultas);
        EXPECT_EQ(geracoes - antes, c.tipoEmissao ? 1 : 0);
        if (c.tipoEmissao) {
            EXPECT_EQ(ultimo.TipoEmissao, QString::fromLatin1(c.tipoEmissao));
            // The same reason is expected from two sources: the dialog for the normal row, the
            // stored column for the marked ones.
            EXPECT_EQ(ultimo.JustificativaContingencia, QStringLiteral("Sem acesso ao servidor da SEFAZ"));
        }
        if (c.caixa)
            EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8(c.caixa))) << presenter.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

TEST_F(EnvioPeloBalcao, AInutilizacaoLevaOsDadosDaFilialEGravaOsDocumentos)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The two parts are joined into the CNPJ 12345678000191 that the request must carry.
    Executar(QStringLiteral("update FILIAL set RaizCNPJ = '12345678', ESTAB = '000191'"));
    // the fixture's document holds an internal number the editor's numbering never gave
    Executar(QStringLiteral("delete from DOCREC"));
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP3"));
    sefaz.Responder(QStringLiteral("SP3"), ServicoWeb::Inutilizacao, AutoridadeFalsa::RetInutNFe(102, QStringLiteral("135260000000555")));
    nfe::TMontarEnvioNfeV3 j(nullptr, false);
    int geracoes = 0;
    Preparar(j, &geracoes);
    ui::ScopedModalRunner runner([](QWidget *w) {
        auto *d = qobject_cast<nfe::TInutilizacaoNumeroNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->edtNumeroInicial->setText(QStringLiteral("130"));
        d->edtNumeroFinal->setText(QStringLiteral("131"));
        d->edtCoddoc->setText(QStringLiteral("NFE"));
        // Text set in code does not run the field's exit handler, so the combo is placed on the
        // same document type by hand.
        d->cbxCoddoc->setCurrentIndex(d->cbxCoddoc->findData(QStringLiteral("NFE")));
        d->edtSerie->setText(QStringLiteral("1"));
        d->edtData->setDate(QDate(2026, 3, 5));
        d->edtJustificativa->setText(QStringLiteral("Numeros pulados na emissao"));
        d->btnOk->click();
        return d->result();
    });
    j.btnInutizacao->setEnabled(true);
    j.btnInutizacao->click();
    EXPECT_EQ(presenter.texts(), QStringList());
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    // Each field has its own source: 35 is the code of the branch's state SP, 26 the year of the
    // date typed, 55 the model of document type NFE, and the series comes from the dialog.
    EXPECT_TRUE(sefaz.Pedidos().value(0).Mensagem.contains("<cUF>35</cUF><ano>26</ano><CNPJ>12345678000191</CNPJ><mod>55</mod><serie>1</serie>"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());
    EXPECT_TRUE(j.TextoDoResultado().startsWith(QStringLiteral("Foram geradas 2 NFE's inutilizadas"))) << j.TextoDoResultado().toStdString();
    // The range 130 to 131 goes out in one request but leaves one document per number, so two
    // rows.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where TIPO = 'NFE inutilizada' and LOCAL = '001' and FILIAL = '01'")).toInt(), 2);
}

}
