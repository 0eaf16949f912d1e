#pragma once
// "Altera status de NFSe Denegada": the status of a denied municipal NFS-e ("9") set by hand,
// without anything sent to the city. The dialog takes the verification code and the number;
// the step writes them, and who did it, in one transaction.
#include <QDateTime>
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Connection;
}

namespace nfsenacional::municipal {

// The menu item whose right the forced status asks of the operator: the municipal desk's.
inline constexpr const char *kItemDoBalcaoMunicipal = "imnMontarEnvioNFSeContagem";
extern const char *const kSemDireitoAoStatusForcado;
extern const char *const kStatusForcadoSoDeDenegada;

class TAutorizacaoForcadaNFSe : public QDialog {
    Q_OBJECT
public:
    explicit TAutorizacaoForcadaNFSe(QWidget *dono);

    QLineEdit *edtNumdoc = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QRadioButton *rbAutorizar = nullptr, *rbCancelar = nullptr; // rdgNovoStatus: 0, 1
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

    int NovoStatus() const; // 0 "Autorizar", 1 "Cancelar"
    void btnOkClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

struct PedidoDoStatusForcado {
    qint64 Numint = 0;
    QString Codigo;   // the verification code, required; kept to its first 9 characters
    qint64 Numero = 0; // the NFS-e's number; 0 keeps `NUMDOC`
    QString Operador;
};

// "5" with the code, the number in `NUMDOC` when above 0, and one `RegMov` row naming the
// operator, the document and the old and new status, in one transaction. Raises EErro without
// the operator's right to the municipal desk, without a code, and for a row that is not "9"
// (also when another workstation moved it meanwhile): nothing is written then.
void ForcarStatusDaNFSe(db::Connection &empresa, const PedidoDoStatusForcado &pedido);

} // namespace nfsenacional::municipal
