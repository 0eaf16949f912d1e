#pragma once
// "Documentos em atraso": a customer's receivables past due, shown when a quote or an order
// names the customer.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDialog>

class QPushButton;
namespace ui {
class DatasetGrid;
}

class TConsultaClientesEmAtraso : public QDialog {
    Q_OBJECT
public:
    explicit TConsultaClientesEmAtraso(QWidget *dono = nullptr);

    // Reads the customer's overdue instalments at the server's date. False with none, and false
    // as well while the company's tolerance (DiasMaiorAtraso business days, NumeroDocsAtraso
    // documents) is not passed; true when the caller should show the window. With apenasOK the
    // window has a single "OK".
    bool Executar(int cliente, bool apenasOK);

    // The business days from the due date to the day, weekends left out.
    static int DiasUteisDeAtraso(const QDate &vencimento, const QDate &hoje);
    // Whether the delays pass the tolerance: with neither limit set, any overdue document does.
    static bool AlemDaTolerancia(int maiorAtraso, int documentos, int diasPermitidos, int documentosPermitidos);

    db::Dataset qryAtrasos{QStringLiteral("qryAtrasos")};
    db::DataSource dtsAtrasos{&qryAtrasos};
    ui::DatasetGrid *grdAtrasos = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
};
