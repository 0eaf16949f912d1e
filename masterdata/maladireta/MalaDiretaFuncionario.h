#pragma once
// The group "Mala direta" of the registration window's tab "Funcionário": the employee's
// instance at the messaging gateway, whether it is connected, its pairing QR code and its
// disconnection; the instance's token is a write-only secret.
//
// Contract with the window (TEdicaoCadastro), one line per handler:
//   constructor          in the window's constructor, once the controls exist and qryFuncionario
//                        has its own handlers (this class chains its status onto its afterOpen)
//   btnqrCodeClick       btnqrCode clicked
//   btnDesconectarClick  btnDesconectar clicked
//   edtIdMalaDiretaChange     edtIdMalaDireta's editingFinished (the box's change, once typed)
//   edtTokenMalaDiretaChange  edtTokenMalaDireta's editingFinished
//   TabelaEdicaoAfterScroll   the registration shown changes (TabelaEdicao's after scroll / new row)
//   AtualizarControles   at the end of TEdicaoCadastro::AtualizarControles
//   RegistroModificado   or'd into TEdicaoCadastro::RegistroModificado
//   AntesDeGravarRegistro  from TEdicaoCadastro::AntesDeGravarRegistro
//   AoGravarRegistro     from TEdicaoCadastro::AoGravarRegistro (inside the save's transaction,
//                        before qryFuncionario is applied)
//   AposGravarRegistro   from TEdicaoCadastro::AposIncluir and AposAlterar
//   AposFalhaAoGravar    from TEdicaoCadastro::AposFalhaAoGravar
// The handlers show their errors themselves (the error dialog of the window) and never raise;
// AoGravarRegistro raises, so the save stops.
#include "masterdata/maladireta/PainelMalaDireta.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TEdicaoBase;
namespace db {
class Dataset;
}

class TMalaDiretaFuncionario {
public:
    // qryFuncionario: the employee row ("Funcionário") of the registration. edtTokenMalaDireta
    // is a plain box, not bound to the field: it shows nothing stored and takes a new token;
    // this class makes it a password box and puts the registration into editing when typed in.
    TMalaDiretaFuncionario(TEdicaoBase &janela, db::Dataset &qryFuncionario, QPushButton *btnqrCode,
                           QPushButton *btnDesconectar, QLineEdit *edtIdMalaDireta, QLineEdit *edtTokenMalaDireta,
                           QLabel *imgQrCode, QWidget *imgConectado);
    ~TMalaDiretaFuncionario();
    TMalaDiretaFuncionario(const TMalaDiretaFuncionario &) = delete;
    TMalaDiretaFuncionario &operator=(const TMalaDiretaFuncionario &) = delete;

    void btnqrCodeClick();
    void btnDesconectarClick();
    void edtIdMalaDiretaChange();
    void edtTokenMalaDiretaChange();
    void TabelaEdicaoAfterScroll();
    // The status of the instance shown: asked once per instance and token (again when either
    // changes), not at every refresh of the buttons.
    void AtualizarControles();

    bool RegistroModificado() const;
    void AntesDeGravarRegistro();
    void AoGravarRegistro();
    void AposGravarRegistro();
    void AposFalhaAoGravar();

    // The instance and the token as they stand: the instance's box, the token typed and not
    // yet saved, else the stored one deciphered. Raises when the stored token is not enciphered.
    QString Instancia() const;
    QString Token() const;

    const TPainelMalaDireta &Painel() const { return painel_; }

private:
    void TokenDigitado();
    bool FuncionarioAberto() const;
    QString InstanciaParaOStatus() const;
    QString TokenParaOStatus() const;
    QString TokenGuardado() const;

    TEdicaoBase &janela_;
    db::Dataset &qryFuncionario_;
    QPointer<QLineEdit> edtIdMalaDireta_, edtTokenMalaDireta_;
    TPainelMalaDireta painel_;
    // What the status is asked with once a box's editing finished; the row's values before.
    QString tokenConfirmado_;
    std::optional<QString> instanciaConfirmada_;
    // The instance and token of the last status asked (a failure included), so a refresh of
    // the buttons does not ask the gateway again.
    std::optional<std::pair<QString, QString>> ultimoStatus_;
    QString digitadoAoGravar_;
    std::shared_ptr<const std::function<void(db::Dataset &)>> anteriorAoAbrir_, nossoAoAbrir_;
};
