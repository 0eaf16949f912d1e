#pragma once
// "Fluxo de Caixa: Listagem para conferência": document by document, the movements the cash flow
// counts for one category, cost centre or party (or all) in a date range, under exactly the
// engine's conditions, grouped by item and origin with their totals.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Sf/fluxo/DadosFluxoCaixa.h"
#include "mainwindow/servicos/MDConsultas.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace sf {

// One listed movement: the engine's rows of one document, date and situation summed again
// within their item (the statement splits them by category and cost centre).
struct TMovimentoConferido {
    QString Origem, Item, Situacao, Historico, Documento;
    QDate Data;
    double Valor = 0, ValorDoDocumento = 0;
    qint64 Interno = 0;
};

// The movements of the conference's statement, in item, origin and date order.
std::vector<TMovimentoConferido> LerMovimentosConferidos(db::Connection &conexao, const QString &sql,
                                                         const QList<QPair<QString, QVariant>> &parametros, const TOpcoesFluxo &o);

class TRelatorioConferenciaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioConferenciaVisualizacao(QWidget *dono = nullptr);
    // The printed rows: an item's heading, an origin's heading, the movements, the origin's and
    // the item's totals, and the grand total (receipts less payments).
    db::Dataset Documento{QStringLiteral("Documento")};
    Discriminacao Chave = Discriminacao::Categoria;
    QString Mascara;
    void MontarRelatorio(const std::vector<TMovimentoConferido> &movimentos, const QMap<QString, QString> &descricoes);
};

class TRelatorioConferencia : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioConferencia(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QGroupBox *rgbDiscriminacao;
    QRadioButton *rdbCategoria, *rdbCentroDeCusto, *rdbCadastro;
    QListWidget *clbOrigem;
    QGroupBox *grbSituacao;
    QCheckBox *ckbQuitados, *ckbPendentes;
    QLabel *lblDiscriminacao;
    QLineEdit *edtDiscriminacao, *edtDescricao;
    QDateEdit *edtDataInicial, *edtDataFinal;
    QCheckBox *chkSaldoPedido, *cbxDiferenca, *chkValorOriginal;
    QLabel *lblCompetencia;
    QComboBox *edtCompetencia;

    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    void PassarParametros() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;

    TOpcoesFluxo Opcoes() const;
    // The item's description in its table (parties in the shared database), empty when none.
    QString DescricaoDoItem(const QString &codigo) const;

private:
    bool Origem(int i) const;
    TListaRestricao restricao_;
    Discriminacao chaveMostrada_ = Discriminacao::Categoria;
};

void AbrirRelatorioConferencia(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
