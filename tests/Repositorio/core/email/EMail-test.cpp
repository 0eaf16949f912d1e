/*
 * Drives the e-mail windows from opening to delivery against a freshly created database and a
 * local SMTP server. The fixture writes branches and operators with plain SQL, and the windows
 * reach them through the context it installs, so rows changed inside a test count for the windows
 * opened after that. Tests of a whole sending fill the window inside a modal runner or call it
 * directly, then read the server's sessions to see what went over the wire. Others stop at
 * PrepararEnvio and look at the server and message it built, or reopen the window to see what was
 * stored between uses.
 */
#include "Repositorio/core/EMail.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Segredos.h"
#include "database/BancoNovo.h"
#include "platform/db/Connection.h"
#include "platform/mail/Message.h"
#include "platform/mail/SmtpClient.h"
#include "platform/mail/servidor/MimeReader.h"
#include "platform/mail/servidor/SmtpTestServer.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kSenhaBanco = QStringLiteral("s3nha-Banco");
const QString kRemetente = QStringLiteral("compras@exemplo.com.br");
const QString kSenhaEMail = QStringLiteral("Senha#Do-EMail9");
const QString kEmpresa = QStringLiteral("Construtora Exemplo Ltda");

// One row for definirFiliais. A null host or port is written as SQL NULL, which differs from a
// blank host or port 0. The port is a QVariant so that a case can also store a text that is no
// number.
struct Filial {
    const char *filial, *descricao, *host;
    QVariant porta;
    const char *tls;
};

// A server folder of the program's own, its branches and the e-mail windows reading both
// through the context; the secrets' key lies in the test's folder.
class EMailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta_ = tmp_.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(pasta_, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), kAdmin, kSenhaBanco,
                                 kEmpresa);
        conexao_.setConnectionString(
            QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=%2;Password=%3")
                .arg(pasta_, kAdmin, kSenhaBanco));
        conexao_.open();
        DefinirArquivoDaChaveDeSegredos(tmp_.caminho(QStringLiteral("config/tessela.chave")));
        definirOperador(QStringLiteral("admin@exemplo.com.br"), {});

        // The context is built anew whenever it is asked for, and its functions query the
        // connection when called. That is why certificados_, still empty here, and rows written
        // later in a test can take effect without installing the context again.
        DefinirContextoEMail([this] {
            TContextoEMail c;
            c.Servidores = [this] { return LerServidoresSMTP(conexao_); };
            c.OperadorPorNome = [this](const QString &nome) { return LerOperadorEMail(conexao_, nome); };
            c.OperadorPorNumero = [this](int numero) { return LerOperadorEMailPorNumero(conexao_, numero); };
            c.NomeOperador = kAdmin;
            c.NomeEmpresa = kEmpresa;
            c.ArquivoCertificados = certificados_;
            c.TempoLimite = 10;
            return c;
        });
        // Both windows keep input in the registry. Without clearing it, a sender, password or
        // chosen server stored by one test would fill the windows of the next and change what they
        // show.
        for (const char *janela : {"MensagemEMailGenerica", "MensagemEMailParaAutorizadorDoMapa"})
            settings::RegistryStorage(ObterRaizRegistro()).deletePath(QString::fromLatin1(janela));
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it has to be replaced before the
        // fixture is destroyed; a later call would otherwise reach a dead object.
        DefinirContextoEMail({});
        DefinirArquivoDaChaveDeSegredos({});
    }

    // Replaces all the branches rather than adding to them, so a test can call it again to move on
    // to another setup. The order of the rows matters to callers: they expect the server list to
    // follow it.
    void definirFiliais(const std::vector<Filial> &filiais)
    {
        conexao_.executeNative(QStringLiteral("DELETE FROM Filial"));
        for (const Filial &f : filiais) {
            // Quotes are added here and not in the statement because NULL must stand without them.
            // Port 0 is not a null QVariant, so it is stored as '0' and not as NULL.
            const QString porta = f.porta.isNull() ? QStringLiteral("NULL") : u'\'' + f.porta.toString() + u'\'';
            conexao_.executeNative(QStringLiteral("INSERT INTO FILIAL (FILIAL, DESCFIL, SMTPHost, SMTPPorta, SMTPTLS) "
                                                  "VALUES ('%1', '%2', %3, %4, '%5')")
                                       .arg(QString::fromUtf8(f.filial), QString::fromUtf8(f.descricao),
                                            f.host ? u'\'' + QString::fromUtf8(f.host) + u'\'' : QStringLiteral("NULL"),
                                            porta, QString::fromUtf8(f.tls)));
        }
    }
    void definirOperador(const QString &email, const QString &assinatura)
    {
        // A null signature becomes SQL NULL, meaning the operator has none; an empty but not null
        // one would be stored as an empty text.
        conexao_.executeNative(QStringLiteral("UPDATE OPERADOR SET EMAIL = '%1', Assinatura = %2 WHERE NOME = 'admin'")
                                   .arg(email, assinatura.isNull() ? QStringLiteral("NULL") : u'\'' + assinatura + u'\''));
    }
    // Makes the running test server the only branch, on the port it listens on. The server's
    // certificate file goes into the context first, so that a window opened afterwards can check
    // the TLS connection against it.
    void servidorNaFilial(const smtptest::Server &servidor, const char *tls)
    {
        certificados_ = servidor.caFile();
        definirFiliais({{"01", "Matriz", "127.0.0.1", servidor.port(), tls}});
    }
    static smtptest::Options opcoes(smtptest::Tls tls)
    {
        smtptest::Options o;
        o.tls = tls;
        o.user = kRemetente;
        o.password = kSenhaEMail;
        o.deadlineMs = 10000;
        return o;
    }
    // Turns an exception into its message so that tests can compare the text. An empty result
    // means that f returned normally, or that the exception carried no text.
    static QString erroDe(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return MensagemDaExcecao(e);
        }
        return {};
    }

    // Members are destroyed in reverse order, so the connection goes before the temporary folder
    // that holds its database files. Keep the folder declared first.
    testsupport::PastaTemporaria tmp_;
    QString pasta_;
    db::Connection conexao_{QStringLiteral("EmpresaAdm")};
    QString certificados_;
};

TEST_F(EMailTest, EnviarEMailEntregaOTextoComAssinaturaEOAnexoPorStartTls)
{
    definirOperador(QStringLiteral("admin@exemplo.com.br"), QStringLiteral("Ana Compras\nRamal 12"));
    smtptest::Server servidor(opcoes(smtptest::Tls::StartTls));
    servidorNaFilial(servidor, "R");
    const QString anexo = tmp_.caminho(QStringLiteral("Relatório de vendas.pdf"));
    // The length 3 is given because a plain literal would end at its zero byte. Together with 0xff
    // this shows that the attachment travels as bytes and is not converted as text.
    const QByteArray bytes = QByteArray("%PDF-1.4 ") + QByteArray(3000, 'x') + QByteArray("\xff\x00\x01", 3);
    {
        // The inner block closes the file, and so flushes it, before the window reads it for
        // sending.
        QFile f(anexo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    int vistas = 0;
    // Takes the place of the operator: EnviarEMail opens its window, this function receives it,
    // fills it in and clicks the button. The value returned is the modal result the click left
    // behind, as a real modal run would give.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        ++vistas;
        auto *janela = qobject_cast<TMensagemEMailGenerica *>(w);
        // EXPECT_NE does not stop the function, so a window of another type is answered with
        // Cancel below instead of being used through a null pointer.
        EXPECT_NE(janela, nullptr);
        if (!janela)
            return int(ui::ModalResult::Cancel);
        EXPECT_EQ(janela->lblAnexo->text(), anexo);
        janela->edtPara->setText(QStringLiteral("cliente@exemplo.com.br"));
        janela->edtRemetente->setText(kRemetente);
        janela->edtSenhaRemetente->setText(kSenhaEMail);
        janela->btnEnviar->click();
        return ui::modalResult(w);
    });
    ui::RecordingPresenter caixas;
    EnviarEMail({}, {}, QStringLiteral("Vendas de março – filial São Paulo"), QStringLiteral("Segue o relatório."),
                anexo);
    EXPECT_EQ(vistas, 1);
    // A successful sending through this window shows no box at all, unlike the one to the map's
    // authoriser, which reports success.
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();

    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 1);
    const smtptest::Session &s = sessoes[0];
    EXPECT_TRUE(s.tlsActive);
    // Being on TLS at the end is not enough: the login must also have come after the switch, or
    // the password would have crossed the line in clear.
    EXPECT_FALSE(s.authOnClear);
    EXPECT_EQ(s.authUser, kRemetente);
    EXPECT_EQ(s.rcptTo, QStringList{QStringLiteral("cliente@exemplo.com.br")});
    const smtptest::MimePart m = smtptest::parseMime(s.data);
    EXPECT_EQ(m.header(QStringLiteral("subject")).toStdString(), "Vendas de março – filial São Paulo");
    EXPECT_EQ(m.header(QStringLiteral("from")).toStdString(),
              "\"admin (Construtora Exemplo Ltda)\" <compras@exemplo.com.br>");
    const auto partes = m.leaves();
    ASSERT_EQ(partes.size(), 2);
    // The text and the signature are joined by a line break, and the "\n" inside the signature
    // goes out as CRLF, as mail lines require.
    EXPECT_EQ(partes[0]->body.toStdString(), "Segue o relatório.\r\nAna Compras\r\nRamal 12");
    EXPECT_EQ(partes[0]->header(QStringLiteral("content-description")), QStringLiteral("Corpo da Mensagem"));
    EXPECT_EQ(partes[1]->param(QStringLiteral("content-disposition"), QStringLiteral("filename")).toStdString(),
              "Relatório de vendas.pdf");
    EXPECT_EQ(partes[1]->body, bytes);
}

TEST_F(EMailTest, RemetenteESenhaGuardadosSoQuandoOOperadorDigitaESoComSalvarSenha)
{
    {
        // The block destroys the window before the registry is read, so whatever it stores up to
        // its closing is there by then.
        TMensagemEMailGenerica janela;
        janela.Iniciar({}, {}, {}, {}, {}, false);
        // No stored sender: the operator's own address is proposed, and nothing is kept for it.
        EXPECT_EQ(janela.edtRemetente->text(), QStringLiteral("admin@exemplo.com.br"));
        janela.edtRemetente->clear();
        // Key clicks emit textEdited, which setText does not. Storing depends on this difference:
        // typed values are kept, values filled in by the program are not.
        QTest::keyClicks(janela.edtRemetente, kRemetente);
        janela.cbxSalvarSenha->click();
        QTest::keyClicks(janela.edtSenhaRemetente, kSenhaEMail);
    }
    settings::RegistryStorage registro(ObterRaizRegistro());
    const QString guardado = registro.readStringList(QStringLiteral("MensagemEMailGenerica\\InfoRemetente_Strings")).join(u'|');
    EXPECT_TRUE(guardado.contains(QStringLiteral("Remetente=") + kRemetente)) << guardado.toStdString();
    EXPECT_FALSE(guardado.contains(kSenhaEMail)) << "the password was stored in the clear";
    EXPECT_FALSE(guardado.contains(QStringLiteral("SenhaRemetente=") + CriptografarTexto(kSenhaEMail, true)))
        << "the password went under the program's own cipher";
    // "SenhaRemetente=" has 15 characters, so the value starts right after it. It runs to the next
    // separator, or to the end of the text when the password is the last entry, where -1 makes mid
    // take the rest.
    const qsizetype inicio = guardado.indexOf(QStringLiteral("SenhaRemetente=")) + 15;
    const QString cifrada = guardado.mid(inicio, guardado.indexOf(u'|', inicio) < 0 ? -1 : guardado.indexOf(u'|', inicio) - inicio);
    EXPECT_TRUE(EhSegredoCifrado(cifrada)) << cifrada.toStdString();
    EXPECT_EQ(DecifrarSegredo(cifrada), kSenhaEMail);
    {
        TMensagemEMailGenerica janela;
        janela.Iniciar({}, {}, {}, {}, {}, false);
        EXPECT_EQ(janela.edtRemetente->text(), kRemetente);  // the stored one wins over the operator's
        EXPECT_EQ(janela.edtSenhaRemetente->text(), kSenhaEMail);
        EXPECT_TRUE(janela.cbxSalvarSenha->isChecked());
        janela.cbxSalvarSenha->click();  // unticked: the password goes
        janela.edtSenhaRemetente->setText(QStringLiteral("por-programa"));  // filled by program: not kept
    }
    {
        // The third window proves both halves of the previous block: the stored password went when
        // the box was unticked, and the text set by the program did not replace it.
        TMensagemEMailGenerica janela;
        janela.Iniciar({}, {}, {}, {}, {}, false);
        EXPECT_EQ(janela.edtSenhaRemetente->text(), QString());
        EXPECT_FALSE(janela.cbxSalvarSenha->isChecked());
    }
}

// A password of the former cipher is read once and kept again under the secret key; without
// the key nothing stored is shown, and never a text taken as clear.
TEST_F(EMailTest, SenhaDaCifraAntigaPassaParaOSegredoESemChaveFicaVazia)
{
    settings::RegistryStorage registro(ObterRaizRegistro());
    const QString caminho = QStringLiteral("MensagemEMailGenerica\\InfoRemetente_Strings");
    // Puts a password in the registry as the former cipher left it, so that the window finds one
    // without anything being typed.
    registro.writeStringList(caminho, {QStringLiteral("Remetente=") + kRemetente,
                                       QStringLiteral("SenhaRemetente=") + CriptografarTexto(kSenhaEMail, true)});
    {
        TMensagemEMailGenerica janela;
        janela.Iniciar({}, {}, {}, {}, {}, false);
        EXPECT_EQ(janela.edtSenhaRemetente->text(), kSenhaEMail);
    }
    // Nothing was typed in the window above, so opening and closing it is enough to rewrite the
    // entry under the secret key.
    const QStringList guardado = registro.readStringList(caminho);
    QString cifrada;
    for (const QString &linha : guardado)
        if (linha.startsWith(QStringLiteral("SenhaRemetente=")))
            cifrada = linha.mid(15);
    EXPECT_TRUE(EhSegredoCifrado(cifrada)) << guardado.join(u'|').toStdString();
    EXPECT_EQ(DecifrarSegredo(cifrada), kSenhaEMail);

    const struct {
        const char *caso;
        QString valor;
    } ilegiveis[] = {
        {"clear text", kSenhaEMail},
        {"current cipher without its key", cifrada},
    };
    // Points to another key file, so the value enciphered above can no longer be read. The clear
    // text has no mark of a cipher and must be refused as well, not shown as a password.
    DefinirArquivoDaChaveDeSegredos(tmp_.caminho(QStringLiteral("outra/tessela.chave")));
    for (const auto &c : ilegiveis) {
        // Written again for each case, so that what one window does to the entry cannot decide the
        // result of the next.
        registro.writeStringList(caminho, {QStringLiteral("SenhaRemetente=") + c.valor});
        TMensagemEMailGenerica janela;
        janela.Iniciar({}, {}, {}, {}, {}, false);
        EXPECT_EQ(janela.edtSenhaRemetente->text(), QString()) << c.caso;
    }
}

struct CasoTexto {
    const char *assinatura;  // null: none
    const char *texto;
    const char *esperado;
};

TEST_F(EMailTest, TextoEAssinatura)
{
    // Each window starts with "texto anterior". A signature alone replaces that text, while a
    // given text comes first and the signature follows on the next line; with neither, the old
    // text stays.
    const CasoTexto casos[] = {
        {nullptr, "Texto dado", "Texto dado"},
        {nullptr, "", "texto anterior"},  // an empty text leaves the window's text
        {"Assinatura", "", "Assinatura"},
        {"Assinatura", "Texto dado", "Texto dado\nAssinatura"},
    };
    for (const CasoTexto &c : casos) {
        definirOperador(QStringLiteral("admin@exemplo.com.br"), c.assinatura ? QString::fromUtf8(c.assinatura) : QString());
        TMensagemEMailGenerica janela;
        janela.edtTexto->setPlainText(QStringLiteral("texto anterior"));
        janela.Iniciar({}, {}, {}, QString::fromUtf8(c.texto), {}, false);
        EXPECT_EQ(janela.edtTexto->toPlainText().toStdString(), c.esperado) << c.texto;
    }
}

TEST_F(EMailTest, PrepararEnvioEscolheOServidorEAPortaOuRecusa)
{
    // Three branches give two entries, because the one without a host is left out of the list. The
    // others cover a port of 0 with "R" and a port of its own with "I".
    definirFiliais({{"01", "Matriz", "smtp.matriz.com.br", 0, "R"},
                    {"02", "Filial Sul", "smtp.sul.com.br", 2525, "I"},
                    {"03", "Sem servidor", nullptr, 25, ""}});
    {
        TMensagemEMailGenerica janela;
        janela.Iniciar(QStringLiteral("a@b.com"), {}, {}, {}, {}, false);
        ASSERT_EQ(janela.edtProvedor->count(), 2);
        EXPECT_EQ(janela.edtProvedor->itemText(0), QStringLiteral("smtp.matriz.com.br da filial 01 - Matriz"));
        EXPECT_EQ(janela.edtProvedor->currentIndex(), 0);
        janela.PrepararEnvio();
        EXPECT_EQ(janela.Servidor().host, QStringLiteral("smtp.matriz.com.br"));
        EXPECT_EQ(janela.Servidor().port, 587);  // port 0 connects on 587
        EXPECT_EQ(janela.Servidor().security, mail::Security::StartTls);
        // The key press emits the combo box's activated signal, as a choice by the operator does;
        // setCurrentIndex would not. The next window therefore opens on index 1 and prepares port
        // 2525 with implicit TLS.
        QTest::keyClick(janela.edtProvedor, Qt::Key_Down);  // the operator picks the second: kept
    }
    {
        TMensagemEMailGenerica janela;
        janela.Iniciar(QStringLiteral("a@b.com"), {}, {}, {}, {}, false);
        EXPECT_EQ(janela.edtProvedor->currentIndex(), 1);
        janela.PrepararEnvio();
        EXPECT_EQ(janela.Servidor().port, 2525);
        EXPECT_EQ(janela.Servidor().security, mail::Security::ImplicitTls);
    }
    // A stored position that no longer exists: no entry chosen, the last branch's server.
    definirFiliais({{"01", "Matriz", "smtp.matriz.com.br", 0, "R"}});
    {
        TMensagemEMailGenerica janela;
        janela.Iniciar(QStringLiteral("a@b.com"), {}, {}, {}, {}, false);
        EXPECT_EQ(janela.edtProvedor->currentIndex(), -1);
        janela.PrepararEnvio();
        EXPECT_EQ(janela.Servidor().host, QStringLiteral("smtp.matriz.com.br"));
    }

    // Branches and sender that PrepararEnvio must refuse, with the exact message. The recipient is
    // valid in each case, so the refusal can only come from these values.
    struct Recusa {
        std::vector<Filial> filiais;
        const char *remetente;
        const char *mensagem;
    };
    // A host made of blanks counts as no host, and a sender made of blanks as no sender. The text
    // "vinte" is refused when the port is needed as a number, and the message quotes it.
    const Recusa recusas[] = {
        {{}, "x@y.com", "Provedor do remetente não foi definido"},
        {{{"01", "Matriz", "   ", 25, "R"}}, "x@y.com", "Provedor do remetente não foi definido"},
        {{{"01", "Matriz", "smtp.x.com", 25, "R"}}, "  ", "e-mail do remetente não foi definido"},
        {{{"01", "Matriz", "smtp.x.com", "vinte", "R"}}, "x@y.com", "'vinte' não é um valor inteiro válido"},
    };
    for (const Recusa &r : recusas) {
        definirFiliais(r.filiais);
        TMensagemEMailGenerica janela;
        janela.Iniciar(QStringLiteral("a@b.com"), {}, {}, {}, {}, false);
        janela.edtRemetente->setText(QString::fromUtf8(r.remetente));
        EXPECT_EQ(erroDe([&] { janela.PrepararEnvio(); }).toStdString(), r.mensagem);
    }
}

// The branch editor stores the texts of its TLS list; each means what its code means.
TEST_F(EMailTest, TextosDoTLSDaFilialValemOsCodigos)
{
    const std::pair<const char *, const char *> pares[] = {{"Explícita", "E"}, {"Implícita", "I"}, {"Não", "N"}};
    for (const auto &[texto, codigo] : pares) {
        // Slot 0 takes the result for the text and slot 1 that for the code. The two are compared
        // with each other, so the test holds whatever security a code stands for.
        mail::Security seguranca[2];
        int i = 0;
        for (const char *valor : {texto, codigo}) {
            definirFiliais({{"01", "Matriz", "smtp.matriz.com.br", 587, valor}});
            TMensagemEMailGenerica janela;
            janela.Iniciar(QStringLiteral("a@b.com"), {}, {}, {}, {}, false);
            janela.edtRemetente->setText(kRemetente);
            janela.PrepararEnvio();
            seguranca[i++] = janela.Servidor().security;
        }
        EXPECT_EQ(seguranca[0], seguranca[1]) << texto;
    }
}

TEST_F(EMailTest, CopiaVaiComoCopiaOcultaComBccEONomeDoRemetenteSemEmpresaComAPersonalizacao04)
{
    definirFiliais({{"01", "Matriz", "smtp.matriz.com.br", 0, "R"}});
    DefinirPersonalizacaoCliente(4, true);
    // The parameters go by position: recipient, copies, subject, text, attachment and the BCC
    // flag, all as texts. The caller owns the window returned, hence the unique_ptr.
    std::unique_ptr<QWidget> w(MensagemEmailGenerica(
        {QStringLiteral("a@b.com"), QStringLiteral("c@d.com; e@f.com"), QStringLiteral("Assunto"), {}, {}, QStringLiteral("true")}));
    auto *janela = static_cast<TMensagemEMailGenerica *>(w.get());
    EXPECT_TRUE(janela->cbxBCC->isChecked());
    janela->PrepararEnvio();
    EXPECT_EQ(janela->Mensagem().cc.size(), 0);
    EXPECT_EQ(janela->Mensagem().bcc.size(), 2);
    EXPECT_EQ(janela->Mensagem().from.name, kAdmin);
    EXPECT_TRUE(janela->Mensagem().attachments.isEmpty());  // "<nenhum anexo>"
    // Switched off before the second window, which must show the company in the sender's name
    // again: "admin (Construtora Exemplo Ltda)" instead of plain "admin".
    DesligarTodasAsPersonalizacoes();

    // Only "true" exactly sets BCC; a missing attachment file is no error.
    std::unique_ptr<QWidget> w2(MensagemEmailGenerica(
        {QStringLiteral("a@b.com"), QStringLiteral("c@d.com"), {}, {}, tmp_.caminho(QStringLiteral("nao-existe.pdf")), QStringLiteral("True")}));
    auto *janela2 = static_cast<TMensagemEMailGenerica *>(w2.get());
    EXPECT_FALSE(janela2->cbxBCC->isChecked());
    janela2->PrepararEnvio();
    EXPECT_EQ(janela2->Mensagem().cc.size(), 1);
    EXPECT_EQ(janela2->Mensagem().from.name, QStringLiteral("admin (Construtora Exemplo Ltda)"));
    EXPECT_TRUE(janela2->Mensagem().attachments.isEmpty());
}

TEST_F(EMailTest, SenhaErradaEhUmErroSemASenhaEAJanelaFicaAberta)
{
    // The log has to be on for the checks below to mean something. ReiniciarLog follows each
    // change of the setting, here and at the end, where the log is switched off again for the
    // tests that come after.
    Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), true);
    ReiniciarLog();
    smtptest::Options o = opcoes(smtptest::Tls::StartTls);
    // The server expects another password than the one typed in the window, so the login fails
    // after TLS is up and before any message data is sent.
    o.password = QStringLiteral("outra-senha");
    smtptest::Server servidor(o);
    servidorNaFilial(servidor, "E");

    TMensagemEMailGenerica janela;
    janela.Iniciar(QStringLiteral("cliente@exemplo.com.br"), {}, QStringLiteral("Assunto"), {}, {}, false);
    janela.edtRemetente->setText(kRemetente);
    janela.edtSenhaRemetente->setText(kSenhaEMail);
    // Called directly and not through the button, so the exception reaches the test and its text
    // can be searched for the password.
    const QString erro = erroDe([&] { janela.EnviarMensagem(); });
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(erro.contains(kSenhaEMail)) << erro.toStdString();
    EXPECT_NE(ui::modalResult(&janela), int(ui::ModalResult::Ok));
    const QString log = ConteudoDoLog().join(u'\n');
    // The host in the log shows that the failure was really logged; without that, an empty log
    // would pass the next check as well.
    EXPECT_TRUE(log.contains(QStringLiteral("127.0.0.1"))) << log.toStdString();
    EXPECT_FALSE(log.contains(kSenhaEMail));
    Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), false);
    ReiniciarLog();

    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 1);
    EXPECT_TRUE(sessoes[0].tlsActive);  // "E" with a password insists on TLS
    EXPECT_TRUE(sessoes[0].data.isEmpty());
}

TEST_F(EMailTest, FilialSemTlsNaoRecebeASenha)
{
    // This server offers no TLS and the branch asks for none. No mail is expected to complete, so
    // the deadline is 1500 ms instead of the 10000 set by opcoes.
    smtptest::Options o = opcoes(smtptest::Tls::None);
    o.deadlineMs = 1500;
    smtptest::Server servidor(o);
    servidorNaFilial(servidor, "N");
    TMensagemEMailGenerica janela;
    janela.Iniciar(QStringLiteral("cliente@exemplo.com.br"), {}, QStringLiteral("Assunto"), {}, {}, false);
    janela.edtRemetente->setText(kRemetente);
    janela.edtSenhaRemetente->setText(kSenhaEMail);
    EXPECT_EQ(erroDe([&] { janela.EnviarMensagem(); }).toStdString(),
              "O servidor 127.0.0.1 não usa conexão segura (TLS); a senha do remetente não é enviada sem criptografia");
    // The client may or may not have connected before refusing, so the number of sessions is left
    // open; what counts is that none of them received a password.
    for (const smtptest::Session &s : servidor.wait()) {
        EXPECT_TRUE(s.authPassword.isEmpty());
    }
}

TEST_F(EMailTest, AutorizadorDoMapaRecebeOsMarcadoresSubstituidos)
{
    // Number 7 is the operator passed to EnviarEMailAutorizadorDoMapa below; the recipient's
    // address and the name in the greeting both come from this row.
    conexao_.executeNative(QStringLiteral(
        "INSERT INTO OPERADOR (Numero, NOME, EMAIL) VALUES (7, 'Beatriz Lima', 'beatriz@exemplo.com.br')"));
    smtptest::Server servidor(opcoes(smtptest::Tls::StartTls));
    servidorNaFilial(servidor, "R");
    ui::RecordingPresenter caixas;
    QString assuntoNaJanela, textoNaJanela;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *janela = static_cast<TMensagemEMailParaAutorizadorDoMapa *>(w);
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Autorização do mapa nº 345"));
        EXPECT_FALSE(janela->edtPara->isEnabled());
        EXPECT_EQ(janela->edtPara->text(), QStringLiteral("beatriz@exemplo.com.br"));
        janela->edtRemetente->setText(kRemetente);
        janela->edtSenhaRemetente->setText(kSenhaEMail);
        janela->btnEnviar->click();
        // Read after the click, to show that sending filled in the markers of the outgoing message
        // only and left the fields of the window as they were.
        assuntoNaJanela = janela->edtAssunto->text();
        textoNaJanela = janela->edtTexto->toPlainText();
        return ui::modalResult(w);
    });
    EnviarEMailAutorizadorDoMapa(345, 7);

    EXPECT_EQ(assuntoNaJanela, QStringLiteral("Autorização do mapa nº <mapa>"));  // the window keeps its markers
    EXPECT_TRUE(textoNaJanela.contains(QStringLiteral("<destinatario>")));
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("E-mail para beatriz@exemplo.com.br enviado com sucesso")});
    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 1);
    const smtptest::MimePart m = smtptest::parseMime(sessoes[0].data);
    EXPECT_EQ(m.header(QStringLiteral("subject")).toStdString(), "Autorização do mapa nº 345");
    // The operator has no signature here, so the window's own template is used: the recipient's
    // name, map 345, the sending operator and the company replace its markers.
    EXPECT_EQ(m.leaves().value(0)->body.toStdString(),
              "Prezado Beatriz Lima,\r\n\r\nFavor providenciar a autorização do mapa nº 345\r\n\r\nObrigado\r\n"
              "admin\r\nConstrutora Exemplo Ltda");
}

TEST_F(EMailTest, MarcadoresComAssinaturaDoRemetente)
{
    definirOperador(QStringLiteral("admin@exemplo.com.br"), QStringLiteral("Ana - <MAPA>"));
    conexao_.executeNative(QStringLiteral("INSERT INTO OPERADOR (Numero, NOME, EMAIL) VALUES (7, 'Beatriz', 'b@x.com')"));
    TMensagemEMailParaAutorizadorDoMapa janela;
    janela.Iniciar(12, 7);
    // The signature takes the template's place; its own markers are filled in.
    EXPECT_EQ(janela.edtTexto->toPlainText(), QStringLiteral("Ana - <MAPA>"));
    EXPECT_EQ(janela.SubstituirMarcadores(janela.edtTexto->toPlainText()), QStringLiteral("Ana - 12"));
    // With a signature the sender's marker yields nothing and the company's marker yields the
    // whole signature. The <MAPA> inside the inserted signature is not replaced in turn, whereas
    // the same marker standing in the text itself became 12 above. Case does not matter in the
    // markers.
    EXPECT_EQ(janela.SubstituirMarcadores(QStringLiteral("<Remetente>|<EMPRESA>|<Destinatario>")),
              QStringLiteral("|Ana - <MAPA>|Beatriz"));
}

}
