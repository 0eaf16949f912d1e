#pragma once
// "Pneu: Entrada": the tyre items of purchase notes not yet linked to a tyre; the chosen items
// become one row per unit bought, each given its code, serial number and history text, and then
// as many tyres in stock, each with its first history row linked to its item, in one transaction.
//
// "Pneu: Edição de marcação de acumulado": the accumulated marks of one tyre (`RegMarcSub`,
// kind 'P'), each row written in a transaction of its own as it is posted.
#include "Repositorio/forms/janela/Janela.h"
#include "fleet/subconjuntos/EntradaDaCompra.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QDate>

#include <memory>

class QLineEdit;
class QPushButton;
class TGradeEdicao;
namespace db {
class Connection;
}
namespace ui {
class DatasetGrid;
}

class TPneuEntrada : public TEntradaDaCompra {
    Q_OBJECT
public:
    explicit TPneuEntrada(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset &qryPneusPrevia = qryPrevia;
    db::DataSource &dtsPneusPrevia = dtsPrevia;
    TGradeEdicao *&grdPneusPrevia = grdPrevia;

    void CarregarCompras() { Recarregar(); }
    void HabilitarPrevia() { Etapa(true); }

    static QString ConsultaDasCompras();

protected:
    // several items at once; none chosen is told
    QList<int> LinhasEscolhidas() override;
    QStringList CamposDaLinha() const override;
    void IncluirItem(db::Connection &conexao, int item, const QVariant &produto, const QVariant &local, const QList<QStringList> &linhas) override;
};

// Makes the tyres of one purchase item, in the caller's transaction: the item must still exist
// and be linked to no tyre, and every code be filled, of at most 6 characters, unique in the run
// and of no live tyre (one not "Sucata" or "Baixado"). The new keys.
struct TPneuComprado {
    QString codigo, serie, historico;
};
QList<int> IncluirPneusDaCompra(db::Connection &conexao, int itemDaCompra, const QVariant &produto, const QVariant &local,
                                const QList<TPneuComprado> &pneus);

// Refuses (EErro) a mark of the tyre `codigo` at `data` that would make its marks go backwards:
// one above a later mark or below an earlier one. `marca` is the mark's own key (null: new).
void VerificarMarcacaoDePneu(db::Connection &conexao, const QString &codigo, const QVariant &marca, const QDateTime &data, double acumulado);

class TPneuAcumuladoEdicao : public TJanela {
    Q_OBJECT
public:
    explicit TPneuAcumuladoEdicao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryPneus{QStringLiteral("qryPneus")};
    db::DataSource dtsPneus{&qryPneus};
    db::Dataset qryRegMarcSub{QStringLiteral("qryRegMarcSub")};
    db::DataSource dtsRegMarcSub{&qryRegMarcSub};

    QLineEdit *edtPneu = nullptr;
    ui::DatasetGrid *grdSubconjuntos = nullptr;
    TGradeEdicao *grdRegMarcSub = nullptr;
    QPushButton *btnFechar = nullptr;

    void edtPneuChange();
    // Posts the mark being typed (the grid left).
    void grdGravar();
    // Whether the search box shows as found.
    bool Encontrado() const { return encontrado_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MarcarBusca(bool encontrado);
    void Desfazer();
    bool encontrado_ = true;
    // the transaction of the mark being posted, begun before its write and committed after it
    std::unique_ptr<db::TransactionGuard> transacao_;
};

void AbrirPneuEntrada(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirPneuAcumuladoEdicao(std::unique_ptr<TSolicitante> solicitante = {});
