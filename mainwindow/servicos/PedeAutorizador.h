#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDialog>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Where an operator's right is granted, for a refusal to tell: "O direito "<caption>" é
// concedido em "Operador: Edição", página "<page>"", with the password the right asks for
// when it has one; empty for a column no page shows.
QString OndeSeConcedeODireito(const QString &direito);

// What the authoriser prompts share: "Autorizador" with name and password, OK and Cancelar,
// and the authoriser's OPERADOR row. Every attempt goes to RegAutorizacao; a prompt gives
// up after a few refusals, and an authoriser refused too often recently is kept out for a
// while, so a password cannot be guessed at an operator's desk.
class TPedeAutorizadorBase : public QDialog {
    Q_OBJECT
public:
    explicit TPedeAutorizadorBase(QWidget *dono, const QString &direito);

    QLabel *lblAutorizador = nullptr;
    QWidget *pnlAutorizador = nullptr;
    QLabel *lblNome = nullptr;
    QLabel *lblSenha = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtSenha = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    db::Dataset qryOperador{QStringLiteral("qryOperador")};

    // What is being authorised, as the log records it.
    QString Direito;
    QString Motivo;
    int Tentativas = 0;

    void btnOKClick();

protected:
    // Raises with the refusal's message; closes the dialog with OK when granted.
    virtual void Conferir() = 0;
    [[noreturn]] void Recusar(const QString &autorizador, const QString &mensagem);
    void Conceder(const QString &autorizador);
    void ExigirNome(const QString &nome) const;
    void RecusarSeBloqueado(const QString &nome);
    void RecusarSeSuspenso(const QString &nome);
    bool LerOperador(const QString &nome);
    void Fechar(int resultado);
    QVBoxLayout *Corpo() const { return corpo_; }
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QVBoxLayout *corpo_ = nullptr;
};

// The general prompt: the authoriser proves who he is with his own login; the caller reads
// his row in qryOperador and checks the right it needs.
class TPedeAutorizador : public TPedeAutorizadorBase {
    Q_OBJECT
public:
    explicit TPedeAutorizador(QWidget *dono = nullptr);
    ~TPedeAutorizador() override;

    QPlainTextEdit *memMensagem = nullptr;
    db::Connection Conexao{QStringLiteral("Conexao")};

    void DefinirMensagem(const QString &texto);

protected:
    void Conferir() override;
};

// The prompts of one right each: the right's flag on the authoriser's row and his
// authoriser password for it.
class TPedeAutorizadorEspecifico : public TPedeAutorizadorBase {
    Q_OBJECT
public:
    TPedeAutorizadorEspecifico(QWidget *dono, const QString &direito, const QString &colunaSenha);

    QString ColunaSenha;
    QString NomeAutorizador;

protected:
    void Conferir() override;
    // The connected operator's own row, read into qryOperador.
    virtual void LerOperadorConectado();
    virtual bool CancelarAntes() const { return false; }
    virtual QString AutorizadorProprio() const = 0;
    virtual void AoConceder(const QString &nome) { NomeAutorizador = nome; }
};

class TPedeAutorizadorCtb : public TPedeAutorizadorEspecifico {
    Q_OBJECT
public:
    explicit TPedeAutorizadorCtb(QWidget *dono = nullptr);
    QLabel *lblProblema = nullptr;
    void PrepararFechamentoContabil(const QDate &fechamento, const QDate &lancamento);

protected:
    QString AutorizadorProprio() const override { return {}; }
};

class TPedeAutorizadorAcrescimos : public TPedeAutorizadorEspecifico {
    Q_OBJECT
public:
    explicit TPedeAutorizadorAcrescimos(QWidget *dono = nullptr);

protected:
    bool CancelarAntes() const override { return true; }
    QString AutorizadorProprio() const override;
};

class TPedeAutorizadorRequisicao : public TPedeAutorizadorEspecifico {
    Q_OBJECT
public:
    explicit TPedeAutorizadorRequisicao(QWidget *dono = nullptr);

protected:
    bool CancelarAntes() const override { return true; }
    QString AutorizadorProprio() const override { return {}; }
    void LerOperadorConectado() override;
};

// The justification of an emergency purchase authorisation; the caller reads edtJustificativa.
class TJustificativaAutorizacaoEmergencial : public QDialog {
    Q_OBJECT
public:
    explicit TJustificativaAutorizacaoEmergencial(QWidget *dono = nullptr);
    QLineEdit *edtJustificativa = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
};

// The entry "PedeAutorizador" of the windows user programs create by name.
QWidget *CriarPedeAutorizador(const QVariantList &argumentos, int quantidade);
void RegistrarPedeAutorizador();
