// The national desk on a real company against the stub of the national system: the branch typed
// lists its service invoices; " Gerar DPS", "Enviar DPS", "Consultar NFSe" and "Cancelar NFSe"
// clicked take one from "DPS não gerado" to "NFSe cancelada", each status leaving on only the
// controls its row allows; refusals tell the operator and change nothing.
#include "NFSENacional/balcao/CancelamentoDaNFSe.h"
#include "NFSENacional/balcao/MontarEnvioNfseNacional.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"
#include "nfe/impressao/Danfse.h"
#include "nfe/servico/CertificadoNFe.h"
#include "tests/NFSENacional/servico/SefinNacional.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"
#include "tests/nfe/support/CertificadoDeTeste.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace nfsenacional;
using testnfse::kChaveNFSe;

namespace {

// The fixture drives the real window by its buttons. SetUp gives the branch a certificate, its
// password and a folder, Abrir creates the window and searches, and Celula, Ligados and Valor then
// read the three things each step changes: the list, the enabled controls and the database.
class MontarEnvioNfseNacional : public testnfse::NotaDeServicoNoBanco {
protected:
    void SetUp() override
    {
        NotaDeServicoNoBanco::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the company is used.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        const auto &c = testsupport::CertificadoDoTitular();
        QFile p12(tmp.caminho(QStringLiteral("filial01.pfx")));
        ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
        p12.write(c.Pkcs12);
        // Closing flushes the file, which the window later reads by its path.
        p12.close();
        db::Params p;
        p.add(db::Param(QStringLiteral("Arquivo"))).setValue(p12.fileName());
        // The password goes in encrypted, the form in which the column keeps it.
        p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(c.Senha));
        p.add(db::Param(QStringLiteral("Pasta"))).setValue(tmp.caminho(QString()));
        // The update has no where clause but runs before branch "02" is inserted, so that branch
        // gets no certificate, password or folder.
        ModuloDados->Empresa.execute(
            QString::fromUtf8("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha, [DiretórioGravaçãoRPS] = :Pasta"), p);
        // the document's own branch, as the editor writes it, for the print
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set FILIAL = '01'"));
        // A branch in another city, which the window must refuse to list.
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE) values ('02', 'Outra cidade', 'MG', 'Contagem')"));
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('002', 'Loja', '02')"));
    }
    // The window goes first, since its query works on the company that the base fixture then tears
    // down. Deleting a null pointer is harmless when a test never opened it.
    void TearDown() override
    {
        delete balcao;
        NotaDeServicoNoBanco::TearDown();
    }
    // Creates a window without deleting the one before, so a test that opens several must delete
    // balcao first or leak it.
    void Abrir(const char *filial)
    {
        balcao = new TMontarEnvioNfseNacional(nullptr);
        // Five seconds leave room for the stub's immediate answers; the test of a late answer
        // lowers this after opening.
        balcao->TempoLimiteSegundos = 5;
        balcao->edtDe->setDate(QDate(2026, 3, 10));
        balcao->edtAte->setDate(QDate(2026, 3, 10));
        balcao->edtFilial->setText(QString::fromLatin1(filial));
        // Setting the text from code does not count as leaving the field, so the exit handler that
        // takes up the branch is called by hand.
        balcao->edtFilialExit();
        balcao->btnPesquisar->click();
    }
    // Looks the column up by its title, so moving columns breaks nothing. An unknown title gives
    // "<sem coluna>", which cannot be mistaken for an empty cell; a row out of range gives an
    // empty string.
    QString Celula(const char *titulo, int linha = 0) const
    {
        const QAbstractItemModel *m = balcao->grdDocumentos->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titulo))
                return m->index(linha, c).data().toString();
        return QStringLiteral("<sem coluna>");
    }
    // Gerar, Enviar, Consultar, Cancelar, DANFSe, Conferir Impressão, Visualizar XML Gerado.
    QString Ligados() const
    {
        // One digit per control, in the order above: "1100011" means Gerar, Enviar, Conferir
        // Impressão and Visualizar XML Gerado are enabled and the other three are not.
        QString s;
        for (int i = 0; i < kControles; ++i)
            s += balcao->WidgetDoControle(Controle(i))->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Gives text with the outer blanks removed, so padding in a column does not disturb the
    // comparisons. No row also gives an empty string.
    static QString Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QString() : d.field(0).asString().trimmed();
    }
    // Owned by the fixture and null until Abrir, which makes the first delete in the loops below
    // harmless.
    TMontarEnvioNfseNacional *balcao = nullptr;
};

// The number is only in the compressed XML, so seeing 42 in the list or the result box shows that
// the answer was unpacked and stored.
QJsonObject EmitidaNoBalcao(qint64 numero)
{
    return QJsonObject{{"chaveAcesso", kChaveNFSe},
                       {"dataHoraProcessamento", "2026-03-10T09:16:00-03:00"},
                       {"nfseXmlGZipB64", testnfse::NFSeGzipB64(kChaveNFSe, numero)}};
}

TEST_F(MontarEnvioNfseNacional, AListaDaFilialDaCidadeEmSuaOrdem)
{
    // a branch of another city, and none, list nothing and say why
    for (const auto &[filial, mensagem] : {std::pair{"02", "A Filial informada deve pertencer ao município de Revo Ruvizozav"},
                                          std::pair{"", "Filial deve ser informada"}}) {
        delete balcao;
        Abrir(filial);
        EXPECT_EQ(balcao->TextoDoResultado(), QString::fromUtf8(mensagem)) << filial;
        // Either state will do: a query that was never opened, or one that is open without rows.
        EXPECT_FALSE(balcao->qryPesquisa.isActive() && !balcao->qryPesquisa.isEmpty()) << filial;
        // With no document selected, no control may be enabled.
        EXPECT_EQ(Ligados(), QStringLiteral("0000000"));
    }
    delete balcao;
    Abrir("01");
    EXPECT_EQ(balcao->windowTitle(), QString::fromUtf8("Geração de Nota Fiscal Eletrônica de Serviços - Ambiente Nacional"));
    // both spellings of the kind; the transport document is not listed
    ASSERT_EQ(balcao->grdDocumentos->model()->rowCount(), 2) << balcao->TextoDoResultado().toStdString();
    EXPECT_EQ(Celula("Interno", 0), QStringLiteral("123"));
    EXPECT_EQ(Celula("Situação"), QString::fromUtf8("DPS não gerado"));
    EXPECT_EQ(Celula("Nome"), QStringLiteral("Silva & Filhos <Serviços> Ltda"));
    EXPECT_EQ(Ligados(), QStringLiteral("1000000"));
    // isHidden looks at the label's own flag. isVisible would also depend on the window being on
    // screen, and Abrir does not show it.
    EXPECT_FALSE(balcao->lblHomologacao->isHidden());
    EXPECT_TRUE(balcao->btnGerar->styleSheet().contains(QStringLiteral("red")));

    // a column of the list orders it; anything else never reaches the statement
    balcao->Pesquisar(QStringLiteral("NUMINT"));
    balcao->Pesquisar(QStringLiteral("Situação"));
    // The internal number follows the chosen column, so documents in the same situation still have
    // a fixed order.
    EXPECT_EQ(balcao->Info.value(1), QString::fromUtf8("Ordem=ORDER BY [Situação], NUMINT "));
    // The title must be matched against the list's columns before any SQL is built; the count
    // below confirms that nothing was deleted.
    EXPECT_THROW(balcao->Pesquisar(QStringLiteral("NUMINT]; delete from DOCREC; --")), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("3"));
    // a stored order that is no longer a column gives the internal number's
    balcao->Info = QStringList{QStringLiteral("CampoOrdem=Apagada"), QStringLiteral("Ordem=ORDER BY [Apagada]")};
    balcao->btnPesquisar->click();
    EXPECT_EQ(balcao->Info.value(1), QStringLiteral("Ordem=ORDER BY NUMINT"));
    EXPECT_EQ(balcao->grdDocumentos->model()->rowCount(), 2);
}

// The look says where the calls go: only "1" is production; "2", empty or anything else is
// homologation in both.
TEST_F(MontarEnvioNfseNacional, AparenciaEChamadasNoMesmoAmbiente)
{
    const struct {
        const char *Valor;
        bool Homologacao;
    } casos[] = {{"2", true}, {"", true}, {" ", true}, {"3", true}, {"P", true}, {"1", false}};
    for (const auto &c : casos) {
        db::Params p;
        p.add(db::Param(QStringLiteral("A"))).setValue(QString::fromLatin1(c.Valor));
        // The window reads the environment when the branch is entered, so the value is stored
        // before it is reopened.
        ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AmbienteNFSe = :A"), p);
        delete balcao;
        Abrir("01");
        // The function that chooses the environment and the look of the window are checked with
        // the same value, so they cannot drift apart unnoticed.
        EXPECT_EQ(AmbienteDaNFSe(QString::fromLatin1(c.Valor)), c.Homologacao ? 2 : 1) << c.Valor;
        EXPECT_EQ(!balcao->lblHomologacao->isHidden(), c.Homologacao) << c.Valor;
        EXPECT_EQ(balcao->btnEnviar->styleSheet(), c.Homologacao ? QStringLiteral("color: red") : QStringLiteral("color: blue")) << c.Valor;
    }
    // a branch without a value sends to homologation's address (the stub's), as the window says
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AmbienteNFSe = null"));
    delete balcao;
    Abrir("01");
    EXPECT_FALSE(balcao->lblHomologacao->isHidden());
    testnfse::SefinNacional sefin;
    sefin.Responder("/nfse", 201, EmitidaNoBalcao(42));
    balcao->btnGerar->click();
    balcao->btnEnviar->click();
    // Generating stays local and sending makes one call. That the stub received it shows the null
    // value led to homologation.
    EXPECT_EQ(sefin.Pedidos().size(), 1) << balcao->TextoDoResultado().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")), QStringLiteral("6"));
}

TEST_F(MontarEnvioNfseNacional, DoNaoGeradoAoCanceladoPelosBotoes)
{
    // The answers for the whole life of the NFS-e are scripted at once, each by its path. The 404
    // on the cancellation event makes the query report the NFS-e as not cancelled, and the 201 on
    // "/eventos" accepts the cancellation sent later.
    testnfse::SefinNacional sefin;
    sefin.Responder("/nfse", 201, EmitidaNoBalcao(42));
    sefin.Responder("/nfse/" + kChaveNFSe.toLatin1(), 200, EmitidaNoBalcao(42));
    sefin.Responder("/nfse/" + kChaveNFSe.toLatin1() + "/eventos/101101/1", 404, QJsonObject{});
    sefin.Responder("/nfse/" + kChaveNFSe.toLatin1() + "/eventos", 201,
                    QJsonObject{{"dataHoraProcessamento", "2026-03-10T09:31:00-03:00"}, {"eventoXmlGZipB64", testnfse::NFSeGzipB64(kChaveNFSe, 42, "101")}});
    Abrir("01");
    ASSERT_EQ(balcao->grdDocumentos->model()->rowCount(), 2);

    balcao->btnGerar->click();
    // An empty list means that no message box appeared; a refusal would have left its text here.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("DPS gerado"));
    EXPECT_EQ(Ligados(), QStringLiteral("1100011"));
    EXPECT_TRUE(balcao->TextoDoResultado().startsWith(QStringLiteral("XML do DPS gerado com sucesso"))) << balcao->TextoDoResultado().toStdString();
    EXPECT_TRUE(QFile::exists(tmp.caminho(QStringLiteral("123-env-dpsNaoAssinado.xml"))));

    balcao->btnEnviar->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe gerada")) << balcao->TextoDoResultado().toStdString();
    EXPECT_EQ(Celula("Nº Documento"), QStringLiteral("42"));
    EXPECT_EQ(Celula("Chave"), kChaveNFSe);
    // Once issued, Gerar and Enviar go off, so the same document cannot be sent twice, while
    // Consultar, Cancelar, DANFSe and Visualizar XML Gerado come on.
    EXPECT_EQ(Ligados(), QStringLiteral("0011101"));
    EXPECT_TRUE(balcao->TextoDoResultado().startsWith(QStringLiteral("NFSe número 42 foi gerada com sucesso")));
    // The label is a link, so the test emits the signal that a click on it would. The XML shown is
    // now that of the NFS-e, with its number, and no longer the DPS.
    emit balcao->lblVisualizarXML->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(balcao->TextoDoResultado().contains(QStringLiteral("<nNFSe>42</nNFSe>"))) << balcao->TextoDoResultado().toStdString();

    balcao->btnConsultarNFe->click();
    EXPECT_EQ(balcao->TextoDoResultado().split(u'\n').value(2), QStringLiteral("Nota Fiscal número 42 encontra-se no Ambiente de Dados Nacional"));
    EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe gerada"));

    // "Cancelar NFSe": refused while the document is open in the system, abandoned in the
    // dialog, then cancelled with the motive and justification typed
    QString motivo, impresso;
    bool quadro = false;
    int dialogos = 0;
    // Stands in for every modal dialog while in scope, so nothing waits for a user. The preview of
    // the print is recognised first and is not counted in dialogos; an empty motivo plays the
    // operator who gives up.
    ui::ScopedModalRunner modais([&](QWidget *w) {
        if (auto *tela = qobject_cast<TDanfeNFSeVisualizacao *>(w)) {
            for (const report::PreparedPage &p : tela->Preparado().pages)
                for (const report::PreparedItem &i : p.items) {
                    quadro = quadro || i.kind == report::PreparedItem::Kind::Picture;
                    impresso += i.text() + u'\n';
                }
            return 0;
        }
        ++dialogos;
        auto *d = qobject_cast<TJustificativaCancelamentoNfseNacional *>(w);
        if (!d || motivo.isEmpty())
            return int(QDialog::Rejected);
        d->edtMotivo->setEditText(motivo);
        d->edtJustificativa->setText(QString::fromUtf8("Serviço lançado em duplicidade"));
        d->btnOk->click();
        // The dialog's own result is returned, not a fixed Accepted, so its checks on motive and
        // justification still decide.
        return d->result();
    });
    balcao->btnCancelar->click();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(kCancelamentoSoDeDocumentoCancelado)});
    // The refusal must come before the dialog opens, so that the operator does not fill it in for
    // nothing.
    EXPECT_EQ(dialogos, 0);
    presenter.shown.clear();
    // 'C' marks the document as cancelled in the system, the condition the first click failed on.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set SITPGTO = 'C' where NUMINT = 123"));
    balcao->btnCancelar->click();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("Cancelamento abandonado pelo usuário")});
    // Giving up must leave the NFS-e issued, so that the next click can still cancel it.
    EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe gerada"));
    presenter.shown.clear();
    motivo = QString::fromUtf8("2 - Serviço não prestado");
    balcao->btnCancelar->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe cancelada")) << balcao->TextoDoResultado().toStdString();
    // Only Consultar, DANFSe and Visualizar XML Gerado remain; Cancelar is off, so a second
    // cancellation cannot be started.
    EXPECT_EQ(Ligados(), QStringLiteral("0010101"));
    EXPECT_EQ(Valor(QStringLiteral("select JustificativaCancelamento from LoteEnvioNFE")),
              QString::fromUtf8("Motivo:2 - Serviço não prestado - Justificativa: Serviço lançado em duplicidade"));
    // the motive went as its one character
    const QJsonObject corpo = QJsonDocument::fromJson(sefin.Pedidos().last().body).object();
    // Undoes the packing in reverse order, base64 and then gzip, to read the event that was really
    // sent. It has to be the last request, so no call may come between the cancellation and this
    // check.
    const QByteArray evento = Gunzip(QByteArray::fromBase64(corpo.value(QStringLiteral("pedidoRegistroEventoXmlGZipB64")).toString().toLatin1()));
    EXPECT_TRUE(evento.contains("<cMotivo>2</cMotivo>")) << evento.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")), QStringLiteral("1"));

    // the cancelled NFS-e's DANFSe: the built-in layout while no model is kept, with the QR code
    // of the send
    balcao->btnDanfe->click();
    // The preview passes through the same modal runner, which has by now filled impresso and
    // quadro from the prepared pages.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("Silva & Filhos <Serviços> Ltda"))) << impresso.toStdString();
    EXPECT_TRUE(quadro) << "the QR code picture";
}

// No answer in time is no refusal: the row stays generated and the result box says why.
TEST_F(MontarEnvioNfseNacional, SemRespostaODPSFicaGeradoEOMotivoNoResultado)
{
    testnfse::SefinNacional sefin;
    // The stub would accept the DPS, but only after 3000 ms.
    sefin.Responder("/nfse", 201, EmitidaNoBalcao(42), 3000);
    Abrir("01");
    // Must come after Abrir, which sets five seconds; with that limit the answer would arrive and
    // the NFS-e would be issued.
    balcao->TempoLimiteSegundos = 1;
    balcao->btnGerar->click();
    balcao->btnEnviar->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("DPS gerado"));
    const QStringList linhas = balcao->TextoDoResultado().split(u'\n');
    EXPECT_EQ(linhas.value(0), QStringLiteral("Ocorreu um problema ao tentar enviar este DPS"));
    EXPECT_TRUE(linhas.value(1).startsWith(QStringLiteral("Sem resposta de 127.0.0.1"))) << linhas.value(1).toStdString();
    // The same controls as before the send, so the operator can simply try again.
    EXPECT_EQ(Ligados(), QStringLiteral("1100011"));
}

// The branch's thumbprint names the certificate that signs: the branch's file of another one
// sends nothing and says so; its own, written as the store shows it, signs.
TEST_F(MontarEnvioNfseNacional, ACertificadoDaImpressaoDigitalDaFilialAssina)
{
    testnfse::SefinNacional sefin;
    sefin.Responder("/nfse", 201, EmitidaNoBalcao(42));
    // A thumbprint is the SHA-1 of the certificate in DER form, so the base64 text is decoded
    // before hashing.
    const QByteArray der = QByteArray::fromBase64(
        nfe::CertificadoDigital::DoPkcs12(testsupport::CertificadoDoTitular().Pkcs12, testsupport::CertificadoDoTitular().Senha)->CertificadoBase64());
    QString propria;
    // Puts a space between pairs of digits: once "ab" is in, the size is 2, so the next digit gets
    // a space before it; at size 5, "ab cd", the same happens again. The 40 digits become 59
    // characters, which the comparison has to accept despite the spaces.
    for (const char c : QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex())
        propria += (propria.size() % 3 == 2 ? QStringLiteral(" ") : QString()) + QChar(c).toLower();
    // The foreign thumbprint comes first and must leave the row generated and unsent, so the
    // second round can generate again on that row and send it.
    for (const auto &[impressao, emite] : {std::pair{QString(40, u'A'), false}, std::pair{propria, true}}) {
        db::Params p;
        p.add(db::Param(QStringLiteral("I"))).setValue(impressao);
        ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set ImpressaoDigitalCertificado = :I"), p);
        delete balcao;
        presenter.shown.clear();
        Abrir("01");
        balcao->btnGerar->click();
        balcao->btnEnviar->click();
        if (emite) {
            EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
            EXPECT_EQ(Celula("Situação"), QStringLiteral("NFSe gerada")) << balcao->TextoDoResultado().toStdString();
            // The stub serves both rounds, so a count of one also confirms that the first sent
            // nothing.
            EXPECT_EQ(sefin.Pedidos().size(), 1);
        } else {
            // The text may reach the operator in a message box or in the result box; the test
            // accepts either.
            EXPECT_TRUE((presenter.texts().join(u'\n') + balcao->TextoDoResultado()).contains(QString::fromUtf8(kCertificadoDeOutraImpressaoDigital)))
                << presenter.texts().join(u'\n').toStdString() << balcao->TextoDoResultado().toStdString();
            EXPECT_EQ(Celula("Situação"), QStringLiteral("DPS gerado"));
            EXPECT_TRUE(sefin.Pedidos().isEmpty());
        }
    }
}

// The dialog stays open until a motive is chosen and the justification has 15 characters; a
// missing motive and a short justification are both told.
TEST_F(MontarEnvioNfseNacional, ODialogoDoCancelamentoConfereMotivoEJustificativa)
{
    // The justifications sit on the two sides of the limit: "catorze letras" has 14 characters and
    // is refused, "quinze letras!!" has 15 and is enough. When both fields fail, both messages are
    // expected, the motive's first.
    const struct {
        const char *Motivo, *Justificativa;
        bool Aceito;
        QStringList Mensagens;
    } casos[] = {
        {"", "", false, {QStringLiteral("Código do motivo deve ser informado"), QStringLiteral("Justificativa deve ser preenchida")}},
        {"", "quinze letras!!", false, {QStringLiteral("Código do motivo deve ser informado")}},
        {"9 - Outros", "catorze letras", false, {QString::fromUtf8("Justificativa deve ter no mínimo 15 (quinze) caracteres")}},
        {"9 - Outros", "quinze letras!!", true, {}},
    };
    for (const auto &c : casos) {
        presenter.shown.clear();
        // The dialog is never executed, only filled in and clicked. Its result starts as Rejected,
        // so it reads as Accepted only if the Ok button let it through. A new one for each case
        // keeps an earlier acceptance out.
        TJustificativaCancelamentoNfseNacional d(nullptr);
        d.edtMotivo->setEditText(QString::fromUtf8(c.Motivo));
        d.edtJustificativa->setText(QString::fromUtf8(c.Justificativa));
        d.btnOk->click();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.Aceito) << c.Justificativa;
        EXPECT_EQ(presenter.texts(), c.Mensagens) << c.Justificativa;
    }
}

} // namespace
