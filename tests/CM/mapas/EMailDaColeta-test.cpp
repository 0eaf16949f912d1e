// The price-collection e-mail of a map over a real company and a recording SMTP server: one
// message per ticked address, each with the supplier's own form as a PDF, no file left behind.
#include "CM/mapas/EMailDoMapa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "platform/mail/servidor/MimeReader.h"
#include "platform/mail/servidor/SmtpTestServer.h"
#include "platform/settings/Storage.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Serves as the SMTP login, as the operator's address and as the copy expected in each envelope,
// so the three must stay the same.
const QString kRemetente = QStringLiteral("compras@exemplo.com.br");
const QString kSenha = QStringLiteral("s3nha");

// Map 1 holds the three cases that matter: Alfa has only its own address, Beta has only contacts
// (two of them), and Gama has both. Delta quotes only in map 2 and must not show up.
class EMailDaColeta : public ModuloConectado {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base set-up returns only from the base method, so it is
        // checked again here before ModuloDados is used.
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Geral.execute(QStringLiteral(
            "insert into CADASTRO (NUMCAD, NOMECAD, EMAIL) values (1, 'Alfa', 'alfa@exemplo.com.br'), (2, 'Beta', null), "
            "(3, 'Gama', 'gama@exemplo.com.br'), (4, 'Delta', 'delta@exemplo.com.br')"));
        // Rows go in before the rows that refer to them: suppliers, contacts, product, maps,
        // items, bids. Ari belongs to 'Vendas' while the company's quotation sector is 'Compras',
        // which makes Ari the contact that must be left out.
        for (const QString &sql : {
                 QStringLiteral("insert into FORNEC (FORNECEDOR) values (1), (2), (3), (4)"),
                 QString::fromUtf8("update PEMPRESA set [SetorMapaCotação] = 'Compras'"),
                 QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Email, Telefone) values "
                                "(2, 'Bia', 'Compras', 'bia@exemplo.com.br', '1111'), (2, 'Bruno', 'Compras', 'bruno@exemplo.com.br', null), "
                                "(3, 'Gil', 'Compras', 'gil@exemplo.com.br', null), (1, 'Ari', 'Vendas', 'ari@exemplo.com.br', null)"),
                 QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Unidade) values (10, 'P10', 'Parafuso', 'G', 'UN')"),
                 QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo) values (1, '2026-03-01', 'Comum'), (2, '2026-03-01', 'Comum')"),
                 QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE) values (11, 1, 10, 10), (21, 2, 10, 1)"),
                 QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI) values (11, 1, 2), (11, 2, null), (11, 3, 3), (21, 4, 1)"),
             })
            ModuloDados->Empresa.execute(sql);
        // Clears what is stored under this path, so values left by an earlier window cannot change
        // the fields the tests read.
        settings::RegistryStorage(ObterRaizRegistro()).deletePath(QStringLiteral("MensagemEMailParaColeta"));
    }
    void TearDown() override
    {
        // The context would otherwise still point to a server that ended with the test body, so it
        // is emptied before the base class tears down.
        DefinirContextoEMail({});
        ModuloConectado::TearDown();
    }
    // Installs a factory that builds the mail context on demand, pointing to the local test
    // server. A non-empty signature changes how the sender and company placeholders are filled.
    void servidor(const smtptest::Server &s, const QString &assinatura = {})
    {
        // Port and certificate path are copied out because the lambdas live on after this call and
        // must not hold a reference to the server.
        const int porta = s.port();
        const QString ca = s.caFile();
        DefinirContextoEMail([porta, ca, assinatura] {
            TContextoEMail c;
            c.Servidores = [porta] {
                return QList<TServidorSMTPFilial>{{QStringLiteral("01"), QStringLiteral("Matriz"), QStringLiteral("127.0.0.1"), porta,
                                                   QStringLiteral("R")}};
            };
            // Whatever name is asked for comes back as the operator's own name, which is how
            // "admin" reaches the message text.
            c.OperadorPorNome = [assinatura](const QString &nome) {
                return TOperadorEMail{true, nome, kRemetente, assinatura};
            };
            c.NomeOperador = QStringLiteral("admin");
            c.NomeEmpresa = QStringLiteral("Exemplo Ltda");
            c.ArquivoCertificados = ca;
            c.TempoLimite = 10;
            return c;
        });
    }
    // User and password have to match the operator's address and the password typed in the window,
    // or the login would not match.
    static smtptest::Options opcoes()
    {
        smtptest::Options o;
        o.user = kRemetente;
        o.password = kSenha;
        // the messages of one sending go through one connection
        o.maxConnections = 1;
        o.deadlineMs = 20000;
        return o;
    }
    // The tests compare this list before and after a sending instead of expecting it empty, since
    // the folder may hold PDFs of other origin.
    static QStringList pdfsTemporarios()
    {
        return QDir(ObterPastaTempQVR()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    // Flattens the sessions in order, keeping the order of messages within each, so the
    // expectations can compare by position.
    static QList<smtptest::Envelope> mensagens(const QList<smtptest::Session> &sessoes)
    {
        QList<smtptest::Envelope> m;
        for (const smtptest::Session &s : sessoes)
            m += s.messages;
        return m;
    }
};

TEST_F(EMailDaColeta, FornecedoresDoMapaComAsMarcasIniciais)
{
    std::vector<cm::LinhaDaColeta> linhas = cm::LerFornecedoresDaColeta(ModuloDados->Empresa, 1);
    QStringList vistas;
    for (const cm::LinhaDaColeta &l : linhas)
        vistas << QStringLiteral("%1 %2%3 %4%5").arg(l.Nomecad, l.EnvEmailCadastro ? u"S" : u"N", l.EMail, l.EnvEmailContato ? u"S" : u"N",
                                                     l.EMailContato);
    // Beta appears twice because each purchasing contact makes a row, while Alfa keeps its row
    // without a contact.
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Alfa Salfa@exemplo.com.br N"), QStringLiteral("Beta N Sbia@exemplo.com.br"),
                                   QStringLiteral("Beta N Sbruno@exemplo.com.br"), QStringLiteral("Gama Ngama@exemplo.com.br Sgil@exemplo.com.br")}))
        << "a contact of another sector is no row, a supplier of another map none; the contact's address wins the tick";
    // "<remetente>" and "<empresa>" follow the sender's signature; placeholders in any case
    EXPECT_EQ(cm::SubstituirMarcadoresDoMapa(QStringLiteral("<MAPA> <Destinatario> <remetente> <EMPRESA>"), 7, QStringLiteral("Ana"),
                                             QStringLiteral("admin"), QStringLiteral("Exemplo"), {}),
              QStringLiteral("7 Ana admin Exemplo"));
    // With a signature the first placeholder yields nothing and the second yields the signature,
    // so neither "admin" nor "Exemplo" comes out.
    EXPECT_EQ(cm::SubstituirMarcadoresDoMapa(QStringLiteral("<remetente>|<empresa>"), 7, {}, QStringLiteral("admin"), QStringLiteral("Exemplo"),
                                             QStringLiteral("Ana Compras")),
              QStringLiteral("|Ana Compras"));
}

TEST_F(EMailDaColeta, UmaMensagemPorEnderecoMarcadoComSuaColeta)
{
    smtptest::Server s(opcoes());
    servidor(s);
    // Taken before the window exists, so any form it creates would show as a difference at the
    // end.
    const QStringList antes = pdfsTemporarios();
    TMensagemEMailParaColeta janela;
    janela.Iniciar(1);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Coleta de preços do mapa nº 1"));
    EXPECT_EQ(janela.pgcMensagem->currentWidget(), janela.tbsFornecedores);
    EXPECT_EQ(janela.edtCopia->text(), kRemetente) << "the sender gets a blind copy";
    EXPECT_FALSE(janela.edtPara->isEnabled());
    // Stops here on a wrong count, because row 3 is dereferenced next and would be null.
    ASSERT_EQ(janela.grdFornecedores->rowCount(), 4);
    // both sides of Gama ticked: the supplier's address first
    janela.grdFornecedores->item(3, 0)->setCheckState(Qt::Checked);
    // The tick made in the grid must already be in the rows, since the expected recipients below
    // include Gama's own address.
    EXPECT_TRUE(janela.Linhas()[3].EnvEmailCadastro);
    janela.edtTexto->setPlainText(QStringLiteral("Prezado <DESTINATARIO>,\nmapa <Mapa>\n<remetente>\n<empresa>"));
    janela.edtSenhaRemetente->setText(kSenha);
    janela.EnviarMensagem();
    // The sending is over when the click handler returns; wait then hands over the sessions the
    // server recorded.
    const QList<smtptest::Envelope> m = mensagens(s.wait());
    QStringList para, textos;
    for (const smtptest::Envelope &e : m) {
        // Joining with a plus sign shows the whole envelope, so a message to two suppliers at once
        // would not pass.
        para << e.rcptTo.join(u'+');
        const smtptest::MimePart mime = smtptest::parseMime(e.data);
        EXPECT_EQ(mime.header(QStringLiteral("subject")), QString::fromUtf8("Coleta de preços nº 1"));
        int pdfs = 0;
        // The form is recognised by the "%PDF" signature at the start of its body. The text part
        // has its line ends turned to plain newlines, so it can be compared with what was typed.
        for (const smtptest::MimePart *parte : mime.leaves()) {
            if (parte->body.startsWith("%PDF"))
                ++pdfs;
            else if (parte->header(QStringLiteral("content-type")).startsWith(QStringLiteral("text/plain")))
                textos << QString::fromUtf8(parte->body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
        }
        EXPECT_EQ(pdfs, 1) << e.rcptTo.join(u',').toStdString();
    }
    // A blind copy is a second recipient of the same envelope, not a message of its own, so five
    // addresses still make five messages.
    const QString cc = u'+' + kRemetente;
    EXPECT_EQ(para, (QStringList{QStringLiteral("alfa@exemplo.com.br") + cc, QStringLiteral("bia@exemplo.com.br") + cc,
                                 QStringLiteral("bruno@exemplo.com.br") + cc, QStringLiteral("gama@exemplo.com.br") + cc,
                                 QStringLiteral("gil@exemplo.com.br") + cc}));
    ASSERT_EQ(textos.size(), 5);
    // Alfa has no contact, so the supplier's name fills the greeting, and without a signature the
    // operator and the company fill the last two lines.
    EXPECT_EQ(textos[0], QStringLiteral("Prezado Alfa,\nmapa 1\nadmin\nExemplo Ltda"));
    // A message to a contact greets the contact: Bia and not Beta here, Gil and not Gama in the
    // last one.
    EXPECT_EQ(textos[1].section(u'\n', 0, 0), QStringLiteral("Prezado Bia,"));
    EXPECT_EQ(textos[4].section(u'\n', 0, 0), QStringLiteral("Prezado Gil,"));
    EXPECT_EQ(janela.Enviados, QStringLiteral("alfa@exemplo.com.br, bia@exemplo.com.br, bruno@exemplo.com.br, gama@exemplo.com.br, "
                                              "gil@exemplo.com.br"));
    // With no message recorded the index is -1 and value gives an empty string, so the check fails
    // instead of reading out of range.
    EXPECT_EQ(presenter.texts().value(presenter.texts().size() - 1),
              QStringLiteral("As coletas foram enviados com sucesso para: ") + janela.Enviados);
    EXPECT_EQ(pdfsTemporarios(), antes) << "no temporary form stays";
}

TEST_F(EMailDaColeta, UmErroParaOEnvioEDeixaOQueJaFoi)
{
    // Bruno is third in sending order, after Alfa and Bia and before Gil, so the bad address has
    // messages on both sides of it.
    ModuloDados->Empresa.execute(QStringLiteral("update CONTATOS set Email = 'bruno em exemplo' where Nome = 'Bruno'"));
    smtptest::Server s(opcoes());
    servidor(s, QStringLiteral("Ana Compras"));
    const QStringList antes = pdfsTemporarios();
    TMensagemEMailParaColeta janela;
    janela.Iniciar(1);
    janela.edtSenhaRemetente->setText(kSenha);
    EXPECT_THROW(janela.EnviarMensagem(), std::exception);
    const QList<smtptest::Envelope> m = mensagens(s.wait());
    QStringList para;
    // Only the first recipient is kept, which leaves the sender's copy out of the comparison.
    for (const smtptest::Envelope &e : m)
        para << e.rcptTo.value(0);
    EXPECT_EQ(para, (QStringList{QStringLiteral("alfa@exemplo.com.br"), QStringLiteral("bia@exemplo.com.br")}))
        << "what went before the bad address stays sent, nothing after it";
    // The temporary form has to go on the path that throws too, including the one made for the
    // address that failed.
    EXPECT_EQ(pdfsTemporarios(), antes);
}

}
