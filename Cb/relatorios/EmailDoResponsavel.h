#pragma once
// A report mailed to the manager of one cost centre: the tab of the sender's settings and the
// sending. The report is prepared as for a preview, written as a workbook into a folder of the
// program's private temporary folder and removed after the sending; the mail goes over TLS
// (STARTTLS, or TLS from the start on port 465), with the login when one is typed.
#include <QString>

class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;
class TRelatorioBase;

class TAbaDeEmail {
public:
    // The tab `titulo` of the report's pages; the settings but the password are kept with the window's.
    TAbaDeEmail(TRelatorioBase &janela, const QString &titulo);
    QWidget *tbsEmail;
    QLineEdit *edtServidor, *edtEmail, *edtRemetente, *edtLogin, *edtSenha;
    QSpinBox *edtPorta;

    // Refuses, with the system's messages, a filter that names no single cost centre, a centre
    // missing or without a manager or an address, and missing sender's settings; then sends.
    // `pasta` names the temporary folder ("_Rateio"), `arquivo` the attachment ("Rateio.xlsx").
    void Enviar(const QString &filtro, const QString &assunto, const QString &pasta, const QString &arquivo);

private:
    TRelatorioBase &janela_;
};

// The certificates the mail trusts instead of the system's (a test's own server); empty: the system's.
void DefinirCertificadosDoEmailContabil(const QString &arquivoPem);
