/*
 * Shows a window for composing one e-mail and sends it through the SMTP server configured for a
 * branch. Iniciar takes servers and operator data from a context of callbacks, restores what the
 * registry kept and fills the controls. EnviarMensagem then runs PrepararEnvio, Conectar, Enviar
 * and Desconectar in that order, over the shared mensagem_, servidor_ and cliente_. A derived
 * window writes to the authoriser of a mapa and fills placeholders just before sending. Mail
 * errors are turned into EErro, which the send button's handler displays.
 */
#include "Repositorio/core/EMail.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/mail/Error.h"
#include "platform/mail/Message.h"
#include "platform/mail/SmtpClient.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Ownership.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Doubles as the label's text and as the mark for "no attachment": the click handler and
// PrepararEnvio compare against it.
const QString kSemAnexo = QStringLiteral("<nenhum anexo>");

// Keeps the replaceable context source in a function static, built at first use and shared by
// contextoAtual and DefinirContextoEMail.
TObterContextoEMail &obterContexto()
{
    static TObterContextoEMail obter;
    return obter;
}

TContextoEMail contextoAtual()
{
    // An empty function means that no replacement was set; the data module's context is then
    // built, which throws when ModuloDados is null.
    return obterContexto() ? obterContexto()() : ContextoEMailDoModuloDados();
}

// Reads the row a freshly opened query stands on. No row is not an error: the default-constructed
// operator goes back before Encontrado is set.
TOperadorEMail operadorDe(db::Dataset &q)
{
    TOperadorEMail o;
    if (q.isEmpty())
        return o;
    o.Encontrado = true;
    o.NOME = q.fieldByName(QStringLiteral("NOME")).asString();
    o.EMAIL = q.fieldByName(QStringLiteral("EMAIL")).asString();
    o.Assinatura = q.fieldByName(QStringLiteral("Assinatura")).asString();
    return o;
}

// The port as the branch keeps it: a whole number, or the integer parse error.
int portaDoServidor(const QVariant &valor)
{
    // Null and whole numbers not above zero give 587, the usual mail submission port. " 2525 "
    // gives 2525, while "abc" or a number too large for int throws, quoting the value untrimmed.
    if (valor.isNull())
        return 587;
    bool ok = false;
    const QString texto = valor.toString().trimmed();
    const int porta = texto.toInt(&ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(valor.toString()));
    return porta > 0 ? porta : 587;
}

}

QList<TServidorSMTPFilial> LerServidoresSMTP(db::Connection &empresa)
{
    QList<TServidorSMTPFilial> servidores;
    // A company database without the Filial table gives an empty list rather than a failing query.
    if (!empresa.catalog().locate(QStringLiteral("Filial")))
        return servidores;
    db::Dataset qryFilial(QStringLiteral("qryFilial"));
    qryFilial.setConnection(&empresa);
    qryFilial.setLockType(db::LockType::ReadOnly);
    // The order matters beyond display, because the window stores the chosen server as its
    // position in this list. A host that is blank but not null passes here and is refused in
    // PrepararEnvio.
    qryFilial.setSql(QStringList{
        QStringLiteral("select FILIAL,DESCFIL,SMTPHost,SMTPPorta,SMTPTLS from Filial where SMTPHost is not null"),
        QStringLiteral("order by FILIAL")});
    qryFilial.open();
    for (qryFilial.first(); !qryFilial.eof(); qryFilial.next()) {
        TServidorSMTPFilial s;
        s.FILIAL = qryFilial.fieldByName(QStringLiteral("FILIAL")).asString();
        s.DESCFIL = qryFilial.fieldByName(QStringLiteral("DESCFIL")).asString();
        s.SMTPHost = qryFilial.fieldByName(QStringLiteral("SMTPHost")).asString();
        // Kept as the raw value, so a null or malformed port is judged by portaDoServidor at
        // sending and does not keep the window from opening.
        s.SMTPPorta = qryFilial.fieldByName(QStringLiteral("SMTPPorta")).value();
        s.SMTPTLS = qryFilial.fieldByName(QStringLiteral("SMTPTLS")).asString();
        servidores << s;
    }
    return servidores;
}

TOperadorEMail LerOperadorEMail(db::Connection &empresaAdm, const QString &nome)
{
    db::Dataset qryOperador(QStringLiteral("qryOperador"));
    qryOperador.setConnection(&empresaAdm);
    qryOperador.setLockType(db::LockType::ReadOnly);
    qryOperador.setSql(QStringLiteral("select * from OPERADOR where NOME=:NOME"));
    // Passed as a parameter, so a name with an apostrophe needs no quoting.
    qryOperador.paramByName(QStringLiteral("NOME")).setValue(nome);
    qryOperador.open();
    return operadorDe(qryOperador);
}

// Same lookup keyed by NUMERO; the authoriser window finds its recipient this way.
TOperadorEMail LerOperadorEMailPorNumero(db::Connection &empresaAdm, int numero)
{
    db::Dataset qryOperadorLiberador(QStringLiteral("qryOperadorLiberador"));
    qryOperadorLiberador.setConnection(&empresaAdm);
    qryOperadorLiberador.setLockType(db::LockType::ReadOnly);
    qryOperadorLiberador.setCommandTimeout(3000);
    qryOperadorLiberador.setSql(QStringLiteral("select * from OPERADOR where NUMERO=:NUMERO"));
    qryOperadorLiberador.paramByName(QStringLiteral("NUMERO")).setValue(numero);
    qryOperadorLiberador.open();
    return operadorDe(qryOperadorLiberador);
}

TContextoEMail ContextoEMailDoModuloDados()
{
    TContextoEMail c;
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // The lambdas read ModuloDados when they run, not now, so the null check above does not cover
    // later calls: the data module must still exist whenever a callback is used.
    c.Servidores = [] { return LerServidoresSMTP(ModuloDados->Empresa); };
    c.OperadorPorNome = [](const QString &nome) { return LerOperadorEMail(ModuloDados->EmpresaAdm, nome); };
    c.OperadorPorNumero = [](int numero) { return LerOperadorEMailPorNumero(ModuloDados->EmpresaAdm, numero); };
    c.NomeOperador = ModuloDados->ObterNomeOperador();
    // The company's registered name stands for the installation's.
    if (ModuloDados->ParametrosEmpresa.isActive())
        if (db::Field *razao = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("RAZAO_SOC")))
            c.NomeEmpresa = razao->asString().trimmed();
    c.ArquivoCertificados = Registro.LerTexto(QStringLiteral("CertificadosSMTP"));
    return c;
}

TObterContextoEMail DefinirContextoEMail(TObterContextoEMail obter)
{
    // The former source is handed back so that a caller can reinstate it later. Moving leaves the
    // stored function in an unspecified state, which the assignment that follows replaces. Passing
    // an empty function returns to the data module's context.
    TObterContextoEMail antes = std::move(obterContexto());
    obterContexto() = std::move(obter);
    return antes;
}

// ---------------------------------------------------------------------------------------------

TMensagemEMailGenerica::TMensagemEMailGenerica(QWidget *dono)
    : QWidget(dono, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mensagem_(std::make_unique<mail::Message>()), servidor_(std::make_unique<mail::ServerSettings>()),
      cliente_(std::make_unique<mail::SmtpClient>())
{
    // The object name also serves as the form name under which Memoria saves, so a derived window
    // that renames itself keeps settings of its own.
    setObjectName(QStringLiteral("MensagemEMailGenerica"));
    setWindowTitle(QStringLiteral("e-mail"));
    ui::setOwner(this, dono);
    resize(520, 400);
    // No TLS until a branch asks for it.
    servidor_->security = mail::Security::None;

    auto *raiz = new QVBoxLayout(this);
    pgcMensagem = new QTabWidget(this);
    pgcMensagem->setObjectName(QStringLiteral("pgcMensagem"));
    raiz->addWidget(pgcMensagem);

    tbsMensagem = new QWidget;
    tbsMensagem->setObjectName(QStringLiteral("tbsMensagem"));
    auto *fm = new QFormLayout(tbsMensagem);
    // Returns the widget as a plain QWidget, hence the static_cast at the calls; each cast must
    // name the type created in the same expression. The widgets start without a parent and get one
    // when their layout or tab is attached.
    auto nomear = [](QWidget *w, const char *nome) {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    };
    edtPara = static_cast<QLineEdit *>(nomear(new QLineEdit, "edtPara"));
    lblPara = new QLabel(QStringLiteral("Para"));
    lblPara->setObjectName(QStringLiteral("lblPara"));
    lblPara->setBuddy(edtPara);
    fm->addRow(lblPara, edtPara);
    edtCopia = static_cast<QLineEdit *>(nomear(new QLineEdit, "edtCopia"));
    cbxBCC = static_cast<QCheckBox *>(nomear(new QCheckBox(QStringLiteral("BCC")), "cbxBCC"));
    auto *linhaCopia = new QHBoxLayout;
    linhaCopia->addWidget(edtCopia);
    linhaCopia->addWidget(cbxBCC);
    fm->addRow(QStringLiteral("Com cópia para"), linhaCopia);
    edtAssunto = static_cast<QLineEdit *>(nomear(new QLineEdit, "edtAssunto"));
    fm->addRow(QStringLiteral("Assunto"), edtAssunto);
    edtTexto = static_cast<QPlainTextEdit *>(nomear(new QPlainTextEdit, "edtTexto"));
    edtTexto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edtTexto->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtTexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fm->addRow(QStringLiteral("Texto"), edtTexto);
    lblTituloAnexo = new QLabel(QStringLiteral("Anexo:"));
    lblTituloAnexo->setObjectName(QStringLiteral("lblTituloAnexo"));
    lblAnexo = static_cast<QLabel *>(nomear(new QLabel(kSemAnexo), "lblAnexo"));
    // Keeps a path, or the angle brackets of kSemAnexo, from being taken for rich text markup.
    lblAnexo->setTextFormat(Qt::PlainText);
    lblAnexo->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblAnexo->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter watches this label for the mouse release.
    lblAnexo->installEventFilter(this);
    fm->addRow(lblTituloAnexo, lblAnexo);
    cbxIndividualmente =
        static_cast<QCheckBox *>(nomear(new QCheckBox(QStringLiteral("Individualmente")), "cbxIndividualmente"));
    fm->addRow(cbxIndividualmente);
    cbxIndividualmente->hide();
    pgcMensagem->addTab(tbsMensagem, QStringLiteral("Mensagem"));

    tbsRemetente = new QWidget;
    tbsRemetente->setObjectName(QStringLiteral("tbsRemetente"));
    auto *fr = new QFormLayout(tbsRemetente);
    edtRemetente = static_cast<QLineEdit *>(nomear(new QLineEdit, "edtRemetente"));
    fr->addRow(QStringLiteral("e-mail"), edtRemetente);
    edtSenhaRemetente = static_cast<QLineEdit *>(nomear(new QLineEdit, "edtSenhaRemetente"));
    edtSenhaRemetente->setEchoMode(QLineEdit::Password);
    fr->addRow(QStringLiteral("Senha"), edtSenhaRemetente);
    cbxSalvarSenha = static_cast<QCheckBox *>(nomear(new QCheckBox(QStringLiteral("Salvar senha")), "cbxSalvarSenha"));
    fr->addRow(cbxSalvarSenha);
    edtProvedor = static_cast<QComboBox *>(nomear(new QComboBox, "edtProvedor"));
    fr->addRow(QStringLiteral("Provedor"), edtProvedor);
    pgcMensagem->addTab(tbsRemetente, QStringLiteral("Remetente"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnEnviar = static_cast<QPushButton *>(nomear(new QPushButton(QStringLiteral("Enviar")), "btnEnviar"));
    btnEnviar->setDefault(true);
    btnCancelar = static_cast<QPushButton *>(nomear(new QPushButton(QStringLiteral("Cancelar")), "btnCancelar"));
    botoes->addWidget(btnEnviar);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);

    // Only what the operator does is kept: textEdited, activated and clicked are not
    // emitted when the program fills the controls.
    connect(edtRemetente, &QLineEdit::textEdited, this,
            [this](const QString &texto) { DefinirValorRemetente(QStringLiteral("Remetente"), texto); });
    connect(edtProvedor, &QComboBox::activated, this,
            [this](int indice) { DefinirValorRemetente(QStringLiteral("Provedor"), QString::number(indice)); });
    connect(edtSenhaRemetente, &QLineEdit::textEdited, this, [this] { GuardarSenha(); });
    connect(cbxSalvarSenha, &QCheckBox::clicked, this, [this] { GuardarSenha(); });
    // EAbort ends the attempt silently, and other standard exceptions are displayed here, because
    // Qt does not support exceptions leaving a slot. After a failure the window stays open with
    // its contents, so the operator can correct them and send again.
    connect(btnEnviar, &QPushButton::clicked, this, [this] {
        try {
            EnviarMensagem();
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            MostrarExcecaoNucleo(this, e, QStringLiteral("TMensagemEMailGenerica.btnEnviarClick"));
        }
    });
    // Cancelling still passes through closeEvent, so the window position and the sender data are
    // saved even when nothing is sent.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, int(ui::ModalResult::Cancel));
        close();
    });

    // Each entry below pairs a stored name with a getter for saving and a setter for restoring.
    // The position and size setters change one dimension and keep the other, so they do not depend
    // on the order in which they run.
    Memoria.setStorage(std::make_shared<settings::RegistryStorage>());
    Memoria.setFormName(objectName());
    Memoria.addInteger(QStringLiteral("Left"), [this] { return x(); }, [this](int v) { move(v, y()); });
    Memoria.addInteger(QStringLiteral("Top"), [this] { return y(); }, [this](int v) { move(x(), v); });
    Memoria.addInteger(QStringLiteral("Width"), [this] { return width(); }, [this](int v) { resize(v, height()); });
    Memoria.addInteger(QStringLiteral("Height"), [this] { return height(); }, [this](int v) { resize(width(), v); });
    // InfoRemetente is a list of name=value lines (Remetente, Provedor, SenhaRemetente). The
    // sender's address, server and password reach the registry through it, not through entries for
    // their controls.
    Memoria.addStrings(QStringLiteral("InfoRemetente.Strings"), [this] { return InfoRemetente; },
                       [this](const QStringList &l) { InfoRemetente = l; });
    Memoria.addBoolean(QStringLiteral("cbxSalvarSenha.Checked"), [this] { return cbxSalvarSenha->isChecked(); },
                       [this](bool v) { cbxSalvarSenha->setChecked(v); });
    // The object name is read again at restore time because a derived constructor renames the
    // window after this constructor has finished.
    Memoria.beforeRestore = [this] {
        Memoria.setFormName(objectName());
        ConfigurarMemoriaRegistro(Memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(Memoria.storage()));
    };
}

// Covers a window destroyed without being closed. The body runs before Qt deletes the child
// widgets, which the getters in Memoria still read.
TMensagemEMailGenerica::~TMensagemEMailGenerica() { GravarMemorias(); }

void TMensagemEMailGenerica::GravarMemorias()
{
    // Name and registry settings are prepared as in beforeRestore, so that saving and restoring
    // address the same place.
    Memoria.setFormName(objectName());
    ConfigurarMemoriaRegistro(Memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(Memoria.storage()));
    Memoria.save();
}

void TMensagemEMailGenerica::RestaurarMemorias() { Memoria.restore(); }

void TMensagemEMailGenerica::closeEvent(QCloseEvent *event)
{
    GravarMemorias();
    // Self-deletion needs both the flag and the absence of a modal loop. The functions that call
    // runModal hold the window in a unique_ptr, and deleting it on close as well would free it
    // twice.
    if (liberarAoFechar_ && !ui::isShownModally(this))
        setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(event);
}

bool TMensagemEMailGenerica::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblAnexo && evento->type() == QEvent::MouseButtonRelease) {
        // Existence is tested at the click, so a file removed in the meantime is not opened. The
        // release is consumed in either case and does not reach the label.
        const QString arquivo = lblAnexo->text();
        if (arquivo != kSemAnexo && QFileInfo::exists(arquivo))
            AbrirComOSistema(arquivo);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

QString TMensagemEMailGenerica::ValorRemetente(const QString &nome) const
{
    // The prefix includes the equals sign, so a name does not match a longer one that begins with
    // it. Everything after the prefix is returned, even further equals signs: "Provedor=2" gives
    // "2". A name that is not found gives an empty text.
    const QString prefixo = nome + u'=';
    for (const QString &linha : InfoRemetente)
        if (linha.startsWith(prefixo, Qt::CaseInsensitive))
            return linha.mid(prefixo.size());
    return {};
}

void TMensagemEMailGenerica::DefinirValorRemetente(const QString &nome, const QString &valor)
{
    const QString prefixo = nome + u'=';
    // The first matching line is rewritten in place and only a new name is appended, so writing
    // through here does not create duplicates.
    for (QString &linha : InfoRemetente)
        if (linha.startsWith(prefixo, Qt::CaseInsensitive)) {
            linha = prefixo + valor;
            return;
        }
    InfoRemetente << prefixo + valor;
}

// Runs at each edit of the password and each click of the box, so unticking it replaces the stored
// password with an empty value at once. Only InfoRemetente changes here; the registry follows when
// Memoria is saved.
void TMensagemEMailGenerica::GuardarSenha()
{
    // Kept under the installation's secret key, never under the program's own cipher, whose key
    // every copy of the program shares.
    DefinirValorRemetente(QStringLiteral("SenhaRemetente"),
                          cbxSalvarSenha->isChecked() ? CifrarSegredo(edtSenhaRemetente->text()) : QString());
}

QString TMensagemEMailGenerica::LerSenhaGuardada()
{
    const QString guardada = ValorRemetente(QStringLiteral("SenhaRemetente"));
    if (guardada.isEmpty())
        return {};
    try {
        // The stored value itself tells which form it has. This test must come first, so that a
        // value under the secret key is not handed to the former cipher.
        if (EhSegredoCifrado(guardada))
            return DecifrarSegredo(guardada);
        // A password of the former cipher is read once and kept again under the secret key.
        const QString senha = DescriptografarTexto(guardada, true);
        // CifrarSegredo runs before the line is replaced, so if it throws, the old value stays in
        // InfoRemetente and the handler below returns an empty password.
        DefinirValorRemetente(QStringLiteral("SenhaRemetente"), CifrarSegredo(senha));
        return senha;
    } catch (const std::exception &e) {
        // Without the key (or with a damaged value) the operator types it again; never clear text.
        RegistrarLog(QStringLiteral("Senha do remetente guardada não pôde ser lida: %1").arg(MensagemDaExcecao(e)));
        return {};
    }
}

// Does nothing here; Iniciar calls it as its last step, when the controls are already filled.
void TMensagemEMailGenerica::InicializarCustomizacao() {}

void TMensagemEMailGenerica::Iniciar(const QString &para, const QString &copia, const QString &assunto,
                                     const QString &texto, const QString &anexo, bool bcc)
{
    // Kept for the life of the window, so sending uses the names, certificate file and time limit
    // obtained here. The tests that follow skip empty arguments, which leaves the texts a derived
    // constructor has already set.
    Contexto = contextoAtual();
    if (!para.isEmpty())
        edtPara->setText(para);
    if (!copia.isEmpty())
        edtCopia->setText(copia);
    if (!assunto.isEmpty())
        edtAssunto->setText(assunto);
    if (!anexo.isEmpty())
        lblAnexo->setText(anexo);
    cbxBCC->setChecked(bcc);
    pgcMensagem->setCurrentWidget(tbsMensagem);

    // Must come before the reads of InfoRemetente further down, which this call fills. Recipients,
    // subject and text are not entries of Memoria, so the arguments set above survive it.
    Memoria.restore();

    Servidores = Contexto.Servidores ? Contexto.Servidores() : QList<TServidorSMTPFilial>();
    // Items are added in the order of Servidores, so an index in the combo box is also an index
    // into that list; PrepararEnvio relies on this.
    edtProvedor->clear();
    for (const TServidorSMTPFilial &s : std::as_const(Servidores))
        edtProvedor->addItem(s.SMTPHost + QStringLiteral(" da filial ") + s.FILIAL + QStringLiteral(" - ") + s.DESCFIL);
    bool ok = false;
    // The stored value is a position. With three servers, "2" selects the third, a missing or
    // unreadable value selects the first, and "5" or "-1" selects none.
    int provedor = ValorRemetente(QStringLiteral("Provedor")).toInt(&ok);
    if (!ok)
        provedor = 0;
    edtProvedor->setCurrentIndex(provedor >= 0 && provedor < edtProvedor->count() ? provedor : -1);

    edtSenhaRemetente->setText(LerSenhaGuardada());
    edtRemetente->setText(ValorRemetente(QStringLiteral("Remetente")));

    // An address typed earlier wins, and the operator's EMAIL only fills a blank. As setText does
    // not emit textEdited, that default is not written to InfoRemetente, and a later change in the
    // operator's record is picked up.
    Operador = Contexto.OperadorPorNome ? Contexto.OperadorPorNome(Contexto.NomeOperador) : TOperadorEMail();
    if (edtRemetente->text().trimmed().isEmpty())
        edtRemetente->setText(Operador.EMAIL);

    // With a signature the box is rewritten in full: the text "Bom dia" and the signature "Ana"
    // become two lines, and an empty text leaves the signature alone. Without a signature, an
    // empty text keeps what the box already holds.
    if (Operador.Assinatura.isEmpty()) {
        if (!texto.isEmpty())
            edtTexto->setPlainText(texto);
    } else {
        edtTexto->setPlainText(texto.isEmpty() ? Operador.Assinatura : texto + u'\n' + Operador.Assinatura);
    }

    InicializarCustomizacao();
}

void TMensagemEMailGenerica::EnviarMensagem()
{
    TAmpulheta ampulheta;
    // Comes first because it validates the input and fills servidor_ and mensagem_, which the next
    // steps use. If it or Conectar throws, nothing has been sent and the window stays open.
    PrepararEnvio();
    Conectar();
    // Desconectar runs whether or not sending succeeds. On failure the exception goes on to the
    // button's handler, and the Ok result and the closing are skipped.
    try {
        Enviar();
    } catch (...) {
        Desconectar();
        throw;
    }
    Desconectar();
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    close();
}

void TMensagemEMailGenerica::PrepararEnvio()
{
    // With no entry chosen every row is passed and the last one stays current.
    const int escolhido = edtProvedor->currentIndex();
    const TServidorSMTPFilial *filial = nullptr;
    if (escolhido >= 0 && escolhido < Servidores.size())
        filial = &Servidores[escolhido];
    else if (!Servidores.isEmpty())
        filial = &Servidores.last();

    // filial is null only when the list is empty. The host is then empty too, and the throw below
    // comes before filial is read again.
    const QString host = filial ? filial->SMTPHost.trimmed() : QString();
    if (host.isEmpty())
        throw EErro(QStringLiteral("Provedor do remetente não foi definido"));
    servidor_->host = host;
    servidor_->port = portaDoServidor(filial->SMTPPorta);
    // The code, or the first letter of the text the branch editor stores ("Explícita", ...).
    const QString tls = filial->SMTPTLS.trimmed().toUpper().left(1);
    if (tls == u"E")
        servidor_->security = mail::Security::StartTlsIfOffered;
    else if (tls == u"I")
        servidor_->security = mail::Security::ImplicitTls;
    else if (tls == u"R")
        servidor_->security = mail::Security::StartTls;
    servidor_->verifyPeer = true;
    // In the data module's context this is the registry value CertificadosSMTP, through which an
    // installation names its own certificate file.
    servidor_->caFile = Contexto.ArquivoCertificados;
    servidor_->timeoutSeconds = Contexto.TempoLimite;
    // Connecting gets at most 30 seconds: a limit of 120 gives 30 here, and a limit of 10 gives 10
    // for both.
    servidor_->connectTimeoutSeconds = qMin(30, Contexto.TempoLimite);

    const QString usuario = edtRemetente->text().trimmed();
    if (usuario.isEmpty())
        throw EErro(QStringLiteral("e-mail do remetente não foi definido"));
    // The sender's address doubles as the login name and, further down, as the From address.
    servidor_->user = usuario;
    servidor_->password = edtSenhaRemetente->text();

    // The message is built in a local object and moved into mensagem_ only at the end, so a bad
    // address leaves the previous content untouched.
    try {
        mail::Message m;
        m.to = mail::parseAddressList(edtPara->text());
        // The whole copy list goes either to Bcc or to Cc, as the check box says; it is not
        // divided between them.
        const QList<mail::Address> copias = mail::parseAddressList(edtCopia->text());
        (cbxBCC->isChecked() ? m.bcc : m.cc) = copias;
        // Operator ANA and company LOJA give "ANA (LOJA)". The name stands alone when the company
        // is empty or PersonalizacaoCliente04 returns true.
        m.from.name = PersonalizacaoCliente04() || Contexto.NomeEmpresa.isEmpty()
                          ? Contexto.NomeOperador
                          : Contexto.NomeOperador + QStringLiteral(" (") + Contexto.NomeEmpresa + u')';
        m.from.address = usuario;
        // The sender does not pass through parseAddressList as the recipients do, hence a check of
        // its own.
        mail::checkAddress(usuario);
        m.subject = edtAssunto->text();
        m.text = edtTexto->toPlainText();
        m.textDescription = QStringLiteral("Corpo da Mensagem");
        const QString anexo = lblAnexo->text();
        // Requiring a regular file keeps a folder from being attached. The recipient sees only the
        // base name: C:/docs/mapa.pdf is attached as mapa.pdf.
        if (anexo != kSemAnexo && QFileInfo(anexo).isFile())
            m.attachments << mail::Attachment{QFileInfo(anexo).fileName(), anexo, {}, {}};
        *mensagem_ = std::move(m);
    } catch (const mail::Error &e) {
        throw EErro(e.message());
    }
}

void TMensagemEMailGenerica::Conectar()
{
    try {
        cliente_->setServer(*servidor_);
    } catch (const mail::Error &e) {
        // Only this kind gets a text of its own, telling the operator why the password was held
        // back; other errors keep the library's message.
        if (e.kind() == mail::Error::Kind::InsecureAuth)
            throw EErro(QStringLiteral("O servidor %1 não usa conexão segura (TLS); a senha do remetente não é "
                                       "enviada sem criptografia")
                            .arg(servidor_->host));
        throw EErro(e.message());
    }
}

void TMensagemEMailGenerica::Enviar()
{
    // Logged before the attempt, so a failed sending leaves a trace too. The password is not part
    // of the line.
    RegistrarLog(QStringLiteral("Enviando e-mail de %1 por %2:%3")
                     .arg(servidor_->user, servidor_->host)
                     .arg(servidor_->port));
    try {
        cliente_->send(*mensagem_);
    } catch (const mail::Error &e) {
        throw EErro(e.message());
    }
}

void TMensagemEMailGenerica::Desconectar() { cliente_->disconnect(); }

// ---------------------------------------------------------------------------------------------

TMensagemEMailParaAutorizadorDoMapa::TMensagemEMailParaAutorizadorDoMapa(QWidget *dono)
    : TMensagemEMailGenerica(dono)
{
    setObjectName(QStringLiteral("MensagemEMailParaAutorizadorDoMapa"));
    setWindowTitle(QStringLiteral("Autorização do mapa nº "));
    // The recipient is looked up by the authoriser's number, so the field only displays the
    // address.
    edtPara->setEnabled(false);
    lblPara->setEnabled(false);
    lblTituloAnexo->hide();
    lblAnexo->hide();
    // Default templates, in effect until saved ones are restored. The placeholders stay in the
    // boxes during editing and are filled only in the outgoing message.
    edtAssunto->setText(QStringLiteral("Autorização do mapa nº <mapa>"));
    edtTexto->setPlainText(QStringLiteral("Prezado <destinatario>,\n\nFavor providenciar a autorização do mapa nº "
                                          "<mapa>\n\nObrigado\n<remetente>\n<empresa>"));

    // A second store beside Memoria, because the templates must come back later than the settings
    // that Iniciar restores.
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>());
    MemoriaLocal.addText(QStringLiteral("edtAssunto.Text"), [this] { return edtAssunto->text(); },
                         [this](const QString &v) { edtAssunto->setText(v); });
    // Splitting and joining on the same character gives back the same text, blank lines included.
    MemoriaLocal.addStrings(QStringLiteral("edtTexto.Lines"), [this] { return edtTexto->toPlainText().split(u'\n'); },
                            [this](const QStringList &v) { edtTexto->setPlainText(v.join(u'\n')); });
    MemoriaLocal.beforeRestore = [this] {
        MemoriaLocal.setFormName(objectName());
        ConfigurarMemoriaRegistro(MemoriaLocal,
                                  std::dynamic_pointer_cast<settings::RegistryStorage>(MemoriaLocal.storage()));
    };
}

TMensagemEMailParaAutorizadorDoMapa::~TMensagemEMailParaAutorizadorDoMapa()
{
    // Runs before the base destructor, while the edit boxes still exist. What is saved is the
    // template with its placeholders, so the next mapa can use it again.
    MemoriaLocal.setFormName(objectName());
    ConfigurarMemoriaRegistro(MemoriaLocal, std::dynamic_pointer_cast<settings::RegistryStorage>(MemoriaLocal.storage()));
    MemoriaLocal.save();
}

void TMensagemEMailParaAutorizadorDoMapa::showEvent(QShowEvent *event)
{
    // Iniciar runs before the window is shown and may put the signature in the text box; restoring
    // at the first show lets the saved template prevail. The flag keeps a later show from
    // overwriting what the operator has typed since.
    if (!memoriaLocalRestaurada_) {
        memoriaLocalRestaurada_ = true;
        MemoriaLocal.restore();
    }
    TMensagemEMailGenerica::showEvent(event);
}

void TMensagemEMailParaAutorizadorDoMapa::Iniciar(int mapa, int autorizador)
{
    mapa_ = mapa;
    // A context of its own is needed here, because the base Iniciar sets Contexto only later and
    // must already receive the authoriser's EMAIL.
    const TContextoEMail contexto = contextoAtual();
    autorizador_ = contexto.OperadorPorNumero ? contexto.OperadorPorNumero(autorizador) : TOperadorEMail();
    // Completes the title begun in the constructor: mapa 123 gives "Autorização do mapa nº 123".
    setWindowTitle(windowTitle() + QString::number(mapa));
    TMensagemEMailGenerica::Iniciar(autorizador_.EMAIL, {}, {}, {}, {}, false);
}

// Works on a copy, so the edit boxes keep their placeholders. For mapa 45, "mapa nº <mapa>"
// becomes "mapa nº 45", whatever the letter case of the marker.
QString TMensagemEMailParaAutorizadorDoMapa::SubstituirMarcadores(QString texto) const
{
    texto.replace(QStringLiteral("<mapa>"), QString::number(mapa_), Qt::CaseInsensitive);
    texto.replace(QStringLiteral("<destinatario>"), autorizador_.NOME, Qt::CaseInsensitive);
    if (Operador.Assinatura.isEmpty()) {
        texto.replace(QStringLiteral("<remetente>"), Contexto.NomeOperador, Qt::CaseInsensitive);
        texto.replace(QStringLiteral("<empresa>"), Contexto.NomeEmpresa, Qt::CaseInsensitive);
    } else {
        // A signature takes the place of both sender and company: the first marker is removed and
        // the second becomes the signature.
        texto.replace(QStringLiteral("<remetente>"), QString(), Qt::CaseInsensitive);
        texto.replace(QStringLiteral("<empresa>"), Operador.Assinatura, Qt::CaseInsensitive);
    }
    return texto;
}

void TMensagemEMailParaAutorizadorDoMapa::Enviar()
{
    // PrepararEnvio has already copied the raw texts into mensagem_, so they must be replaced
    // after it and before the base call sends them. The confirmation appears only if that call
    // does not throw.
    mensagem_->subject = SubstituirMarcadores(edtAssunto->text());
    mensagem_->text = SubstituirMarcadores(edtTexto->toPlainText());
    TMensagemEMailGenerica::Enviar();
    MensagemInformacao(QStringLiteral("E-mail para ") + edtPara->text() + QStringLiteral(" enviado com sucesso"));
}

// ---------------------------------------------------------------------------------------------

void EnviarEMail(const QString &para, const QString &copia, const QString &assunto, const QString &texto,
                 const QString &anexo, bool bcc)
{
    // The unique_ptr keeps the window alive through the modal loop and deletes it afterwards, also
    // when Iniciar throws.
    std::unique_ptr<TMensagemEMailGenerica> janela = std::make_unique<TMensagemEMailGenerica>();
    janela->Iniciar(para, copia, assunto, texto, anexo, bcc);
    ui::runModal(janela.get());
}

QWidget *MensagemEmailGenerica(const QVariantList &valores)
{
    // Positions beyond the end of the list read as empty, so a shorter list is accepted. The sixth
    // value must convert to exactly "true", as a boolean QVariant does; a number 1 gives "1" and
    // counts as false.
    auto valor = [&](int i) { return i < valores.size() ? valores[i].toString() : QString(); };
    // The caller receives the window without it being shown here. A raw pointer is returned, so a
    // failing Iniciar has to delete the window before the exception goes on.
    auto *janela = new TMensagemEMailGenerica();
    try {
        janela->Iniciar(valor(0), valor(1), valor(2), valor(3), valor(4), valor(5) == u"true");
    } catch (...) {
        delete janela;
        throw;
    }
    return janela;
}

void EnviarEMailAutorizadorDoMapa(int mapa, int autorizador)
{
    std::unique_ptr<TMensagemEMailParaAutorizadorDoMapa> janela =
        std::make_unique<TMensagemEMailParaAutorizadorDoMapa>(ui::mainWindow());
    // A failure to read the authoriser or the servers is thrown here, before the window is shown,
    // and reaches the caller.
    janela->Iniciar(mapa, autorizador);
    ui::runModal(janela.get());
}
