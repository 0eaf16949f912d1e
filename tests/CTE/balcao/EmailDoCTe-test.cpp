// "Enviar E-mail CTe" on a real company against a local SMTP stub: the recipient by the branch's
// sector or the client's own address, the number of the key with its zeros, the authorised XML
// the one attachment; missing settings send nothing.
#include "CTE/balcao/EmailDoCTe.h"
#include "CTE/xml/TransportadoraNoBanco.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "platform/db/Param.h"
#include "platform/mail/servidor/MimeReader.h"
#include "platform/mail/servidor/SmtpTestServer.h"

#include <QDir>
#include <QFile>

namespace {

// The digits 000000123 inside this key are the number the subject and message must show, zeros
// kept. The insert in SetUp repeats the key as a literal, so the two must change together.
const QString kChaveDoEmail = QStringLiteral("31240111222333000181570010000001231123456789");
const QString kSenhaDoSmtp = QStringLiteral("Smtp#Frete-Raro42");
const QString kContaDoCTe = QStringLiteral("cte@transportessilva.com.br");

// Each test starts from an authorised CT-e whose file is on disk, a client with two contacts and a
// branch with complete mail settings. Tests then change only the branch row through Filial or a
// direct update, build the message with Montar and send it separately.
class EmailDoCTe : public testcte::TransportadoraNoBanco {
protected:
    void SetUp() override
    {
        TransportadoraNoBanco::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked again before ModuloDados is used.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The key file has to be in place before Filial runs, since that enciphers the SMTP
        // password.
        DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("config/tessela.chave")));
        autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
        QDir().mkpath(autorizadas);
        QFile f(QDir(autorizadas).filePath(kChaveDoEmail + QStringLiteral("-procCTe.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        f.close();
        // Row 42 ties the key and protocol to document 77. Client 10 gets contacts in two sectors,
        // so finding Ana and not Rui shows that the sector decides; the address in CADASTRO is the
        // fallback.
        for (const char *sql : {"insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, Protocolo) values "
                                "(42, '5', '31240111222333000181570010000001231123456789', '131240000000777')",
                                "update DOCREC set ID_DadosNFE20 = 42 where NUMINT = 77",
                                "update CADASTRO set EMAIL = 'compras@alfa.com.br' where NUMCAD = 10",
                                "insert into CONTATOS (Numcad, Nome, Setor, Email) values (10, 'Ana', 'Fretes', 'fretes@alfa.com.br'), "
                                "(10, 'Rui', 'Compras', 'rui@alfa.com.br')"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // Port 25 only completes the settings; the sending test replaces it with the port of its
        // own server.
        Filial(QStringLiteral("S"), 25);
    }
    void TearDown() override
    {
        // The path was set through a free function and not in a member, so it is emptied here and
        // does not carry over to the next test.
        DefinirArquivoDaChaveDeSegredos({});
        TransportadoraNoBanco::TearDown();
    }
    // Rewrites the mail settings together, so it also undoes what a test has changed in them.
    void Filial(const QString &ssl, int porta)
    {
        db::Params p;
        p.add(db::Param(QStringLiteral("E"))).setValue(kContaDoCTe);
        p.add(db::Param(QStringLiteral("P"))).setValue(QString::number(porta));
        p.add(db::Param(QStringLiteral("S"))).setValue(ssl);
        // The column takes the enciphered password, while the SMTP stub is given the plain one; a
        // login therefore shows that the sender deciphers it.
        p.add(db::Param(QStringLiteral("W"))).setValue(CifrarSegredo(kSenhaDoSmtp));
        p.add(db::Param(QStringLiteral("D"))).setValue(autorizadas);
        ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set NomeParaEmail = 'Transportes Silva', Email = :E, SMTPHost = '127.0.0.1', "
                                                       "SMTPPorta = :P, SMTPSSL = :S, UsuarioLogonEmail = :E, SenhaLogonEmail = :W, "
                                                       "SetorClienteParaEMail = 'Fretes', [DiretórioAutorizadas20] = :D"),
                                     p);
    }
    // An empty result means nothing was thrown. The callers look for a non-empty excerpt, so a
    // missing refusal fails the test.
    QString Recusa(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    cte::EmailDoCTe Montar() { return cte::MontarEmailDoCTe(ModuloDados->Empresa, QStringLiteral("01"), 42, 10); }
    QString autorizadas;
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<cteProc versao=\"2.00\">autorizado</cteProc>\r\n";
};

TEST_F(EmailDoCTe, OXmlAutorizadoChegaAoContatoDoSetor)
{
    const cte::EmailDoCTe email = Montar();
    EXPECT_EQ(email.Para, QStringLiteral("fretes@alfa.com.br"));
    EXPECT_EQ(email.Cco, kContaDoCTe);
    EXPECT_EQ(email.Assunto, QString::fromUtf8("Envio do arquivo XML do Conhecimento de Transporte Eletrônico número 000000123"));
    EXPECT_EQ(email.Mensagem, QString::fromUtf8("Prezado Cliente,\r\n\r\nSegue em anexo o arquivo XML do CTe número 000000123, autorizado pelo "
                                                "protocolo 131240000000777.\r\n\r\nAtenciosamente,\r\nTransportes Silva"));
    // without a contact in the sector, the client's own address
    EXPECT_EQ(cte::EmailDoClienteDoCTe(ModuloDados->Empresa, 10, QStringLiteral("Fiscal")), QStringLiteral("compras@alfa.com.br"));

    smtptest::Options o;
    o.tls = smtptest::Tls::Implicit;
    o.user = kContaDoCTe;
    o.password = kSenhaDoSmtp;
    o.deadlineMs = 20000;
    smtptest::Server servidor(o);
    // The message was built while the row still said port 25. The send reaches the stub because
    // the connection settings are read from the database at that moment.
    Filial(QStringLiteral("S"), servidor.port());
    cte::EnviarEmailDoCTe(ModuloDados->Empresa, email, {servidor.caFile(), 10});
    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 1);
    EXPECT_TRUE(sessoes[0].tlsActive);
    EXPECT_FALSE(sessoes[0].authOnClear);
    // The blind copy appears among the envelope's recipients, after the client's address.
    EXPECT_EQ(sessoes[0].rcptTo, (QStringList{QStringLiteral("fretes@alfa.com.br"), kContaDoCTe}));
    const smtptest::MimePart m = smtptest::parseMime(sessoes[0].data);
    EXPECT_EQ(m.header(QStringLiteral("Subject")), email.Assunto);
    QStringList anexos;
    QByteArray anexado;
    // Leaves without a file name, such as the message text, are skipped. The names are collected
    // in a list so that a second attachment would also fail the comparison.
    for (const smtptest::MimePart *p : m.leaves()) {
        const QString nome = p->param(QStringLiteral("Content-Disposition"), QStringLiteral("filename"));
        if (!nome.isEmpty()) {
            anexos << nome;
            anexado = p->body;
        }
    }
    EXPECT_EQ(anexos, QStringList{kChaveDoEmail + QStringLiteral("-procCTe.xml")});
    EXPECT_EQ(anexado, xml);
}

TEST_F(EmailDoCTe, ConfiguracaoIncompletaNaoEnvia)
{
    // The adjustments build on one another: the second row restores 'S' so that the SSL refusal
    // does not hide its own, and the third fills the user again so that only the password is
    // missing.
    const struct {
        const char *Ajuste, *Trecho;
    } casos[] = {
        {"update FILIAL set SMTPSSL = 'N'", "exige conexão segura"},
        {"update FILIAL set SMTPSSL = 'S', UsuarioLogonEmail = null", "Todos os dados da configuração para envio de e-mail devem ser preenchidos"},
        {"update FILIAL set UsuarioLogonEmail = 'x', SenhaLogonEmail = null", "Todos os dados da configuração"},
    };
    for (const auto &c : casos) {
        ModuloDados->Empresa.execute(QString::fromUtf8(c.Ajuste));
        EXPECT_TRUE(Recusa([&] { Montar(); }).contains(QString::fromUtf8(c.Trecho))) << c.Ajuste;
    }
    Filial(QStringLiteral("S"), 25);
    cte::EmailDoCTe email = Montar();
    // The settings are complete again and the message is already built, so the refusal can only
    // come from the send finding no file under the changed name.
    email.ArquivoXml += QStringLiteral(".falta");
    EXPECT_TRUE(Recusa([&] { cte::EnviarEmailDoCTe(ModuloDados->Empresa, email); }).contains(QStringLiteral("nada foi enviado")));
}

} // namespace
