#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QMap>

class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class DatasetGrid;
}

// "Controle de viagens": a driver's transport documents of a period, those still without a trip
// ("Incluir"), those with one ("Alterar") or all, each opened in the trip's edit dialog.
class TMontarControleDeViagens : public TJanela {
    Q_OBJECT
public:
    explicit TMontarControleDeViagens(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarControleDeViagens() override;

    db::Dataset qryCT{QStringLiteral("qryCT")};
    db::DataSource dtsCT{&qryCT};
    QDateEdit *edtDe = nullptr, *edtAte = nullptr;
    QLineEdit *edtMotorista = nullptr;
    QLabel *lblMotorista = nullptr;
    QRadioButton *rdbAlterar = nullptr, *rdbIncluir = nullptr, *rdbTodos = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    ui::DatasetGrid *grdCT = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnMaisFiltros = nullptr, *btnListar = nullptr, *btnEditar = nullptr, *btnFechar = nullptr;

    // Only a column of the list orders it; any other name orders by "Emissão".
    void Pesquisar(const QString &ordem = {}, bool avisarVazia = true);
    void MaisFiltros();
    void Editar();
    void Listar();
    QString Ordem() const { return ordem_; }

private:
    void MostrarMotorista();
    QString sql(const QString &motorista, const QString &apontamento, const QString &filtro, const QString &ordem) const;
    QString ordem_;
};

// "Controle de viagens: Edição": one trip's times, kilometres and remark, and the fuellings of
// its driver and vehicle marked to belong to it. Everything is written when it closes.
class TEdicaoControleDeViagens : public QDialog {
    Q_OBJECT
public:
    TEdicaoControleDeViagens(QWidget *dono, int documento, int motorista, int veiculo, bool alterar);
    ~TEdicaoControleDeViagens() override;

    db::Dataset Abastecimento{QStringLiteral("Abastecimento")};
    db::DataSource dtsAbastecimento{&Abastecimento};
    QDateTimeEdit *edtInicioJornada = nullptr, *edtChegadaCanteiro = nullptr, *edtSaidaCanteiro = nullptr, *edtFimJornada = nullptr;
    QLineEdit *edtKmInicial = nullptr, *edtKmFinal = nullptr, *edtObservacao = nullptr, *edtKm = nullptr;
    ui::DatasetGrid *grdAbastecimentos = nullptr;
    QPushButton *btnAdicionar = nullptr, *btnOk = nullptr;

    // Marks the current fuelling row, or unmarks it.
    void Marcar(bool marcado);
    void AlternarMarca();
    void Adicionar();
    void MostrarKm();
    // The trip row and, when a mark changed, the links; raises and keeps the dialog open.
    void Gravar();
    bool Sujo() const { return sujo_; }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void AbrirAbastecimentos(bool comLivres);
    bool ViagemAlterada() const;
    int documento_ = 0, motorista_ = 0, veiculo_ = 0;
    bool alterar_ = false, sujo_ = false, gravado_ = false;
    bool marcando_ = false; // a box ticked in the grid runs the marking once
    QMap<QPair<bool, int>, bool> marcas_; // per fuelling document, what the operator set
    struct Lido;
    std::unique_ptr<Lido> lido_;
};

void AbrirMontarControleDeViagens(std::unique_ptr<TSolicitante> solicitante = {});
void EditarControleDeViagem(int documento, int motorista, int veiculo, bool alterar);
// The trip sheet of a document ("Listar..."): its row with the days, meals and hours at the site.
void AbrirFichaDaViagem(db::Dataset &ficha, int documento);
