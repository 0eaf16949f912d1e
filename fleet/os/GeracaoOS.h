#pragma once
// "Geração de OS": the active equipment that matches the stored condition, and the preventive
// orders of all of them generated behind a progress window with cancel, each machine in a
// transaction of its own; the progress window lists each order generated and each error.
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "fleet/os/GeracaoPreventiva.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
namespace ui {
class DatasetGrid;
}

class TGeracaoOSEvolucao : public TEvolucao {
    Q_OBJECT
public:
    explicit TGeracaoOSEvolucao(QWidget *dono = nullptr);
    // One row: its description and its equipment; the print link shows with the first.
    void AdicionarLinha(const QString &descricao, const QString &equipamento);
    void lblImprimirErrosClick();

    QLabel *lblErros = nullptr;
    QLabel *lblImprimirErros = nullptr;
    QTreeWidget *lstErros = nullptr;
};

class TGeracaoOS : public TJanela {
    Q_OBJECT
public:
    explicit TGeracaoOS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TGeracaoOS() override;

    static QString SemFiltro() { return QStringLiteral("Não há nenhum filtro definido"); }
    // The statement's lines; line 15 takes the condition, line 16 the order.
    static QStringList LinhasDaConsulta();

    // The condition of the memo over the list's fields, and the order by one of its columns
    // (another name is dropped); the list is reopened and `ordem` kept.
    void AplicarFiltroEOrdem(const QString &ordem);
    void lblCondicaoClick();
    void btnGerarParaTodosClick();
    void ExecutarGeracao();
    // False when the operator cancelled before this equipment.
    bool GerarParaEquipamento(const QString &prefixo, const QString &descricao, int &quantidade);

    // The generator the run uses (made when the window opens, by the installation option).
    TGeradorDeOS &Gerador();

    QPlainTextEdit *memFiltro = nullptr;
    QLabel *lblCondicao = nullptr;
    ui::DatasetGrid *grdEquipamento = nullptr;
    QPushButton *btnGerarParaTodos = nullptr, *Button3 = nullptr;
    QString Ordem;
    db::Dataset qryEquipamento{QStringLiteral("qryEquipamento")};
    db::DataSource dtsEquipamento{&qryEquipamento};
    // The progress window of the last run; it stays until the operator closes it.
    QPointer<TGeracaoOSEvolucao> Evolucao;

private:
    std::unique_ptr<TGeradorDeOS> gerador_;
};

// Opens the window modally over the main window.
void AbrirGeracaoOS();
