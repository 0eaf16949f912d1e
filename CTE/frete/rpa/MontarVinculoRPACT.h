#pragma once
// "Geração de vínculo RPA / Conhecimentos e NF de transporte" and its undo twin "Estorno de
// vínculo RPA / Conhecimentos de transporte": the transport documents of a period that a driver's
// RPA may pay (or pays), marked and linked to it (or freed) in one transaction.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class TCampoDeData;
class TGradeEdicao;

namespace frete {
// The list's statement for the mode: line 20 (0-based) the filter, line 21 the order.
QStringList SqlDosDocumentosDoRPA(bool estornar, bool comMotorista);
// Links (or, undoing, frees) the documents to the RPA in one transaction: each must still be
// unlinked (or linked to this RPA), else nothing changes and the refusal names it.
void VincularRPA(db::Connection &empresa, qint64 rpa, const std::vector<qint64> &documentos, bool estornar);
}

class TMontarVinculoRPACT : public TJanela {
    Q_OBJECT
public:
    TMontarVinculoRPACT(bool estornar, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarVinculoRPACT() override;

    const bool Estornar;
    db::Dataset qryCT{QStringLiteral("qryCT")};
    db::DataSource dtsCT{&qryCT};
    TCampoDeData *edtDe = nullptr, *edtAte = nullptr;
    QLineEdit *edtRPA = nullptr;
    TGradeEdicao *grdCT = nullptr;
    QLabel *lblTotais = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnAplicar = nullptr, *btnListar = nullptr;
    double Marcado = 0, NaoMarcado = 0;
    // the RPA the list was searched for, which the link writes
    qint64 RPAPesquisado = 0;

    void Pesquisar();
    void btnAplicarClick();

private:
    void MostrarTotais();
    bool lendo_ = false;
};

namespace frete {
void AbrirMontarVinculoRPACT(bool estornar, std::unique_ptr<TSolicitante> solicitante = {});
}
