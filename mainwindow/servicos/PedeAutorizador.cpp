/*
 * Asks for an authoriser's name and password, decides whether the operation may go on, and records
 * the outcome. The OK button runs the virtual Conferir, which ends in one of two ways: Conceder
 * records the grant and closes with Ok, or Recusar counts and records the refusal and throws back
 * to btnOKClick, which shows it. The general dialog proves the password by logging in to the
 * database, while the specific ones test a right's column and a password kept for that right. The
 * query qryOperador is shared by these steps and holds the operator read last.
 */
#include "mainwindow/servicos/PedeAutorizador.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "mainwindow/servicos/Autorizacao.h"
#include "mainwindow/servicos/EdicaoOperador.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A column that does not exist counts as no. Spaces are ignored but case is not, so "S " is yes
// and "s" is no.
bool Sim(const db::Dataset &d, const QString &campo)
{
    const db::Field *f = d.findField(campo);
    return f && f->asString().trimmed() == QLatin1String("S");
}
QString OperadorConectado()
{
    // Gives an empty name when there is no data module.
    return ModuloDados ? ModuloDados->ObterNomeOperador() : QString();
}
}

// Turns a right's column name into a sentence telling the user where it is granted, for use in a
// refusal. An unlisted right gives an empty string.
QString OndeSeConcedeODireito(const QString &direito)
{
    struct TDireito {
        const char *coluna, *legenda, *pagina;
        // Marks the rights that have a password of their own; for these the sentence also mentions
        // the password to be typed here. "PodeAutorizarRequisicoes" therefore names page "Compras"
        // and the password, "PodeAutorizarPedidosDeCompra" only the page.
        bool senha;
    };
    // the captions and pages of the operator editor
    static const TDireito direitos[] = {
        {"PodeAutorizarRequisicoes", "Tem permissão para autorizar requisições de compra", "Compras", true},
        {"PodeAutorizarPedidosDeCompra", "Tem permissão para autorizar pedidos de compra", "Compras", false},
        {"PodeAutorizarAcrescimosAcimaDoPermitido", "Tem permissão para autorizar acréscimos e descontos acima do limite", "Financeiro", true},
        {"LctoCtbAntesFec", "Tem permissão para autorizar lançamentos antes da data de fechamento", "Contabilidade", true},
        {"Autorizador", "Tem permissão para autorizar nos limites abaixo", "Financeiro", false},
        {"Emergencial", "Autorizador emergencial de compras", "Financeiro", false},
        {"Desautorizador", "Tem permissão para desautorizar pagamentos", "Financeiro", false},
        {"GerenteAlmoxarifado", "Permissão para autorizar atendimento de requisição fora de sequência", "Estoque", false},
    };
    for (const TDireito &d : direitos)
        if (direito.compare(QString::fromLatin1(d.coluna), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8("O direito \"%1\" é concedido em \"Operador: Edição\", página \"%2\"%3.")
                .arg(QString::fromUtf8(d.legenda), QString::fromUtf8(d.pagina),
                     d.senha ? QString::fromUtf8(", com a senha que o autorizador digitará aqui") : QString());
    return {};
}

// ---- shared ----

TPedeAutorizadorBase::TPedeAutorizadorBase(QWidget *dono, const QString &direito) : QDialog(dono), Direito(direito)
{
    // The base builds only the common part. Derived dialogs insert their message at position 0 of
    // the body, above the name and password.
    setWindowTitle(QStringLiteral("Autorização"));
    corpo_ = new QVBoxLayout(this);
    lblAutorizador = new QLabel(QStringLiteral("Autorizador"), this);
    lblAutorizador->setObjectName(QStringLiteral("lblAutorizador"));
    corpo_->addWidget(lblAutorizador);
    pnlAutorizador = new QWidget(this);
    pnlAutorizador->setObjectName(QStringLiteral("pnlAutorizador"));
    auto *f = new QFormLayout(pnlAutorizador);
    lblNome = new QLabel(QStringLiteral("Nome:"), pnlAutorizador);
    edtNome = new QLineEdit(pnlAutorizador);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    lblSenha = new QLabel(QStringLiteral("Senha:"), pnlAutorizador);
    edtSenha = new QLineEdit(pnlAutorizador);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    f->addRow(lblNome, edtNome);
    f->addRow(lblSenha, edtSenha);
    corpo_->addWidget(pnlAutorizador);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter on a button presses that button; elsewhere outside the boxes, OK
    btnOK->setAutoDefault(true);
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(true);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    corpo_->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, &TPedeAutorizadorBase::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Fechar(int(ui::ModalResult::Cancel)); });
    // Both boxes send their key presses through eventFilter, which replaces the dialog's usual
    // handling of Enter.
    for (QWidget *w : {static_cast<QWidget *>(edtNome), static_cast<QWidget *>(edtSenha)})
        w->installEventFilter(this);

    // The data module must exist before this dialog is created, since its connection is used
    // without a test. The operator is looked up in the administrative connection.
    qryOperador.setConnection(&ModuloDados->EmpresaAdm);
    // All columns are fetched because the right to test is known only by name at run time.
    qryOperador.setSql(QStringLiteral("select * from operador where NOME=:NOME"));
}

bool TPedeAutorizadorBase::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter moves on from the name; in the password, the last box, it presses OK, as the
    // operator means by it (the buttons take no Enter of their own).
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // With the password box disabled there is nothing to move on to, so Enter in the name
            // box also presses OK.
            if (objeto == edtSenha || !edtSenha->isEnabled())
                btnOK->click();
            else
                focusNextChild();
            // The key is consumed here; passed on, it would reach the dialog and press the default
            // button as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Sets both the dialog's own result and the one kept by the ui layer, so the two agree on how it
// was closed.
void TPedeAutorizadorBase::Fechar(int resultado)
{
    done(resultado);
    ui::setModalResult(this, resultado);
}

// Runs the check and shows what it raises; EAbort ends it silently. The dialog stays open after an
// error so the user can try again, until the limit of attempts is reached.
void TPedeAutorizadorBase::btnOKClick()
{
    bool recusado = false;
    try {
        TAmpulheta ampulheta;
        // Comparing the counter before and after tells a refusal from other errors. Going from 1
        // to 2 is a refusal; a missing name or a failed query leaves it at 1 and does not bring
        // the closing nearer.
        const int antes = Tentativas;
        try {
            Conferir();
        } catch (...) {
            recusado = Tentativas > antes;
            throw;
        }
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    // The reason of the last refusal has already been shown when this second message appears, and
    // the dialog then closes as cancelled.
    if (recusado && Tentativas >= MaximoDeTentativasDoPedido) {
        MensagemErro(QStringLiteral("Número máximo de tentativas excedido"));
        Fechar(int(ui::ModalResult::Cancel));
    }
}

// Never returns normally: callers rely on the exception to stop, and have no return after the
// call.
void TPedeAutorizadorBase::Recusar(const QString &autorizador, const QString &mensagem)
{
    // Counted before the log is written, so a failing log does not give a free attempt.
    ++Tentativas;
    qryOperador.close();
    try {
        // The log gets the reason and the refusal joined, for example "Motivo - Senha não está
        // correta", or the refusal alone when there is no reason.
        RegistrarAutorizacao(ModuloDados->EmpresaAdm, OperadorConectado(), autorizador, Direito, false,
                             Motivo.isEmpty() ? mensagem : Motivo + QStringLiteral(" - ") + mensagem);
    } catch (const std::exception &) {
        // the refusal stands even when the log cannot be written
    }
    throw EErro(mensagem);
}

// Recording comes first: if it throws, the closing with Ok is not reached and the caller sees no
// authorisation.
void TPedeAutorizadorBase::Conceder(const QString &autorizador)
{
    // An authorisation that cannot be recorded is not given.
    RegistrarAutorizacao(ModuloDados->EmpresaAdm, OperadorConectado(), autorizador, Direito, true, Motivo);
    Fechar(int(ui::ModalResult::Ok));
}

// Throws directly instead of going through Recusar, so an empty name is neither counted nor
// logged.
void TPedeAutorizadorBase::ExigirNome(const QString &nome) const
{
    if (nome.isEmpty())
        throw EErro(QStringLiteral("Informar o nome do autorizador"));
}

// Called before the password is tried. The refusal itself goes through Recusar, so it also counts
// as an attempt and is logged.
void TPedeAutorizadorBase::RecusarSeBloqueado(const QString &nome)
{
    if (AutorizadorBloqueado(ModuloDados->EmpresaAdm, nome))
        Recusar(nome, QStringLiteral("Autorizador bloqueado por excesso de tentativas. Tente novamente mais tarde."));
}

// Expects qryOperador to be open on the authoriser. An operator is suspended either by his own
// flag or by that of his group.
void TPedeAutorizadorBase::RecusarSeSuspenso(const QString &nome)
{
    bool suspenso = Sim(qryOperador, QStringLiteral("SUSPENSO"));
    const QString grupo = qryOperador.fieldByName(QStringLiteral("GRUPO")).asString().trimmed();
    if (!suspenso && !grupo.isEmpty()) {
        // A separate dataset, so the operator's row in qryOperador stays available to the caller.
        db::Dataset g;
        g.setConnection(&ModuloDados->EmpresaAdm);
        g.setSql(QStringLiteral("select SUSPENSO from GRPOPD where CODIGO=:CODIGO"));
        g.paramByName(QStringLiteral("CODIGO")).setValue(grupo);
        g.open();
        // A group code without a row in the table does not suspend the operator.
        suspenso = !g.isEmpty() && g.field(0).asString().trimmed() == QLatin1String("S");
    }
    if (suspenso)
        Recusar(nome, QStringLiteral("Operador suspenso não pode autorizar"));
}

// Leaves qryOperador open on the operator and tells whether he was found. It is closed first
// because a new parameter value takes effect only on the next opening.
bool TPedeAutorizadorBase::LerOperador(const QString &nome)
{
    qryOperador.close();
    qryOperador.paramByName(QStringLiteral("NOME")).setValue(nome);
    qryOperador.open();
    return !qryOperador.isEmpty();
}

// ---- general ----

TPedeAutorizador::TPedeAutorizador(QWidget *dono) : TPedeAutorizadorBase(dono, QStringLiteral("PedeAutorizador"))
{
    setObjectName(QStringLiteral("PedeAutorizador"));
    memMensagem = new QPlainTextEdit(QStringLiteral("<Mensagem de erro>"), this);
    memMensagem->setObjectName(QStringLiteral("memMensagem"));
    memMensagem->setReadOnly(true);
    // Keeps the read-only message out of the tab order, so Enter and Tab go between the boxes and
    // buttons.
    memMensagem->setFocusPolicy(Qt::NoFocus);
    Corpo()->insertWidget(0, memMensagem);
}

// Conferir already closes the connection on its normal paths; this covers an exception on the way.
TPedeAutorizador::~TPedeAutorizador()
{
    Conexao.close();
}

// The text shown is also kept as the reason, so the log tells what was being authorised.
void TPedeAutorizador::DefinirMensagem(const QString &texto)
{
    memMensagem->setPlainText(texto);
    Motivo = texto;
}

// Checks in this order: name given, not blocked, login accepted, operator registered, not
// suspended. Conceder is reached only when none of these has thrown.
void TPedeAutorizador::Conferir()
{
    const QString nome = edtNome->text().trimmed();
    ExigirNome(nome);
    RecusarSeBloqueado(nome);
    // The authoriser's own login proves who he is; the string with his password lives only
    // for the open.
    Conexao.close();
    // A copy of the company connection's string, so the changes below do not touch the connection
    // the program is working with.
    QString cs = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(cs, QStringLiteral("Persist Security Info"), QStringLiteral("True"));
    DefinirValorConexao(cs, QStringLiteral("User ID"), nome);
    DefinirValorConexao(cs, QStringLiteral("Password"), edtSenha->text());
    // With integrated security the server would go by the Windows account and not by the name and
    // password typed here.
    DefinirValorConexao(cs, QStringLiteral("Integrated Security"), QStringLiteral("Remover"));
    Conexao.setConnectionString(cs);
    bool abriu = false;
    // The reason for the failure is not kept, which is why the refusal below speaks of a wrong
    // name or password or a connection error.
    try {
        Conexao.open();
        abriu = true;
    } catch (const std::exception &) {
    }
    // Closed and cleared before the result is judged, because Recusar throws and would skip these
    // lines.
    Conexao.close();
    Conexao.setConnectionString(QString());
    if (!abriu)
        Recusar(nome, QStringLiteral("Nome e ou senha inválidos ou erro de conexão"));
    // A valid database login is not enough; the name must also have a row among the operators.
    if (!LerOperador(nome))
        Recusar(nome, QStringLiteral("Operador não encontrado"));
    RecusarSeSuspenso(nome);
    Conceder(nome);
}

// ---- one right each ----

TPedeAutorizadorEspecifico::TPedeAutorizadorEspecifico(QWidget *dono, const QString &direito, const QString &colunaSenha)
    : TPedeAutorizadorBase(dono, direito), ColunaSenha(colunaSenha)
{
}

// Virtual so that a right whose column may not exist yet can create it before the first test.
void TPedeAutorizadorEspecifico::LerOperadorConectado()
{
    LerOperador(OperadorConectado());
}

// If the connected operator holds the right himself, he grants it without a name or password.
// Otherwise the named authoriser must be free of a block, hold the right, not be suspended and
// give the password kept for this right.
void TPedeAutorizadorEspecifico::Conferir()
{
    if (CancelarAntes())
        ui::setModalResult(this, int(ui::ModalResult::Cancel));
    LerOperadorConectado();
    if (!qryOperador.isEmpty() && Sim(qryOperador, Direito)) {
        // AoConceder runs before Conceder in both branches, so an exception in it leaves the
        // request ungranted and the dialog open.
        AoConceder(AutorizadorProprio());
        Conceder(OperadorConectado());
        return;
    }
    const QString nome = edtNome->text().trimmed();
    ExigirNome(nome);
    RecusarSeBloqueado(nome);
    // The right is checked before the password, so a password is never tried for nothing.
    if (!LerOperador(nome) || !Sim(qryOperador, Direito)) {
        const QString onde = OndeSeConcedeODireito(Direito);
        Recusar(nome, QStringLiteral("Operador não tem permissão para autorizar o lançamento") + (onde.isEmpty() ? QString() : u'\n' + onde));
    }
    RecusarSeSuspenso(nome);
    // Read while qryOperador is still on the authoriser; the password check goes by number, not by
    // name.
    const int numero = qryOperador.fieldByName(QStringLiteral("Numero")).asInteger();
    // the form the editor stored: single-byte text, trimmed, cut to the column's 100 characters
    const QString senha = QString::fromLatin1(edtSenha->text().trimmed().toLatin1()).left(100);
    if (!ConferirSenhaDeAutorizador(ModuloDados->EmpresaAdm, numero, ColunaSenha, senha))
        Recusar(nome, QStringLiteral("Senha não está correta"));
    AoConceder(nome);
    Conceder(nome);
}

TPedeAutorizadorCtb::TPedeAutorizadorCtb(QWidget *dono)
    : TPedeAutorizadorEspecifico(dono, QStringLiteral("LctoCtbAntesFec"), QStringLiteral("SenhaCtbAntesFec"))
{
    setObjectName(QStringLiteral("PedeAutorizadorCtb"));
    lblProblema = new QLabel(QStringLiteral("<Descrição do problema>"), this);
    lblProblema->setObjectName(QStringLiteral("lblProblema"));
    lblProblema->setWordWrap(true);
    Corpo()->insertWidget(0, lblProblema);
}

// To be called before the dialog is shown. It chooses between a plain yes or no question, for an
// operator who holds the right, and a request for an authoriser.
void TPedeAutorizadorCtb::PrepararFechamentoContabil(const QDate &fechamento, const QDate &lancamento)
{
    const QString datas = QStringLiteral("\r\n\r\nData do fechamento: ") + QLocale().toString(fechamento, QLocale::ShortFormat)
        + QStringLiteral("\r\nData do lançamento: ") + QLocale().toString(lancamento, QLocale::ShortFormat);
    // The reason for the log uses ISO dates, which read the same on any workstation, while the
    // text on screen follows the local format.
    Motivo = QStringLiteral("Lançamento de ") + lancamento.toString(Qt::ISODate) + QStringLiteral(" com fechamento em ")
        + fechamento.toString(Qt::ISODate);
    // Only decides how the dialog looks; Conferir reads the operator again and tests the right
    // itself when the button is pressed.
    LerOperadorConectado();
    if (!qryOperador.isEmpty() && Sim(qryOperador, Direito)) {
        // With the right at hand no name is needed, and Conferir takes the connected operator's
        // branch.
        for (QWidget *w : {static_cast<QWidget *>(lblAutorizador), static_cast<QWidget *>(pnlAutorizador),
                           static_cast<QWidget *>(lblNome), static_cast<QWidget *>(lblSenha)})
            w->setEnabled(false);
        lblProblema->setText(QStringLiteral("Lançamento está, ou estava, com data anterior ou igual a do fechamento contábil, "
                                            "você quer efetuá-lo mesmo assim?")
                             + datas);
        btnOK->setText(QStringLiteral("Sim"));
        btnCancelar->setText(QStringLiteral("Não"));
    } else {
        lblProblema->setText(QStringLiteral("Lançamento está, ou estava, com data anterior ou igual a do fechamento contábil, "
                                            "para efetuá-lo chame o autorizador")
                             + datas);
        edtNome->setFocus();
    }
}

TPedeAutorizadorAcrescimos::TPedeAutorizadorAcrescimos(QWidget *dono)
    : TPedeAutorizadorEspecifico(dono, QStringLiteral("PodeAutorizarAcrescimosAcimaDoPermitido"),
                                 QStringLiteral("SenhaAutorizarAcrescimosAcimaDoPermitido"))
{
    setObjectName(QStringLiteral("PedeAutorizadorAcrescimos"));
    auto *texto = new QLabel(QStringLiteral("O Acrésimo e/ou o Desconto informados superarm o limite estabelecido. "
                                            "Favor solicitar a autorização a um operador habilitado."),
                             this);
    texto->setObjectName(QStringLiteral("lblTexto"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    Corpo()->insertWidget(0, texto);
}

// Gives AoConceder the connected operator's name when he authorises the request himself.
QString TPedeAutorizadorAcrescimos::AutorizadorProprio() const
{
    return OperadorConectado();
}

TPedeAutorizadorRequisicao::TPedeAutorizadorRequisicao(QWidget *dono)
    : TPedeAutorizadorEspecifico(dono, QStringLiteral("PodeAutorizarRequisicoes"), QStringLiteral("SenhaAutorizarRequisicoes"))
{
    setObjectName(QStringLiteral("PedeAutorizadorRequisicao"));
}

// Tests whether the right's column exists and, if not, has the columns created and reads the
// operator again.
void TPedeAutorizadorRequisicao::LerOperadorConectado()
{
    TPedeAutorizadorEspecifico::LerOperadorConectado();
    if (!qryOperador.findField(Direito)) {
        // The open result still has the old set of columns, so it is closed before the change and
        // fetched anew after it.
        qryOperador.close();
        GarantirColunasAutorizacaoRequisicoes();
        TPedeAutorizadorEspecifico::LerOperadorConectado();
    }
}

// ---- justification ----

TJustificativaAutorizacaoEmergencial::TJustificativaAutorizacaoEmergencial(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("JustificativaAutorizacaoEmergencial"));
    setWindowTitle(QStringLiteral("Justificativa"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Justificativa para a autorização emergencial:"), this));
    edtJustificativa = new QLineEdit(this);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    l->addWidget(edtJustificativa);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);
    // Shared by both buttons; sets the dialog's result and the ui layer's to the same value.
    auto fechar = [this](ui::ModalResult r) {
        done(int(r));
        ui::setModalResult(this, int(r));
    };
    connect(btnOK, &QPushButton::clicked, this, [fechar] { fechar(ui::ModalResult::Ok); });
    connect(btnCancelar, &QPushButton::clicked, this, [fechar] { fechar(ui::ModalResult::Cancel); });
}

// ---- created by name ----

QWidget *CriarPedeAutorizador(const QVariantList &argumentos, int quantidade)
{
    TAmpulheta ampulheta;
    auto *p = new TPedeAutorizador(ui::mainWindow());
    // Both the count and the list are checked before the first argument is read. Without one, a
    // general request for the authoriser is shown and also becomes the reason in the log.
    p->DefinirMensagem(quantidade > 0 && !argumentos.isEmpty() ? argumentos.first().toString()
                                                               : QStringLiteral("Favor informar o autorizador."));
    return p;
}

// Must run before the dialog is asked for by name. The creator ignores the first two parameters,
// so the main window becomes the parent whatever owner was passed.
void RegistrarPedeAutorizador()
{
    RegistrarCriadorDeForm(QStringLiteral("PedeAutorizador"),
                           [](QObject *, QStringList &, const QVariantList &parametros, int quantidade) {
                               return CriarPedeAutorizador(parametros, quantidade);
                           });
}
