#pragma once
// "Montar transferências por filial": the entries of a period holding items received away from
// their purchase order's place and not yet transferred; the operator marks some and "Gerar" has the
// document editor build their transfers (and, for direct consumption, their outputs) in one
// transaction, in which each entry is taken and its items looked at again.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QCheckBox;
class QLabel;
class TCampoDeData;
class TGradeEdicao;

namespace pd {
// The columns the list can be ordered by: its own columns, nothing typed reaches the statement.
const QStringList &OrdensDaTransferencia();
// The order line: by the column and then the issue date; by the issue date for "Emissão" or a
// column not in the list.
QString OrdemDaTransferencia(const QString &ordem);
// The statement of the list: lines 32 and 33 (indexes 31 and 32) are the filter and the order.
QStringList SqlDaTransferencia();
}

class TMontarTransferencia : public TJanela {
    Q_OBJECT
public:
    explicit TMontarTransferencia(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryTransferencia{QStringLiteral("qryTransferencia")};
    db::DataSource dtsTransferencia{&qryTransferencia};
    TCampoDeData *edtDataIni = nullptr, *edtDataFim = nullptr;
    QLabel *lblFiltro = nullptr;
    QCheckBox *chkConsumoDireto = nullptr;
    TGradeEdicao *grdDocfinO = nullptr;
    // A condition over the list's columns, built by the filter dialog.
    QString Filtro;
    QString Ordem;

    void PesquisarTransferencias(const QString &ordem);
    // The marked entries as "(n,m)", in the list's order; empty when none is marked.
    QString EntradasMarcadas();
    void btnGerarClick();
};

namespace pd {
void AbrirMontarTransferencia(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarMontarTransferencia();
}
