#pragma once
// The desk's e-mail of an authorised NF-e: its authorised XML and its DANFE in PDF, sent through
// the branch's own account, over TLS with a login.
#include "Repositorio/core/EMailDaFilial.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace nfe {

// The recipient of `cliente`: the e-mail of its contact in `setor`, else its billing e-mail,
// else its registration's e-mail; empty when it has none.
QString EmailDoDestinatario(db::Connection &empresa, qint64 cliente, const QString &setor);

// The one name of the attached PDF: "NFe-" and the key's 44 digits.
QString NomeDoPdfDaNota(const QString &chave);

struct TEmailDaNota {
    QString Para, Cco, Assunto, Mensagem;
    QString Chave;       // the 44 digits
    QString ArquivoXml;  // the authorised file the key names in the branch's folder
    QString Filial;
};

// The message of the note whose record is `idDadosNfe`, for the document's `cliente`, as the
// desk offers it: the recipient by precedence, the branch's address as blind copy, subject and
// body with the number and protocol. Raises EErro when a setting of the branch's account is
// missing, when the branch does not ask for a secure connection (`SMTPSSL` "S"), or when the
// record has no key.
TEmailDaNota MontarEmailDaNota(db::Connection &empresa, const QString &filial, qint64 idDadosNfe, qint64 cliente);

// Writes the DANFE's PDF to the path it is given; raises on any failure.
using TGeradorDoPdf = std::function<void(const QString &arquivo)>;

// Sends the message with exactly two attachments: the authorised XML, which must exist, and
// the PDF `gerar` writes into a private temporary folder of this send. The folder and the PDF
// are gone when this returns, sent or not. Raises EErro, having sent nothing, when the XML is
// missing or the PDF cannot be made; raises with the server's reason when the send fails.
void EnviarEmailDaNota(db::Connection &empresa, const TEmailDaNota &email, const TGeradorDoPdf &gerar,
                       const TOpcoesEnvioDaFilial &opcoes = {});

// The DANFE of document `numint` as PDF, on V3's data form with the model the print uses: the
// stored model chosen for the DANFE, else the built-in layout.
void GerarPdfDoDanfe(qint64 numint, const QString &tabela, const QString &tipo, const QString &arquivo);

}

// "Envio de E-mail da NF-e": the operator reviews recipient, blind copy, subject and message;
// the attachments are shown, never typed.
class TDadosEnvioNfeNfe : public QDialog {
    Q_OBJECT
public:
    TDadosEnvioNfeNfe(QWidget *dono, const QString &anexos, const QString &mensagem, const QString &assunto, const QString &cco,
                      const QString &para);

    QLineEdit *edtPara, *edtCC, *edtAnexo, *edtAssunto;
    QPlainTextEdit *edtMensagem;
    QPushButton *btnOK, *btnCancelar;

    void btnOKClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
