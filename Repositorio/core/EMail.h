#pragma once
#include "Repositorio/core/MostrarForm.h"
#include "platform/settings/FormStorage.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

namespace db {
class Connection;
}
namespace mail {
class SmtpClient;
struct Message;
struct ServerSettings;
enum class Security;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// One outgoing server of a branch: a row of
// "select FILIAL,DESCFIL,SMTPHost,SMTPPorta,SMTPTLS from Filial where SMTPHost is not null".
struct TServidorSMTPFilial {
    QString FILIAL;
    QString DESCFIL;
    QString SMTPHost;
    QVariant SMTPPorta;
    QString SMTPTLS;  // "E" explicit, "I" implicit, "R" required, else no TLS
};
// The branches that have a server, by FILIAL; none while the database has no table Filial.
QList<TServidorSMTPFilial> LerServidoresSMTP(db::Connection &empresa);

// The columns of OPERADOR the e-mail windows use.
struct TOperadorEMail {
    bool Encontrado = false;
    QString NOME, EMAIL, Assinatura;
};
// "select * from OPERADOR where NOME=:NOME" / "... where NUMERO=:NUMERO".
TOperadorEMail LerOperadorEMail(db::Connection &empresaAdm, const QString &nome);
TOperadorEMail LerOperadorEMailPorNumero(db::Connection &empresaAdm, int numero);

// What the windows read about the running session. By default it comes from the data module;
// tests and callers without one install their own.
struct TContextoEMail {
    std::function<QList<TServidorSMTPFilial>()> Servidores;
    std::function<TOperadorEMail(const QString &nome)> OperadorPorNome;
    std::function<TOperadorEMail(int numero)> OperadorPorNumero;
    QString NomeOperador;
    QString NomeEmpresa;          // the company's name in the sender's display name and "<empresa>"
    QString ArquivoCertificados;  // certificates to trust instead of the system's; the
                                  // workstation's registry value "CertificadosSMTP"
    int TempoLimite = 120;        // seconds for one sending
};
using TObterContextoEMail = std::function<TContextoEMail()>;
TContextoEMail ContextoEMailDoModuloDados();
// Replaces where the windows take their context from; empty brings back the data module.
TObterContextoEMail DefinirContextoEMail(TObterContextoEMail obter);

// The window in which the operator reviews and sends one e-mail.
class TMensagemEMailGenerica : public QWidget, public TJanelaDoSistema {
    Q_OBJECT
public:
    explicit TMensagemEMailGenerica(QWidget *dono = nullptr);
    ~TMensagemEMailGenerica() override;

    QTabWidget *pgcMensagem = nullptr;
    QLabel *lblPara = nullptr, *lblTituloAnexo = nullptr;
    QWidget *tbsMensagem = nullptr, *tbsRemetente = nullptr;
    QLineEdit *edtPara = nullptr, *edtCopia = nullptr, *edtAssunto = nullptr;
    QCheckBox *cbxBCC = nullptr, *cbxIndividualmente = nullptr;
    QPlainTextEdit *edtTexto = nullptr;
    QLabel *lblAnexo = nullptr;
    QLineEdit *edtRemetente = nullptr, *edtSenhaRemetente = nullptr;
    QCheckBox *cbxSalvarSenha = nullptr;
    QComboBox *edtProvedor = nullptr;
    QPushButton *btnEnviar = nullptr, *btnCancelar = nullptr;

    // "Remetente", "Provedor" and "SenhaRemetente" (enciphered) as name=value lines.
    QStringList InfoRemetente;
    settings::FormStorage Memoria;

    void Iniciar(const QString &para, const QString &copia, const QString &assunto, const QString &texto,
                 const QString &anexo, bool bcc);
    // What "Enviar" does; raises on a failure and leaves the window open.
    void EnviarMensagem();

    virtual void PrepararEnvio();
    virtual void Conectar();
    virtual void Enviar();
    virtual void Desconectar();
    virtual void InicializarCustomizacao();

    void DefinirLiberarAoFechar(bool liberar) override { liberarAoFechar_ = liberar; }
    void RestaurarMemorias() override;
    void ConsultarFechamento(bool &podeFechar) override { podeFechar = true; }

    // The message and server of the last PrepararEnvio.
    const mail::Message &Mensagem() const { return *mensagem_; }
    const mail::ServerSettings &Servidor() const { return *servidor_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QString ValorRemetente(const QString &nome) const;
    void DefinirValorRemetente(const QString &nome, const QString &valor);
    void GuardarSenha();
    // The password kept in the settings, or empty when it cannot be read.
    QString LerSenhaGuardada();
    // The form storage reaches the registry; on closing and when the window goes.
    void GravarMemorias();

    TContextoEMail Contexto;
    TOperadorEMail Operador;
    QList<TServidorSMTPFilial> Servidores;
    std::unique_ptr<mail::Message> mensagem_;
    std::unique_ptr<mail::ServerSettings> servidor_;
    std::unique_ptr<mail::SmtpClient> cliente_;

private:
    bool liberarAoFechar_ = false;
};

// The e-mail to the authoriser of a quotation map.
class TMensagemEMailParaAutorizadorDoMapa : public TMensagemEMailGenerica {
    Q_OBJECT
public:
    explicit TMensagemEMailParaAutorizadorDoMapa(QWidget *dono = nullptr);
    ~TMensagemEMailParaAutorizadorDoMapa() override;

    settings::FormStorage MemoriaLocal;  // the subject and text the operator left

    void Iniciar(int mapa, int autorizador);
    void Enviar() override;
    // The subject or text with the markers of the map, the authoriser and the sender filled in.
    QString SubstituirMarcadores(QString texto) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool memoriaLocalRestaurada_ = false;
    int mapa_ = 0;
    TOperadorEMail autorizador_;
};

// Shows the e-mail window modally, filled with the arguments, and releases it.
void EnviarEMail(const QString &para, const QString &copia, const QString &assunto, const QString &texto,
                 const QString &anexo, bool bcc = false);
// For creation by name: para, copia, assunto, texto, anexo and "true" for BCC; not shown.
QWidget *MensagemEmailGenerica(const QVariantList &valores);
void EnviarEMailAutorizadorDoMapa(int mapa, int autorizador);
