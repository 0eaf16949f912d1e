#pragma once
// "Subconjunto: Entrada": the purchase lines of products of the subassembly kind not yet linked
// to a subassembly; the chosen line becomes one row per unit bought, each given its code, model,
// serial number and history text, and then as many subassemblies, each with its first history
// row linked to the line, in one transaction. A line already linked is refused inside it.
//
// "Subconjunto: Edição de marcação de acumulado": the accumulated marks of one subassembly,
// corrected cell by cell.
#include "Repositorio/forms/janela/Janela.h"
#include "fleet/subconjuntos/EntradaDaCompra.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>

class QLineEdit;
class QPushButton;
class TDBEdicaoPesquisa;
class TGradeEdicao;
namespace db {
class Connection;
}
namespace ui {
class DatasetGrid;
}

class TSubconjuntoEntrada : public TEntradaDaCompra {
    Q_OBJECT
public:
    explicit TSubconjuntoEntrada(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset &qrySubconjuntosPrevia = qryPrevia;
    db::DataSource &dtsSubconjuntosPrevia = dtsPrevia;
    db::Dataset qryModelo{QStringLiteral("qryModelo")};
    TDBEdicaoPesquisa *cbxModelo = nullptr;

    static QString ConsultaDasCompras();

protected:
    // the current line only
    QList<int> LinhasEscolhidas() override;
    QStringList CamposDaLinha() const override;
    void IncluirItem(db::Connection &conexao, int item, const QVariant &produto, const QVariant &local, const QList<QStringList> &linhas) override;
};

// Makes the subassemblies of one purchase line, in the caller's transaction: the line must still
// exist and be linked to none, and every code be filled and unique. The new keys.
struct TUnidadeComprada {
    QString codigo, modelo, serie, historico;
};
QList<int> IncluirSubconjuntosDaCompra(db::Connection &conexao, int itemDaCompra, const QVariant &produto, const QVariant &local,
                                       const QList<TUnidadeComprada> &unidades);

class TSubconjuntoAcumuladoEdicao : public TJanela {
    Q_OBJECT
public:
    explicit TSubconjuntoAcumuladoEdicao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qrySubconjuntos{QStringLiteral("qrySubconjuntos")};
    db::DataSource dtsSubconjuntos{&qrySubconjuntos};
    db::Dataset qryRegMarcSub{QStringLiteral("qryRegMarcSub")};
    db::DataSource dtsRegMarcSub{&qryRegMarcSub};

    QLineEdit *edtSubconjunto = nullptr;
    ui::DatasetGrid *grdSubconjuntos = nullptr;
    TGradeEdicao *grdRegMarcSub = nullptr;
    QPushButton *btnFechar = nullptr;

    void edtSubconjuntoChange();
    // Whether the search box shows as found.
    bool Encontrado() const { return encontrado_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MarcarBusca(bool encontrado);
    bool encontrado_ = true;
};

void AbrirSubconjuntoEntrada(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirSubconjuntoAcumuladoEdicao(std::unique_ptr<TSolicitante> solicitante = {});
