#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QGroupBox;
class TDBCaixaMarcacao;
class TDBEdicao;

// "Cancelamento de cheques: Edição": the cheque numbers of an account and document that no bank
// entry may use any more, with the issue data of a cheque that had been printed.
class TCancelamentoChequesEdicao : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TCancelamentoChequesEdicao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryChequeTemLancamento{QStringLiteral("qryChequeTemLancamento")};

    TDBEdicao *edtConta = nullptr;
    TDBEdicao *edtCoddoc = nullptr;
    TDBEdicao *edtNumdoc = nullptr;
    TDBCaixaMarcacao *cbxEmitido = nullptr;
    QGroupBox *gbxDadosDaEmissao = nullptr;

    // The cancelled number typed in the three key boxes, loaded when it is registered.
    void BuscarCheque();
    void AtualizarControles() override;

protected:
    void AntesDeGravarRegistro() override;
};

void AbrirCancelamentoCheques(std::unique_ptr<TSolicitante> solicitante = {});
