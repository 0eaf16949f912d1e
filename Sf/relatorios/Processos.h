#pragma once
// The documents that carry a process number, with their classified values: "Extrato de
// processos" (one process or a pattern, revenues, expenses and a running balance), "Processos
// por centro de custo" and "Processos por categoria" (one signed value, by cost centre or by
// category and then by process). Query windows: the rows in a grid, written to a workbook.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGradeEdicao;
namespace db {
class Connection;
class Dataset;
class DataSource;
}

namespace sf {

enum class TTipoDeProcessos { Extrato, PorCentroDeCusto, PorCategoria };

struct TOpcoesDeProcessos {
    TTipoDeProcessos Tipo = TTipoDeProcessos::Extrato;
    QString Categoria, CentroDeCusto, Processo; // LIKE patterns, bound
    QDate Inicio, Fim;                          // whole days, either may be empty
    int Data = 0;                               // "Emissão", "Competência", "Vencimento", "Pagamento"
};

// The result columns in their order, and the grid's.
QStringList ColunasDosProcessos(TTipoDeProcessos tipo);
QStringList ColunasDaGradeDosProcessos(TTipoDeProcessos tipo);
// Checked (the messages of the windows), read and numbered into `destino`, a local dataset.
void LerProcessos(db::Connection &conexao, const TOpcoesDeProcessos &o, db::Dataset &destino);
// The dataset's rows under `colunas` (their titles the columns' names) in one sheet.
void GravarPlanilhaDosProcessos(db::Dataset &dados, const QStringList &colunas, const QString &arquivo);

class TJanelaDeProcessos : public TJanela {
    Q_OBJECT
public:
    TJanelaDeProcessos(TTipoDeProcessos tipo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TJanelaDeProcessos() override;

    const TTipoDeProcessos Tipo;
    QLineEdit *edtContaev, *edtContacc, *edtProcesso, *edtFileName;
    // the category and the cost centre also picked by their descriptions
    QComboBox *cbxDescevento = nullptr, *cbxDesccc = nullptr;
    QPushButton *btnArquivo = nullptr;
    QDateEdit *edtDataIni, *edtDataFim;
    QRadioButton *rdbConsiderar[4];
    QPushButton *btnPesquisar, *btnExportar, *btnCancelar;
    TGradeEdicao *dbgMovimento;
    db::Dataset &Movimento() const { return *movimento_; }

    TOpcoesDeProcessos Opcoes() const;
    void btnPesquisarClick();
    void btnExportarClick();

private:
    std::unique_ptr<db::Dataset> movimento_;
    std::unique_ptr<db::DataSource> fonte_;
    db::Dataset qryCategoria_{QStringLiteral("qryCategoria")}, qryCentroCusto_{QStringLiteral("qryCentroCusto")};
};

class TExtratoDeProcessos : public TJanelaDeProcessos {
    Q_OBJECT
public:
    explicit TExtratoDeProcessos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TJanelaDeProcessos(TTipoDeProcessos::Extrato, dono, std::move(s)) {}
};
class TProcessosPorCentroDeCusto : public TJanelaDeProcessos {
    Q_OBJECT
public:
    explicit TProcessosPorCentroDeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TJanelaDeProcessos(TTipoDeProcessos::PorCentroDeCusto, dono, std::move(s)) {}
};
class TProcessosPorCategoria : public TJanelaDeProcessos {
    Q_OBJECT
public:
    explicit TProcessosPorCategoria(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TJanelaDeProcessos(TTipoDeProcessos::PorCategoria, dono, std::move(s)) {}
};

void AbrirExtratoDeProcessos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirProcessosPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirProcessosPorCategoria(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
