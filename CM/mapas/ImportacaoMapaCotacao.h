#pragma once
// "Importação de Mapa de Cotação": the maps and their items kept by the former system in the
// dBASE files MAPCOT and MAPCOTIT of one folder, copied into MAPCOT and MapcotIt, each map in
// its own transaction. The folder is only read.
#include "Repositorio/forms/janela/Janela.h"

#include <QStringList>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Connection;
}

namespace cm {

// What the import tells its progress window.
struct TAndamentoDaImportacao {
    std::function<bool()> cancelado;
    std::function<void(int maximo, int passo)> preparar;
    std::function<void()> avancar;
    // The ten columns of a row written, "Erro" first.
    std::function<void(const QStringList &linha)> linha;
};

// Raises with the message of the failure once the map being written is rolled back; maps
// committed before stay. A cancellation rolls back the map under way and returns.
void ImportarMapasDeCotacao(db::Connection &empresa, const QString &pasta, const TAndamentoDaImportacao &andamento);

}

class TImportacaoMapaCotacao : public TJanela {
    Q_OBJECT
public:
    explicit TImportacaoMapaCotacao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void btnImportarClick();

    QLineEdit *edtPasta = nullptr;
    QToolButton *btnPasta = nullptr;
    QPushButton *btnImportar = nullptr;
    QPushButton *btnCancelar = nullptr;
};

void AbrirImportacaoMapaCotacao(std::unique_ptr<TSolicitante> solicitante = {});
