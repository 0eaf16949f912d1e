#pragma once
// "Pneu: Registro de movimentações": a vehicle's axle layout with its tyres, the situation
// buttons and the tyre grid. Every movement is a drop or a double click confirmed in the
// movement dialog; the board itself only reads.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Placement.h"

#include <QColor>
#include <QDate>
#include <QHash>

#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QMenu;
class QSplitter;
class QAction;
class TPneuCnf;
class TGradeEdicao;
namespace ui {
class DatasetGrid;
}

class TPneuTroca;

// A situation button: a drop sends the tyre to its situation.
class TBotaoSituacaoPneu : public QToolButton {
    Q_OBJECT
public:
    TBotaoSituacaoPneu(TPneuTroca *quadro, const QString &nome, const QString &legenda, const QString &situacao);

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    TPneuTroca *quadro_;
};

class TPneuTroca : public QWidget {
    Q_OBJECT
public:
    explicit TPneuTroca(QWidget *dono = nullptr);
    ~TPneuTroca() override;

    db::Dataset qryVeiculo{QStringLiteral("qryVeiculo")};
    db::DataSource dtsVeiculo{&qryVeiculo};
    db::Dataset qryPneus{QStringLiteral("qryPneus")};
    db::DataSource dtsPneus{&qryPneus};
    db::Dataset qryPneusDoVeiculo{QStringLiteral("qryPneusDoVeiculo")};
    // the vehicle's unit, meter and accumulated shown beside its prefix
    db::Dataset qryMedidor{QStringLiteral("qryMedidor")};

    ui::DatasetGrid *grdVeiculo = nullptr;
    TGradeEdicao *grdPneus = nullptr;
    QLineEdit *edtFilial = nullptr, *edtVeiculo = nullptr, *edtModelo = nullptr, *edtDimensao = nullptr;
    // the code filter, remembering its last texts
    QComboBox *edtFiltro = nullptr;
    static constexpr int kFiltrosLembrados = 6;
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento{this, Memoria};
    QLabel *lblMedidor = nullptr, *lblAcumulado = nullptr, *lblPlaca = nullptr, *pnlTituloGridPneus = nullptr;
    QWidget *pnlConfiguracao = nullptr;
    // the vehicle list over the lower panel (layout, buttons, tyre list), whose height is kept
    QSplitter *divisor = nullptr;
    QWidget *pnlInferior = nullptr;
    QList<TBotaoSituacaoPneu *> botoes;
    QMenu *ppmPneus = nullptr;
    QAction *ppiGerarPedidoOuVenda = nullptr;

    TPneuCnf *Configuracao() const { return configuracao_; }
    QString UltimaSituacao() const { return ultimaSituacao_; }
    void SelecionarPneusGrid(const QString &situacao);
    void AtualizarPneus();
    void AtualizarConfiguracao();
    bool VerificarSelecionados(const QString &campo, const QString &valor);
    bool MoverPneuParaSituacao(int pneu, const QString &situacao);
    void qryVeiculoAfterScroll();
    void edtVeiculoChange();
    // The branch typed applies to both lists.
    void edtFilialExit();
    // A filter used goes first in the list of the last ones.
    void LembrarFiltro(const QString &texto);
    void ppmPneusPopup();
    void ppiGerarPedidoOuVendaClick();
    // Whether a drag may start from the grid's current row.
    bool PodeArrastarDaGrade() const;
    // The button that is down, or null.
    TBotaoSituacaoPneu *BotaoAbaixado() const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void MostrarMedidorVeiculo();
    // A control's style sheet, applied once the board shows (at once while it is shown).
    void DefinirEstilo(QWidget *w, const QString &estilo);
    QHash<QWidget *, QString> estilosPendentes_;
    std::shared_ptr<settings::RegistryStorage> registro_;
    bool restaurado_ = false;
    TPneuCnf *configuracao_ = nullptr;
    TListaRestricao locais_;
    TRestricaoSQL restricaoDosVeiculos_, restricaoDosPneus_;
    // the background of each row of the tyre list, as it was opened
    QList<QColor> coresDasLinhas_;
    QString ultimaSituacao_;
    int veiculoAtual_ = 0;
    bool carregado_ = false;
    // a vehicle typed is being located: landing on the one shown reloads nothing
    bool localizando_ = false;
};

// The background of a row of the tyre list in a situation (invalid: the grid's own): in repair
// or retreading by its order, in scrap or write-off by its sale.
QColor CorDoPneuNaGrade(const QString &situacao, const QString &servico, const QDate &entrega, const QString &vendido, const QDate &hoje);

// The service orders and the sale note the board starts: the purchasing and document editors
// register them by name; true when the order or note was confirmed.
struct TDocumentosDoQuadroDePneus {
    std::function<bool(QWidget *, TGradeEdicao &, int)> pedidoDeServico;
    std::function<bool(QWidget *, TGradeEdicao &)> notaDeVenda;
};
TDocumentosDoQuadroDePneus &DocumentosDoQuadroDePneus();

void AbrirPneuTroca();
