#pragma once
// The window of the payables text file and the progress window that lists each document's
// outcome and stays open after the run for reading and printing.
#include "dbtools/ImportacaoComResultado.h"
#include "dbtools/pagar/ImportacaoContasAPagar.h"
#include "platform/settings/FormStorage.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QWidget;

class TImportacaoDadosEvolucao : public TImportacaoComResultado {
    Q_OBJECT
public:
    explicit TImportacaoDadosEvolucao(QWidget *dono = nullptr);
    void AdicionarInformacao(const dbtools::TLinhaDaImportacaoAPagar &linha);
};

class TImportacaoDados : public QDialog {
    Q_OBJECT
public:
    explicit TImportacaoDados(QWidget *dono = nullptr);

    void btnOkClick();
    void lblLinkLeiauteClick();
    void done(int resultado) override;
    // The run on the file named in edtArquivo; its progress window is returned, left open.
    TImportacaoDadosEvolucao *ImportarArquivoTexto();

    QWidget *pnlRMFolha = nullptr;
    QLineEdit *edtArquivo = nullptr;
    QToolButton *btnArquivo = nullptr;
    QGroupBox *rgbOrigem = nullptr;
    QRadioButton *rbtArquivoTexto = nullptr;
    QLabel *lblLinkLeiaute = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    settings::FormStorage Memoria;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

namespace dbtools {
// The layout document's address: [Instalacao] EnderecoDaDocumentacao of the installation's
// settings (an https host) and the document's path; empty while no host is set.
QString EnderecoDoLeiauteAPagar();
}
