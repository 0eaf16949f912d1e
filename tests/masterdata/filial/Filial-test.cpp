// The branch editor opened from the real main window's menu on a new server folder: its secret
// boxes, its rules, the numbering per series, the logo, and the sender on the branch's account.
#include "Repositorio/core/EMailDaFilial.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/filial/EdicaoFilial.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/mail/Message.h"
#include "platform/mail/servidor/SmtpTestServer.h"
#include "platform/report/Designer.h"
#include "platform/report/Report.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldLink.h"
#include "support/JanelaConectada.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// These values are unusual and differ from one another, so finding one in the database file or in
// a message points to that secret and not to ordinary data.
const QString kSenhaSmtp = QStringLiteral("Smtp#Senha-Rara71");
const QString kSenhaProxy = QStringLiteral("Proxy#Senha-Rara72");
const QString kCsc = QStringLiteral("CSC-Rarissimo-0073");
const QString kToken = QStringLiteral("Token-Mala-Rara74");
const QString kSenhaCertificado = QStringLiteral("Pfx#Senha-Rara75");
const QString kUsuario = QStringLiteral("nfe@filial.com.br");

// Drives the branch editor through the main window. Tests start with abrirEditor(), or with
// abrir() when rows must be in place before the editor is built, and read results back from the
// database with coluna() and valor() rather than from the editor alone.
class EditorDeFilial : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        DesligarTodasAsPersonalizacoes();
        // The key file lives in this test's temporary folder. The path is process-wide, so it has
        // to be set before a secret is saved or read.
        DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("config/tessela.chave")));
        RegistrarMasterdata();
    }
    void TearDown() override
    {
        JanelaConectada::TearDown();
        // Reset after the base has finished, so the key path still holds while the window is being
        // closed, and the next test does not inherit it.
        DefinirArquivoDaChaveDeSegredos({});
    }

    TEdicaoFilial *abrirEditor()
    {
        if (!janela)
            abrir();
        EXPECT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        // Editors left from an earlier call are deleted first, so the search after the menu click
        // can only find the new one. Pointers from a previous call dangle from here on.
        for (TEdicaoFilial *e : janela->findChildren<TEdicaoFilial *>())
            delete e;
        item(QStringLiteral("TabelaFilialEdicao"))->trigger();
        auto *editor = janela->findChild<TEdicaoFilial *>();
        if (editor) {
            // The test keeps a raw pointer to the editor, so closing it must not free it. Qt
            // delivers focus changes only inside the active window, and the boxes act on those
            // changes, hence the activation below.
            editor->LiberarAoFechar = false;
            QApplication::setActiveWindow(editor);
        }
        return editor;
    }
    static QLineEdit *caixa(TEdicaoFilial *editor, const QString &nome) { return editor->findChild<QLineEdit *>(nome); }
    // Types the code and leaves the box, which brings an existing branch up.
    static void mostrarFilial(TEdicaoFilial *editor, const QString &codigo)
    {
        // The branch has to exist in the database already. The code is typed on a new row,
        // commit() passes it to the field without waiting for the box to lose focus, and the
        // search then replaces the new row with the stored one.
        editor->btnIncluir->click();
        digitar(editor->edtCodigo, codigo);
        editor->edtCodigo->Link()->commit();
        EXPECT_TRUE(editor->edtCodigo->BuscarRegistroDoCodigo()) << codigo.toStdString();
    }
    static void escolher(QComboBox *combo, const QString &texto)
    {
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
        // emitted by hand. ASSERT_GE leaves only this helper when the text is missing; the calling
        // test goes on.
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    QString coluna(const QString &filial, const QString &nome) const
    {
        // The brackets let accented column names through. Both values go straight into the SQL
        // text, so they must not contain quotes or brackets. A null column reads as empty text.
        return valor(QStringLiteral("select [%1] from FILIAL where FILIAL='%2'").arg(nome, filial)).toString();
    }
    QByteArray arquivoDoBanco() const
    {
        // The file is read raw instead of queried, so a search also covers bytes outside the live
        // rows, such as what an earlier write left behind.
        QFile f(pasta + QStringLiteral("/Empresa.db"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The steps build on one another: the first save gives the ciphers that the blank save must keep,
// and the e-mail part logs on with the password those saves left in the branch row.
TEST_F(EditorDeFilial, SegredosSoCifradosCaixasVaziasEOEnvioAutenticaPelaContaDaFilial)
{
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Filial: Edição"));
    ASSERT_TRUE(editor->Solicitante);
    EXPECT_EQ(editor->Solicitante->Nome, QStringLiteral("TabelaFilialEdicao"));

    // The server expects STARTTLS and this user and password, so a session counts as authenticated
    // only if the sender got the clear password back from the cipher.
    smtptest::Options opcoes;
    opcoes.tls = smtptest::Tls::StartTls;
    opcoes.user = kUsuario;
    opcoes.password = kSenhaSmtp;
    opcoes.deadlineMs = 10000;
    smtptest::Server servidor(opcoes);

    digitar(editor->edtCodigo, QStringLiteral("01"));
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtDESCFIL")), QStringLiteral("Filial Centro"));
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtSMTPHost")), QStringLiteral("127.0.0.1"));
    // The port is known only once the server object exists, which is why it is created before the
    // boxes are filled.
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtSMTPPorta")), QString::number(servidor.port()));
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtUsuarioLogonEmail")), kUsuario);
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtEmail")), kUsuario);
    // This choice has to match the server's StartTls option, or the two sides would not agree on
    // how the encryption begins.
    escolher(editor->findChild<TDBListaDeValores *>(QStringLiteral("cbxSMTPTLS")), QStringLiteral("Explícita"));
    digitar(editor->edtSenhaLogonEmail, kSenhaSmtp);
    digitar(caixa(editor, QStringLiteral("edtSenhaProxyCTe")), kSenhaProxy);
    digitar(editor->edtCSC, kCsc);
    digitar(editor->edtTokenMalaDireta, kToken);
    digitar(editor->edtSenhaCertificado, kSenhaCertificado);
    EXPECT_EQ(caixa(editor, QStringLiteral("edtSenhaProxyNFe"))->text(), kSenhaProxy) << "one column, three boxes";
    editor->btnAplicar->click();
    ASSERT_EQ(coluna(QStringLiteral("01"), QStringLiteral("DESCFIL")), QStringLiteral("Filial Centro")) << mostrado().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("01"), QStringLiteral("SMTPTLS")), QStringLiteral("Explícita"));

    // Nothing of any secret lies in the database file, and each column holds the cipher.
    const QByteArray bytes = arquivoDoBanco();
    const std::pair<const char *, QString> segredos[] = {{"SenhaLogonEmail", kSenhaSmtp},
                                                        {"SenhaProxy", kSenhaProxy},
                                                        {"CSC", kCsc},
                                                        {"TokenMalaDireta", kToken},
                                                        {"SenhaCertificado", kSenhaCertificado}};
    // The exact cipher texts are kept, so the later save can be checked for leaving the columns
    // untouched, which is stricter than decoding to the same secret.
    QHash<QString, QString> cifras;
    for (const auto &[nome, claro] : segredos) {
        EXPECT_FALSE(bytes.contains(claro.toUtf8())) << nome;
        // The former cipher must be absent as well; a search for the clear text would not notice a
        // password stored that way.
        EXPECT_FALSE(bytes.contains(CriptografarTexto(claro, true).toUtf8())) << nome;
        const QString guardado = coluna(QStringLiteral("01"), QString::fromLatin1(nome));
        EXPECT_TRUE(EhSegredoCifrado(guardado)) << nome << " " << guardado.toStdString();
        cifras.insert(QString::fromLatin1(nome), guardado);
        EXPECT_EQ(LerSegredoDaFilial(ModuloDados->Empresa, QStringLiteral("01"), QString::fromLatin1(nome)), claro) << nome;
    }
    EXPECT_EQ(LerSegredoDaFilial(ModuloDados->Empresa, QStringLiteral("01"), QStringLiteral("CSC")), kCsc);

    // Loaded again: every secret box is empty; saving with them blank (or blanks only) keeps
    // every stored secret.
    mostrarFilial(editor, QStringLiteral("01"));
    ASSERT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("DESCFIL")).asString(), QStringLiteral("Filial Centro"));
    for (const QList<QLineEdit *> &caixas : editor->CaixasSecretas())
        for (QLineEdit *c : caixas)
            EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
    digitar(editor->edtCSC, QStringLiteral("   "));
    EXPECT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Edit) << "typing in a secret box edits the row";
    // The description changes in the same save, so unchanged ciphers cannot be put down to a save
    // that wrote nothing.
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtDESCFIL")), QStringLiteral("Filial Centro II"));
    editor->btnAplicar->click();
    EXPECT_EQ(coluna(QStringLiteral("01"), QStringLiteral("DESCFIL")), QStringLiteral("Filial Centro II")) << mostrado().toStdString();
    for (auto i = cifras.cbegin(); i != cifras.cend(); ++i)
        EXPECT_EQ(coluna(QStringLiteral("01"), i.key()), i.value()) << i.key().toStdString();
    // The blanks typed above are gone after the save: they counted as no secret and the box was
    // emptied like the others.
    EXPECT_TRUE(editor->edtCSC->text().isEmpty());

    // The sender authenticates with the password only the reader gives back.
    mail::Message m;
    m.to = {{{}, QStringLiteral("cliente@exemplo.com.br")}};
    m.subject = QStringLiteral("NF-e");
    m.text = QStringLiteral("Segue a nota.");
    // The server's CA file goes with the call so the sender can check the certificate the test
    // server presents.
    EnviarEMailDaFilial(ModuloDados->Empresa, QStringLiteral("01"), m, {servidor.caFile(), 10});
    const auto sessoes = servidor.wait();
    // The lines below index the first session, so a missing one must stop the test here.
    ASSERT_EQ(sessoes.size(), 1);
    EXPECT_TRUE(sessoes[0].tlsActive);
    EXPECT_TRUE(sessoes[0].authenticated);
    EXPECT_EQ(sessoes[0].authPassword, kSenhaSmtp);
    EXPECT_EQ(sessoes[0].mailFrom, kUsuario);

    // Without the key file the sender refuses, names why, and never connects.
    smtptest::Options curto = opcoes;
    // No connection is expected, so the deadline drops from 10000 to 1500 ms; otherwise the wait
    // at the end would hold the test up for longer.
    curto.deadlineMs = 1500;
    smtptest::Server outro(curto);
    // The branch now points at the second server, where a connection made by mistake would be
    // recorded.
    executar(QStringLiteral("update FILIAL set SMTPPorta=%1").arg(outro.port()));
    // The ciphers stay in the table but the key path leads to a file that does not exist, so the
    // stored password cannot be read.
    DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("sem-chave/tessela.chave")));
    QString erro;
    try {
        EnviarEMailDaFilial(ModuloDados->Empresa, QStringLiteral("01"), m, {outro.caFile(), 5});
    } catch (const EErro &e) {
        erro = e.Mensagem();
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("chave dos segredos")) && erro.contains(QStringLiteral("nada foi enviado")))
        << erro.toStdString();
    // The error text must not carry the password it failed to read.
    EXPECT_FALSE(erro.contains(kSenhaSmtp));
    EXPECT_TRUE(outro.wait().isEmpty()) << "nothing reached the server";
    EXPECT_FALSE(QFile::exists(tmp.caminho(QStringLiteral("sem-chave/tessela.chave")))) << "a read never makes a key";
}

// A branch of the former program: the e-mail password in its cipher and the others in the
// clear. The reader takes the old cipher only for the e-mail password, and the next save
// stores all under the new routine.
TEST_F(EditorDeFilial, SegredosAntigosRegravadosNaProximaGravacao)
{
    // The window is opened first because the old row is inserted over the module's connection,
    // which exists only from then on.
    abrir();
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, SenhaLogonEmail, SenhaProxy) values ('02', 'Antiga', :E, :P)"));
        q.paramByName(QStringLiteral("E")).setValue(CriptografarTexto(kSenhaSmtp, true));
        q.paramByName(QStringLiteral("P")).setValue(kSenhaProxy);
        q.execSQL();
    }
    EXPECT_EQ(LerSegredoDaFilial(ModuloDados->Empresa, QStringLiteral("02"), QStringLiteral("SenhaLogonEmail")), kSenhaSmtp);
    EXPECT_THROW(LerSegredoDaFilial(ModuloDados->Empresa, QStringLiteral("02"), QStringLiteral("SenhaProxy")), EErro)
        << "a clear value is never taken as a secret";
    // DESCFIL is an ordinary column, so asking for it as a secret is refused too, instead of
    // returning its text.
    EXPECT_THROW(LerSegredoDaFilial(ModuloDados->Empresa, QStringLiteral("02"), QStringLiteral("DESCFIL")), EErro);

    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr);
    mostrarFilial(editor, QStringLiteral("02"));
    // Only the trade name is typed and the secret boxes stay empty. The new ciphers checked below
    // therefore come from the values already stored, not from typed text.
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtFantasia")), QStringLiteral("Loja antiga"));
    editor->btnAplicar->click();
    EXPECT_EQ(coluna(QStringLiteral("02"), QStringLiteral("Fantasia")), QStringLiteral("Loja antiga")) << mostrado().toStdString();
    for (const char *nome : {"SenhaLogonEmail", "SenhaProxy"})
        EXPECT_TRUE(EhSegredoCifrado(coluna(QStringLiteral("02"), QString::fromLatin1(nome)))) << nome;
    EXPECT_EQ(LerSegredoDaFilial(ModuloDados->Empresa, QStringLiteral("02"), QStringLiteral("SenhaLogonEmail")), kSenhaSmtp);
    // The same call threw before the save. Now the column is enciphered and gives back the text
    // that used to lie there in the clear.
    EXPECT_EQ(LerSegredoDaFilial(ModuloDados->Empresa, QStringLiteral("02"), QStringLiteral("SenhaProxy")), kSenhaProxy);
    // A branch outside the Simples regimes is shown with the kind of option disabled.
    EXPECT_FALSE(editor->cbxTipoSimplesNacional->isEnabled());
}

TEST_F(EditorDeFilial, CidadeSerieDiretoriosELogotipo)
{
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    digitar(editor->edtCodigo, QStringLiteral("03"));
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtDESCFIL")), QStringLiteral("Filial Norte"));
    db::Dataset &t = editor->TabelaEdicao;
    // The state is set before the city because changing it afterwards would clear the city, as the
    // step with MG shows.
    t.fieldByName(QStringLiteral("ESTADO")).setValue(QStringLiteral("SP"));
    digitar(editor->edtCidade, QStringLiteral("Campinas"));
    // Moving the focus away makes the city box hand its text to the field.
    editor->findChild<TDBEdicao *>(QStringLiteral("edtDESCFIL"))->setFocus();
    ASSERT_EQ(t.fieldByName(QStringLiteral("CIDADE")).asString(), QStringLiteral("Campinas"));
    // A city typed outside the list is kept; a change of state clears it.
    t.fieldByName(QStringLiteral("ESTADO")).setValue(QStringLiteral("MG"));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("CIDADE")).isNull());
    EXPECT_TRUE(editor->edtCidade->currentText().isEmpty());

    // Directory text survives a change of another field and reaches the column.
    auto *gerados = editor->findChild<TDBEdicao *>(QStringLiteral("edtDiretórioNãoAssinadas20"));
    auto *assinados = editor->findChild<TDBEdicao *>(QStringLiteral("edtDiretórioAssinadas20"));
    ASSERT_TRUE(gerados && assinados);
    digitar(gerados, QStringLiteral("/nfe/geradas"));
    digitar(assinados, QStringLiteral("/nfe/assinadas"));
    // Typing in an unrelated box makes the editor refresh its controls; folder text that had not
    // reached the row would be lost at this point.
    digitar(editor->findChild<TDBEdicao *>(QStringLiteral("edtFantasia")), QStringLiteral("Norte"));
    EXPECT_EQ(gerados->text(), QStringLiteral("/nfe/geradas"));
    EXPECT_EQ(assinados->text(), QStringLiteral("/nfe/assinadas"));
    auto *cteAssinados = editor->findChild<TDBEdicao *>(QStringLiteral("edtDiretórioAssinadas20CTe"));
    ASSERT_TRUE(cteAssinados);
    EXPECT_TRUE(cteAssinados->SomenteLeitura());
    EXPECT_EQ(cteAssinados->text(), QStringLiteral("/nfe/assinadas")) << "the CT-e page shows the NF-e folders";

    // A PNG logo is stored and shown again.
    QImage imagem(32, 16, QImage::Format_RGB32);
    // The picture is 32 by 16, not square, so a logo turned or scaled on the way would show in the
    // size checks.
    imagem.fill(Qt::red);
    const QString png = tmp.caminho(QStringLiteral("logo.png"));
    ASSERT_TRUE(imagem.save(png, "PNG"));
    // Any type the image reader knows is read, and kept as PNG; a file that is no picture
    // leaves the column as it was.
    for (const char *formato : {"BMP", "JPG", "GIF"}) {
        const QString arquivo = tmp.caminho(QStringLiteral("logo.") + QString::fromLatin1(formato).toLower());
        if (!imagem.save(arquivo, formato))
            continue;  // a format this Qt cannot write
        editor->CarregarLogotipo(arquivo);
        QImage lida;
        ASSERT_TRUE(lida.loadFromData(t.fieldByName(QStringLiteral("Logotipo")).asBytes(), "PNG")) << formato;
        // Size is compared instead of pixels, since JPG does not keep colours exactly.
        EXPECT_EQ(lida.size(), QSize(32, 16)) << formato;
    }
    editor->CarregarLogotipo(png);
    // The PNG is loaded last, so these bytes are the reference that the two failed loads below
    // must leave unchanged.
    const QByteArray antes = t.fieldByName(QStringLiteral("Logotipo")).asBytes();
    const QString texto = tmp.caminho(QStringLiteral("logo-falso.jpg"));
    {
        // The block closes the file, and so writes it out, before the editor tries to read it.
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma imagem");
    }
    // One file has a picture's extension but text inside, the other does not exist. The first
    // shows that the content decides, not the name.
    for (const QString &ruim : {texto, tmp.caminho(QStringLiteral("nao-existe.jpg"))})
        EXPECT_THROW(editor->CarregarLogotipo(ruim), EErro) << ruim.toStdString();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Logotipo")).asBytes(), antes);

    // The numbering per series refuses a row without series or next number.
    db::Dataset &serie = editor->qryNumSerie;
    struct Caso {
        const char *serie;
        QVariant numero;
        const char *mensagem;
    };
    // Each row lacks one value: number 10 without a series, then series 1 without a number. The
    // messages therefore tell which check refused the row.
    const Caso casos[] = {{"", 10, "Série deve ser informada"}, {"1", QVariant(), "Próximo número deve ser informado"}};
    for (const Caso &c : casos) {
        serie.append();
        // For an empty series the field is left unset, as it would be if the user skipped the
        // cell.
        if (*c.serie)
            serie.fieldByName(QStringLiteral("Série")).setValue(QString::fromLatin1(c.serie));
        serie.fieldByName(QStringLiteral("PrxNúmeroNFE")).setValue(c.numero);
        QString erro;
        try {
            serie.post();
        } catch (const EErro &e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro.toStdString(), c.mensagem);
        // The refused row is still being inserted after the failed post; dropping it lets the next
        // append start from a new row.
        serie.cancel();
    }
    serie.append();
    serie.fieldByName(QStringLiteral("Série")).setValue(QStringLiteral("2"));
    serie.fieldByName(QStringLiteral("PrxNúmeroNFE")).setValue(900);
    serie.post();

    editor->btnAplicar->click();
    EXPECT_EQ(coluna(QStringLiteral("03"), QStringLiteral("DiretórioNãoAssinadas20")), QStringLiteral("/nfe/geradas"))
        << mostrado().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("03"), QStringLiteral("DiretórioAssinadas20")), QStringLiteral("/nfe/assinadas"));
    EXPECT_EQ(coluna(QStringLiteral("03"), QStringLiteral("ESTADO")), QStringLiteral("MG"));
    // The test never set FILIAL on the numbering row. Finding it under 03 shows that the editor
    // filled in the branch by itself.
    EXPECT_EQ(valor(QStringLiteral("select [PrxNúmeroNFE] from [NumeraçãoPorSérie] where FILIAL='03' and [Série]='2'")).toInt(), 900);
    const QByteArray guardado = valor(QStringLiteral("select Logotipo from FILIAL where FILIAL='03'")).toByteArray();
    QImage lida;
    ASSERT_TRUE(lida.loadFromData(guardado)) << "the logo is a picture";
    EXPECT_EQ(lida.size(), QSize(32, 16));
    // The branch is loaded again so that the logo shown comes from the stored column and not from
    // what the editor still held.
    mostrarFilial(editor, QStringLiteral("03"));
    EXPECT_FALSE(editor->imgLogotipo->pixmap().isNull()) << "shown again";
    // The row has to be unedited here, or the Edit state below could not be credited to the folder
    // typed next.
    ASSERT_EQ(t.state(), db::DatasetState::Browse);
    digitar(assinados, QStringLiteral("/nfe/assinadas2"));
    EXPECT_EQ(t.state(), db::DatasetState::Edit) << "a folder typed alone marks the row";
    EXPECT_TRUE(editor->RegistroModificado());
}

TEST_F(EditorDeFilial, SeriesETokenForaDaFaixaRecusados)
{
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    struct Caso {
        const char *coluna;
        int valor;
        const char *mensagem;  // empty: saved
    };
    // The refused values sit just outside the limits: 970 above 969, 899 below 900 and -1 below 0.
    // The last case is 900, the lowest SCAN series accepted, and shows that the check lets the
    // edge through.
    const Caso casos[] = {
        {"SeriePadraoNfe", 970, "Série padrão NFe deve estar entre 0 e 969"},
        {"SerieNFESCAN", 899, "Série da NFe no SCAN deve estar entre 900 e 999"},
        {"SeriePadraoNFCe", -1, "Série padrão NFCe deve estar entre 0 e 969"},
        {"TokenCSC", 970, "Token deve estar entre 0 e 969"},
        {"SerieNFESCAN", 900, ""},
    };
    int n = 10;
    for (const Caso &c : casos) {
        // The counter grows before use, so the cases get branches 11 to 15. With a code of its
        // own, a refused case can be checked by counting zero rows.
        const QString codigo = QString::number(++n);
        editor->btnIncluir->click();
        digitar(editor->edtCodigo, codigo);
        editor->TabelaEdicao.fieldByName(QString::fromLatin1(c.coluna)).setValue(c.valor);
        QString mensagem;
        // The save is called directly instead of through the button, so the refusal comes back in
        // mensagem and can be compared word for word. It stays empty when the row is saved.
        editor->GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(mensagem.toStdString(), c.mensagem) << c.coluna;
        // For example 899 on branch 12 leaves no row, while 900 on branch 15 leaves one.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from FILIAL where FILIAL='%1'").arg(codigo)).toInt(), *c.mensagem ? 0 : 1)
            << c.coluna;
        if (*c.mensagem) {
            // the refused row is dropped without the question of a modified record
            editor->Interativo = false;
            editor->TabelaEdicao.cancel();
            editor->Interativo = true;
        }
    }
}

// A refused save, by the database or by the window's own checks, keeps every secret typed in
// its box, on a new branch as on a stored one; the save after the correction stores it
// enciphered and empties the boxes.
TEST_F(EditorDeFilial, SegredoDigitadoSobreviveAGravacaoRecusada)
{
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // This is the stored branch for the third case, which loads it with mostrarFilial instead of
    // typing a new code.
    executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('24', 'Gravada')"));
    auto *descricao = editor->findChild<TDBEdicao *>(QStringLiteral("edtDESCFIL"));
    auto *serie = editor->findChild<TDBEdicao *>(QStringLiteral("edtSeriePadraoNfe"));
    ASSERT_TRUE(descricao && serie);
    struct Caso {
        const char *nome;
        const char *codigo;       // typed on a new row; empty: the stored branch 24
        const char *coluna;       // the secret typed
        const char *recusa;       // what the first save meets
        const char *correcao;     // a new code, or the series typed again
        const char *gravada;      // the branch the corrected save writes
    };
    // In recusa the word duplicate is a marker that picks the first kind of refusal, while 970 and
    // 999 are typed in the series box and both exceed 969. The written branches 22, 23 and 24
    // differ, so no case meets the row of another.
    const Caso casos[] = {
        {"a code another station saved meanwhile", "21", "SenhaLogonEmail", "duplicate", "22", "22"},
        {"a series out of range", "23", "CSC", "970", "1", "23"},
        {"a stored branch, a series out of range", "", "SenhaProxy", "999", "2", "24"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Messages of the previous case are dropped, so the check after Aplicar can only see this
        // one's refusal.
        presenter.shown.clear();
        const QString secreta = QString::fromLatin1(c.coluna);
        const QString segredo = QStringLiteral("Segredo#") + secreta;
        // The map goes from column to its boxes, and a column may have several. The first box is
        // taken; value(0) yields null for an unknown column, which the assertion then reports.
        QLineEdit *caixaDoSegredo = editor->CaixasSecretas().value(secreta).value(0);
        ASSERT_NE(caixaDoSegredo, nullptr);
        if (*c.codigo) {
            editor->btnIncluir->click();
            digitar(editor->edtCodigo, QString::fromLatin1(c.codigo));
        } else {
            mostrarFilial(editor, QStringLiteral("24"));
        }
        // The description already carries the branch that will be written in the end, for example
        // Filial 22 while the code still reads 21. The check after the correction relies on it.
        digitar(descricao, QStringLiteral("Filial ") + QString::fromLatin1(c.gravada));
        digitar(caixaDoSegredo, segredo);
        // Code 21 is free when it is typed. This insert takes it just before Aplicar, so the
        // refusal comes from the database and not from the editor's own checks.
        if (QByteArray(c.recusa) == "duplicate")
            executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('%1', 'Da outra estação')").arg(c.codigo));
        else
            digitar(serie, QString::fromLatin1(c.recusa));
        editor->btnAplicar->click();
        EXPECT_FALSE(presenter.texts().isEmpty()) << "the save is refused";
        // Boxes of the typed column must hold the secret and the others must be empty. With
        // SenhaProxy that means its three boxes all show the same text.
        for (const QList<QLineEdit *> &caixas : editor->CaixasSecretas())
            for (QLineEdit *caixa : caixas)
                EXPECT_EQ(caixa->text(), editor->CaixasSecretas().value(secreta).contains(caixa) ? segredo : QString())
                    << caixa->objectName().toStdString();
        EXPECT_TRUE(editor->RegistroModificado());

        presenter.shown.clear();
        if (QByteArray(c.recusa) == "duplicate") {
            // Only the code is typed again, never the secret. Whatever the second save stores must
            // have stayed in the box since the refusal.
            digitar(editor->edtCodigo, QString::fromLatin1(c.correcao));
            editor->edtCodigo->Link()->commit();
        } else {
            digitar(serie, QString::fromLatin1(c.correcao));
        }
        editor->btnAplicar->click();
        const QString gravada = QString::fromLatin1(c.gravada);
        ASSERT_EQ(coluna(gravada, QStringLiteral("DESCFIL")), QStringLiteral("Filial ") + gravada) << mostrado().toStdString();
        EXPECT_TRUE(EhSegredoCifrado(coluna(gravada, secreta)));
        EXPECT_EQ(LerSegredoDaFilial(ModuloDados->Empresa, gravada, secreta), segredo);
        for (const QList<QLineEdit *> &caixas : editor->CaixasSecretas())
            for (QLineEdit *caixa : caixas)
                EXPECT_TRUE(caixa->text().isEmpty()) << "emptied after the save: " << caixa->objectName().toStdString();
    }
    // The row the other station saved under 21 keeps its own description; the corrected save did
    // not overwrite it.
    EXPECT_EQ(coluna(QStringLiteral("21"), QStringLiteral("DESCFIL")), QStringLiteral("Da outra estação"));
}

// The series, the token and the numbering are shown with three digits, typed or loaded; what
// is stored stays as it was, also the numbering's series, which is text.
TEST_F(EditorDeFilial, SeriesETokenComTresDigitos)
{
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    auto *descricao = editor->findChild<TDBEdicao *>(QStringLiteral("edtDESCFIL"));
    ASSERT_NE(descricao, nullptr);
    // Each row gives the box, its column, the text typed, the text expected on screen and the
    // number expected in the table. A typed 1 must show as 001 while 1 is stored.
    const struct {
        const char *caixa, *coluna, *digitado, *mostrado;
        int gravado;
    } caixas[] = {
        {"edtSeriePadraoNfe", "SeriePadraoNfe", "1", "001", 1},
        {"edtSerieNFESCAN", "SerieNFESCAN", "900", "900", 900},
        {"edtSerieCTESCAN", "SerieNFESCAN", "901", "901", 901},
        {"edtSeriePadraoNFCe", "SeriePadraoNFCe", "12", "012", 12},
        {"edtTokenCSC", "TokenCSC", "7", "007", 7},
    };
    digitar(editor->edtCodigo, QStringLiteral("25"));
    digitar(descricao, QStringLiteral("Filial Serie"));
    for (const auto &c : caixas) {
        auto *e = editor->findChild<TDBEdicao *>(QString::fromLatin1(c.caixa));
        ASSERT_NE(e, nullptr) << c.caixa;
        digitar(e, QString::fromLatin1(c.digitado));
        // Leaving the box is what passes the typed text on and brings up the padded form; coming
        // back to it must not strip the zeros.
        descricao->setFocus();
        EXPECT_EQ(e->text().toStdString(), c.mostrado) << c.caixa;
        e->setFocus();
        EXPECT_EQ(e->text().toStdString(), c.mostrado) << "while typing too: " << c.caixa;
    }
    db::Dataset &serie = editor->qryNumSerie;
    serie.append();
    serie.fieldByName(QStringLiteral("Série")).setValue(QStringLiteral("1"));
    serie.fieldByName(QStringLiteral("PrxNúmeroNFE")).setValue(5);
    serie.post();
    editor->btnAplicar->click();
    // edtSerieNFESCAN and edtSerieCTESCAN share one column. The 901 typed last replaces the 900,
    // so the first box's expected values no longer hold and its row is skipped, here and after the
    // reload.
    for (const auto &c : caixas)
        if (QByteArray(c.caixa) != "edtSerieNFESCAN")
            EXPECT_EQ(valor(QStringLiteral("select [%1] from FILIAL where FILIAL='25'").arg(QString::fromLatin1(c.coluna))),
                      QVariant(c.gravado))
                << c.coluna << " " << mostrado().toStdString();

    // A branch whose numbering another program stored, loaded: shown with three digits, kept
    // as stored by a save that changes something else.
    executar(QStringLiteral("insert into [NumeraçãoPorSérie] (FILIAL, [Série], [PrxNúmeroNFE]) values "
                            "('25', '012', 1234), ('25', 'A', 7)"));
    mostrarFilial(editor, QStringLiteral("25"));
    for (const auto &c : caixas)
        if (QByteArray(c.caixa) != "edtSerieNFESCAN")
            EXPECT_EQ(editor->findChild<TDBEdicao *>(QString::fromLatin1(c.caixa))->text().toStdString(), c.mostrado) << c.caixa;
    ui::DatasetModel *grade = editor->grdNumSerie->datasetModel();
    const int colSerie = grade->columnOf(QStringLiteral("Série")), colNumero = grade->columnOf(QStringLiteral("PrxNúmeroNFE"));
    ASSERT_GE(colSerie, 0);
    ASSERT_GE(colNumero, 0);
    QStringList linhas;
    for (int r = 0; r < grade->rowCount(); ++r)
        linhas << grade->index(r, colSerie).data().toString() + u'=' + grade->index(r, colNumero).data().toString();
    // Numbers are padded to three digits, so 1 gives 001 and 5 gives 005. Longer ones such as 1234
    // stay whole, and a series that is no number, such as A, is shown as it is.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("001=005"), QStringLiteral("012=1234"), QStringLiteral("A=007")}));
    // The edit role must give the stored 1 and not the displayed 001; otherwise merely editing the
    // cell could write the zeros into a text column.
    serie.first();
    EXPECT_EQ(editor->grdNumSerie->model()->index(0, colSerie).data(Qt::EditRole).toString(), QStringLiteral("1"))
        << "edited as stored";
    digitar(descricao, QStringLiteral("Filial Serie II"));
    editor->btnAplicar->click();
    EXPECT_EQ(coluna(QStringLiteral("25"), QStringLiteral("DESCFIL")), QStringLiteral("Filial Serie II")) << mostrado().toStdString();
    QStringList gravadas;
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    // Ordering by ID returns the rows as they were inserted, which the list below depends on.
    q.setSql(QStringLiteral("select [Série], [PrxNúmeroNFE] from [NumeraçãoPorSérie] where FILIAL='25' order by ID"));
    q.open();
    for (; !q.eof(); q.next())
        gravadas << q.field(0).asString() + u'=' + q.field(1).asString();
    // Series 1 has gained no zeros and 012 has lost none, so the padding never reached the table.
    EXPECT_EQ(gravadas, (QStringList{QStringLiteral("1=5"), QStringLiteral("012=1234"), QStringLiteral("A=7")}));
    EXPECT_EQ(valor(QStringLiteral("select SeriePadraoNfe from FILIAL where FILIAL='25'")), QVariant(1));
}

// The tax settings' rules, a row of cases each.
TEST_F(EditorDeFilial, RegrasDosParametrosFiscais)
{
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    db::Dataset &t = editor->TabelaEdicao;
    // A new branch without its code: no industrial classification whatever the activity.
    EXPECT_FALSE(editor->cbxClassificacaoIndustrial->isEnabled());
    // The code is typed and also set in the field, so the rules below do not depend on the box
    // having lost the focus.
    digitar(editor->edtCodigo, QStringLiteral("04"));
    t.fieldByName(QStringLiteral("FILIAL")).setValue(QStringLiteral("04"));

    struct Regime {
        const char *regime, *tipoAntes;
        bool habilitado;
        const char *tipoDepois;
    };
    // S and E keep the type chosen before and leave the box enabled. N and an empty regime disable
    // it and put the type back to 1, so the 2 set before N is lost.
    const Regime regimes[] = {
        {"S", "2", true, "2"}, {"E", "3", true, "3"}, {"N", "2", false, "1"}, {"", "3", false, "1"}};
    for (const Regime &r : regimes) {
        // The type is set before the regime because it is the value the rule must keep or replace.
        // The exit handler is called by hand, since setting a field does not leave a box.
        t.fieldByName(QStringLiteral("TipoSimplesNacional")).setValue(QString::fromLatin1(r.tipoAntes));
        t.fieldByName(QStringLiteral("OptanteSimplesNacional")).setValue(QString::fromLatin1(r.regime));
        editor->edtRegimeTributarioExit();
        EXPECT_EQ(editor->cbxTipoSimplesNacional->isEnabled(), r.habilitado) << r.regime;
        EXPECT_EQ(t.fieldByName(QStringLiteral("TipoSimplesNacional")).asString().toStdString(), r.tipoDepois) << r.regime;
    }

    struct Atividade {
        const char *atividade, *classeAntes;
        bool habilitado;
        const char *classeDepois;
    };
    // Activity 1 disables the classification and replaces 01 with two blanks. The third case goes
    // back to activity 0: the box is enabled again, but the blanks stay and no old value returns.
    const Atividade atividades[] = {{"0", "01", true, "01"}, {"1", "01", false, "  "}, {"0", "  ", true, "  "}};
    for (const Atividade &a : atividades) {
        // The class has to be in place before the activity changes, because it is that change
        // which clears it.
        t.fieldByName(QStringLiteral("CLAS_ESTAB_IND")).setValue(QString::fromLatin1(a.classeAntes));
        t.fieldByName(QStringLiteral("AtividadeEFD")).setValue(QString::fromLatin1(a.atividade));
        EXPECT_EQ(editor->cbxClassificacaoIndustrial->isEnabled(), a.habilitado) << a.atividade;
        EXPECT_EQ(t.fieldByName(QStringLiteral("CLAS_ESTAB_IND")).asString().toStdString(), a.classeDepois) << a.atividade;
    }

    // The recoverable ICMS account follows its check box.
    editor->cbxContabilizarICMSRecuperar->click();
    // The state is compared with the check box, not with a fixed value, so the starting state does
    // not matter; the two clicks cover both.
    EXPECT_EQ(editor->edtContaICMSRecuperar->isEnabled(), editor->cbxContabilizarICMSRecuperar->isChecked());
    editor->cbxContabilizarICMSRecuperar->click();
    EXPECT_EQ(editor->edtContaICMSRecuperar->isEnabled(), editor->cbxContabilizarICMSRecuperar->isChecked());

    // The visibility by company parameters.
    struct Visibilidade {
        const char *atribuicoes;  // "table.column=value;..."
        bool numeroNFe, financeiro, pedagio, semCreditoIPI, pisCofins, anp, estoqueNegativo;
    };
    // Settings pile up from case to case. The third sets just two columns and keeps the rest from
    // the second, so its number box stays disabled and the order of the cases matters. Its ICMS
    // alone hides the IPI box that ICMS e IPI had shown. The lower-case s in the second case must
    // count as yes.
    const Visibilidade casos[] = {
        {"PARFN.GravarNumeracaoNFPorEstacao=N;PARFN.UsarPrevisão=N;PEMPRESA.DadosFiscaisEmCompraVenda=Não;"
         "PARFN.CalcularPIS=N;PARFN.GerarDPMP=N;PEMPRESA.UsarCustoMedio=N",
         true, false, false, false, false, false, false},
        {"PARFN.GravarNumeracaoNFPorEstacao=S;PARFN.UsarPrevisão=S;PEMPRESA.DadosFiscaisEmCompraVenda=ICMS;"
         "PEMPRESA.DadosFiscaisEmCompra=ICMS e IPI;PARFN.CalcularPIS=s;PARFN.GerarDPMP=s;PEMPRESA.UsarCustoMedio=S",
         false, true, true, true, true, true, true},
        {"PEMPRESA.DadosFiscaisEmCompraVenda=ICMS;PEMPRESA.DadosFiscaisEmCompra=ICMS", false, true, true, false, true, true,
         true},
    };
    for (const Visibilidade &v : casos) {
        for (const QString &a : QString::fromUtf8(v.atribuicoes).split(u';')) {
            // For PARFN.CalcularPIS=N this gives table PARFN, column CalcularPIS and value N. The
            // update has no condition, so it changes every row of the table.
            const QString tabela = a.section(u'.', 0, 0), coluna = a.section(u'.', 1).section(u'=', 0, 0);
            executar(QStringLiteral("update %1 set [%2]='%3'").arg(tabela, coluna, a.section(u'=', 1)));
        }
        // The module holds the parameters in open datasets, so they are reopened before a new
        // editor is built from them.
        ModuloDados->ReabrirParametrosEmpresa();
        // This deletes the previous editor, so neither editor nor t from the top of the test may
        // be used from here on.
        TEdicaoFilial *e = abrirEditor();
        ASSERT_NE(e, nullptr);
        const std::string caso = v.atribuicoes;
        EXPECT_EQ(e->edtNumeroNFE->isEnabled(), v.numeroNFe) << caso;
        EXPECT_EQ(e->cbxsFinanceiro.first()->isEnabled(), v.financeiro) << caso;
        // isHidden is asked instead of isVisible, because a control on a tab page that is not in
        // front counts as not visible even when it has not been hidden.
        EXPECT_EQ(!e->cbxPedagioTributado->isHidden(), v.pedagio) << caso;
        EXPECT_EQ(!e->cbxSemCreditoIPI->isHidden(), v.semCreditoIPI) << caso;
        EXPECT_EQ(!e->grpEFDPisCofins->isHidden(), v.pisCofins) << caso;
        EXPECT_EQ(!e->edtCodigoARIANP->isHidden(), v.anp) << caso;
        EXPECT_EQ(e->cbxEstoqueNegativoFilial->isEnabled(), v.estoqueNegativo) << caso;
        // These two pages stay out of sight in all three cases, whatever the parameters say.
        EXPECT_FALSE(e->pgcParametros->isTabVisible(e->pgcParametros->indexOf(e->tbsContabilidade)));
        EXPECT_FALSE(e->pgcFilial->isTabVisible(e->pgcFilial->indexOf(e->tbsMalaDireta)));
    }
}

// The fiscal-file model: the company's default is where the designer starts, and the branch
// receives it only when the designer saves.
TEST_F(EditorDeFilial, ModeloPadraoSoGravadoQuandoODesignerSalva)
{
    abrir();
    report::Report padrao;
    padrao.setFileName(QStringLiteral("Padrão da empresa"));
    const QByteArray modelo = ModeloDoRelatorio(padrao);
    {
        db::Dataset p;
        p.setConnection(&ModuloDados->EmpresaAdm);
        p.setSql(QStringLiteral("update PARFN set ModeloArquivoFiscalInt=:M"));
        p.paramByName(QStringLiteral("M")).setValue(modelo);
        p.execSQL();
    }
    // Without reopening, the editor would still see the parameters as they were before the default
    // model was written.
    ModuloDados->ReabrirParametrosEmpresa();
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr);
    executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('05', 'Modelo')"));
    mostrarFilial(editor, QStringLiteral("05"));
    // The checks below look for a change of state, so the branch must start out unedited.
    ASSERT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Browse);
    db::Field &campo = editor->TabelaEdicao.fieldByName(QStringLiteral("ModeloArquivoFiscal"));

    int designers = 0;
    bool salvar = false;
    // Stands in for running a modal window: the callback gets the dialog and its return value
    // becomes the dialog's result. Windows other than the designer are cancelled and not counted.
    ui::ScopedModalRunner designer([&](QWidget *w) {
        auto *d = qobject_cast<report::Designer *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        ++designers;
        // salvar is captured by reference, so the test can switch it between the two runs. Cancel
        // is returned either way, which leaves the save action itself as the only difference
        // between them.
        if (salvar)
            d->findChild<QAction *>(QStringLiteral("salvar"))->trigger();
        return int(ui::ModalResult::Cancel);
    });
    editor->lblEditarModeloArquivoFiscalClick();
    EXPECT_EQ(designers, 1);
    EXPECT_TRUE(campo.isNull()) << "closed without saving: the branch keeps no model";
    // The row is not marked as edited either, so a designer closed without saving causes no later
    // question about changes.
    EXPECT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Browse);
    salvar = true;
    editor->lblEditarModeloArquivoFiscalClick();
    EXPECT_EQ(designers, 2);
    ASSERT_FALSE(campo.isNull());
    // The model is in the row but not yet in the table; Aplicar writes it.
    EXPECT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Edit);
    editor->btnAplicar->click();
    EXPECT_FALSE(valor(QStringLiteral("select ModeloArquivoFiscal from FILIAL where FILIAL='05'")).toByteArray().isEmpty())
        << mostrado().toStdString();
}

// Lookups over tables the database has list their rows; those over a table still missing (the
// chart of accounts) stay empty and disabled.
TEST_F(EditorDeFilial, PesquisasComESemSuasTabelas)
{
    // The rows and the dropped tables must be in place before the editor is built, so that its
    // lookups meet the database in this condition.
    abrir();
    executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (7, 'Contábil Ltda', 'N')"));
    executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (8, 'Inativa Ltda', 'S')"));
    executar(QStringLiteral("insert into OBSERV (CODOBS, DESCOBS) values ('D1', 'Débito de ICMS')"));
    // A database without the chart of accounts.
    executar(QStringLiteral("drop table LCBA1"));
    executar(QStringLiteral("drop table LCBA1Hdr"));
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // Lists the texts of a lookup in order and leaves out blank entries, so the expected lists
    // name real rows only. A missing control is reported and gives an empty list.
    auto itens = [&](const QString &nome) {
        QStringList lista;
        auto *c = editor->findChild<TDBEdicaoPesquisa *>(nome);
        EXPECT_NE(c, nullptr) << nome.toStdString();
        if (c)
            for (int i = 0; i < c->count(); ++i)
                if (!c->itemText(i).isEmpty())
                    lista << c->itemText(i);
        return lista;
    };
    EXPECT_EQ(itens(QStringLiteral("cbxContabilista")), QStringList{QStringLiteral("Contábil Ltda")}) << "active registrations only";
    EXPECT_EQ(itens(QStringLiteral("cbxForISS")), QStringList{QStringLiteral("Contábil Ltda")});
    EXPECT_EQ(itens(QStringLiteral("cbxObservaçãoFiscalDébitoSubApuração")), QStringList{QStringLiteral("Débito de ICMS")});
    auto *conta = editor->findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxCODCTAdoCMV"));
    ASSERT_NE(conta, nullptr);
    EXPECT_FALSE(conta->isEnabled()) << "no chart of accounts in this database";
    // A missing table must be passed over in silence: the box is disabled, but the user gets no
    // message about it.
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
}

TEST_F(EditorDeFilial, ConsultaEListagemPeloMenu)
{
    abrir();
    // Gives the query and the listing a row to work on.
    executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('06', 'Consulta')"));
    for (const char *nome : {"TabelaFilialConsulta", "TabelaFilialListagem"}) {
        QAction *a = item(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        a->trigger();
    }
    EXPECT_FALSE(mostrado().contains(QStringLiteral("Erro"))) << mostrado().toStdString();
}

}

namespace {

// "Estabelecimento" holds the last six digits of the branch's CNPJ. A whole CNPJ typed, pasted
// with the keys or put in through the box's menu is refused naming the field, never cut.
TEST_F(EditorDeFilial, ValorMaiorQueOCampoRecusadoSemCortar)
{
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    const QString cnpj = QStringLiteral("11.111.111/1111-11");
    const QString mensagem = QStringLiteral("O valor de \"Estabelecimento\" tem %1 caracteres; o campo aceita no máximo 6.");
    // The three ways in behave differently. Typed keys stop at the limit: six characters stay,
    // 11.111, and the seventh is refused. A paste is refused whole, so the box stays empty and the
    // message counts 18. insert() goes past the key handling, so all 18 characters remain in the
    // box and are refused on leaving it.
    struct Caso {
        const char *como;
        std::function<void(QLineEdit *)> por;
        const char *caixa;  // what the box holds afterwards
        int caracteres;     // in the message
    } casos[] = {
        {"teclas", [&](QLineEdit *e) { QTest::keyClicks(e, cnpj); }, "11.111", 7},
        {"colar", [&](QLineEdit *e) {
             QGuiApplication::clipboard()->setText(cnpj);
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         }, "", 18},
        {"menu", [&](QLineEdit *e) { e->insert(cnpj); }, "11.111.111/1111-11", 18},
    };
    int n = 30;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        const QString codigo = QString::number(++n);
        // A real mouse click and the Tab key are used here because the checks depend on the focus
        // moving, which click() does not do.
        QTest::mouseClick(editor->btnIncluir, Qt::LeftButton);
        digitar(editor->edtCodigo, codigo);
        QTest::keyClick(editor->edtCodigo, Qt::Key_Tab);
        digitar(caixa(editor, QStringLiteral("edtDESCFIL")), QStringLiteral("Filial ") + codigo);
        QLineEdit *estab = caixa(editor, QStringLiteral("edtESTAB"));
        ASSERT_NE(estab, nullptr);
        estab->setFocus();
        // Cleared just before the entry, so the comparison below also proves that the message came
        // once.
        presenter.shown.clear();
        c.por(estab);
        EXPECT_EQ(estab->text(), QString::fromLatin1(c.caixa));
        // Leaving the box triggers the check for the menu case. The other two were already told
        // while entering, and leaving must add no second message.
        QTest::keyClick(estab, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(presenter.texts(), QStringList{mensagem.arg(c.caracteres)}) << mostrado().toStdString();
        // The field takes only a box that fits; a refused text stays in the box to be fixed.
        const db::Field &campo = editor->TabelaEdicao.fieldByName(QStringLiteral("ESTAB"));
        // Only the menu case gets here, with 18 characters in the box; the other two leave six and
        // none.
        if (estab->text().size() > 6) {
            EXPECT_TRUE(campo.isNull()) << campo.asString().toStdString();
            // A click on Aplicar from the box leaves it (told once more) and saves nothing, without
            // telling it a second time.
            ASSERT_EQ(QApplication::focusWidget(), estab);
            presenter.shown.clear();
            QTest::mouseClick(editor->btnAplicar, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(presenter.texts(), QStringList{mensagem.arg(c.caracteres)});
            // The refused box gets the focus back, and the row is still a new one, so the user can
            // go on editing without losing what was typed elsewhere.
            EXPECT_EQ(QApplication::focusWidget(), estab);
            EXPECT_EQ(valor(QStringLiteral("select count(*) from FILIAL where FILIAL='%1'").arg(codigo)).toInt(), 0);
            EXPECT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Insert);
            editor->Interativo = false;
            editor->TabelaEdicao.cancel();
            editor->Interativo = true;
        } else {
            // After the keys the field holds 11.111. After the paste both sides are empty, since
            // nothing was taken.
            EXPECT_EQ(campo.asString(), estab->text());
            editor->Interativo = false;
            editor->TabelaEdicao.cancel();
            editor->Interativo = true;
        }
    }
}

}
