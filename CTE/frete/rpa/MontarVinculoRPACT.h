#pragma once
// "Geração de vínculo RPA / Conhecimentos e NF de transporte" and its undo twin "Estorno de
// vínculo RPA / Conhecimentos de transporte": the transport documents of a period that a driver's
// RPA may pay (or pays), marked and linked to it (or freed) in one transaction.
#include "CTE/frete/FiltroDaLista.h"
#include "CTE/frete/TotaisDasMarcas.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCampoDeData;
class TGradeEdicao;

namespace frete {
// The list's statement for the mode: line 20 (0-based) the filter, line 21 the order.
QStringList SqlDosDocumentosDoRPA(bool estornar, bool comMotorista);
// The RPAs the list beside the code offers: linking, those no document points to yet; undoing,
// those some document points to.
QString SqlDosRPAs(bool estornar);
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
    frete::TotaisDasMarcas Totais;
    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnAplicar = nullptr, *btnListar = nullptr;
    double Marcado = 0, NaoMarcado = 0;
    // the RPA the list was searched for, which the link writes
    qint64 RPAPesquisado = 0;

    // `coluna`: the order asked for (a title clicked), else the one kept
    void Pesquisar(const QString &coluna);
    void Pesquisar() { Pesquisar(ordem_); }
    void btnAplicarClick();

private:
    void MostrarTotais();
    void AbrirVazia();
    bool lendo_ = false;
    QString ordem_;
    frete::FiltroDaLista filtroDaLista_;
};

namespace frete {
void AbrirMontarVinculoRPACT(bool estornar, std::unique_ptr<TSolicitante> solicitante = {});
}
