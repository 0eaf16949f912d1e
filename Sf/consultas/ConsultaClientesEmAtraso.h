#pragma once
// "Documentos em atraso": a customer's receivables past due, shown when a quote or an order
// names the customer.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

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
    // "Autorizar" (blocking mode; the warning's "OK" only closes): an operator with
    // ClienteEmAtrasoLiberado goes on at once; any other is asked
    // for an authoriser who holds it ("Operador não tem permissão para liberar clientes com
    // débitos em atraso" otherwise, a cancel ends silently), the window staying open. Every
    // release, and a refused one, is logged in RegAutorizacao with the customer.
    void btnOKClick();
    int Cliente = 0;
    bool ApenasOK = false;
    QString Autorizador;
    // Tests give the authoriser prompt (a TPedeAutorizador); by default the program's own.
    static inline std::function<std::unique_ptr<QDialog>(QWidget *)> PedirAutorizador;
    // Whether the delays pass the tolerance: with neither limit set, any overdue document does.
    static bool AlemDaTolerancia(int maiorAtraso, int documentos, int diasPermitidos, int documentosPermitidos);

    db::Dataset qryAtrasos{QStringLiteral("qryAtrasos")};
    // The business days of the database counted from the earliest due date to the day.
    std::vector<int> DiasUteisAte(db::Dataset &atrasos, const QDate &hoje);
    static int DiasUteisEntre(const std::vector<int> &acumulados, const QDate &inicio, const QDate &vencimento, const QDate &hoje);
    db::DataSource dtsAtrasos{&qryAtrasos};
    ui::DatasetGrid *grdAtrasos = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The listed values' sum in ten-thousandths, shown under "Valor".
    qint64 Total = 0;
    void AtualizarRodape();

private:
    QDate inicio_;
};
