/*
 * Runs the direct-mail controls of an employee: it keeps the connection status in step with the
 * row shown, serves the two buttons and stores a newly typed token enciphered. Two sets of values
 * are kept apart: the buttons use what the boxes hold at the click, while the status uses what was
 * confirmed when a box's editing finished, or else the stored row. A save must call
 * AntesDeGravarRegistro, then AoGravarRegistro, then either AposGravarRegistro or
 * AposFalhaAoGravar, because the typed token is remembered in the first and cleared or restored in
 * the last.
 */
#include "masterdata/maladireta/MalaDiretaFuncionario.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "masterdata/maladireta/GatewayMensagens.h"
#include "platform/db/Dataset.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QObject>

namespace {

const QString kColunaDoToken = QStringLiteral("TokenMalaDireta");

// A row being inserted counts as a row even while the dataset still reports itself empty.
bool temLinha(const db::Dataset &d)
{
    return d.isActive() && (!d.isEmpty() || d.state() == db::DatasetState::Insert);
}

}

TMalaDiretaFuncionario::TMalaDiretaFuncionario(TEdicaoBase &janela, db::Dataset &qryFuncionario, QPushButton *btnqrCode,
                                               QPushButton *btnDesconectar, QLineEdit *edtIdMalaDireta,
                                               QLineEdit *edtTokenMalaDireta, QLabel *imgQrCode, QWidget *imgConectado)
    : janela_(janela),
      qryFuncionario_(qryFuncionario),
      edtIdMalaDireta_(edtIdMalaDireta),
      edtTokenMalaDireta_(edtTokenMalaDireta),
      painel_(btnqrCode, btnDesconectar, imgQrCode, imgConectado)
{
    // Until the employee row opens there is nothing to ask, so the group starts disabled.
    painel_.MostrarSemInstancia();
    if (edtTokenMalaDireta_) {
        edtTokenMalaDireta_->setEchoMode(QLineEdit::Password);
        edtTokenMalaDireta_->setMaxLength(100);
        edtTokenMalaDireta_->setPlaceholderText(QStringLiteral("(em branco mantém o valor gravado)"));
        // textEdited fires for the user's typing only, so the clear and setText calls in this
        // class do not put the registration into editing. The window as context ends the
        // connection with it.
        QObject::connect(edtTokenMalaDireta_, &QLineEdit::textEdited, &janela_, [this] { TokenDigitado(); });
    }
    // The employee row follows the registration after the window has refreshed its buttons.
    anteriorAoAbrir_ = qryFuncionario_.afterOpen.chain([this](db::Dataset &) { AtualizarControles(); });
    // Our own handler is remembered so that the destructor can tell whether it is still the one
    // installed.
    nossoAoAbrir_ = qryFuncionario_.afterOpen.handler();
}

// Puts the earlier handler back only while ours is still in place. If another was installed later,
// restoring would throw that one away.
TMalaDiretaFuncionario::~TMalaDiretaFuncionario()
{
    if (qryFuncionario_.afterOpen.handler() == nossoAoAbrir_)
        qryFuncionario_.afterOpen.set(anteriorAoAbrir_);
}

bool TMalaDiretaFuncionario::FuncionarioAberto() const
{
    return qryFuncionario_.isActive();
}

// Gives the box's text even when it is not yet saved; the field serves only when the window has no
// such box. Empty when there is no row.
QString TMalaDiretaFuncionario::Instancia() const
{
    if (!temLinha(qryFuncionario_))
        return {};
    if (edtIdMalaDireta_)
        return edtIdMalaDireta_->text().trimmed();
    return qryFuncionario_.fieldByName(QStringLiteral("IdMalaDireta")).asString().trimmed();
}

// Passes over text still being typed, so half an instance name is not sent to the gateway. A
// confirmed empty value counts too: the optional tells "emptied" from "not touched".
QString TMalaDiretaFuncionario::InstanciaParaOStatus() const
{
    if (!temLinha(qryFuncionario_))
        return {};
    if (instanciaConfirmada_)
        return *instanciaConfirmada_;
    return qryFuncionario_.fieldByName(QStringLiteral("IdMalaDireta")).asString().trimmed();
}

// An empty result means that nothing is stored. A stored value that is not enciphered raises
// instead of being used.
QString TMalaDiretaFuncionario::TokenGuardado() const
{
    if (!temLinha(qryFuncionario_))
        return {};
    const QString guardado = qryFuncionario_.fieldByName(kColunaDoToken).asString().trimmed();
    if (guardado.isEmpty())
        return {};
    if (!EhSegredoCifrado(guardado))
        throw EErro(QStringLiteral("O token da mala direta deste funcionário não está cifrado; "
                                   "digite-o de novo e grave o cadastro."));
    return DecifrarSegredo(guardado);
}

QString TMalaDiretaFuncionario::Token() const
{
    if (edtTokenMalaDireta_)
        if (const QString digitado = edtTokenMalaDireta_->text().trimmed(); !digitado.isEmpty())
            return digitado;
    return TokenGuardado();
}

// Unlike the instance, an empty confirmed token means "none typed", and the stored one is used.
QString TMalaDiretaFuncionario::TokenParaOStatus() const
{
    return tokenConfirmado_.isEmpty() ? TokenGuardado() : tokenConfirmado_;
}

void TMalaDiretaFuncionario::AtualizarControles()
{
    if (!FuncionarioAberto())
        return;
    const QString instancia = InstanciaParaOStatus();
    // the status is kept per instance and token; the token only as its digest or its cipher
    QString chaveDoToken;
    // The prefixes keep the two kinds of key apart: "d:" with the digest of a confirmed token,
    // "g:" with the stored cipher text.
    if (!tokenConfirmado_.isEmpty())
        chaveDoToken = QStringLiteral("d:") +
                       QString::fromLatin1(QCryptographicHash::hash(tokenConfirmado_.toUtf8(), QCryptographicHash::Sha256).toHex());
    else if (temLinha(qryFuncionario_))
        chaveDoToken = QStringLiteral("g:") + qryFuncionario_.fieldByName(kColunaDoToken).asString().trimmed();
    // A key of two characters or fewer has no token in it: "g:" alone when the column is empty, or
    // nothing when there is no row. Forgetting the last status makes the same pair be asked again
    // when it returns.
    if (instancia.isEmpty() || chaveDoToken.size() <= 2) {
        ultimoStatus_.reset();
        painel_.MostrarSemInstancia();
        return;
    }
    const std::pair<QString, QString> chave{instancia, chaveDoToken};
    if (ultimoStatus_ && *ultimoStatus_ == chave)
        return;
    // Noted before the call, so a failing gateway is asked once and not again at each refresh of
    // the buttons.
    ultimoStatus_ = chave;
    ExecutarProtegido(&janela_, QStringLiteral("TEdicaoCadastro::AtualizarControles"), [this, &instancia] {
        bool conectado = false;
        try {
            // The deciphering happens inside the try as well, so a stored token that cannot be
            // used also gives the disconnected look before the error goes on to ExecutarProtegido.
            conectado = TGatewayMensagens().Status(instancia, TokenParaOStatus());
        } catch (...) {
            painel_.MostrarStatus(false);
            throw;
        }
        painel_.MostrarStatus(conectado);
    });
}

void TMalaDiretaFuncionario::btnqrCodeClick()
{
    // The gateway object is made at each click and so reads the configuration afresh. Instancia
    // and Token are evaluated inside the protected call, since Token can raise.
    ExecutarProtegido(&janela_, QStringLiteral("TEdicaoCadastro::btnqrCodeClick"),
                      [this] { painel_.BuscarQrCode(TGatewayMensagens(), Instancia(), Token()); });
}

void TMalaDiretaFuncionario::btnDesconectarClick()
{
    ExecutarProtegido(&janela_, QStringLiteral("TEdicaoCadastro::btnDesconectarClick"),
                      [this] { painel_.Desconectar(TGatewayMensagens(), Instancia(), Token()); });
}

void TMalaDiretaFuncionario::edtIdMalaDiretaChange()
{
    // the box also ends its editing when it merely loses the focus
    if (edtIdMalaDireta_ && edtIdMalaDireta_->isModified())
        instanciaConfirmada_ = edtIdMalaDireta_->text().trimmed();
    AtualizarControles();
}

// A box left blank empties the confirmed token, and the status goes back to the stored one.
void TMalaDiretaFuncionario::edtTokenMalaDiretaChange()
{
    tokenConfirmado_ = edtTokenMalaDireta_ ? edtTokenMalaDireta_->text().trimmed() : QString();
    AtualizarControles();
}

// Only a registration being browsed needs the switch; one in insertion or editing already accepts
// the change, and an empty table has no row to edit.
void TMalaDiretaFuncionario::TokenDigitado()
{
    db::Dataset &cadastro = janela_.TabelaEdicao;
    if (cadastro.isActive() && cadastro.state() == db::DatasetState::Browse && !cadastro.isEmpty())
        ExecutarProtegido(&janela_, QStringLiteral("TEdicaoCadastro::edtTokenMalaDiretaChange"), [&cadastro] { cadastro.edit(); });
}

void TMalaDiretaFuncionario::TabelaEdicaoAfterScroll()
{
    // typing the token put the registration into editing: that is no other registration
    if (janela_.TabelaEdicao.state() != db::DatasetState::Edit) {
        // A token typed for one registration must not be saved into the next one shown.
        if (edtTokenMalaDireta_)
            edtTokenMalaDireta_->clear();
        tokenConfirmado_.clear();
        instanciaConfirmada_.reset();
    }
    // the employee row may follow only later: the status goes by its instance and token
    AtualizarControles();
}

// The token box is bound to no field, so the dataset cannot know of its change; this reports it.
bool TMalaDiretaFuncionario::RegistroModificado() const
{
    return edtTokenMalaDireta_ && !edtTokenMalaDireta_->text().trimmed().isEmpty();
}

void TMalaDiretaFuncionario::AntesDeGravarRegistro()
{
    digitadoAoGravar_ = edtTokenMalaDireta_ ? edtTokenMalaDireta_->text() : QString();
}

void TMalaDiretaFuncionario::AoGravarRegistro()
{
    // A typed token is enciphered into its column; a blank box keeps what is stored, and a
    // token still in the clear is enciphered now.
    if (!temLinha(qryFuncionario_))
        return;
    db::Field &campo = qryFuncionario_.fieldByName(kColunaDoToken);
    const QString digitado = edtTokenMalaDireta_ ? edtTokenMalaDireta_->text().trimmed() : QString();
    const QString guardado = campo.asString();
    QString novo;
    // Three cases: a typed token is enciphered and replaces the stored one; with a blank box, an
    // empty or enciphered column is left alone; a stored plain token is enciphered as it stands.
    if (!digitado.isEmpty())
        novo = CifrarSegredo(digitado);
    else if (guardado.trimmed().isEmpty() || EhSegredoCifrado(guardado.trimmed()))
        return;
    else
        novo = CifrarSegredo(guardado.trimmed());
    // The field takes a value only in an editing state, and the row is put there only once a new
    // value is certain, so an unchanged token leaves the row unmodified.
    if (qryFuncionario_.state() == db::DatasetState::Browse)
        qryFuncionario_.edit();
    campo.setValue(novo);
}

// With the confirmed values gone, the status key changes from "d:" to "g:", so the next refresh
// asks the gateway once more, now with the saved token.
void TMalaDiretaFuncionario::AposGravarRegistro()
{
    if (edtTokenMalaDireta_)
        edtTokenMalaDireta_->clear();
    digitadoAoGravar_.clear();
    tokenConfirmado_.clear();
    instanciaConfirmada_.reset();
}

void TMalaDiretaFuncionario::AposFalhaAoGravar()
{
    // the typed token goes back into its box, for the next save to store
    if (edtTokenMalaDireta_ && !digitadoAoGravar_.isEmpty() && edtTokenMalaDireta_->text() != digitadoAoGravar_)
        edtTokenMalaDireta_->setText(digitadoAoGravar_);
}
