// The municipal desk on a real company against the stub of the city's service: only a branch of
// the city lists; "Gerar", "Enviar RPS" and "Buscar Resultado" clicked take an invoice to "NFSe
// gerada"; a denied one forced by "Autorização Forçada", "Cancelar" in its dialog changing
// nothing.
#include "NFSENacional/municipal/AutorizacaoForcadaNFSe.h"
#include "NFSENacional/municipal/MontarEnvioNfseContagem.h"
#include "Repositorio/core/Segredos.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/net/servidor/HttpTestServer.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"
#include "tests/nfe/support/CertificadoDeTeste.h"

#include <QAbstractItemModel>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace nfsenacional::municipal;

namespace {

// Drives the municipal desk through its own widgets, with a database prepared by SetUp and a local
// server answering for the city. Tests change rows or stub replies first, call Abrir to open the
// desk and search, then click buttons or links. Results are read back from the first grid row, the
// result text and the pattern of enabled controls. Message boxes are collected by the fixture's
// presenter, which tests clear between steps so that a later check sees just the new ones.
class MontarEnvioNfseContagem : public testnfse::NotaDeServicoNoBanco {
protected:
    void SetUp() override
    {
        NotaDeServicoNoBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns here without stopping this function,
        // and the lines below dereference ModuloDados.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The desk's city needs its row in the general database; the code 3118601 given here comes
        // back as CodigoMunicipio in the cancellation request.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3118601, 'Contagem', 'MG')"),
                                             false, &ModuloDados->Geral));
        const auto &c = testsupport::CertificadoDoTitular();
        QFile p12(tmp.caminho(QStringLiteral("filial01.pfx")));
        ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
        p12.write(c.Pkcs12);
        // Closing flushes the bytes to disk, since the branch row stores the file's path and the
        // desk reads the certificate from there.
        p12.close();
        db::Params p;
        p.add(db::Param(QStringLiteral("Arquivo"))).setValue(p12.fileName());
        // The password goes into the row encrypted by CifrarSegredo, not as plain text.
        p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(c.Senha));
        p.add(db::Param(QStringLiteral("Pasta"))).setValue(tmp.caminho(QString()));
        // There is no where clause, so each branch in the table gets this city, certificate and
        // folder; the folder is the test's temporary one, where the batch file is later looked
        // for.
        ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set CIDADE = 'Contagem', CertificadoDigital = :Arquivo, SenhaCertificado = :Senha, "
                                                       "[DiretórioGravaçãoRPS] = :Pasta"),
                                     p);
    }
    // The desk goes before the base class takes the database down; deleting a null pointer is
    // harmless when a test stopped before Abrir. The main window is unregistered because an
    // operator declared inside a test does not outlive the test body.
    void TearDown() override
    {
        delete balcao;
        DefinirJanelaPrincipal(nullptr);
        NotaDeServicoNoBanco::TearDown();
    }
    // Opens the desk and searches branch 01 on the single day 2026-03-10, the invoice's issue
    // date. Rows that the search depends on must be changed before this call or be followed by
    // another search.
    void Abrir()
    {
        balcao = new TMontarEnvioNfseContagem(nullptr);
        balcao->TempoLimiteSegundos = 5;
        balcao->edtDe->setDate(QDate(2026, 3, 10));
        balcao->edtAte->setDate(QDate(2026, 3, 10));
        balcao->edtFilial->setText(QStringLiteral("01"));
        balcao->btnPesquisar->click();
    }
    // Finds the column by its heading, so the order of the columns does not matter, and reads row
    // 0. The "<sem coluna>" text keeps a missing heading apart from an empty cell.
    QString Celula(const char *titulo) const
    {
        const QAbstractItemModel *m = balcao->grdDocumentos->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titulo))
                return m->index(0, c).data().toString();
        return QStringLiteral("<sem coluna>");
    }
    // One character per control in the order of the ControleMunicipal enum, '1' when enabled. A
    // new or reordered control shifts the expected strings in these tests.
    QString Ligados() const
    {
        QString s;
        for (int i = 0; i < kControlesMunicipais; ++i)
            s += balcao->WidgetDoControle(ControleMunicipal(i))->isEnabled() ? u'1' : u'0';
        return s;
    }
    TMontarEnvioNfseContagem *balcao = nullptr;
};

// Plays the logged-in operator. The list of granted items starts empty, so this operator has no
// right until a test adds the item's name.
class OperadorDoBalcao : public TJanelaPrincipal {
public:
    QStringList liberados;
    bool ItemLiberado(const QString &nome) const override { return liberados.contains(nome); }
    QString ObterSistemaSelecionado() const override { return {}; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

TEST_F(MontarEnvioNfseContagem, DoNaoGeradoAEmitidaPelosBotoes)
{
    httptest::Options o;
    // The stub asks for a client certificate in the TLS handshake, and its own CA file is
    // registered below so that the desk accepts the stub's server certificate.
    o.askClientCertificate = true;
    httptest::Server prefeitura(o);
    nfe::DefinirAutoridadesDosServicosWeb(prefeitura.caFile());
    DefinirEnderecoDoServicoMunicipal(2, prefeitura.baseUrl() + QStringLiteral("/nfse"));
    // Sets the reply for one operation, whose name is the last part of the path under /nfse.
    // Calling it again for the same operation changes the next answer, as is done for
    // ConsultarNfsePorRps further down.
    const auto responder = [&prefeitura](const QByteArray &operacao, const QByteArray &corpo) {
        httptest::Reply r;
        r.status = 200;
        r.body = corpo;
        prefeitura.setReply("/nfse/" + operacao, r);
    };
    responder("RecepcionarLoteRps", "<EnviarLoteRpsResposta><Protocolo>PRT-77</Protocolo></EnviarLoteRpsResposta>");
    // Situation 4 is the one recorded as issued, so the same click on "Buscar Resultado" goes on
    // to ConsultarLoteRps for the number and the code.
    responder("ConsultarSituacaoLoteRps", "<Situacao>4</Situacao>");
    responder("ConsultarLoteRps", "<InfNfse><Numero>202600000000042</Numero><CodigoVerificacao>AB12CD34E</CodigoVerificacao></InfNfse>");
    Abrir();
    EXPECT_EQ(balcao->windowTitle(), QString::fromUtf8("Geração de Nota Fiscal Eletrônica de Serviços - Contagem-MG"));
    ASSERT_EQ(balcao->grdDocumentos->model()->rowCount(), 2) << balcao->TextoDoResultado().toStdString();
    // Gerar, Enviar RPS, Buscar, Consultar, Cancelar, Imprimir, Conferir, Visualizar, Forçada
    const struct {
        // Each row is a button to click and the state it must leave; the null button stands for
        // the state right after the search. In "110000110" the controls on are Gerar, Enviar RPS,
        // Conferir and Visualizar.
        QPushButton *Botao;
        const char *Situacao, *Ligados;
    } passos[] = {
        {nullptr, "XML não Gerado", "100000100"},
        {balcao->btnGerar, "XML validado", "110000110"},
        {balcao->btnEnviar, "RPS em processamento", "001000010"},
        {balcao->btnBuscaResultado, "NFSe gerada", "001111010"},
    };
    // The order of the rows matters, because each click starts from the status the previous one
    // stored. No step may show a message box, and the result text is printed on a mismatch to tell
    // why.
    for (const auto &p : passos) {
        if (p.Botao)
            p.Botao->click();
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Celula("Situação"), QString::fromUtf8(p.Situacao)) << balcao->TextoDoResultado().toStdString();
        EXPECT_EQ(Ligados(), QString::fromLatin1(p.Ligados)) << p.Situacao;
    }
    // The city's number 202600000000042 is the year 2026 followed by 00000000042, and the grid
    // shows the sequence without the year.
    EXPECT_EQ(Celula("Nº Documento"), QStringLiteral("42"));
    EXPECT_EQ(Celula("Código de Verificação"), QStringLiteral("AB12CD34E"));
    EXPECT_EQ(Celula("Protocolo do Lote"), QStringLiteral("PRT-77"));
    // The batch is also kept on disk, in the folder set on the branch and under the invoice's
    // NUMINT.
    EXPECT_TRUE(QFile::exists(tmp.caminho(QStringLiteral("123-env-lot.xml"))));

    // the city has it normal, then cancelled at the operator's request
    responder("ConsultarNfsePorRps", "<Nfse><InfNfse><Numero>202600000000042</Numero><CodigoVerificacao>AB12CD34E</CodigoVerificacao></InfNfse></Nfse>");
    balcao->btnConsultarNFe->click();
    // The verdict is on the second line of the result text; value(1) gives an empty string if
    // there is none, so the check fails instead of reading out of range.
    EXPECT_EQ(balcao->TextoDoResultado().split(u'\n').value(1), QStringLiteral("Nota Fiscal encontra-se NORMAL na base da Prefeitura"));
    EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe gerada"));
    responder("CancelarNfse", "<CancelarNfseResposta><Cancelamento><Confirmacao>ok</Confirmacao></Cancelamento></CancelarNfseResposta>");
    balcao->btnCancelar->click();
    // While DOCREC is not cancelled, the click ends in this message. The next click, after SITPGTO
    // becomes 'C', goes through without a new search, so the check reads the document at the time
    // of the click.
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("Para cancelar a Nota Fiscal Eletrônica o documento deverá estar previamente cancelado no Tessela")});
    presenter.shown.clear();
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set SITPGTO = 'C' where NUMINT = 123"));
    balcao->btnCancelar->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe cancelada")) << balcao->TextoDoResultado().toStdString();
    EXPECT_EQ(Ligados(), QStringLiteral("000100010"));
    // the number sent: the year of issue and the number in 11 digits
    EXPECT_TRUE(prefeitura.requests().last().body.contains("<Numero>202600000000042</Numero>")) << prefeitura.requests().last().body.toStdString();
    EXPECT_TRUE(prefeitura.requests().last().body.contains("<CodigoMunicipio>3118601</CodigoMunicipio>"));
    // Shows that the request carries a signature; its value is not verified here.
    EXPECT_TRUE(prefeitura.requests().last().body.contains("<SignatureValue>"));
    // a cancellation the city tells on a query is recorded only from "5"
    responder("ConsultarNfsePorRps", "<Nfse><InfNfse><Numero>202600000000042</Numero></InfNfse></Nfse><NfseCancelamento><CodigoCancelamento>2"
                                     "</CodigoCancelamento></NfseCancelamento>");
    balcao->btnConsultarNFe->click();
    EXPECT_EQ(balcao->TextoDoResultado().split(u'\n').value(1), QStringLiteral("Nota Fiscal encontra-se CANCELADA na base da Prefeitura"));
    // The row was already cancelled, and that status has no move for a cancellation learned from a
    // query, so the text reports the city's answer while the situation stays.
    EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe cancelada"));
    nfe::LimparEnderecosDosServicosWeb();
}

// Follows the same link three times on a denied invoice: with "Cancelar" chosen, without the
// right, and with it. The row with status 9 is inserted before Abrir so that the search finds it.
TEST_F(MontarEnvioNfseContagem, ADenegadaForcadaPeloOperadorComDireito)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (7001, '9', 'nfse_123')"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DADOSNFE = 7001 where NUMINT = 123"));
    OperadorDoBalcao operador;
    DefinirJanelaPrincipal(&operador);
    Abrir();
    ASSERT_EQ(Celula("Situação"), QStringLiteral("Denegado"));
    ASSERT_TRUE(balcao->lblAutorizacaoForcada->isEnabled());
    bool cancelar = true;
    // Runs in place of the modal loop while this object lives: it fills the dialog, presses OK and
    // hands back the dialog's own result. Any other modal widget is rejected. The captures are by
    // reference, so changing cancelar later changes the next run.
    ui::ScopedModalRunner modais([&](QWidget *w) {
        auto *d = qobject_cast<TAutorizacaoForcadaNFSe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->edtCodigo->setText(QStringLiteral("AB12CD34E"));
        d->edtNumdoc->setText(QStringLiteral("42"));
        if (cancelar)
            d->rbCancelar->setChecked(true);
        d->btnOk->click();
        return d->result();
    });
    // "Cancelar" chosen: nothing changes
    emit balcao->lblAutorizacaoForcada->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(balcao->TextoDoResultado(), QString::fromUtf8("Operação abandonada pelo usuário"));
    EXPECT_EQ(Celula("Situação"), QStringLiteral("Denegado"));
    // without the desk's right the operator is refused
    cancelar = false;
    emit balcao->lblAutorizacaoForcada->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(kSemDireitoAoStatusForcado)});
    EXPECT_EQ(Celula("Situação"), QStringLiteral("Denegado"));
    presenter.shown.clear();
    // The right is granted with the desk already open and takes effect on the next attempt, so it
    // is asked for each time and not remembered from the opening.
    operador.liberados << QString::fromLatin1(kItemDoBalcaoMunicipal);
    emit balcao->lblAutorizacaoForcada->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(balcao->TextoDoResultado(), QStringLiteral("Ajuste efetuado com sucesso."));
    // The forced status moves the row from 9 to 5, and the grid shows the new situation and number
    // without another search by the test.
    EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe gerada"));
    EXPECT_EQ(Celula("Nº Documento"), QStringLiteral("42"));
}

// Undoes the city set by SetUp. The search stops at the message and leaves all nine controls off,
// even Gerar, which an invoice without a status would enable.
TEST_F(MontarEnvioNfseContagem, SoAFilialDaCidade)
{
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set CIDADE = 'Belo Horizonte'"));
    Abrir();
    EXPECT_EQ(balcao->TextoDoResultado(), QStringLiteral("A Filial informada deve pertencer ao município de Contagem-MG"));
    EXPECT_EQ(Ligados(), QStringLiteral("000000000"));
}

// "Certificado digital" fills the name from the branch's certificate: chosen in place of another
// name, found when the name is its own; a branch without one says the store failed and leaves the
// name as it was.
TEST_F(MontarEnvioNfseContagem, CertificadoDaFilialPeloLink)
{
    Abrir();
    balcao->edtCertificado->setText(QStringLiteral("anterior"));
    emit balcao->lblCertificado->linkActivated(QString());
    // The expected name is read from the same PKCS#12 bytes the branch uses, so the test does not
    // depend on who the test certificate was issued to.
    const QString titular = nfe::CertificadoDigital::DoPkcs12(testsupport::CertificadoDoTitular().Pkcs12, testsupport::CertificadoDoTitular().Senha)->Titular();
    EXPECT_EQ(balcao->TextoDoResultado(), QStringLiteral("Certificado selecionado: ") + titular);
    EXPECT_EQ(balcao->edtCertificado->text(), titular);
    // The field now holds the certificate's own name, so the second click takes the "found" path
    // and leaves the text alone.
    emit balcao->lblCertificado->linkActivated(QString());
    EXPECT_EQ(balcao->TextoDoResultado(), QString::fromUtf8(" O Certificado: ") + titular + QString::fromUtf8(" foi localizado no repósitorio de certificados! "));
    EXPECT_EQ(balcao->edtCertificado->text(), titular);
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set CertificadoDigital = null"));
    balcao->edtCertificado->setText(QStringLiteral("anterior"));
    // Searches again now that the branch has no certificate. The name typed before must survive
    // both this search and the failed link.
    balcao->btnPesquisar->click();
    emit balcao->lblCertificado->linkActivated(QString());
    EXPECT_EQ(balcao->TextoDoResultado(), QString::fromUtf8("Ocorreu uma falha no acesso ao repositório de certificados digitais"));
    EXPECT_EQ(balcao->edtCertificado->text(), QStringLiteral("anterior"));
}

} // namespace
