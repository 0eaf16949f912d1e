#pragma once
// "Transferência de outro banco de dados": every dictionary table copied from another database
// of this system into a new company database, its identities kept.
#include "platform/db/Connection.h"
#include "platform/settings/FormStorage.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;
class TEvolucaoComLista;

class TTransferenciaBancoDados : public QDialog {
    Q_OBJECT
public:
    explicit TTransferenciaBancoDados(QWidget *dono = nullptr);
    ~TTransferenciaBancoDados() override;

    void AtualizarControles();
    void edtAliasEmpresaButtonClick();
    void btnTransferirClick();
    // The origin's text is kept whichever way the window closes, a failed run included.
    void GuardarMemoria();
    void done(int resultado) override;
    // The run; its progress window is returned, left open with its list.
    TEvolucaoComLista *TransferirTabelas();

    QLineEdit *edtAliasEmpresa = nullptr;
    QToolButton *btnAliasEmpresa = nullptr;
    QPushButton *btnTransferir = nullptr;
    QPushButton *btnCancelar = nullptr;
    db::Connection BancoEmpresaOrigem{QStringLiteral("BancoEmpresaOrigem")};
    settings::FormStorage Memoria;
};

namespace dbtools {

bool AbrirTransferenciaBancoDados();
void RegistrarTransferenciaBancoDados();

}
