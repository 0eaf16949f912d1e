#pragma once
// "Documentos em atraso": a customer's receivables past due, shown when a quote or an order
// names the customer.
#include "Repositorio/forms/janela/Solicitante.h"
#include "Sf/consultas/LiberacaoDeAtraso.h"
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
    // window has a single "OK", and a true answer is the warning's release. Whatever the answer,
    // a requester without parameters is given the customer and "S" or "N" for apenasOK.
    bool Executar(int cliente, bool apenasOK);

    // The business days from the due date to the day, weekends left out.
    static int DiasUteisDeAtraso(const QDate &vencimento, const QDate &hoje);
    // "Autorizar" (blocking mode; the warning's "OK" only closes): an operator with
    // ClienteEmAtrasoLiberado goes on at once; any other is asked
    // for an authoriser who holds it ("Operador não tem permissão para liberar clientes com
    // débitos em atraso" otherwise, a cancel ends silently), the window staying open. A refusal
    // is logged in RegAutorizacao at once; a release is held in Liberacao for the caller's save
    // to log with its document.
    void btnOKClick();
    int Cliente = 0;
    bool ApenasOK = false;
    QString Autorizador;
    std::optional<TLiberacaoDeAtraso> Liberacao;
    // Who asked for the window: the pending requester (a user program), else an empty one.
    std::unique_ptr<TSolicitante> Solicitante;
    // Tests give the authoriser prompt (a TPedeAutorizador); by default the program's own.
    static inline std::function<std::unique_ptr<QDialog>(QWidget *)> PedirAutorizador;
    // Whether the delays pass the tolerance: with neither limit set, any overdue document does.
    static bool AlemDaTolerancia(int maiorAtraso, int documentos, int diasPermitidos, int documentosPermitidos);

    // The check alone, as the editors run it when a customer is chosen: true when the window is
    // to be made and shown (then its Executar reads the rows for the grid). No window is made,
    // and one statement, kept with the data module, serves every check of the run: it counts
    // the overdue rows and takes their earliest due date, and the business days are read only
    // when the number of documents leaves the delay to decide.
    static bool Verificar(int cliente);
    // The largest delay of the rows, in the database's business days: the earliest due date's.
    static int MaiorAtraso(db::Dataset &atrasos, const QDate &hoje);
    // The database's business days after the due date up to the day (none for a date not past).
    static int DiasUteisNoBanco(const QDate &vencimento, const QDate &hoje);

    db::Dataset qryAtrasos{QStringLiteral("qryAtrasos")};
    db::DataSource dtsAtrasos{&qryAtrasos};
    ui::DatasetGrid *grdAtrasos = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The listed values' sum in ten-thousandths, shown under "Valor".
    qint64 Total = 0;
    void AtualizarRodape();
};
