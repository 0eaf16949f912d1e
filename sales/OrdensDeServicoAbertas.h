#pragma once
// "Ordens de serviço abertas": while a receivable service document is edited, the customer's
// active service orders that no other document bills; the ticked ones become the document's
// links and, for a document without items, its items.
#include "platform/settings/Storage.h"
#include "platform/ui/Placement.h"

#include <QDialog>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QPushButton;
class QTableWidget;
class TEdicaoDocFinanceiro;

class TEdicaoDocFinanceirosOSs : public QDialog {
    Q_OBJECT
public:
    // One listed order; `Marcada` lives only in the window.
    struct Ordem {
        int NUMOS = 0;
        QVariant Data; // the earliest scheduled start, null when not scheduled
        QString NomeDoCliente, NomeDoResponsavel, Observacoes;
        QVariant DataHoraInicial, DataHoraFinal, Horas, Valor;
        int Cliente = 0, Responsavel = 0;
        bool Marcada = false;
    };

    explicit TEdicaoDocFinanceirosOSs(TEdicaoDocFinanceiro &editor);
    ~TEdicaoDocFinanceirosOSs() override;

    // Lists the orders and ticks those the document already links; none: "Nenhuma ordem de
    // serviço ativa foi encontrada".
    void Preparar();
    // Checks every ticked order first, then writes the links (and the items) into the editor.
    void btnOKClick();

    std::vector<Ordem> Ordens;
    QTableWidget *grdOSs = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    // The placement, per user in the registry.
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int resultado) override;

private:
    void Mostrar();
    void LerMarcas();
    TEdicaoDocFinanceiro &editor_;
    std::shared_ptr<settings::RegistryStorage> registro_;
};

namespace sales {
// The document editor's "Buscar OS": the window modal on the editor, freed afterwards.
void AbrirEdicaoDocFinanceirosOSs(TEdicaoDocFinanceiro &editor);
void RegistrarOrdensDeServicoAbertas();
}
